#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine::platform::desktop {

// Short messages that slide in at the top of the screen above everything and go away on their
// own (notifications that fall due, "Copied to the clipboard"). A toast with an action runs it
// when tapped, and closes.
class Toasts {
  public:
    static constexpr double kSeconds = 4.0;

    explicit Toasts(std::function<ui::Canvas&()> canvas) : canvas_(std::move(canvas)) {}
    ~Toasts();
    Toasts(const Toasts&) = delete;
    Toasts& operator=(const Toasts&) = delete;

    // Returns an id for Remove().
    int Show(const std::string& title, const std::string& body = "",
             std::function<void()> onTap = {}, double seconds = kSeconds);
    void Remove(int id);
    void Tick(double realSeconds);

    size_t Count() const { return toasts_.size(); }
    // Texts of the toasts showing, oldest first ("title: body").
    std::vector<std::string> Texts() const;
    // Taps the newest toast; false when none shows.
    bool TapNewest();

  private:
    struct Toast {
        int id;
        std::string text;
        ui::Ref<ui::Element> element;
        double remaining;
        std::function<void()> onTap;
    };
    void Layout();
    void Tap(int id);

    std::function<ui::Canvas&()> canvas_;
    std::vector<Toast> toasts_;
    int nextId_ = 1;
};

}  // namespace engine::platform::desktop
