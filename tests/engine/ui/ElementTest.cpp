/*
 * Exercises the element tree under a Canvas: ordering, lookup, reparenting, activity, opacity,
 * clipping and weak handles, and then the fill and corner geometry of Image. Parents own their
 * children, so the raw pointers returned by Create stay usable only until the element or one of
 * its ancestors is destroyed. State such as activity, alpha and clipping is set on one element but
 * takes effect through its ancestors, so most checks set values high in the tree and read them at
 * a leaf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

std::vector<std::string> ChildNames(const Element& e) {
    std::vector<std::string> names;
    for (const auto& child : e.Children()) names.push_back(child->Name());
    return names;
}

// Records enable / disable notifications into a shared log.
class Recorder : public Element {
  public:
    // The log is borrowed, not owned. It has to outlive the recorders, so the test declares it
    // before the canvas that owns them.
    Recorder(std::string name, std::vector<std::string>* log)
        : Element(std::move(name)), log_(log) {}

  protected:
    void OnEnabled() override { log_->push_back("+" + Name()); }
    void OnDisabled() override { log_->push_back("-" + Name()); }

  private:
    std::vector<std::string>* log_;
};

TEST(UiElement, ChildrenOrderFindAndReparent) {
    Canvas canvas;
    Element* panel = canvas.Create<Element>("Panel");
    Image* a = panel->Create<Image>("A");
    panel->Create<Element>("B");
    Element* c = panel->Create<Element>("C");
    Element* title = c->Create<Element>("Title");

    // FindChild follows a slash-separated path that starts at a direct child, while FindDescendant
    // looks for a name at any depth.
    EXPECT_EQ(panel->FindChild("C/Title"), title);
    EXPECT_EQ(panel->FindChild<Image>("A"), a);
    EXPECT_EQ(panel->FindChild<Image>("B"), nullptr);  // wrong type
    EXPECT_EQ(panel->FindChild("Title"), nullptr);     // not a direct child
    EXPECT_EQ(canvas.FindDescendant("Title"), title);
    EXPECT_EQ(title->Path(), "Canvas/Panel/C/Title");
    EXPECT_EQ(title->GetCanvas(), &canvas);

    c->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(*panel), (std::vector<std::string>{"C", "A", "B"}));
    c->SetAsLastSibling();
    EXPECT_EQ(ChildNames(*panel), (std::vector<std::string>{"A", "B", "C"}));
    // The index is the final position among the siblings: A moves to 1 in A, B, C, which gives B,
    // A, C.
    a->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(*panel), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(a->SiblingIndex(), 1);

    // A parent cannot go under its own descendant (nor under itself).
    EXPECT_FALSE(panel->SetParent(title));
    EXPECT_FALSE(panel->SetParent(panel));
    // The second argument is the place among the new siblings; 0 puts Title in front.
    EXPECT_TRUE(title->SetParent(panel, 0));
    EXPECT_EQ(ChildNames(*panel), (std::vector<std::string>{"Title", "B", "A", "C"}));
    EXPECT_EQ(c->ChildCount(), 0);

    // Detach hands ownership to the caller. The pointer a stays valid because the object itself is
    // kept, first by detached and then by the canvas.
    std::unique_ptr<Element> detached = a->Detach();
    ASSERT_EQ(detached.get(), a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->GetCanvas(), nullptr);
    canvas.AddChild(std::move(detached));
    EXPECT_EQ(a->Parent(), &canvas);
}

TEST(UiElement, ActivityPropagatesAndNotifiesTheSubtree) {
    std::vector<std::string> log;
    Canvas canvas;
    auto* screen = canvas.Create<Recorder>("Screen", &log);
    auto* list = screen->Create<Recorder>("List", &log);
    auto* row = list->Create<Recorder>("Row", &log);
    auto* hidden = screen->Create<Recorder>("Hidden", &log);
    hidden->SetActive(false);
    // Drops the entries made while the tree was built and Hidden was switched off.
    log.clear();

    screen->SetActive(false);
    EXPECT_FALSE(row->ActiveInHierarchy());
    EXPECT_TRUE(row->ActiveSelf());
    // Deepest first on the way down; an already-inactive child hears nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"-Row", "-List", "-Screen"}));

    log.clear();
    row->SetActive(false);  // inside an inactive parent: nothing changes in the hierarchy
    EXPECT_TRUE(log.empty());

    // Enabling runs parents first, the reverse of disabling. Row stays silent because its own flag
    // was turned off meanwhile, and Hidden because it was off from the start.
    screen->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"+Screen", "+List"}));
    EXPECT_FALSE(hidden->ActiveInHierarchy());

    // Moving an active element under an inactive parent disables it.
    log.clear();
    // Only List is reported: Row below it was already inactive.
    list->SetParent(hidden);
    EXPECT_EQ(log, (std::vector<std::string>{"-List"}));
}

TEST(UiElement, OpacityMultipliesDownTheTree) {
    Canvas canvas;
    Element* popup = canvas.Create<Element>("Popup");
    Element* panel = popup->Create<Element>("Panel");
    Image* icon = panel->Create<Image>("Icon");
    popup->SetAlpha(0.5f);
    panel->SetAlpha(0.4f);
    icon->SetAlpha(0.5f);
    icon->SetColor(Color(1, 0, 0, 0.8f));

    // 0.5 * 0.4 * 0.5 = 0.1, and the colour's own alpha of 0.8 brings that to 0.08. Red is
    // untouched, so opacity does not scale the colour channels.
    EXPECT_FLOAT_EQ(icon->FinalAlpha(), 0.1f);
    EXPECT_FLOAT_EQ(icon->FinalColor().a, 0.08f);  // colour alpha too
    EXPECT_FLOAT_EQ(icon->FinalColor().r, 1.0f);

    popup->SetAlpha(2.0f);  // clamped
    EXPECT_FLOAT_EQ(popup->Alpha(), 1.0f);
    // With the popup clamped to 1 rather than 2, the product is 1 * 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(icon->FinalAlpha(), 0.2f);
}

TEST(UiElement, HandlesExpireWhenTheElementOrAnAncestorIsDestroyed) {
    Canvas canvas;
    Element* panel = canvas.Create<Element>("Panel");
    Element* child = panel->Create<Element>("Child");
    Element* sibling = canvas.Create<Element>("Sibling");
    Ref<Element> panelRef = panel;
    Ref<Element> childRef = child;
    Ref<Element> siblingRef = sibling;

    // Destroying the panel takes its child along, so handles to both go null while the sibling's
    // handle still works.
    panel->Destroy();
    EXPECT_EQ(panelRef.Get(), nullptr);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_TRUE(childRef.Expired());
    EXPECT_EQ(siblingRef.Get(), sibling);
    EXPECT_EQ(canvas.ChildCount(), 1);

    canvas.DestroyChildren();
    EXPECT_EQ(siblingRef.Get(), nullptr);
    // Get() is null for both kinds of handle; Expired() tells one that lost its element from one
    // that never had any.
    EXPECT_FALSE(Ref<Element>().Expired());  // an empty handle was never alive
}

TEST(UiElement, ClipRectIsTheIntersectionOfClippingAncestors) {
    Canvas canvas;
    Element* outer = canvas.Create<Element>("Outer");
    outer->SetSize(400, 400);
    outer->SetClipsChildren(true);
    Element* inner = outer->Create<Element>("Inner");
    inner->SetSize(200, 600);
    inner->SetClipsChildren(true);
    Element* leaf = inner->Create<Element>("Leaf");

    EXPECT_FALSE(outer->ClipRect().has_value());  // its own clipping applies to its children
    ASSERT_TRUE(inner->ClipRect().has_value());
    ASSERT_TRUE(leaf->ClipRect().has_value());
    // Both boxes are centred on (540, 960). Outer spans x 340..740 and y 760..1160, Inner x
    // 440..640 and y 660..1260, so their overlap starts at (440, 760) and measures 200 x 400.
    const Rect clip = *leaf->ClipRect();
    EXPECT_FLOAT_EQ(clip.x, 440);
    EXPECT_FLOAT_EQ(clip.y, 760);
    EXPECT_FLOAT_EQ(clip.width, 200);
    EXPECT_FLOAT_EQ(clip.height, 400);
}

TEST(UiImage, FilledPartAndCornerRadius) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Rect expected;  // local rect of a 200 x 100 image (pivot at its centre), 25% filled
    };
    // A quarter of the width is 50 and a quarter of the height 25. Local y grows downwards from
    // the centre, so a fill from the bottom starts at 50 - 25 = 25. Radial and unfilled images
    // keep the full rect whatever the amount.
    const std::vector<Case> cases = {
        {FillMethod::Horizontal, FillOrigin::Left, {-100, -50, 50, 100}},
        {FillMethod::Horizontal, FillOrigin::Right, {50, -50, 50, 100}},
        {FillMethod::Vertical, FillOrigin::Bottom, {-100, 25, 200, 25}},
        {FillMethod::Vertical, FillOrigin::Top, {-100, -50, 200, 25}},
        {FillMethod::Radial360, FillOrigin::Top, {-100, -50, 200, 100}},  // the renderer cuts it
        {FillMethod::None, FillOrigin::Left, {-100, -50, 200, 100}},
    };
    for (const Case& c : cases) {
        Image image;
        image.SetSize(200, 100);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(0.25f);
        const Rect r = image.FilledLocalRect();
        EXPECT_EQ(r, c.expected) << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin);
    }

    Image highlight;
    highlight.SetSize(300, 60);
    highlight.SetCornerRadius(45);
    // The short side is 60, so a radius of 45 is cut to 30 and one of 12 fits as it is. A capsule
    // ignores the set radius and takes the full 30.
    EXPECT_FLOAT_EQ(highlight.EffectiveCornerRadius(), 30);  // no more than half the short side
    highlight.SetCornerRadius(12);
    EXPECT_FLOAT_EQ(highlight.EffectiveCornerRadius(), 12);
    highlight.SetCapsule(true);
    EXPECT_FLOAT_EQ(highlight.EffectiveCornerRadius(), 30);
    highlight.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(highlight.FillAmount(), 1.0f);
}

}  // namespace
}  // namespace engine::ui
