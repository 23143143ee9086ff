#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ListView::ListView(std::string name) : Element(std::move(name)) {
    SetClipsChildren(true);
    SetRaycastTarget(true);  // empty space between rows can start a drag too
    Element* content = Create<Element>("Content");
    content->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    content->SetPivot({0.5f, 0.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    content_ = content;
}

ListView::~ListView() = default;

void ListView::SetDataSource(ListDataSource* source) {
    source_ = source;
    if (ownedSource_ && ownedSource_.get() != source) ownedSource_.reset();
    ReloadData();
}

void ListView::SetDataSource(std::unique_ptr<ListDataSource> source) {
    ListDataSource* raw = source.get();
    ownedSource_ = std::move(source);
    source_ = raw;
    ReloadData();
}

void ListView::ComputeRows() {
    const int count = source_ != nullptr ? std::max(0, source_->RowCount()) : 0;
    heights_.assign(static_cast<size_t>(count), 0.0f);
    tops_.assign(static_cast<size_t>(count), 0.0f);
    bottoms_.assign(static_cast<size_t>(count), 0.0f);
    float y = padTop_;
    for (int row = 0; row < count; ++row) {
        const auto i = static_cast<size_t>(row);
        heights_[i] = std::max(0.0f, source_->RowHeight(row));
        tops_[i] = y;
        bottoms_[i] = y + heights_[i];
        y = bottoms_[i] + spacing_;
    }
}

void ListView::ReloadData() {
    ComputeRows();
    rebindAll_ = true;
    Layout();
}

void ListView::SetSpacing(float spacing) {
    spacing_ = std::max(0.0f, spacing);
    ReloadData();
}

void ListView::SetPadding(float left, float top, float right, float bottom) {
    padLeft_ = left;
    padTop_ = top;
    padRight_ = right;
    padBottom_ = bottom;
    ReloadData();
}

float ListView::ContentHeight() const {
    if (heights_.empty()) return padTop_ + padBottom_;
    return bottoms_.back() + padBottom_;
}

float ListView::MaxScrollOffset() const {
    return std::max(0.0f, ContentHeight() - Size().y);
}

void ListView::SetScrollOffset(float offset) {
    const float clamped = std::clamp(offset, 0.0f, MaxScrollOffset());
    if (clamped != offset) velocity_ = 0.0f;  // a fling stops at the ends
    if (clamped == offset_ && laidOutSize_ == Size()) return;
    offset_ = clamped;
    const std::weak_ptr<const void> alive = LifeToken();
    Layout();
    if (!alive.expired()) ReportOffset();
}

void ListView::ReportOffset() {
    // Once per new offset, whoever moved it: a scroll, or a layout that had to pull it back.
    if (offset_ == reportedOffset_) return;
    reportedOffset_ = offset_;
    onScrolled.Invoke(offset_);
}

void ListView::JumpToRow(int row, float align) {
    velocity_ = 0.0f;
    if (heights_.empty()) return;
    row = std::clamp(row, 0, RowCount() - 1);
    const auto i = static_cast<size_t>(row);
    const float viewport = Size().y;
    SetScrollOffset(tops_[i] - std::clamp(align, 0.0f, 1.0f) * (viewport - heights_[i]));
}

void ListView::RevealRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    velocity_ = 0.0f;
    const auto i = static_cast<size_t>(row);
    const float viewport = Size().y;
    float offset = offset_;
    if (tops_[i] + heights_[i] > offset + viewport) offset = tops_[i] + heights_[i] - viewport;
    if (tops_[i] < offset) offset = tops_[i];
    SetScrollOffset(offset);
    Layout();
}

int ListView::RowHolding(const Element* element) const {
    const Element* content = content_.Get();
    while (element != nullptr && element->Parent() != content) element = element->Parent();
    return element == nullptr ? -1 : RowOfView(element);
}

float ListView::RowTop(int row) const {
    if (row < 0 || row >= RowCount()) return 0.0f;
    return tops_[static_cast<size_t>(row)];
}

Element* ListView::ViewForRow(int row) const {
    auto it = shown_.find(row);
    return it == shown_.end() ? nullptr : it->second.view.Get();
}

int ListView::RowOfView(const Element* view) const {
    for (const auto& [row, shown] : shown_)
        if (view != nullptr && shown.view.Get() == view) return row;
    return -1;
}

int ListView::InstantiatedViewCount() const {
    const Element* content = content_.Get();
    return content != nullptr ? content->ChildCount() : 0;
}

void ListView::Layout() {
    if (inLayout_) {
        // Asked again from inside a BindRow: finish this pass, then run another.
        layoutAgain_ = true;
        return;
    }
    inLayout_ = true;
    const std::weak_ptr<const void> alive = LifeToken();
    int passes = 0;
    do {
        layoutAgain_ = false;
        if (!LayoutOnce()) return;  // destroyed: touch nothing
        if (alive.expired()) return;
    } while (layoutAgain_ && ++passes < 8);
    inLayout_ = false;
    ReportOffset();  // fewer rows or a taller viewport may have pulled the offset back
}

bool ListView::LayoutOnce() {
    Element* content = content_.Get();
    if (content == nullptr) return true;
    const Vec2 size = Size();
    laidOutSize_ = size;
    offset_ = std::clamp(offset_, 0.0f, MaxScrollOffset());
    content->SetSizeDelta({0.0f, ContentHeight()});
    content->SetAnchoredPosition({0.0f, -offset_});

    first_ = -1;
    last_ = -1;
    if (!heights_.empty() && size.y > 0.0f) {
        const float viewTop = offset_;
        const float viewBottom = offset_ + size.y;
        const auto firstIt = std::upper_bound(bottoms_.begin(), bottoms_.end(), viewTop);
        const auto endIt = std::lower_bound(tops_.begin(), tops_.end(), viewBottom);
        const int first = static_cast<int>(firstIt - bottoms_.begin());
        const int last = static_cast<int>(endIt - tops_.begin()) - 1;
        if (first <= last) {
            first_ = first;
            last_ = last;
        }
    }

    // Views leaving the viewport (or all of them, after a reload) go back to the pool. Hiding
    // a view runs its disable callbacks, which may destroy it or the whole list.
    const std::weak_ptr<const void> alive = LifeToken();
    const bool rebind = rebindAll_;
    rebindAll_ = false;
    for (auto it = shown_.begin(); it != shown_.end();) {
        const bool keep = !rebind && it->first >= first_ && it->first <= last_ &&
                          it->second.view.Get() != nullptr;
        if (keep) {
            ++it;
            continue;
        }
        Element* view = it->second.view.Get();
        const int kind = it->second.kind;
        it = shown_.erase(it);
        if (view != nullptr) Recycle(view, kind);
        if (alive.expired()) return false;
    }
    // A callback changed the data (the rows computed above may be gone): start over.
    if (layoutAgain_) return true;
    if (first_ < 0 || source_ == nullptr) return true;

    for (int row = first_; row <= last_; ++row) {
        if (shown_.count(row) != 0) continue;
        const int kind = source_->RowKind(row);
        Element* view = TakeView(kind);
        if (view == nullptr) continue;
        const Ref<Element> viewRef(view);
        shown_[row] = {viewRef, kind};
        PlaceRow(row, *view);
        view->SetActive(true);  // enable callbacks, as for BindRow below
        if (alive.expired()) return false;
        if (viewRef.Get() == nullptr) {
            shown_.erase(row);
            if (layoutAgain_) return true;
            continue;
        }
        if (layoutAgain_) {
            // Asked to lay out again before this row was bound: the view goes back unbound
            // rather than stay on screen with another row's data.
            shown_.erase(row);
            Recycle(view, kind);
            return !alive.expired();
        }
        source_->BindRow(row, *view);
        if (alive.expired()) return false;
        if (layoutAgain_) return true;  // the data changed under us: start over
        if (viewRef.Get() == nullptr) shown_.erase(row);
    }
    return true;
}

Element* ListView::TakeView(int kind) {
    auto& pool = pool_[kind];
    while (!pool.empty()) {
        Element* view = pool.back().Get();
        pool.pop_back();
        if (view != nullptr && view->Parent() == content_.Get()) return view;
    }
    Element* content = content_.Get();
    if (content == nullptr || source_ == nullptr) return nullptr;
    std::unique_ptr<Element> made = source_->CreateRowView(kind);
    if (!made) return nullptr;
    return content->AddChild(std::move(made));
}

void ListView::Recycle(Element* view, int kind) {
    // Pooled before it is switched off: its disable callbacks may destroy it (the handle then
    // expires and TakeView skips it).
    pool_[kind].emplace_back(view);
    view->SetActive(false);
}

void ListView::PlaceRow(int row, Element& view) const {
    const auto i = static_cast<size_t>(row);
    view.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    view.SetPivot({0.5f, 0.0f});
    view.SetSizeDelta({-(padLeft_ + padRight_), heights_[i]});
    view.SetAnchoredPosition({(padLeft_ - padRight_) * 0.5f, tops_[i]});
}

void ListView::Update(float unscaledDelta) {
    // Binding rows and scroll listeners may destroy the list (a screen closing itself).
    const std::weak_ptr<const void> alive = LifeToken();
    if (laidOutSize_ != Size()) {
        Layout();
        if (alive.expired()) return;
    }
    if (unscaledDelta <= 0.0f) return;
    if (dragging_) {
        // Smoothed drag speed, so a flick keeps going after release.
        const float speed = dragDistance_ / unscaledDelta;
        velocity_ += (speed - velocity_) * std::min(1.0f, unscaledDelta * 10.0f);
        dragDistance_ = 0.0f;
        return;
    }
    if (!inertia_ || velocity_ == 0.0f) return;
    const float before = offset_;
    const float velocity = velocity_;
    ScrollBy(velocity * unscaledDelta);
    if (alive.expired()) return;
    if (offset_ == before) {
        velocity_ = 0.0f;
        return;
    }
    velocity_ = velocity * std::pow(decelerationRate_, unscaledDelta);
    if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
}

void ListView::OnInitializeDrag(const PointerEvent&) {
    velocity_ = 0.0f;
}

void ListView::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    dragDistance_ = 0.0f;
    velocity_ = 0.0f;
}

void ListView::OnDrag(const PointerEvent& event) {
    // The drag's movement in the list's own units (it may be scaled).
    const std::optional<Vec2> now = WorldToLocal(event.position);
    const std::optional<Vec2> before = WorldToLocal(event.position - event.delta);
    if (!now || !before) return;
    const float delta = -(now->y - before->y);  // finger up = content up = further down the list
    const float start = offset_;
    const std::weak_ptr<const void> alive = LifeToken();
    ScrollBy(delta);
    if (!alive.expired()) dragDistance_ += offset_ - start;
}

void ListView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia_) velocity_ = 0.0f;
}

void ListView::OnScroll(const ScrollEvent& event) {
    velocity_ = 0.0f;
    ScrollBy(-event.delta * scrollSensitivity_);
}

}  // namespace engine::ui
