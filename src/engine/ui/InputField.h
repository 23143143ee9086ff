#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Which characters a field accepts as they are typed.
enum class ContentType {
    Standard,       // anything but control characters
    Alphanumeric,   // A-Z, a-z, 0-9
    IntegerNumber,  // digits, a leading '-'
    DecimalNumber,  // digits, one '.', a leading '-'
    Name,           // letters, single spaces and one apostrophe; words start upper-case
    EmailAddress,   // letters, digits, one '@', no "..", and the specials an address may hold
};

// A single-line text entry. It takes focus when tapped (through its canvas); while focused the
// canvas forwards text input, Backspace and Submit to it. Text is UTF-8 outside; the caret and
// the character limit count code points.
class InputField : public Image {
  public:
    // Decides on each typed character: return it, another character to put instead, or 0 to
    // reject it. `text` is the field's text so far and `caret` where the character goes.
    using Validator = std::function<char32_t(const std::string& text, int caret, char32_t ch)>;

    explicit InputField(std::string name = "InputField");

    Callbacks<const std::string&> onValueChanged;
    Callbacks<const std::string&> onSubmit;   // Submit() while focused
    Callbacks<const std::string&> onEndEdit;  // focus lost, by Submit or otherwise

    std::string GetText() const;
    // Cut to the character limit; the caret goes to the end.
    void SetText(std::string_view utf8, bool notify = true);

    // 0 = no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    // Runs after the content type's own check.
    void SetValidator(Validator validator) { validator_ = std::move(validator); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // The label that shows the text, and the element shown instead while the text is empty.
    void SetTextComponent(Text* label);
    Text* TextComponent() const { return label_.Get(); }
    void SetPlaceholder(Element* placeholder);
    Element* Placeholder() const { return placeholder_.Get(); }

    bool IsFocused() const { return focused_; }
    void Focus();
    void Unfocus();

    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    // Blinks while focused (advanced by Update).
    bool CaretVisible() const;

    // Typed text: each code point is validated; input stops at the character limit.
    void InsertText(std::string_view utf8);
    // Removes the character before the caret.
    void Backspace();
    // Removes the character after the caret.
    void DeleteForward();
    // Enter: onSubmit, then the edit ends.
    void Submit();

    bool HandlesPointer() const override { return true; }
    void Update(float unscaledDelta) override;

  protected:
    bool FocusableByDefault() const override { return true; }
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisabled() override { Unfocus(); }

  private:
    friend class Canvas;
    void FocusChanged(bool focused);
    char32_t Validate(char32_t ch) const;
    void TextChanged(bool notify);

    std::u32string text_;
    int caret_ = 0;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Validator validator_;
    bool readOnly_ = false;
    bool focused_ = false;
    float blinkTime_ = 0.0f;
    Ref<Text> label_;
    Ref<Element> placeholder_;
};

}  // namespace engine::ui
