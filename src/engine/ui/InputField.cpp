/*
 * Edits one line of text held as UTF-32 code points, so the caret and the limit are plain indices,
 * and converts to and from UTF-8 at the boundary. Typed text passes through Validate one character
 * at a time, while SetText takes its text without that check. Changes to the text end in
 * TextChanged, which brings the label and placeholder up to date before listeners run. Focus
 * requests go through the canvas when there is one, and losing focus ends the edit.
 */
#include "engine/ui/InputField.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

constexpr float kBlinkPeriod = 1.06f;  // seconds for one on+off cycle

// Lenient UTF-8 decoding: a malformed byte becomes U+FFFD.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        size_t length = 1;
        char32_t cp = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0x80) {
            // Continuation bytes without a lead, and bytes that can start no valid sequence (C0,
            // C1, F5 and up). Length 0 marks them as failed.
            length = 0;
        }
        bool ok = length > 0 && i + length <= s.size();
        for (size_t k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (ok && length > 1) {
            // Longer forms of smaller code points are refused. Two-byte ones need no test here,
            // since leads C0 and C1 are already out.
            const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
            if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ok = false;
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so decoding resumes inside the broken sequence: E2 82 41
            // gives U+FFFD, U+FFFD, 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

// Does not check for surrogates or values above 0x10FFFF; Decode produces neither.
std::string Encode(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

}  // namespace

InputField::InputField(std::string name) : Image(std::move(name)) {}

std::string InputField::GetText() const {
    return Encode(text_);
}

void InputField::SetText(std::string_view utf8, bool notify) {
    std::u32string text = Decode(utf8);
    if (characterLimit_ > 0 && text.size() > static_cast<size_t>(characterLimit_))
        text.resize(static_cast<size_t>(characterLimit_));
    // Moved before the comparison, so the caret goes to the end even when the text is the same.
    caret_ = static_cast<int>(text.size());
    if (text == text_) {
        // Unchanged text refreshes the label and placeholder but notifies nobody, whatever
        // `notify` says.
        TextChanged(false);
        return;
    }
    text_ = std::move(text);
    TextChanged(notify);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    if (characterLimit_ > 0 && text_.size() > static_cast<size_t>(characterLimit_)) {
        text_.resize(static_cast<size_t>(characterLimit_));
        // The caret must stay within 0..size, because Validate and the edits index the text with
        // it.
        caret_ = std::min(caret_, characterLimit_);
        TextChanged(true);
    }
}

void InputField::SetTextComponent(Text* label) {
    label_ = label;
    // Fills the new label with the current text at once, without notifying.
    TextChanged(false);
}

void InputField::SetPlaceholder(Element* placeholder) {
    placeholder_ = placeholder;
    TextChanged(false);
}

void InputField::Focus() {
    if (Canvas* canvas = GetCanvas()) {
        canvas->SetFocus(this);
    } else {
        FocusChanged(true);
    }
}

void InputField::Unfocus() {
    Canvas* canvas = GetCanvas();
    // Clears the canvas's focus only if this field holds it, so disabling one field does not take
    // focus from another element.
    if (canvas != nullptr && canvas->Focused() == this) {
        canvas->SetFocus(nullptr);
    } else {
        FocusChanged(false);
    }
}

void InputField::FocusChanged(bool focused) {
    // Repeated calls with the same state stop here, so onEndEdit runs once for each loss of focus.
    if (focused_ == focused) return;
    focused_ = focused;
    blinkTime_ = 0.0f;
    MarkChanged();
    if (!focused) onEndEdit.Invoke(GetText());
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(text_.size()));
    // Restarting the blink shows the caret at once in its new place; the edits below do the same.
    blinkTime_ = 0.0f;
    MarkChanged();
}

bool InputField::CaretVisible() const {
    // On for the first 0.53 s of each 1.06 s cycle.
    return focused_ && std::fmod(blinkTime_, kBlinkPeriod) < kBlinkPeriod * 0.5f;
}

void InputField::Update(float unscaledDelta) {
    Image::Update(unscaledDelta);
    if (!focused_) return;
    const bool wasVisible = CaretVisible();
    blinkTime_ = std::fmod(blinkTime_ + unscaledDelta, kBlinkPeriod);
    // Marks a change only when the caret appears or disappears, not on every frame.
    if (CaretVisible() != wasVisible) MarkChanged();
}

// Returns the character to insert, which may differ from `ch`, or 0 to reject it. It judges `ch`
// against the text and caret as they are now, so it must run before the insertion.
char32_t InputField::Validate(char32_t ch) const {
    const size_t caret = static_cast<size_t>(caret_);
    const char32_t previous = caret > 0 ? text_[caret - 1] : U'\0';
    const bool hasChar = text_.find(ch) != std::u32string::npos;
    // Refused for every content type, so a pasted "a\nb" goes in as "ab".
    if (ch < 0x20 || ch == 0x7F) return 0;

    switch (contentType_) {
        case ContentType::Standard:
            break;
        case ContentType::Alphanumeric:
            if (!IsAsciiLetter(ch) && !IsDigit(ch)) return 0;
            break;
        case ContentType::IntegerNumber:
            if (ch == U'-') {
                if (caret != 0 || hasChar) return 0;
            } else if (!IsDigit(ch) || (caret == 0 && text_.starts_with(U'-'))) {
                return 0;
            }
            break;
        case ContentType::DecimalNumber:
            if (ch == U'-') {
                if (caret != 0 || hasChar) return 0;
            } else if (ch == U'.') {
                // One '.' in the whole text, and not in front of the sign.
                if (hasChar || (caret == 0 && text_.starts_with(U'-'))) return 0;
            } else if (!IsDigit(ch) || (caret == 0 && text_.starts_with(U'-'))) {
                return 0;
            }
            break;
        case ContentType::Name: {
            const auto uch = static_cast<UChar32>(ch);
            if (u_isalpha(uch)) {
                // Case follows the position in the word: "mARY ann" is entered as "Mary Ann".
                // After an apostrophe the letter keeps its typed case, so both "O'Neil" and
                // "O'neil" can be entered.
                const bool startsWord = caret == 0 || previous == U' ';
                if (startsWord) return static_cast<char32_t>(u_toupper(uch));
                if (previous != U'\'') return static_cast<char32_t>(u_tolower(uch));
                break;
            }
            if (ch == U'\'') {
                // An apostrophe has to follow a letter, and hasChar looks at the whole text, so a
                // second one is refused even in another word.
                if (caret == 0 || previous == U' ' || previous == U'\'' || hasChar) return 0;
                break;
            }
            if (ch == U' ') {
                if (caret == 0 || previous == U' ' || previous == U'\'') return 0;
                // The caret may be in the middle of the text, so the character after it is checked
                // too; otherwise two spaces could meet.
                if (caret < text_.size() && text_[caret] == U' ') return 0;
                break;
            }
            return 0;
        }
        case ContentType::EmailAddress: {
            static constexpr std::u32string_view kSpecials = U"!#$%&'*+-/=?^_`{|}~";
            if (IsAsciiLetter(ch) || IsDigit(ch) || kSpecials.find(ch) != std::u32string_view::npos)
                break;
            if (ch == U'@' && !hasChar) break;
            // Both neighbours are checked, so a '.' inserted in the middle cannot form "..".
            if (ch == U'.' && previous != U'.' && !(caret < text_.size() && text_[caret] == U'.'))
                break;
            return 0;
        }
    }
    if (validator_) return validator_(GetText(), caret_, ch);
    return ch;
}

void InputField::InsertText(std::string_view utf8) {
    if (readOnly_) return;
    bool changed = false;
    for (char32_t ch : Decode(utf8)) {
        if (characterLimit_ > 0 && text_.size() >= static_cast<size_t>(characterLimit_)) break;
        // Text and caret already include the characters accepted before this one, so a paste is
        // checked as if typed. A rejected character is skipped and the rest goes on: "1a2" in an
        // integer field gives "12".
        const char32_t accepted = Validate(ch);
        if (accepted == 0) continue;
        text_.insert(text_.begin() + caret_, accepted);
        ++caret_;
        changed = true;
    }
    blinkTime_ = 0.0f;
    // One notification for the whole insertion, and none if nothing was accepted.
    if (changed) TextChanged(true);
}

void InputField::Backspace() {
    if (readOnly_ || caret_ == 0) return;
    text_.erase(text_.begin() + (caret_ - 1));
    --caret_;
    blinkTime_ = 0.0f;
    TextChanged(true);
}

void InputField::DeleteForward() {
    // With the caret at the end there is nothing to remove. Otherwise the caret keeps its index,
    // as the following text moves up to it.
    if (readOnly_ || caret_ >= static_cast<int>(text_.size())) return;
    text_.erase(text_.begin() + caret_);
    blinkTime_ = 0.0f;
    TextChanged(true);
}

void InputField::Submit() {
    if (!focused_) return;
    // An onSubmit listener may destroy this field, for example by closing its form. The token is
    // taken first and tested afterwards, so Unfocus is not called on a destroyed object.
    const std::weak_ptr<const void> alive = LifeToken();
    onSubmit.Invoke(GetText());
    if (!alive.expired()) Unfocus();
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (InteractableInHierarchy()) Focus();
}

void InputField::TextChanged(bool notify) {
    const std::string text = GetText();
    if (Text* label = label_.Get()) label->SetText(text);
    if (Element* placeholder = placeholder_.Get()) placeholder->SetActive(text_.empty());
    // Listeners run last, so they find the label and placeholder already matching the text.
    if (notify) onValueChanged.Invoke(text);
}

}  // namespace engine::ui
