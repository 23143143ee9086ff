/*
 * Keeps the element tree: who owns whom, which elements are active, where they sit, and how input
 * reaches their handlers. A parent owns its children through unique_ptr while a child holds a
 * plain pointer back, so a move between parents changes the owner and parent_ together. Geometry,
 * activity, alpha and interactability are not stored as final values: every query walks up through
 * the ancestors, so a change higher up shows at once. Change marks climb to the root and count
 * only if that root is a Canvas. Callbacks may destroy elements, so code that goes on after one
 * checks a Ref or life_ first.
 */
#include "engine/ui/Element.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine::ui {

Element::Element(std::string name)
    : name_(std::move(name)), life_(std::make_shared<const int>(0)) {}

Element::~Element() {
    // Expire handles before the subtree goes, so nothing reaches a half-destroyed element.
    life_.reset();
    // The children die here, while the other fields of this element still exist, because their
    // parent_ still points at it. Moving the list out first means that code run by their
    // destructors finds no children here.
    std::vector<std::unique_ptr<Element>> children = std::move(children_);
    children.clear();
}

// Starts with the root's own name, as in "root/list/row". FindChild paths leave out the element
// they start from, so the two forms are not interchangeable.
std::string Element::Path() const {
    if (parent_ == nullptr) return name_;
    return parent_->Path() + "/" + name_;
}

Element* Element::ChildAt(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// The canvas is told about this element, not about the root the walk ends at. In a tree whose root
// is no Canvas the mark is dropped.
void Element::MarkChanged() const {
    const Element* e = this;
    while (e->parent_ != nullptr) e = e->parent_;
    if (const auto* canvas = dynamic_cast<const Canvas*>(e)) canvas->NoteChange(*this);
}

void Element::Adopt(std::unique_ptr<Element> child, int index) {
    if (!child) return;
    MarkChanged();
    Element* adopted = child.get();
    // Read before parent_ changes, since the answer depends on the ancestors. An active child put
    // under an inactive parent goes from true to false and gets OnDisabled; under an active parent
    // nothing differs and no callback is sent.
    const bool wasActive = adopted->ActiveInHierarchy();
    adopted->parent_ = this;
    if (index < 0 || index > ChildCount()) index = ChildCount();
    children_.insert(children_.begin() + index, std::move(child));
    const bool nowActive = adopted->ActiveInHierarchy();
    if (wasActive != nowActive) adopted->NotifyActiveChanged(nowActive);
}

// Sends no active-state callbacks: SetParent and Detach compare the state before and after
// themselves. Gives nullptr, and changes nothing, when `child` is not a direct child.
std::unique_ptr<Element> Element::ReleaseChild(Element* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& owned) { return owned.get() == child; });
    if (it == children_.end()) return nullptr;
    MarkChanged();
    std::unique_ptr<Element> released = std::move(*it);
    children_.erase(it);
    released->parent_ = nullptr;
    return released;
}

// Refuses itself and its own descendants, which would close a loop of owners cut off from the
// tree. For a new parent, the old one is marked by ReleaseChild and the new one here. Callbacks
// compare only the start and the end, so a move between two active parents sends none.
bool Element::SetParent(Element* parent, int index) {
    if (parent == nullptr || parent == this || parent->IsDescendantOf(this)) return false;
    if (parent == parent_) {
        // SetSiblingIndex would clamp a negative index to 0, so it becomes the last slot here,
        // matching the append done for a new parent.
        SetSiblingIndex(index < 0 ? parent->ChildCount() - 1 : index);
        return true;
    }
    // A root is owned by a unique_ptr we cannot see: hand it over with AddChild instead.
    if (parent_ == nullptr) return false;
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<Element> self = parent_->ReleaseChild(this);
    self->parent_ = parent;
    parent->MarkChanged();
    if (index < 0 || index > parent->ChildCount()) index = parent->ChildCount();
    parent->children_.insert(parent->children_.begin() + index, std::move(self));
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) NotifyActiveChanged(nowActive);
    return true;
}

// The caller receives the ownership, and dropping the result destroys the subtree. An element
// whose own flag is on but whose parent was inactive becomes active as a root, so OnEnabled can
// fire here.
std::unique_ptr<Element> Element::Detach() {
    if (parent_ == nullptr) return nullptr;
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<Element> self = parent_->ReleaseChild(this);
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) NotifyActiveChanged(nowActive);
    return self;
}

// Does nothing for a root, which its owner must delete. Otherwise `this` is gone on return and
// must not be touched. Unlike Detach, it sends no active-state callbacks.
void Element::Destroy() {
    if (parent_ == nullptr) return;
    std::unique_ptr<Element> self = parent_->ReleaseChild(this);
    // `self` dies here, taking the subtree with it.
}

void Element::DestroyChildren() {
    if (!children_.empty()) MarkChanged();
    std::vector<std::unique_ptr<Element>> children = std::move(children_);
    children_.clear();
    // All links are cut before the first child dies, so no child's destructor can walk up into
    // this element.
    for (auto& child : children) child->parent_ = nullptr;
    children.clear();
}

// A root also answers 0, so 0 alone does not prove there is a parent.
int Element::SiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

// `index` is the final position, counted after the element is taken out: in A B C D, moving A to 2
// leaves B C D, then gives B C A D.
void Element::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const int current = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == current) return;
    MarkChanged();
    std::unique_ptr<Element> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
}

void Element::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(parent_->ChildCount() - 1);
}

void Element::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Follows the first child of each name and never backtracks: with two children "a", of which only
// the second holds "b", "a/b" finds nothing. An empty path gives nullptr, and a trailing slash is
// ignored.
Element* Element::FindChild(std::string_view path) const {
    const Element* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Element* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Element*>(current);
}

// Searches depth first: a match deep inside an earlier child wins over a direct child that comes
// later.
Element* Element::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (Element* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool Element::IsDescendantOf(const Element* ancestor) const {
    if (ancestor == nullptr) return false;
    for (const Element* e = parent_; e != nullptr; e = e->parent_)
        if (e == ancestor) return true;
    return false;
}

Element* Element::Root() {
    Element* e = this;
    while (e->parent_ != nullptr) e = e->parent_;
    return e;
}

// Only the root is tested, so a Canvas placed inside another tree is not found.
Canvas* Element::GetCanvas() const {
    const Element* e = this;
    while (e->parent_ != nullptr) e = e->parent_;
    return dynamic_cast<Canvas*>(const_cast<Element*>(e));
}

bool Element::ActiveInHierarchy() const {
    for (const Element* e = this; e != nullptr; e = e->parent_)
        if (!e->active_) return false;
    return true;
}

// The element's own flag changes even under an inactive ancestor, but callbacks go out only when
// the effective state flips.
void Element::SetActive(bool active) {
    if (active_ == active) return;
    MarkChanged();
    const bool wasActive = ActiveInHierarchy();
    active_ = active;
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) NotifyActiveChanged(nowActive);
}

void Element::NotifyActiveChanged(bool nowActive) {
    // Children first on disable, parent first on enable, as an engine tears down and builds up.
    // Handles guard against a callback destroying part of the subtree.
    std::vector<Ref<Element>> subtree;
    // The whole list is gathered before any callback runs, so callbacks can alter the tree freely.
    // Children are pushed in reverse so the first is popped first: for children A (holding A1) and
    // B the order is this, A, A1, B, and disabling runs B, A1, A, this.
    std::vector<Element*> stack{this};
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        // `this` is exempt because SetActive has already cleared its flag by the time it reports a
        // disable.
        if (e != this && !e->active_) continue;  // an inactive child stays inactive either way
        subtree.emplace_back(e);
        for (auto it = e->children_.rbegin(); it != e->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    if (nowActive) {
        for (auto& ref : subtree)
            if (Element* e = ref.Get()) e->OnEnabled();
    } else {
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
            if (Element* e = it->Get()) e->OnDisabled();
    }
}

// --- Rect transform ----------------------------------------------------------------------

void Element::SetAnchors(Vec2 min, Vec2 max) {
    Assign(anchorMin_, min);
    Assign(anchorMax_, max);
}

void Element::SetPivot(Vec2 pivot) {
    Assign(pivot_, pivot);
}
void Element::SetAnchoredPosition(Vec2 position) {
    Assign(anchoredPosition_, position);
}
void Element::SetSizeDelta(Vec2 sizeDelta) {
    Assign(sizeDelta_, sizeDelta);
}
void Element::SetScale(Vec2 scale) {
    Assign(scale_, scale);
}
void Element::SetRotation(float degrees) {
    Assign(rotation_, degrees);
}

// Solves Size() for sizeDelta_ with the parent's present size: anchors 0 to 1 in a parent 1080
// wide and a wanted width of 1000 store -80. With anchors apart, a later resize of the parent
// still changes the size.
void Element::SetSize(Vec2 size) {
    const Vec2 parentSize = parent_ != nullptr ? parent_->Size() : Vec2{};
    Assign(sizeDelta_, size - (anchorMax_ - anchorMin_).Scaled(parentSize));
}

// The margins are turned into an offset using the current pivot, so set the pivot first. With left
// 20, right 40, pivot 0.5 and a parent 1080 wide, the width is 1020 and the offset 20 - 30 = -10:
// the pivot lands at 530 and the left edge at 20.
void Element::Stretch(float left, float top, float right, float bottom) {
    Assign(anchorMin_, Vec2{0.0f, 0.0f});
    Assign(anchorMax_, Vec2{1.0f, 1.0f});
    Assign(sizeDelta_, Vec2{-(left + right), -(top + bottom)});
    Assign(anchoredPosition_,
           Vec2{left - pivot_.x * (left + right), top - pivot_.y * (top + bottom)});
}

Vec2 Element::Size() const {
    const Vec2 parentSize = parent_ != nullptr ? parent_->Size() : Vec2{};
    return (anchorMax_ - anchorMin_).Scaled(parentSize) + sizeDelta_;
}

Rect Element::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The anchors mark out a box in the parent, the pivot picks a point in it, and the anchored
// position shifts that point. In a parent 1000 wide with pivot 0, anchors 0.5 to 1, pivot 0.5 and
// offset 10 give 750 + 10 = 760.
Vec2 Element::PivotInParent() const {
    if (parent_ == nullptr) return anchoredPosition_;
    const Rect parentRect = parent_->LocalRect();
    const Vec2 boxMin = parentRect.Min() + parentRect.Size().Scaled(anchorMin_);
    const Vec2 boxMax = parentRect.Min() + parentRect.Size().Scaled(anchorMax_);
    return boxMin + (boxMax - boxMin).Scaled(pivot_) + anchoredPosition_;
}

Affine Element::LocalToParentMatrix() const {
    // The rightmost factor applies first: scale, then rotation, then the move into the parent.
    // Both turn about the pivot, because it is the local origin.
    Affine m = Affine::Translation(PivotInParent());
    if (rotation_ != 0.0f) m = m * Affine::Rotation(rotation_);
    if (scale_.x != 1.0f || scale_.y != 1.0f) m = m * Affine::Scaling(scale_);
    return m;
}

Affine Element::LocalToWorldMatrix() const {
    Affine m = LocalToParentMatrix();
    for (const Element* e = parent_; e != nullptr; e = e->parent_) m = e->LocalToParentMatrix() * m;
    return m;
}

Vec2 Element::LocalToWorld(Vec2 local) const {
    return LocalToWorldMatrix().TransformPoint(local);
}

// There is no answer when the element or an ancestor is scaled to zero on an axis. Contains then
// reports false, and SetWorldPosition leaves the element where it is.
std::optional<Vec2> Element::WorldToLocal(Vec2 world) const {
    const std::optional<Affine> inverse = LocalToWorldMatrix().Inverse();
    if (!inverse) return std::nullopt;
    return inverse->TransformPoint(world);
}

std::array<Vec2, 4> Element::WorldCorners() const {
    const Affine m = LocalToWorldMatrix();
    const Rect r = LocalRect();
    return {m.TransformPoint({r.Left(), r.Top()}), m.TransformPoint({r.Right(), r.Top()}),
            m.TransformPoint({r.Right(), r.Bottom()}), m.TransformPoint({r.Left(), r.Bottom()})};
}

Rect Element::WorldBounds() const {
    return LocalToWorldMatrix().TransformBounds(LocalRect());
}

void Element::SetWorldPosition(Vec2 world) {
    Vec2 target = world;
    if (parent_ != nullptr) {
        const std::optional<Vec2> inParent = parent_->WorldToLocal(world);
        if (!inParent) return;
        target = *inParent;
    }
    // Adding the difference keeps the anchors' share intact: a pivot at 760 with offset 10, sent
    // to 800, gets offset 50.
    Assign(anchoredPosition_, anchoredPosition_ + (target - PivotInParent()));
}

bool Element::Contains(Vec2 world) const {
    const std::optional<Vec2> local = WorldToLocal(world);
    return local && LocalRect().Contains(*local);
}

// A negative hint means unset, and 0 is a real size. Each axis is decided by itself.
Vec2 Element::LayoutSize() const {
    const Vec2 own = PreferredSize();
    return {hints_.preferredWidth >= 0.0f ? hints_.preferredWidth : own.x,
            hints_.preferredHeight >= 0.0f ? hints_.preferredHeight : own.y};
}

// --- Group -------------------------------------------------------------------------------

void Element::SetAlpha(float alpha) {
    Assign(alpha_, std::clamp(alpha, 0.0f, 1.0f));
}

float Element::FinalAlpha() const {
    float alpha = 1.0f;
    for (const Element* e = this; e != nullptr; e = e->parent_) alpha *= e->alpha_;
    return alpha;
}

bool Element::InteractableInHierarchy() const {
    for (const Element* e = this; e != nullptr; e = e->parent_)
        if (!e->interactable_) return false;
    return true;
}

// Starts at the parent, since an element's own clipping applies to its children and not to itself.
// No value means nothing clips, which differs from an empty rectangle.
std::optional<Rect> Element::ClipRect() const {
    std::optional<Rect> clip;
    for (const Element* e = parent_; e != nullptr; e = e->parent_) {
        if (!e->clipsChildren_) continue;
        const Rect bounds = e->WorldBounds();
        clip = clip ? clip->Intersect(bounds) : bounds;
    }
    return clip;
}

// --- Keyboard ----------------------------------------------------------------------------

bool Element::AcceptsKeyboardFocus() const {
    // Negative leaves the choice to FocusableByDefault, 1 accepts focus, and any other value
    // refuses it.
    if (focusable_ >= 0) return focusable_ == 1;
    return FocusableByDefault();
}

// Sends a click alone, with no press or release around it, so an action tied to onPointerDown or
// onPointerUp does not run from the keyboard.
void Element::KeyboardPress() {
    const Rect bounds = WorldBounds();
    PointerEvent event;
    event.pointerId = -1;  // the keyboard, not a pointer
    event.position = event.pressPosition = bounds.Center();
    SendPointer(&Element::OnPointerClick, &Element::onPointerClick, event);
}

// --- Input -------------------------------------------------------------------------------

bool Element::HandlesPointer() const {
    // Only attached hooks are counted, not the OnPointer methods. Drag hooks count too, so an
    // element that only drags can also take the press.
    return !onPointerDown.Empty() || !onPointerUp.Empty() || !onPointerClick.Empty() ||
           HandlesDrag();
}

bool Element::HandlesDrag() const {
    return !onBeginDrag.Empty() || !onDrag.Empty() || !onEndDrag.Empty();
}

bool Element::HandlesScroll() const {
    return !onScroll.Empty();
}

// The element's own handler runs before the attached hooks. It may destroy the element, after
// which neither the hooks nor life_ may be read, hence the weak copy taken beforehand.
void Element::SendPointer(void (Element::*handler)(const PointerEvent&),
                          Callbacks<const PointerEvent&> Element::*hooks,
                          const PointerEvent& event) {
    const std::weak_ptr<const void> alive = life_;
    (this->*handler)(event);
    if (alive.expired()) return;
    (this->*hooks).Invoke(event);
}

void Element::SendScroll(const ScrollEvent& event) {
    const std::weak_ptr<const void> alive = life_;
    OnScroll(event);
    if (alive.expired()) return;
    onScroll.Invoke(event);
}

}  // namespace engine::ui
