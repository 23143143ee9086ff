#pragma once

namespace WordSearch {

// The screen's shape, which picks the board sizes: tall phones (19.5:9 and taller) get the fixed
// rectangular boards, everything else square boards.
class CanvasAspectRatio {
  public:
    enum class Aspect : int { Square = 0, Rectangle = 1 };

    // Classifies the current engine's screen and logs its ratio and class.
    static Aspect GetAspectRatio();
    static Aspect AspectCanvas() { return GetAspectRatio(); }
    // The classification of a height / width ratio, without logging; the label is one of
    // "19.5:9", "16:9", "5:3", "16:10", "3:2", "4:3 or other".
    static Aspect Classify(float ratio, const char** label = nullptr);
};

}  // namespace WordSearch
