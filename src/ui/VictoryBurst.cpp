/*
 * Throws bursts of stars and glints behind a screen for a limited time. Awake makes one pool for
 * each kind under a shared root element, and ShowBehind moves that root into a screen and restarts
 * the clock. Update then counts the time and calls Burst, which takes pieces from the pools and
 * places them. The root's active state is the on/off switch, so the effect can also be started and
 * stopped through the element alone.
 */
#include "ui/VictoryBurst.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "ui/ItemIcon.h"
#include "ui/ObjectPooler.h"
#include "ui/UIScaleImage.h"
#include "ui/UI_Velocity.h"

namespace Zalvo {

using engine::ui::Element;
using engine::ui::Vec2;

namespace {

constexpr float kStarSize = 72.0f;
constexpr float kGlintSize = 40.0f;

void Passive(Element& element) {
    element.SetRaycastTarget(false);
    element.SetBlocksRaycasts(false);
    element.SetAnchor({0.0f, 0.0f});
    // With the pivot in the middle, a piece is placed by its centre and scales around it.
    element.SetPivot({0.5f, 0.5f});
}

// A star thrown up and to the side, falling back under gravity and fading where it is.
ObjectPooler::Template Star(engine::Engine& engine) {
    return [&engine](Element& parent) -> Element* {
        engine::ui::Image* star = ItemIcon::Create(parent, "VictoryStar", "topscore", kStarSize);
        Passive(*star);
        auto* flight = engine.AddComponent<UI_Velocity>("UI_Velocity", star);
        flight->VelocityMin = {-520.0f, -1250.0f};
        flight->VelocityMax = {520.0f, -650.0f};
        // Gravity becomes 1440, so the fastest star climbs for about 0.87 s and some 540 units,
        // and the slowest turns after about 0.45 s. With fading starting between 0.7 and 1.1 s,
        // some stars fade near their top and others while falling.
        flight->GravityMult = 0.6f;
        flight->TagDestination.clear();
        flight->DelayFadeOut = 0.7f;
        flight->DelayFadeOutMax = 1.1f;
        return star;
    };
}

// A round glint that flashes bigger and fades.
ObjectPooler::Template Glint(engine::Engine& engine) {
    return [&engine](Element& parent) -> Element* {
        auto* glint = parent.Create<engine::ui::Image>("VictoryGlint");
        glint->SetSizeDelta({kGlintSize, kGlintSize});
        glint->SetCapsule(true);
        glint->SetColorRole("flyingStar");
        Passive(*glint);
        auto* flash = engine.AddComponent<UIScaleImage>("UIScaleImage", glint);
        flash->bBurst = true;
        // The glint grows from 16 to 72 units across.
        flash->startscale = 0.4f;
        flash->endscale = 1.8f;
        flash->speed = 4.0f;
        flash->start_alpha = 1.0f;
        flash->end_alpha = 0.0f;
        return glint;
    };
}

}  // namespace

// The root starts switched off, so nothing bursts until ShowBehind or an outside switch turns it
// on. It also lets input through to the screen it is put into.
VictoryBurst::VictoryBurst(Element& parent) {
    auto* root = parent.Create<Element>(kName);
    root->Stretch();
    root->SetRaycastTarget(false);
    root->SetBlocksRaycasts(false);
    root->SetActive(false);
    root_ = root;
}

// The pools are components of their own, kept by id. Until this has run the ids are 0, for which
// Pool returns null. The star pool is sized for three bursts and the glint pool for two.
void VictoryBurst::Awake() {
    engine::Engine& engine = GetEngine();
    stars_ = engine
                 .AddComponent<ObjectPooler>("Pool.VictoryStars", Star(engine), root_.Get(),
                                             ObjectPooler::Options{kStarsPerBurst * 3})
                 ->Id();
    glints_ = engine
                  .AddComponent<ObjectPooler>("Pool.VictoryGlints", Glint(engine), root_.Get(),
                                              ObjectPooler::Options{kGlintsPerBurst * 2})
                  ->Id();
}

// Finds the pool again by id at each use, so a pool destroyed elsewhere gives null and not a
// dangling pointer. The check for life comes first and spares the search through all pools.
ObjectPooler* VictoryBurst::Pool(uint64_t id) const {
    if (id == 0 || !GetEngine().IsAlive(id)) return nullptr;
    for (ObjectPooler* pool : GetEngine().FindComponents<ObjectPooler>())
        if (pool->Id() == id) return pool;
    return nullptr;
}

void VictoryBurst::ShowBehind(Element& screen) {
    Element* root = root_.Get();
    if (root == nullptr) return;
    root->SetParent(&screen);
    // The first sibling is drawn first, so the screen's other children lie over the effect.
    root->SetAsFirstSibling();
    // Stretched again because the root now has a different parent to fill.
    root->Stretch();
    root->SetActive(true);
    // Each showing celebrates afresh.
    elapsed_ = 0.0f;
    // Zero makes the first burst come on the next update that finds the root on.
    untilNext_ = 0.0f;
    bursts_ = 0;
    // Tells Update that this start is already handled, so it does not reset the clock a second
    // time.
    wasOn_ = true;
}

void VictoryBurst::Off() {
    if (Element* root = root_.Get()) root->SetActive(false);
}

// Asks the whole hierarchy, so hiding the screen above also counts as off, and showing that screen
// again starts a new celebration.
bool VictoryBurst::On() const {
    const Element* root = root_.Get();
    return root != nullptr && root->ActiveInHierarchy();
}

int VictoryBurst::PiecesShown() const {
    int shown = 0;
    for (uint64_t id : {stars_, glints_})
        if (const ObjectPooler* pool = Pool(id)) shown += pool->ActiveCount();
    return shown;
}

void VictoryBurst::Update() {
    const bool on = On();
    if (on && !wasOn_) {
        // Switched on by its element alone (the screen manager's switch): afresh too.
        elapsed_ = 0.0f;
        untilNext_ = 0.0f;
        bursts_ = 0;
    }
    wasOn_ = on;
    // After kSeconds no new burst starts, but the root stays on so that pieces already flying can
    // finish.
    if (!on || elapsed_ >= kSeconds) return;
    const float dt = static_cast<float>(GetEngine().DeltaTime());
    elapsed_ += dt;
    untilNext_ -= dt;
    if (untilNext_ > 0.0f) return;
    // Set afresh, not added to what is left, so one long frame gives a single burst and no run of
    // late ones.
    untilNext_ = kEvery;
    Burst();
}

void VictoryBurst::Burst() {
    Element* root = root_.Get();
    if (root == nullptr) return;
    auto& random = GetEngine().GetRandom();
    const engine::ui::Rect area = root->WorldBounds();
    // From somewhere across the upper part, in turn left and right of the middle, so the screen's
    // centre (its card and buttons) is framed rather than covered.
    const float side = bursts_ % 2 == 0 ? random.Range(0.08f, 0.38f) : random.Range(0.62f, 0.92f);
    // In an area 1000 wide and 2000 high starting at zero, the first burst comes from x 80 to 380,
    // the second from x 620 to 920, both between y 240 and 640.
    const Vec2 from{area.x + area.width * side, area.y + area.height * random.Range(0.12f, 0.32f)};
    ++bursts_;
    const struct {
        uint64_t pool;
        int count;
        // Half the side of the square the pieces are scattered over: stars leave almost from one
        // point, while glints spread up to 140 units each way.
        float spread;
    } kinds[] = {{stars_, kStarsPerBurst, 30.0f}, {glints_, kGlintsPerBurst, 140.0f}};
    for (const auto& kind : kinds) {
        ObjectPooler* pool = Pool(kind.pool);
        if (pool == nullptr) continue;
        for (int i = 0; i < kind.count; ++i) {
            Element* piece = pool->GetPooledObject();
            // A pool with nothing more to give ends this kind only; the next kind still gets its
            // turn.
            if (piece == nullptr) break;
            // Each new piece goes on top, so the glints, placed second, lie over the stars of the
            // same burst.
            piece->SetAsLastSibling();
            piece->SetWorldPosition(from + Vec2{random.Range(-kind.spread, kind.spread),
                                                random.Range(-kind.spread, kind.spread)});
            // Switched on only after it is placed, so the piece never shows at the spot where its
            // last use ended.
            piece->SetActive(true);
        }
    }
}

// The root may by now sit inside another screen and the pools are separate components, so each is
// destroyed here by hand. Looking them up first skips those already gone.
void VictoryBurst::OnDestroy() {
    for (uint64_t id : {stars_, glints_})
        if (ObjectPooler* pool = Pool(id)) pool->Destroy();
    if (Element* root = root_.Get()) root->Destroy();
}

}  // namespace Zalvo
