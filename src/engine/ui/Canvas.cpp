/*
 * Routes pointer, text and keyboard input to the elements of one tree, and keeps the revisions and
 * change list that tell others what to refresh. A press finds its handlers by raycast and stores
 * them in a capture per pointer id; moves and the release then follow that capture, not what lies
 * under the pointer. Text goes to the field in focus_, while Tab moves a separate keyboardFocus_.
 * Handlers may destroy elements or release pointers, so code that continues after one goes back to
 * a handle or looks the capture up again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "engine/core/Plural.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"

namespace engine::ui {

namespace {

// Stops at the nearest ancestor that handles the input, even if it is not interactable. A disabled
// button thus swallows the press instead of passing it on to a parent.
Element* FindHandler(Element* hit, bool (Element::*handles)() const) {
    for (Element* e = hit; e != nullptr; e = e->Parent()) {
        if ((e->*handles)()) return e->InteractableInHierarchy() ? e : nullptr;
    }
    return nullptr;
}

}  // namespace

Canvas::Canvas(Vec2 logicalSize) : Element("Canvas"), theme_(desktop::Theme::Record()) {
    SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    SetPivot({0.0f, 0.0f});
    SetAnchoredPosition({0.0f, 0.0f});
    SetSizeDelta(logicalSize);
}

Canvas::~Canvas() {
    // Children go first (while the canvas is still whole): a field losing its focus asks us.
    focus_.Reset();
    DestroyChildren();
}

Element* Canvas::Raycast(Vec2 point) {
    return RaycastIn(this, point);
}

// Finds the topmost target. Later children are drawn on top, so they are tried last to first, and
// the element itself comes after all of them. An inactive element, or one that does not block
// raycasts, takes its whole subtree out of the search.
Element* Canvas::RaycastIn(Element* element, Vec2 point) {
    if (!element->ActiveSelf() || !element->BlocksRaycasts()) return nullptr;
    const bool inside = element->Contains(point);
    // Children may stick out of a parent that does not clip, so they are searched even when the
    // point is outside the parent.
    if (!element->ClipsChildren() || inside) {
        const auto& children = element->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (Element* hit = RaycastIn(it->get(), point)) return hit;
        }
    }
    if (element->RaycastTarget() && inside) return element;
    return nullptr;
}

void Canvas::PointerDown(int pointerId, Vec2 point) {
    if (ringVisible_) {
        ringVisible_ = false;  // pointing again: the ring goes until the next Tab
        MarkChanged();
    }
    ++pressesAndReleases_;
    // A second press under the same id means the release was missed. Ending the old capture first
    // gives its handler the matching up, without a click.
    if (IsPointerDown(pointerId)) PointerCancel(pointerId);

    Element* hit = Raycast(point);
    Capture capture;
    // Press and drag are looked up separately: on a button in a list row, the button can take the
    // press and the list the drag.
    capture.press = FindHandler(hit, &Element::HandlesPointer);
    capture.drag = FindHandler(hit, &Element::HandlesDrag);

    // Ending the edit runs the field's callbacks, which may destroy what the press just found:
    // from here on the press and drag handlers are reached through their handles only.
    if (InputField* focused = Focused(); focused != nullptr && focused != capture.press.Get())
        SetFocus(nullptr);

    capture.pressPosition = point;
    capture.lastPosition = point;
    // Read only after the focus change, so a handler destroyed by it cannot be clicked.
    capture.clickEligible = capture.press.Get() != nullptr;
    // Stored before any handler runs, so that a handler asking for the press target, or cancelling
    // the pointer, finds this press.
    captures_[pointerId] = capture;

    PointerEvent event{pointerId, point, point, {}, false};
    if (Element* press = capture.press.Get())
        press->SendPointer(&Element::OnPointerDown, &Element::onPointerDown, event);
    // The press handler may have destroyed the drag handler (or itself): go through the handle.
    if (Element* dragNow = capture.drag.Get()) dragNow->OnInitializeDrag(event);
    onAnyPointerDown.Invoke(event);
}

void Canvas::PointerMove(int pointerId, Vec2 point) {
    auto it = captures_.find(pointerId);
    // Movement without a press has no capture and is ignored.
    if (it == captures_.end()) return;
    PointerEvent event{pointerId, point, it->second.pressPosition, point - it->second.lastPosition,
                       it->second.dragging};
    // Must follow the event above, whose delta is measured from the old position: from (10, 10) to
    // (13, 14) it is (3, 4).
    it->second.lastPosition = point;

    if (!it->second.dragging) {
        Element* drag = it->second.drag.Get();
        if (drag == nullptr || !drag->ActiveInHierarchy()) return;
        // Measured from the press, not from the last move, so slow movement adds up: with a
        // threshold of 10, three steps of 4 in one direction give 4, 8 and 12, and the third
        // starts the drag. With no threshold some movement is still needed.
        const float moved = Vec2::Distance(point, it->second.pressPosition);
        const float threshold = drag->UseDragThreshold() ? dragThreshold_ : 0.0f;
        if (moved <= 0.0f || moved < threshold) return;

        it->second.dragging = true;
        event.dragging = true;
        Element* press = it->second.press.Get();
        // An element that handles both keeps its press, so it gets its up at the release and can
        // still be clicked.
        if (press != nullptr && press != drag) {
            // The drag belongs to someone else (a list behind a row's button): the press ends
            // without a click.
            it->second.press.Reset();
            it->second.clickEligible = false;
            // The capture has already let go of the press, so Release cannot send a second up.
            press->SendPointer(&Element::OnPointerUp, &Element::onPointerUp, event);
        }
        // The handler may have ended this pointer, which erases the capture and makes the iterator
        // invalid. The same holds after the begin handler below.
        it = captures_.find(pointerId);
        if (it == captures_.end()) return;
        if (Element* dragNow = it->second.drag.Get())
            dragNow->SendPointer(&Element::OnBeginDrag, &Element::onBeginDrag, event);
        it = captures_.find(pointerId);
        if (it == captures_.end()) return;
    }

    // The move that starts a drag comes through here too, so its handler gets the begin and the
    // first drag from one event.
    Element* drag = it->second.drag.Get();
    if (drag != nullptr && drag->ActiveInHierarchy()) {
        event.dragging = true;
        drag->SendPointer(&Element::OnDrag, &Element::onDrag, event);
    }
}

void Canvas::PointerUp(int pointerId, Vec2 point) {
    ++pressesAndReleases_;
    Release(pointerId, point, true);
}

// Ends the press at its last known position: the handlers get their up and end of drag, but no
// click.
void Canvas::PointerCancel(int pointerId) {
    auto it = captures_.find(pointerId);
    if (it == captures_.end()) return;
    Release(pointerId, it->second.lastPosition, false);
}

void Canvas::CancelAllPointers() {
    // The ids are copied because each cancel erases from captures_ and runs handlers. An id that
    // is gone by its turn is simply skipped.
    std::vector<int> ids;
    for (const auto& [id, capture] : captures_) ids.push_back(id);
    for (int id : ids) PointerCancel(id);
}

// The common end of a press. The order is up, then click, then end of drag, and each step checks
// that its target still exists.
void Canvas::Release(int pointerId, Vec2 point, bool allowClick) {
    auto it = captures_.find(pointerId);
    if (it == captures_.end()) return;
    const Capture capture = it->second;
    // Erased before any handler runs, so handlers see the pointer as up and a cancel from inside
    // one finds nothing to release twice.
    captures_.erase(it);

    PointerEvent event{pointerId, point, capture.pressPosition, point - capture.lastPosition,
                       capture.dragging};
    if (Element* press = capture.press.Get()) {
        press->SendPointer(&Element::OnPointerUp, &Element::onPointerUp, event);
        // The up handler may have destroyed, hidden or covered the element. A click therefore
        // needs it to be alive, active and still the handler found at the release point; releasing
        // over a child such as a label counts, since the search walks up.
        press = capture.press.Get();
        if (allowClick && capture.clickEligible && press != nullptr && press->ActiveInHierarchy() &&
            FindHandler(Raycast(point), &Element::HandlesPointer) == press) {
            press->SendPointer(&Element::OnPointerClick, &Element::onPointerClick, event);
        }
    }
    if (Element* drag = capture.drag.Get(); drag != nullptr && capture.dragging)
        drag->SendPointer(&Element::OnEndDrag, &Element::onEndDrag, event);
}

void Canvas::Scroll(Vec2 point, float delta) {
    Element* target = FindHandler(Raycast(point), &Element::HandlesScroll);
    if (target != nullptr) target->SendScroll({point, delta});
}

Element* Canvas::PressTarget(int pointerId) const {
    auto it = captures_.find(pointerId);
    return it == captures_.end() ? nullptr : it->second.press.Get();
}

Element* Canvas::DragTarget(int pointerId) const {
    auto it = captures_.find(pointerId);
    return it == captures_.end() ? nullptr : it->second.drag.Get();
}

bool Canvas::IsDragging(int pointerId) const {
    auto it = captures_.find(pointerId);
    return it != captures_.end() && it->second.dragging;
}

InputField* Canvas::Focused() const {
    InputField* field = focus_.Get();
    // A field moved out of this tree keeps no claim on its keyboard input.
    return field != nullptr && field->GetCanvas() == this ? field : nullptr;
}

void Canvas::SetFocus(InputField* field) {
    // Uses the handle rather than Focused(), so a field that was moved out of this tree is still
    // told that it lost the focus.
    InputField* old = focus_.Get();
    if (old == field) return;
    // Set before the old field is told, so its callbacks already see the new focus and may change
    // it again.
    focus_ = field;
    if (old != nullptr) old->FocusChanged(false);
    // The old field's end-of-edit callbacks may have moved the focus already.
    if (field != nullptr && focus_.Get() == field) field->FocusChanged(true);
}

// False means no field is being edited, so the caller can use the input otherwise. Backspace and
// Submit answer the same way.
bool Canvas::TextInput(std::string_view utf8) {
    InputField* field = Focused();
    if (field == nullptr) return false;
    field->InsertText(utf8);
    return true;
}

bool Canvas::Backspace() {
    InputField* field = Focused();
    if (field == nullptr) return false;
    field->Backspace();
    return true;
}

bool Canvas::Submit() {
    InputField* field = Focused();
    if (field == nullptr) return false;
    field->Submit();
    return true;
}

void Canvas::NoteChange(const Element& element) const {
    // Counts every change, even of an element already listed, because Tick compares this number to
    // notice changes during its updates.
    ++revision_;
    if (changes_.everything || element.listedInRound_ == changeRound_) return;
    // A change of the canvas itself, or a full list, is recorded as "everything", and the single
    // entries are dropped as no longer needed.
    if (&element == this || changes_.elements.size() >= kMaxListedChanges) {
        changes_.everything = true;
        changes_.elements.clear();
        return;
    }
    element.listedInRound_ = changeRound_;
    // The life token goes along because the element may be destroyed before the list is taken,
    // which the bare pointer would not show.
    changes_.elements.emplace_back(&element, element.LifeToken());
}

Canvas::Changes Canvas::TakeChanges() {
    Changes taken = std::move(changes_);
    changes_ = Changes();
    // A new round number makes the marks on all elements out of date at once, so none of them has
    // to be visited to be listed again.
    ++changeRound_;
    return taken;
}

void Canvas::SetTheme(Theme theme) {
    if (theme == theme_) return;
    theme_ = std::move(theme);
    ++themeRevision_;
    MarkChanged();
}

// Both functions are in place before the change is announced, so text fetched in response uses the
// new pair.
void Canvas::SetTextLookup(TextLookup lookup, LanguageLookup language) {
    lookup_ = std::move(lookup);
    language_ = std::move(language);
    NotifyLanguageChanged();
}

std::string Canvas::Localize(std::string_view key) const {
    return lookup_ ? lookup_(key) : std::string(key);
}

std::string Canvas::Language() const {
    return language_ ? language_() : std::string("en");
}

// Tries the plural form for this language and count, then the ".other" form, then the plain key.
// An empty text, or one equal to the key asked for, counts as missing; without a lookup Localize
// returns the key, so the plain key comes out.
std::string Canvas::LocalizeCount(std::string_view key, long long count) const {
    const std::string base(key);
    for (const std::string& candidate :
         {text::PluralKey(key, Language(), count), base + ".other"}) {
        std::string text = Localize(candidate);
        if (!text.empty() && text != candidate) return text;
    }
    return Localize(key);
}

void Canvas::NotifyLanguageChanged() {
    ++languageRevision_;
    MarkChanged();
}

namespace {

// Keeps the keyboard to what a pointer could reach: a parent that does not block raycasts hides
// its subtree from both.
bool Reachable(const Element& element) {
    if (!element.ActiveInHierarchy() || !element.InteractableInHierarchy()) return false;
    for (const Element* e = &element; e != nullptr; e = e->Parent())
        if (!e->BlocksRaycasts()) return false;
    return true;
}

// Collects in draw order, parents before children. Reachable looks up to the root, so starting at
// a single row still respects what is disabled above it.
void CollectFocusable(Element& element, std::vector<Element*>& out) {
    if (!element.ActiveSelf()) return;
    if (element.AcceptsKeyboardFocus() && Reachable(element)) out.push_back(&element);
    for (const auto& child : element.Children()) CollectFocusable(*child, out);
}

// Tab follows reading order, whatever order the elements were made in (a list's recycled rows,
// a button added before the content above it): rows from top to bottom, and within a row from
// left to right. An element joins the row of the first one above it whose height spans its
// centre; ties keep the draw order.
void SortInReadingOrder(std::vector<Element*>& elements) {
    struct Stop {
        Element* element;
        Rect bounds;
        float centerY;
    };
    std::vector<Stop> stops;
    stops.reserve(elements.size());
    for (Element* e : elements) {
        const Rect r = e->WorldBounds();
        stops.push_back({e, r, r.y + r.height * 0.5f});
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.centerY < b.centerY; });
    elements.clear();
    for (size_t first = 0; first < stops.size();) {
        // The topmost remaining element sets the row. If it spans 0 to 40, a centre at 30 joins
        // and one at 40 starts the next row. Each row takes at least one element, so the loop
        // ends.
        size_t end = first + 1;
        const float rowBottom = stops[first].bounds.Bottom();
        while (end < stops.size() && stops[end].centerY < rowBottom) ++end;
        std::stable_sort(stops.begin() + static_cast<std::ptrdiff_t>(first),
                         stops.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Stop& a, const Stop& b) { return a.bounds.x < b.bounds.x; });
        for (size_t i = first; i < end; ++i) elements.push_back(stops[i].element);
        first = end;
    }
}

// Visits parents before children and keeps the last match, so a scope inside another scope wins
// over it.
void FindScope(Element& element, Element*& scope) {
    if (!element.ActiveSelf()) return;
    if (element.FocusScope()) scope = &element;  // later in draw order = on top
    for (const auto& child : element.Children()) FindScope(*child, scope);
}

}  // namespace

Element* Canvas::FocusScope() {
    // Without an active scope the whole canvas is searched.
    Element* scope = this;
    for (const auto& child : Children()) FindScope(*child, scope);
    return scope;
}

std::vector<Element*> Canvas::FocusOrder() {
    std::vector<Element*> order;
    CollectFocusable(*FocusScope(), order);
    SortInReadingOrder(order);
    return order;
}

// Gives null while the element is hidden, disabled or in another tree, but keeps the handle, so
// the focus returns once it is reachable again.
Element* Canvas::KeyboardFocus() const {
    Element* focus = keyboardFocus_.Get();
    return focus != nullptr && focus->GetCanvas() == this && Reachable(*focus) ? focus : nullptr;
}

void Canvas::SetKeyboardFocus(Element* element) {
    if (element == keyboardFocus_.Get()) return;
    keyboardFocus_ = element;
    MarkChanged();
}

// Moves to the next or previous stop in reading order, going round at the ends. False means there
// is nothing to focus, though the ring is switched on even then.
bool Canvas::MoveFocus(bool backward) {
    const std::vector<Element*> order = FocusOrder();
    if (!ringVisible_) {
        ringVisible_ = true;
        MarkChanged();
    }
    if (order.empty()) {
        SetKeyboardFocus(nullptr);
        return false;
    }
    Element* current = KeyboardFocus();
    const auto at = std::find(order.begin(), order.end(), current);
    size_t next = 0;
    if (at == order.end()) {
        // Nothing of this scope has the focus yet (a popup just opened): its first or last.
        next = backward ? order.size() - 1 : 0;
    } else {
        const size_t index = static_cast<size_t>(at - order.begin());
        // With 5 stops, going back from 0 gives (0 + 5 - 1) % 5 = 4, and going on from 4 gives 0.
        // Adding the size first keeps the unsigned index from dropping below zero.
        next = backward ? (index + order.size() - 1) % order.size() : (index + 1) % order.size();
    }
    // Leaving a list while it has rows beyond the ones shown: scroll the next row in instead.
    if (at != order.end()) {
        if (ListView* list = EnclosingList(current);
            list != nullptr && EnclosingList(order[next]) != list) {
            // Null means the list has no usable row in that direction, and the focus then leaves
            // it for order[next].
            if (Element* inList = FocusInNextRow(*list, *current, backward)) {
                SetKeyboardFocus(inList);
                return true;
            }
        }
    }
    SetKeyboardFocus(order[next]);
    if (ListView* list = EnclosingList(order[next])) list->RevealRow(list->RowHolding(order[next]));
    return true;
}

ListView* Canvas::EnclosingList(const Element* element) {
    // Starts at the parent, so a list that has the focus itself is not its own enclosing list.
    for (const Element* e = element != nullptr ? element->Parent() : nullptr; e != nullptr;
         e = e->Parent()) {
        if (auto* list = dynamic_cast<ListView*>(const_cast<Element*>(e))) return list;
    }
    return nullptr;
}

Element* Canvas::FocusInNextRow(ListView& list, const Element& current, bool backward) {
    const int row = list.RowHolding(&current);
    const int target = backward ? row - 1 : row + 1;
    if (row < 0 || target < 0 || target >= list.RowCount()) return nullptr;
    // The row is revealed before its view is asked for, since a row outside the shown part may
    // have no view yet.
    list.RevealRow(target);
    Element* view = list.ViewForRow(target);
    if (view == nullptr) return nullptr;
    std::vector<Element*> inRow;
    CollectFocusable(*view, inRow);
    if (inRow.empty()) return nullptr;
    SortInReadingOrder(inRow);
    // Going back enters a row at its last stop, so Shift+Tab visits the stops in exactly the
    // reverse order.
    return backward ? inRow.back() : inRow.front();
}

bool Canvas::StepFocused(int dx, int dy) {
    Element* focus = KeyboardFocus();
    if (focus == nullptr) return false;
    const std::vector<Element*> order = FocusOrder();
    // As in PressFocused, a focus outside the current scope gets no steps.
    if (std::find(order.begin(), order.end(), focus) == order.end()) return false;
    return focus->KeyboardStep(dx, dy);
}

bool Canvas::PressFocused() {
    Element* focus = KeyboardFocus();
    if (focus == nullptr) return false;
    // Only inside the current scope: a screen behind an open popup takes no presses.
    const std::vector<Element*> order = FocusOrder();
    if (std::find(order.begin(), order.end(), focus) == order.end()) return false;
    focus->KeyboardPress();
    return true;
}

// Made on first use, and made again if the layer has been destroyed, since the handle is then
// empty.
Element& Canvas::OverlayLayer() {
    if (!overlay_) {
        Element* layer = Create<Element>("Overlays");
        layer->Stretch();
        overlay_ = layer;
    }
    return *overlay_.Get();
}

void Canvas::Tick(float unscaledDelta) {
    // Elements added to the canvas later would otherwise be drawn over the overlays and hit before
    // them.
    if (Element* layer = overlay_.Get(); layer && layer->SiblingIndex() != ChildCount() - 1)
        layer->SetAsLastSibling();
    // Updates run from a list of handles made beforehand, because an update may add or destroy
    // elements. One added during this pass gets its first update in the next.
    std::vector<Ref<Element>> active;
    std::vector<Element*> stack{this};
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        if (!e->ActiveSelf()) continue;
        active.emplace_back(e);
        const auto& children = e->Children();
        // Pushed in reverse so that the stack hands them out in draw order, each parent before its
        // children.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    // Until something in the tree changes, every collected element is still active: the walk up
    // to the root is only needed after a change (a still screen's frames skip it).
    const uint64_t collected = revision_;
    for (const auto& ref : active) {
        Element* e = ref.Get();
        if (e == nullptr || (revision_ != collected && !e->ActiveInHierarchy())) continue;
        e->Update(unscaledDelta);
    }
}

}  // namespace engine::ui
