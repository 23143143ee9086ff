#pragma once

#include <string>
#include <vector>

#include "boardview/CharacterGrid.h"
#include "core/PuzzleServices.h"
#include "engine/Component.h"
#include "engine/ComponentRef.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace WordSearch {

// The label above the grid that spells the letters being selected: a click for every letter
// added, another sound when the selection shrinks, a red flash on a wrong word, and a found word
// typed out in green.
class SelectedWordUpdateComponent : public engine::Component {
  public:
    using WordFoundEvent = engine::Event<const std::u16string&, bool>;

    // Builds the label under `parent`; listens to the grid and to the puzzle controller's events
    // (which must outlive the label, as the controller does).
    SelectedWordUpdateComponent(engine::ui::Element* parent, CharacterGrid* grid,
                                WordFoundEvent* onWordFound, engine::Event<>* onWordWrong);

    // The grid and the elements are held by weak handles: one destroyed first is skipped.
    engine::ComponentRef<CharacterGrid> characterGrid;
    engine::ui::Ref<engine::ui::Text> CurrentString;
    engine::ui::Color ColorFound{1.0f, 0.92f, 0.016f, 1.0f};
    engine::ui::Color ColorDefault = engine::ui::Color::Black();
    // Optional background that takes a new highlight colour at each change.
    engine::ui::Ref<engine::ui::Image> bgImage;
    engine::Event<> LetterSelected;
    engine::Event<> WrongWordSelected;
    float TimeShowBeforeEmpty = 1.0f;
    float ellapsed = 0.0f;
    std::vector<std::string> _soundsOnComplete;
    int soundindex = 0;
    std::string _rightSFX = "right";
    std::string _wrongSFX = "wrong";
    std::string _backSFX = "back";
    int lastchars = 0;

    static constexpr float kRedSeconds = 0.25f;
    static constexpr engine::ui::Color kTypedColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::ui::Color kUntypedColor{0x1A / 255.0f, 0x1A / 255.0f, 0x1A / 255.0f,
                                                     0.0f};

    void UpdateString();
    void WordFound(const std::u16string& word, bool cheat);
    void WrongWord();
    void PlaySelectedSound();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine TypeOut(std::u16string word);
    void Play(const std::string& clip);

    WordFoundEvent* onWordFound_ = nullptr;
    engine::Event<>* onWordWrong_ = nullptr;
    engine::RoutineId typing_ = 0;
    engine::DelayedCallId unflash_ = 0;
};

}  // namespace WordSearch
