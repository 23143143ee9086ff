#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Element.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

class InputField;
class ListView;

// A key or mouse button going down or up, as the platform reports it, whatever has the focus.
// Keys are named by the few codes the game listens for; the rest arrive as Other. The arrows and
// h/j/k/l move the board's keyboard cursor.
enum class KeyCode {
    Other,
    Escape,
    Backspace,
    Enter,
    Space,
    Tab,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    Left,
    Right,
    Up,
    Down,
    H,
    J,
    K,
    L
};
enum class MouseButton { Left, Right, Middle };
struct RawInputEvent {
    enum class Type { KeyDown, KeyUp, MouseButtonDown, MouseButtonUp };
    Type type = Type::KeyDown;
    KeyCode key = KeyCode::Other;
    MouseButton button = MouseButton::Left;
    bool repeat = false;  // a key held down repeating
};

// The root of an element tree: a logical canvas (1080 x 1920 for the game) whose local space is
// canvas space (origin top-left, y down). It routes pointer, wheel and text input into the tree.
//
// A press goes to the topmost hit element (reverse draw order: later siblings and children
// first) that is a raycast target, inside every clipping ancestor, under no ancestor with
// BlocksRaycasts(false). The press handler is the nearest element from the hit upwards that
// HandlesPointer(); the drag handler the nearest that HandlesDrag(); a handler that is not
// interactable in its hierarchy takes nothing. Both keep that pointer (capture): they receive its
// drags and release wherever it goes. If the drag handler is a different element (a list behind
// a row's button), starting the drag releases the press handler without a click. A click is sent
// when the pointer is released over the element that took the press.
class Canvas : public Element {
  public:
    explicit Canvas(Vec2 logicalSize = {1080.0f, 1920.0f});
    ~Canvas() override;

    Vec2 LogicalSize() const { return Size(); }
    void SetLogicalSize(Vec2 size) { SetSizeDelta(size); }

    // The topmost element that a pointer at this canvas point would hit, or nullptr.
    Element* Raycast(Vec2 point);

    void PointerDown(int pointerId, Vec2 point);
    void PointerMove(int pointerId, Vec2 point);
    void PointerUp(int pointerId, Vec2 point);
    // The pointer goes away without a click (touch cancelled, window lost focus).
    void PointerCancel(int pointerId);
    void CancelAllPointers();
    void Scroll(Vec2 point, float delta);

    // Every press of any pointer, wherever it lands and whatever takes it (after the press is
    // delivered): effects that answer every tap watch it.
    Callbacks<const PointerEvent&> onAnyPointerDown;

    // Raw keys and mouse buttons (delivered by the front end alongside the pointer input).
    void RawInput(const RawInputEvent& event) const {
        if (event.type == RawInputEvent::Type::KeyDown) ++keysPressed_;
        onRawInput.Invoke(event);
    }
    Callbacks<const RawInputEvent&> onRawInput;
    // Keys gone down so far (repeats included): a player at the keyboard is not idle.
    uint64_t KeysPressed() const { return keysPressed_; }
    // Presses, releases and keys: a frame in which this changed had input from the player (the
    // game's inactivity timers watch it).
    uint64_t PlayerInputs() const { return pressesAndReleases_ + keysPressed_; }

    bool IsPointerDown(int pointerId) const { return captures_.count(pointerId) != 0; }
    // Every press and release of any pointer so far, wherever it landed: a frame in which this
    // changed had pointer input (the game's inactivity timers watch it).
    uint64_t PressesAndReleases() const { return pressesAndReleases_; }
    // The elements that hold a pointer: nullptr when none (or it was destroyed).
    Element* PressTarget(int pointerId) const;
    Element* DragTarget(int pointerId) const;
    bool IsDragging(int pointerId) const;

    // Canvas units a pointer must move from its press before a drag starts.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float threshold) { dragThreshold_ = threshold; }

    // Keyboard focus for text entry. Pressing anywhere but the focused field ends its edit.
    InputField* Focused() const;
    // nullptr clears the focus. The field that loses focus ends its edit.
    void SetFocus(InputField* field);
    // Text input goes to the focused field; false when no field has focus.
    bool TextInput(std::string_view utf8);
    bool Backspace();
    bool Submit();

    // Calls Update(unscaledDelta) on every active element, in draw order.
    void Tick(float unscaledDelta);

    // A layer over the whole canvas that stays above every screen (Tick keeps it the last
    // child): platform overlays (ads, dialogs, toasts) live here. Empty, it lets input through.
    Element& OverlayLayer();

    // What labels in this tree measure with. nullptr restores the fixed-advance measurer.
    const TextMeasurer& Measurer() const {
        return measurer_ != nullptr ? *measurer_ : fixedMeasurer_;
    }
    void SetMeasurer(const TextMeasurer* measurer) { measurer_ = measurer; }

    // --- Changes ---------------------------------------------------------------------------
    // Grows whenever something drawn in the tree changes (Element::MarkChanged): a front end
    // draws a new frame only when it differs from the one it last drew.
    uint64_t Revision() const { return revision_; }
    void NoteChange(const Element& element) const;
    // The elements marked changed since the last call, each once, so a front end can redraw
    // only where they are and were. A change of the canvas itself (theme, language, focus)
    // concerns everything, as does a list that overflowed (`everything`).
    struct Changes {
        std::vector<std::pair<const Element*, std::weak_ptr<const void>>> elements;
        bool everything = false;
    };
    Changes TakeChanges();
    // Past this many elements changed between two frames the list stops and says everything.
    static constexpr size_t kMaxListedChanges = 4096;

    // --- Theme ------------------------------------------------------------------------------
    const Theme& GetTheme() const { return theme_; }
    // Elements bound to theme roles restyle on their next update.
    void SetTheme(Theme theme);
    uint64_t ThemeRevision() const { return themeRevision_; }

    // --- Localised text ---------------------------------------------------------------------
    // Where LocalizedText labels look their keys up (the engine installs its localisation
    // table). Without one, a key shows as itself.
    using TextLookup = std::function<std::string(std::string_view key)>;
    // The language the texts are in (a code such as "ru"), for the plural forms of counts.
    using LanguageLookup = std::function<std::string()>;
    void SetTextLookup(TextLookup lookup, LanguageLookup language = {});
    std::string Localize(std::string_view key) const;
    // "en" without a language lookup.
    std::string Language() const;
    // The text of a count: the key's row for the count's plural category in the current language
    // ("<key>.one", "<key>.few", ...), else its "<key>.other" row, else the key's own row.
    std::string LocalizeCount(std::string_view key, long long count) const;
    // The language changed: every LocalizedText reads its key again on its next update.
    void NotifyLanguageChanged();
    uint64_t LanguageRevision() const { return languageRevision_; }

    // --- Safe area --------------------------------------------------------------------------
    // Insets (canvas units) the device keeps for itself (notches, rounded corners, system bars),
    // and the height of the banner strip at the bottom while an ad banner is shown. SafeArea
    // elements keep clear of both.
    Padding SafeInsets() const { return safeInsets_; }
    void SetSafeInsets(Padding insets) { Assign(safeInsets_, insets); }
    float BannerHeight() const { return bannerHeight_; }
    void SetBannerHeight(float height) { Assign(bannerHeight_, height < 0.0f ? 0.0f : height); }

    // --- Keyboard focus ---------------------------------------------------------------------
    // Tab and Shift+Tab move the keyboard focus among the elements that accept it
    // (Element::AcceptsKeyboardFocus) inside the focus scope: the topmost active element marked
    // with SetFocusScope (the top screen or popup), else the whole canvas. Elements count when
    // active, interactable and reachable by the pointer, in reading order (rows from top to
    // bottom, each from left to right; draw order between equals). Enter or Space presses
    // the focused element (Element::KeyboardPress). The focus ring shows from the first Tab
    // until the pointer is pressed again.
    Element* KeyboardFocus() const;
    // false when the scope has nothing to focus.
    bool MoveFocus(bool backward = false);
    void SetKeyboardFocus(Element* element);
    // false when nothing has the keyboard focus.
    bool PressFocused();
    // An arrow key for the focused element (Element::KeyboardStep); false when it took none.
    bool StepFocused(int dx, int dy);
    bool FocusRingVisible() const { return ringVisible_ && KeyboardFocus() != nullptr; }
    Element* FocusScope();
    // Focusable elements of the current scope, in Tab order. A list shows only some of its
    // rows: Tab from the last one shown scrolls the next row in and focuses it (Shift+Tab the
    // same upwards), and a focused row is scrolled fully into view.
    std::vector<Element*> FocusOrder();

  private:
    struct Capture {
        Ref<Element> press;
        Ref<Element> drag;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
        bool clickEligible = false;
    };

    Element* RaycastIn(Element* element, Vec2 point);
    static ListView* EnclosingList(const Element* element);
    static Element* FocusInNextRow(ListView& list, const Element& current, bool backward);
    void Release(int pointerId, Vec2 point, bool allowClick);

    std::map<int, Capture> captures_;
    uint64_t pressesAndReleases_ = 0;
    mutable uint64_t keysPressed_ = 0;
    Ref<InputField> focus_;
    Ref<Element> overlay_;
    float dragThreshold_ = 10.0f;
    const TextMeasurer* measurer_ = nullptr;
    FixedAdvanceMeasurer fixedMeasurer_;
    mutable uint64_t revision_ = 1;
    mutable Changes changes_;
    uint64_t changeRound_ = 1;
    Theme theme_;
    uint64_t themeRevision_ = 1;
    TextLookup lookup_;
    LanguageLookup language_;
    uint64_t languageRevision_ = 1;
    Padding safeInsets_;
    float bannerHeight_ = 0.0f;
    Ref<Element> keyboardFocus_;
    bool ringVisible_ = false;
};

}  // namespace engine::ui
