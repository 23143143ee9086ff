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
    : characterGrid(grid),
      onWordFound_(onWordFound),
      onWordWrong_(onWordWrong),
      gridId_(grid != nullptr ? grid->Id() : 0) {
    CurrentString = parent->Create<engine::ui::Text>("SelectedWord");
    CurrentString->Stretch();
    CurrentString->SetRaycastTarget(false);
    CurrentString->SetColor(ColorDefault);
}

void SelectedWordUpdateComponent::Start() {
    if (characterGrid != nullptr) {
        characterGrid->OnUpdateTempString.Remove(this, &SelectedWordUpdateComponent::UpdateString);
        characterGrid->OnUpdateTempString.Add(this, &SelectedWordUpdateComponent::UpdateString);
    }
    if (onWordFound_ != nullptr) {
        onWordFound_->Remove(this, &SelectedWordUpdateComponent::WordFound);
        onWordFound_->Add(this, &SelectedWordUpdateComponent::WordFound);
    }
    if (onWordWrong_ != nullptr) {
        onWordWrong_->Remove(this, &SelectedWordUpdateComponent::WrongWord);
        onWordWrong_->Add(this, &SelectedWordUpdateComponent::WrongWord);
    }
    CurrentString->SetText("");
    UpdateString();
}

void SelectedWordUpdateComponent::OnDestroy() {
    if (characterGrid != nullptr && GetEngine().IsAlive(gridId_))
        characterGrid->OnUpdateTempString.Remove(this, &SelectedWordUpdateComponent::UpdateString);
    if (onWordFound_ != nullptr)
        onWordFound_->Remove(this, &SelectedWordUpdateComponent::WordFound);
    if (onWordWrong_ != nullptr)
        onWordWrong_->Remove(this, &SelectedWordUpdateComponent::WrongWord);
}

void SelectedWordUpdateComponent::Play(const std::string& clip) {
    if (!clip.empty()) engine::Sounds::Get().PlayEffect(clip, 1.0f);
}

void SelectedWordUpdateComponent::UpdateString() {
    if (characterGrid == nullptr) return;
    const std::u16string& selection = characterGrid->CurrentSelection;
    const std::string t = PuzzleText::ToUtf8(selection);
    if (t == CurrentString->GetText()) {
        ellapsed = 0.0f;
    } else if (t.empty()) {
        // The selection ended: leave it readable for a moment.
        ellapsed = TimeShowBeforeEmpty;
    } else {
        if (CurrentString->GetColor() != ColorDefault) CurrentString->SetColor(ColorDefault);
        ellapsed = 0.0f;
        CurrentString->SetText(t);
        LetterSelected.Invoke();
        const int length = static_cast<int>(selection.size());
        if (length > lastchars)
            PlaySelectedSound();
        else
            Play(_backSFX);
        lastchars = length;
        if (bgImage != nullptr) bgImage->SetColor(characterGrid->AssignHighlighColor());
    }
}

void SelectedWordUpdateComponent::PlaySelectedSound() {
    if (_soundsOnComplete.empty()) return;
    if (soundindex < 0 || soundindex >= static_cast<int>(_soundsOnComplete.size())) soundindex = 0;
    Play(_soundsOnComplete[static_cast<size_t>(soundindex)]);
    soundindex = (soundindex + 1) % static_cast<int>(_soundsOnComplete.size());
}

void SelectedWordUpdateComponent::Update() {
    if (ellapsed <= 0.0f) return;
    ellapsed -= static_cast<float>(GetEngine().DeltaTime());
    if (ellapsed <= 0.0f) CurrentString->SetText("");
}

void SelectedWordUpdateComponent::WrongWord() {
    WrongWordSelected.Invoke();
    Play(_wrongSFX);
    CurrentString->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    if (unflash_ != 0) GetEngine().GetScheduler().Cancel(unflash_);
    unflash_ = Invoke(kRedSeconds, [this] {
        unflash_ = 0;
        CurrentString->SetColor(ColorDefault);
    });
}

void SelectedWordUpdateComponent::WordFound(const std::u16string& word, bool /*cheat*/) {
    Play(_rightSFX);
    if (typing_ != 0) StopRoutine(typing_);
    typing_ = StartRoutine(TypeOut(PuzzleText::UpperLetters(word)));
}

engine::Routine SelectedWordUpdateComponent::TypeOut(std::u16string word) {
    const std::string text = PuzzleText::ToUtf8(word);
    const int letters = engine::ui::CodePointCount(text);
    const double step = letters > 0 ? 0.5 / letters : 0.5;

    CurrentString->SetColor(ColorFound);
    co_await engine::Wait::Seconds(0.25);
    ellapsed = 0.0f;
    CurrentString->SetText("");
    co_await engine::Wait::Seconds(step);
    for (int i = 0; i < letters; ++i) {
        // The whole word is laid out from the start; the letters not typed yet are invisible.
        CurrentString->SetText(text);
        CurrentString->AddSpan(0, i + 1, kTypedColor);
        CurrentString->AddSpan(i + 1, letters, kUntypedColor);
        co_await engine::Wait::Seconds(step);
    }
    ellapsed = 2.0f;
    CurrentString->SetText(text);
    co_await engine::Wait::Seconds(0.5);
    CurrentString->SetColor(ColorDefault);
    typing_ = 0;
}

}  // namespace WordSearch
