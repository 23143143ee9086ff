#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ui/Callbacks.h"
#include "engine/ui/Types.h"

namespace engine::ui {

class Canvas;
class Element;

// A weak handle to an element: Get() gives nullptr once the element is destroyed. Anything that
// keeps an element beyond the current call (tweens, pointer capture, focus, flow registries)
// holds one of these rather than a raw pointer.
template <typename T>
class Ref {
  public:
    Ref() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): handles are made from pointers everywhere.
    Ref(T* element) : element_(element) {
        if (element != nullptr) life_ = element->LifeToken();
    }

    T* Get() const { return life_.expired() ? nullptr : element_; }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was made from an element that no longer exists.
    bool Expired() const { return element_ != nullptr && life_.expired(); }
    void Reset() { *this = Ref(); }

  private:
    T* element_ = nullptr;
    std::weak_ptr<const void> life_;
};

// How row, column and grid layouts treat an element. A negative preferred size means "the
// element's own" (PreferredSize()); flexible shares split the room a row or column has left over.
struct LayoutHints {
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = 0.0f;
    float flexibleHeight = 0.0f;
    bool ignoreLayout = false;  // placed by hand, skipped by layouts
    bool operator==(const LayoutHints&) const = default;
};

// What a pointer handler is told. Positions are canvas points.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since this pointer's previous event
    bool dragging = false;
};

// A mouse wheel or two-finger scroll. delta > 0 is "wheel up": towards the start of a list.
struct ScrollEvent {
    Vec2 position;
    float delta = 0.0f;
};

// A node of the UI tree. Nothing here draws: a renderer walks the tree (parents before children,
// children in order, so the last child is drawn on top) and draws what each node holds.
//
// Layout follows a rect transform. The parent's rectangle and this element's anchors (0..1 in
// each axis, (0,0) = parent's top-left, (1,1) = bottom-right) give an anchor box; the element's
// size is the anchor box's size plus SizeDelta(); its pivot (0..1 inside its own rectangle, (0,0)
// = top-left) sits at the pivot-weighted point of the anchor box plus AnchoredPosition(). With the
// default anchors (both 0.5) that is simply "pivot at parent centre + anchored position, size =
// SizeDelta()". The element's local space has its origin at the pivot, x right, y down; scale and
// rotation (degrees, counter-clockwise on screen) turn about the pivot.
//
// Group behaviour lives on every element: Alpha() multiplies down the tree (FinalAlpha()),
// Interactable(false) disables input handling in the whole subtree, BlocksRaycasts(false) makes the
// whole subtree invisible to pointer hits. RaycastTarget() says whether the element itself can be
// hit (plain elements: no; pictures and labels: yes).
class Element {
  public:
    explicit Element(std::string name = "Element");
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Canvas/Menu/Play": for log lines.
    std::string Path() const;

    // --- Hierarchy ------------------------------------------------------------------------
    Element* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Element* ChildAt(int index) const;
    const std::vector<std::unique_ptr<Element>>& Children() const { return children_; }

    // Makes a child (drawn on top of the existing ones) and returns it, typed.
    template <typename T = Element, typename... Args>
    T* Create(Args&&... args) {
        static_assert(std::is_base_of_v<Element, T>);
        return AddChild(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <typename T>
    T* AddChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        Adopt(std::unique_ptr<Element>(std::move(child)), -1);
        return raw;
    }
    // Moves this element under another parent (at `index`, or last). Refused (false) for a
    // null parent, for itself and for its own descendants. Layout values are kept as they are.
    bool SetParent(Element* parent, int index = -1);
    // Takes the element out of its parent and hands it to the caller.
    std::unique_ptr<Element> Detach();
    // Destroys the element and its subtree now. Safe from inside the element's own callbacks:
    // event dispatch and tweens hold weak handles and stop touching it. A root element belongs to
    // whoever made it, so Destroy() does nothing for an element without a parent.
    void Destroy();
    void DestroyChildren();

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // A direct child by name, or a path of names through children ("Panel/Title").
    Element* FindChild(std::string_view path) const;
    template <typename T>
    T* FindChild(std::string_view path) const {
        return dynamic_cast<T*>(FindChild(path));
    }
    // The first element of that name in the subtree (depth-first, this element excluded).
    Element* FindDescendant(std::string_view name) const;
    bool IsDescendantOf(const Element* ancestor) const;
    Element* Root();
    // The canvas at the root of the tree, if the tree has one.
    Canvas* GetCanvas() const;

    // --- Activity -------------------------------------------------------------------------
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- Rect transform -------------------------------------------------------------------
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 Scale() const { return scale_; }
    float Rotation() const { return rotation_; }

    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Vec2 anchor) { SetAnchors(anchor, anchor); }
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetAnchoredPosition(float x, float y) { SetAnchoredPosition({x, y}); }
    void SetSizeDelta(Vec2 sizeDelta);
    void SetScale(Vec2 scale);
    void SetScale(float uniform) { SetScale({uniform, uniform}); }
    void SetRotation(float degrees);
    // Sets SizeDelta() so that Size() becomes `size` under the current anchors and parent.
    void SetSize(Vec2 size);
    void SetSize(float width, float height) { SetSize({width, height}); }
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);

    // The element's rectangle size (before its own and its ancestors' scale).
    Vec2 Size() const;
    // The rectangle in local space: top-left at -Pivot()*Size().
    Rect LocalRect() const;
    // Where the pivot sits in the parent's local space.
    Vec2 PivotInParent() const;
    Affine LocalToParentMatrix() const;
    // Local space -> canvas space.
    Affine LocalToWorldMatrix() const;
    Vec2 LocalToWorld(Vec2 local) const;
    // Canvas point -> local point; nullopt when a scale of 0 collapses the element.
    std::optional<Vec2> WorldToLocal(Vec2 world) const;
    // Corners in canvas space: top-left, top-right, bottom-right, bottom-left (of the local rect).
    std::array<Vec2, 4> WorldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect WorldBounds() const;
    // The pivot in canvas space.
    Vec2 WorldPosition() const { return LocalToWorld({0.0f, 0.0f}); }
    // Moves the element (through AnchoredPosition) so its pivot lands on that canvas point.
    void SetWorldPosition(Vec2 world);
    // True when the canvas point falls inside the element's (possibly rotated) rectangle.
    bool Contains(Vec2 world) const;

    // --- Layout -----------------------------------------------------------------------------
    const LayoutHints& Hints() const { return hints_; }
    void SetHints(const LayoutHints& hints) { Assign(hints_, hints); }
    // The size this element would like in a layout: the current size by default; labels measure
    // their text and layout groups their content.
    virtual Vec2 PreferredSize() const { return Size(); }
    // PreferredSize() with the hints' preferred sizes applied.
    Vec2 LayoutSize() const;

    // --- Group and input flags --------------------------------------------------------------
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // Product of the alphas from the root down to this element.
    float FinalAlpha() const;
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { Assign(interactable_, interactable); }
    bool InteractableInHierarchy() const;
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // Children are drawn and hit only inside this element's world bounds.
    bool ClipsChildren() const { return clipsChildren_; }
    void SetClipsChildren(bool clips) { Assign(clipsChildren_, clips); }
    // The intersection of the world bounds of every clipping ancestor: what the renderer clips
    // this element's drawing to. nullopt when nothing clips it.
    std::optional<Rect> ClipRect() const;
    // A drag only starts once the pointer has moved the canvas's drag threshold from the press,
    // unless the dragged element turns this off (sliders, the letter grid).
    bool UseDragThreshold() const { return useDragThreshold_; }
    void SetUseDragThreshold(bool use) { useDragThreshold_ = use; }

    // Hooks for game code that reacts to input without subclassing. Setting any of them makes
    // the element a pointer handler (see HandlesPointer()).
    Callbacks<const PointerEvent&> onPointerDown;
    Callbacks<const PointerEvent&> onPointerUp;
    Callbacks<const PointerEvent&> onPointerClick;
    Callbacks<const PointerEvent&> onBeginDrag;
    Callbacks<const PointerEvent&> onDrag;
    Callbacks<const PointerEvent&> onEndDrag;
    Callbacks<const ScrollEvent&> onScroll;

    // A press that hits this element or one of its descendants is delivered to the nearest
    // element (self first, then ancestors) that handles presses; drags go to the nearest that
    // handles drags, and wheel scrolls to the nearest that handles scrolls.
    virtual bool HandlesPointer() const;
    virtual bool HandlesDrag() const;
    virtual bool HandlesScroll() const;

    // Called once a frame by Canvas::Update for active elements.
    virtual void Update(float unscaledDelta) { (void)unscaledDelta; }

    // --- Keyboard -----------------------------------------------------------------------------
    // Whether Tab stops here: buttons, toggles and fields do, as does any element given a
    // click hook; SetFocusable overrides either way.
    bool AcceptsKeyboardFocus() const;
    void SetFocusable(bool focusable) { focusable_ = focusable ? 1 : 0; }
    // Enter or Space on the focused element: a click at its centre by default.
    virtual void KeyboardPress();
    // An arrow key on the focused element, as a step right (dx 1), left (-1), up (dy -1) or
    // down (1). True when the element moved for it (a slider steps its value); false leaves the
    // key to the rest of the game.
    virtual bool KeyboardStep(int dx, int dy) {
        (void)dx;
        (void)dy;
        return false;
    }
    // Marks the root of a screen or popup: Tab stays inside the topmost active one.
    bool FocusScope() const { return focusScope_; }
    void SetFocusScope(bool scope) { focusScope_ = scope; }

    // --- Changes --------------------------------------------------------------------------
    // Tells the canvas at the root that something this element shows has changed, so the next
    // frame is drawn (Canvas::Revision). The setters call it when a value really changes; an
    // element with drawn state of its own calls it when that state changes.
    void MarkChanged() const;

    // --- Liveness -------------------------------------------------------------------------
    Ref<Element> Handle() { return Ref<Element>(this); }
    std::weak_ptr<const void> LifeToken() const { return life_; }
    // Whether two tokens are of the same element (an expired one still knows whose it was): a
    // freed element's address may be taken by a new one.
    static bool SameLife(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    }

  protected:
    // Whether an element of this kind takes the keyboard focus when SetFocusable was not called.
    virtual bool FocusableByDefault() const { return !onPointerClick.Empty(); }

    // Stores the value and marks the element changed, when it differs.
    template <typename T, typename U>
    void Assign(T& field, U&& value) {
        if (field == value) return;
        field = std::forward<U>(value);
        MarkChanged();
    }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // The press may become a drag of this element (a list stops its inertia here).
    virtual void OnInitializeDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const ScrollEvent&) {}
    // ActiveInHierarchy() turned on or off (SetActive here or on an ancestor, or a move).
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}

  private:
    friend class Canvas;

    void Adopt(std::unique_ptr<Element> child, int index);
    std::unique_ptr<Element> ReleaseChild(Element* child);
    void NotifyActiveChanged(bool nowActive);

    // Virtual first, then hooks; stops if the element is destroyed in between.
    void SendPointer(void (Element::*handler)(const PointerEvent&),
                     Callbacks<const PointerEvent&> Element::*hooks, const PointerEvent& event);
    void SendScroll(const ScrollEvent& event);

    std::string name_;
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::shared_ptr<const int> life_;

    bool active_ = true;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 scale_{1.0f, 1.0f};
    float rotation_ = 0.0f;

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool raycastTarget_ = false;
    bool clipsChildren_ = false;
    bool useDragThreshold_ = true;
    LayoutHints hints_;
    int focusable_ = -1;  // -1: decided by the element's kind
    bool focusScope_ = false;
    // The canvas's change round this element was last listed in (Canvas::TakeChanges).
    mutable uint64_t listedInRound_ = 0;
};

}  // namespace engine::ui
