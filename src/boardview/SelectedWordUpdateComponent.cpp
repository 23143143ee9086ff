/*
 * Shows the letters being selected in a label, with sounds and colours for progress, a wrong word
 * and a found word. The grid's event drives UpdateString, while the two word events drive
 * WrongWord and WordFound. These paths share the label and the ellapsed countdown: setting it
 * above zero schedules the label to be emptied by Update, and setting it to zero keeps the text. A
 * found word is retyped letter by letter by the TypeOut routine.
 */
#include "boardview/SelectedWordUpdateComponent.h"

#include "core/PuzzleText.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/ui/TextMeasurer.h"

namespace WordSearch {

SelectedWordUpdateComponent::SelectedWordUpdateComponent(engine::ui::Element* parent,
                                                         CharacterGrid* grid,
                                                         WordFoundEvent* onWordFound,
                                                         engine::Event<>* onWordWrong)
    : characterGrid(grid), onWordFound_(onWordFound), onWordWrong_(onWordWrong) {
    auto* label = parent->Create<engine::ui::Text>("SelectedWord");
    label->Stretch();
    label->SetRaycastTarget(false);
    label->SetColor(ColorDefault);
    CurrentString = label;
}

void SelectedWordUpdateComponent::Start() {
    if (CharacterGrid* grid = characterGrid.Get()) {
        // Removing before adding leaves one subscription even if Start runs again; a double one
        // would handle each event twice.
        grid->OnUpdateTempString.Remove(this, &SelectedWordUpdateComponent::UpdateString);
        grid->OnUpdateTempString.Add(this, &SelectedWordUpdateComponent::UpdateString);
    }
    if (onWordFound_ != nullptr) {
        onWordFound_->Remove(this, &SelectedWordUpdateComponent::WordFound);
        onWordFound_->Add(this, &SelectedWordUpdateComponent::WordFound);
    }
    if (onWordWrong_ != nullptr) {
        onWordWrong_->Remove(this, &SelectedWordUpdateComponent::WrongWord);
        onWordWrong_->Add(this, &SelectedWordUpdateComponent::WrongWord);
    }
    if (engine::ui::Text* label = CurrentString.Get()) label->SetText("");
    UpdateString();
}

void SelectedWordUpdateComponent::OnDestroy() {
    if (CharacterGrid* grid = characterGrid.Get())
        grid->OnUpdateTempString.Remove(this, &SelectedWordUpdateComponent::UpdateString);
    // The events were passed in as plain pointers, so they must still exist when this runs.
    if (onWordFound_ != nullptr)
        onWordFound_->Remove(this, &SelectedWordUpdateComponent::WordFound);
    if (onWordWrong_ != nullptr)
        onWordWrong_->Remove(this, &SelectedWordUpdateComponent::WrongWord);
}

void SelectedWordUpdateComponent::Play(const std::string& clip) {
    if (!clip.empty()) engine::Sounds::Get().PlayEffect(clip, 1.0f);
}

void SelectedWordUpdateComponent::UpdateString() {
    CharacterGrid* grid = characterGrid.Get();
    engine::ui::Text* label = CurrentString.Get();
    if (grid == nullptr || label == nullptr) return;
    const std::u16string& selection = grid->CurrentSelection;
    const std::string t = PuzzleText::ToUtf8(selection);
    // Unchanged text just stops a pending countdown, so picking the same letters again keeps them
    // on show.
    if (t == label->GetText()) {
        ellapsed = 0.0f;
    } else if (t.empty()) {
        // The selection ended: leave it readable for a moment.
        ellapsed = TimeShowBeforeEmpty;
    } else {
        if (label->GetColor() != ColorDefault) label->SetColor(ColorDefault);
        ellapsed = 0.0f;
        label->SetText(t);
        LetterSelected.Invoke();
        const int length = static_cast<int>(selection.size());
        // Growth plays the next sound of the series, anything else the back sound: going from 2
        // letters to 3 moves forward, from 3 to 2 goes back.
        if (length > lastchars)
            PlaySelectedSound();
        else
            Play(_backSFX);
        lastchars = length;
        if (engine::ui::Image* background = bgImage.Get())
            background->SetColor(grid->AssignHighlighColor());
    }
}

void SelectedWordUpdateComponent::PlaySelectedSound() {
    if (_soundsOnComplete.empty()) return;
    // Brings an index outside the list back to the start. With three clips the order is 0, 1, 2,
    // 0; the empty list has already returned, so the modulo below never divides by zero.
    if (soundindex < 0 || soundindex >= static_cast<int>(_soundsOnComplete.size())) soundindex = 0;
    Play(_soundsOnComplete[static_cast<size_t>(soundindex)]);
    soundindex = (soundindex + 1) % static_cast<int>(_soundsOnComplete.size());
}

void SelectedWordUpdateComponent::Update() {
    // Despite its name, ellapsed holds the time left. Zero or less means idle, so the label is
    // emptied once, in the frame where the value crosses zero: 0.01 s left and a 0.016 s frame
    // give -0.006.
    if (ellapsed <= 0.0f) return;
    ellapsed -= static_cast<float>(GetEngine().DeltaTime());
    if (ellapsed > 0.0f) return;
    if (engine::ui::Text* label = CurrentString.Get()) label->SetText("");
}

void SelectedWordUpdateComponent::WrongWord() {
    WrongWordSelected.Invoke();
    Play(_wrongSFX);
    if (engine::ui::Text* label = CurrentString.Get()) label->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    // A second wrong word restarts the red time; the older timer would otherwise end it early. An
    // id of 0 means that no timer is pending.
    if (unflash_ != 0) GetEngine().GetScheduler().Cancel(unflash_);
    unflash_ = Invoke(kRedSeconds, [this] {
        unflash_ = 0;
        if (engine::ui::Text* label = CurrentString.Get()) label->SetColor(ColorDefault);
    });
}

void SelectedWordUpdateComponent::WordFound(const std::u16string& word, bool /*cheat*/) {
    Play(_rightSFX);
    // Two routines typing at once would overwrite each other's text, so the previous one is
    // stopped.
    if (typing_ != 0) StopRoutine(typing_);
    typing_ = StartRoutine(TypeOut(PuzzleText::UpperLetters(word)));
}

// The word is taken by value because the coroutine outlives the call; a reference could dangle
// after the first wait.
engine::Routine SelectedWordUpdateComponent::TypeOut(std::u16string word) {
    const std::string text = PuzzleText::ToUtf8(word);
    const int letters = engine::ui::CodePointCount(text);
    // Typing takes half a second whatever the length: 5 letters get 0.1 s each. An empty word
    // avoids the division.
    const double step = letters > 0 ? 0.5 / letters : 0.5;
    // The label is looked up again after every wait: the screen may have gone in between.
    const auto label = [this] {
        engine::ui::Text* found = CurrentString.Get();
        if (found == nullptr) typing_ = 0;
        return found;
    };

    engine::ui::Text* shown = label();
    if (shown == nullptr) co_return;
    shown->SetColor(ColorFound);
    co_await engine::Wait::Seconds(0.25);
    if ((shown = label()) == nullptr) co_return;
    // Stops a countdown left from the selection, which could empty the label in the middle of the
    // typing.
    ellapsed = 0.0f;
    shown->SetText("");
    co_await engine::Wait::Seconds(step);
    for (int i = 0; i < letters; ++i) {
        if ((shown = label()) == nullptr) co_return;
        // The whole word is laid out from the start; the letters not typed yet are invisible.
        shown->SetText(text);
        // Span ends are exclusive and count code points, not bytes. For 5 letters and i = 1,
        // letters 0 and 1 are typed and 2 to 4 are still hidden.
        shown->AddSpan(0, i + 1, kTypedColor);
        shown->AddSpan(i + 1, letters, kUntypedColor);
        co_await engine::Wait::Seconds(step);
    }
    if ((shown = label()) == nullptr) co_return;
    // Hands the clearing over to Update, which empties the label 2 s from now, after this routine
    // has ended.
    ellapsed = 2.0f;
    shown->SetText(text);
    co_await engine::Wait::Seconds(0.5);
    if ((shown = label()) == nullptr) co_return;
    shown->SetColor(ColorDefault);
    typing_ = 0;
}

}  // namespace WordSearch
