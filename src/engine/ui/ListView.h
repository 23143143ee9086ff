#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/Element.h"

namespace engine::ui {

// Supplies a ListView's rows. Rows are numbered 0..RowCount()-1 from the top.
class ListDataSource {
  public:
    virtual ~ListDataSource() = default;
    virtual int RowCount() const = 0;
    // Height of a row in the list's local units.
    virtual float RowHeight(int row) const = 0;
    // Rows of different kinds (a header, an entry) get views made for that kind; views are
    // reused only between rows of the same kind.
    virtual int RowKind(int row) const {
        (void)row;
        return 0;
    }
    // Makes an empty view for a kind of row; the list owns it and reuses it for many rows.
    virtual std::unique_ptr<Element> CreateRowView(int kind) = 0;
    // Fills a view with a row's data. Called whenever a view starts showing a row.
    virtual void BindRow(int row, Element& view) = 0;
};

// A data source built from functions, for code that would rather not subclass.
class FunctionListSource : public ListDataSource {
  public:
    std::function<int()> rowCount;
    std::function<float(int)> rowHeight;  // unset: fixedRowHeight for every row
    float fixedRowHeight = 100.0f;
    std::function<int(int)> rowKind;
    std::function<std::unique_ptr<Element>(int kind)> createRowView;
    std::function<void(int row, Element& view)> bindRow;

    int RowCount() const override { return rowCount ? rowCount() : 0; }
    float RowHeight(int row) const override { return rowHeight ? rowHeight(row) : fixedRowHeight; }
    int RowKind(int row) const override { return rowKind ? rowKind(row) : 0; }
    std::unique_ptr<Element> CreateRowView(int kind) override {
        return createRowView ? createRowView(kind) : std::make_unique<Element>("Row");
    }
    void BindRow(int row, Element& view) override {
        if (bindRow) bindRow(row, view);
    }
};

// A vertically scrolling list that only makes views for the rows it shows: views of rows that
// scroll out are deactivated and reused for rows that scroll in. The list clips its children to
// its rectangle (ClipsChildren()), scrolls by drag (with inertia) and by wheel.
//
// Row views are children of Content(), stretched across the list's width (less the side
// padding) and as tall as their row; the list sets their anchors, pivot, position and size.
class ListView : public Element {
  public:
    explicit ListView(std::string name = "ListView");
    ~ListView() override;

    // The source must outlive the list (or be replaced first); ReloadData() runs.
    void SetDataSource(ListDataSource* source);
    void SetDataSource(std::unique_ptr<ListDataSource> source);
    ListDataSource* DataSource() const { return source_; }
    // Re-reads the row count and heights and binds every visible row again.
    void ReloadData();
    // Lays out again now (after a resize, before the next Update would notice).
    void RefreshLayout() { Layout(); }

    Element* Content() const { return content_.Get(); }

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    void SetPadding(float left, float top, float right, float bottom);

    // How far the content is scrolled: 0 shows the top, MaxScrollOffset() the bottom.
    float ScrollOffset() const { return offset_; }
    void SetScrollOffset(float offset);
    // Positive scrolls towards the end of the list.
    void ScrollBy(float delta) { SetScrollOffset(offset_ + delta); }
    float MaxScrollOffset() const;
    float ContentHeight() const;
    // Scrolls so a row sits at `align` of the viewport: 0 at the top, 0.5 centred, 1 at the
    // bottom (limited by the ends of the list). Stops any inertia.
    void JumpToRow(int row, float align = 0.0f);
    // Scrolls as little as shows the whole row (its top when it is taller than the list), and
    // binds the rows that come into view at once.
    void RevealRow(int row);
    // The row whose view holds `element`, or -1 when it is not in a shown row.
    int RowHolding(const Element* element) const;

    int RowCount() const { return static_cast<int>(heights_.size()); }
    // Top of a row in content space (0 = top of the content).
    float RowTop(int row) const;
    // The visible rows, -1 when none.
    int FirstVisibleRow() const { return first_; }
    int LastVisibleRow() const { return last_; }
    // The view showing a row, or nullptr when the row is not visible.
    Element* ViewForRow(int row) const;
    // The row a view shows, or -1.
    int RowOfView(const Element* view) const;
    // Views made so far (shown and pooled).
    int InstantiatedViewCount() const;

    // Units scrolled per wheel notch.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    // Fraction of the fling speed left after one second.
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0.0f; }

    // The new offset, after every change.
    Callbacks<float> onScrolled;

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void Update(float unscaledDelta) override;

  protected:
    void OnInitializeDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const ScrollEvent& event) override;

  private:
    struct Shown {
        Ref<Element> view;
        int kind = 0;
    };

    void ComputeRows();
    void Layout();
    bool LayoutOnce();  // false when the list was destroyed meanwhile
    void ReportOffset();
    Element* TakeView(int kind);
    void Recycle(Element* view, int kind);
    void PlaceRow(int row, Element& view) const;

    ListDataSource* source_ = nullptr;
    std::unique_ptr<ListDataSource> ownedSource_;
    Ref<Element> content_;
    std::vector<float> heights_;
    std::vector<float> tops_;
    std::vector<float> bottoms_;
    float spacing_ = 0.0f;
    float padLeft_ = 0.0f, padTop_ = 0.0f, padRight_ = 0.0f, padBottom_ = 0.0f;
    float offset_ = 0.0f;
    float reportedOffset_ = 0.0f;  // what onScrolled last told
    int first_ = -1;
    int last_ = -1;
    std::map<int, Shown> shown_;
    std::map<int, std::vector<Ref<Element>>> pool_;
    bool rebindAll_ = false;
    bool inLayout_ = false;
    bool layoutAgain_ = false;
    Vec2 laidOutSize_{-1.0f, -1.0f};

    float scrollSensitivity_ = 60.0f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float velocity_ = 0.0f;
    bool dragging_ = false;
    float dragDistance_ = 0.0f;  // scrolled by the drag since the last Update
};

}  // namespace engine::ui
