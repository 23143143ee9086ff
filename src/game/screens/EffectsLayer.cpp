/*
 * Builds a full-size element that takes no input and plays stars, tap feedback, reward bursts and
 * the victory effect from helper components. Awake creates the helpers, and Start then links them
 * to the screen manager, the top bar and the puzzle. The engine holds the helpers, so the layer
 * stores their ids and looks them up at each use; one that is gone reads as null and its effect is
 * skipped. A found word travels from the puzzle's event through the canvas points of its letters
 * to the star spawner.
 */
#include "game/screens/EffectsLayer.h"

#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/ui/Canvas.h"
#include "game/screens/BoardEntrance.h"
#include "game/screens/TopBar.h"
#include "game/screens/UIScreenGame.h"
#include "ui/CanvasVFXSpawner.h"
#include "ui/ObjectPooler.h"
#include "ui/ObjectSpawner.h"
#include "ui/UIController.h"
#include "ui/UIStar_Spawner.h"
#include "ui/UITapFeedback.h"
#include "ui/UI_Velocity.h"
#include "ui/VFXPieces.h"
#include "ui/VictoryBurst.h"

namespace Lexmill {

using engine::ui::Element;
using Zalvo::VFXPieces;

EffectsLayer::EffectsLayer(Zalvo::ScreenContext& context, Element& parent)
    : context_(context.Share()) {
    auto* root = parent.Create<Element>(kId);
    root->Stretch();
    root->SetRaycastTarget(false);
    root->SetBlocksRaycasts(false);
    root_ = root;
    // From here on the context hands out this object as its effects, so OnDestroy has to clear the
    // entry again.
    context_->SetEffects(this);
}

// Ids are stored in order of creation, and OnDestroy relies on that order. A component must be
// kept after the ones it uses.
uint64_t EffectsLayer::Keep(engine::Component* component) {
    owned_.push_back(component->Id());
    return component->Id();
}

template <typename T>
T* EffectsLayer::Owned(uint64_t id) const {
    // Zero is the starting value of the id fields, so asking before Awake gives null. Searching by
    // type then returns the component as T without a cast.
    if (id == 0 || !GetEngine().IsAlive(id)) return nullptr;
    for (T* found : GetEngine().FindComponents<T>())
        if (found->Id() == id) return found;
    return nullptr;
}

Zalvo::UIStar_Spawner* EffectsLayer::Stars() const {
    return Owned<Zalvo::UIStar_Spawner>(stars_);
}

Zalvo::UITapFeedback* EffectsLayer::Taps() const {
    return Owned<Zalvo::UITapFeedback>(taps_);
}

Zalvo::VictoryBurst* EffectsLayer::Victory() const {
    return Owned<Zalvo::VictoryBurst>(victory_);
}

Zalvo::ObjectSpawner* EffectsLayer::MakeSpawner(const std::string& name,
                                                Zalvo::ObjectPooler::Template piece, int pooled,
                                                int min, int max, float radius) {
    engine::Engine& engine = GetEngine();
    auto* pool = engine.AddComponent<Zalvo::ObjectPooler>("Pool." + name, piece, root_.Get(),
                                                          Zalvo::ObjectPooler::Options{pooled});
    // The pool is kept before its spawner, so the reverse walk in OnDestroy reaches the spawner
    // first.
    Keep(pool);
    auto* spawner = engine.AddComponent<Zalvo::ObjectSpawner>("Spawner." + name, *pool);
    spawner->Spawning = false;  // bursts on demand only
    spawner->SpawnAmountMin = min;
    spawner->SpawnAmountMax = max;
    spawner->SpawnOffsetRadius = radius;
    // A reward's pieces fly to the balance picked for the burst being played.
    spawner->onSpawned.Add([this](Element& piece) {
        // The flight that moves a piece is a separate component, recognised by its target. Outside
        // RewardBurst the destination is empty, so pieces spawned by taps get none.
        for (Zalvo::UI_Velocity* flight : GetEngine().FindComponents<Zalvo::UI_Velocity>())
            if (flight->Target() == &piece) flight->Destination = burstDestination_;
    });
    Keep(spawner);
    return spawner;
}

void EffectsLayer::Awake() {
    engine::Engine& engine = GetEngine();
    auto* stars = engine.AddComponent<Zalvo::UIStar_Spawner>("UIStar_Spawner",
                                                             VFXPieces::Star(engine), root_.Get());
    for (const char* clip : kStarSounds) stars->soundsOnComplete.emplace_back(clip);
    stars->sounds = &context_->Sounds();
    stars_ = Keep(stars);

    auto* rings = MakeSpawner("Taps", VFXPieces::TapRing(engine), 4, 1, -1, 0.0f);
    auto* coins = MakeSpawner("Coins", VFXPieces::Spark(engine, "i_coins"), 8, 4, 6, 0.01f);
    auto* keys = MakeSpawner("Keys", VFXPieces::Spark(engine, "i_keys"), 4, 3, 4, 0.01f);
    auto* plus = MakeSpawner("Plus", VFXPieces::Plus(engine), 4, 2, 3, 0.02f);
    // Tap feedback and reward bursts share the one coin spawner; burstDestination_ alone decides
    // whether its coins fly to a balance.
    taps_ = Keep(engine.AddComponent<Zalvo::UITapFeedback>("UITapFeedback", rings, coins));
    vfx_ =
        Keep(engine.AddComponent<Zalvo::CanvasVFXSpawner>("CanvasVFXSpawner", coins, keys, plus));
    victory_ = Keep(engine.AddComponent<Zalvo::VictoryBurst>("VictoryBurst", *root_.Get()));
    // The letters of each new board drop into place.
    Keep(engine.AddComponent<BoardEntrance>("BoardEntrance", context_->Puzzle()));
}

void EffectsLayer::ShowVictory(Element& screen) {
    if (Zalvo::VictoryBurst* victory = Victory()) victory->ShowBehind(screen);
}

void EffectsLayer::HideVictory() {
    if (Zalvo::VictoryBurst* victory = Victory()) victory->Off();
}

void EffectsLayer::RewardBurst(const std::string& item, engine::ui::Vec2 at) {
    auto* vfx = Owned<Zalvo::CanvasVFXSpawner>(vfx_);
    if (vfx == nullptr) return;
    // Each kind flies to its balance: hints to the hints the player holds.
    burstDestination_ = context_->Balances().Visible(item.empty() ? "i_coins" : item);
    // An empty item counts as coins. An item with no branch of its own also plays the coin effect,
    // but its pieces head for that item's own balance.
    if (item == "i_keys") {
        vfx->StartKeyFX(at);
    } else if (item == "i_sight") {
        vfx->StartPlusFX(at);
    } else {
        vfx->StartCoinFX(at);
    }
    // The destination holds only during the calls above, so pieces must spawn inside them to pick
    // it up. Left set, it would also draw the coins of later taps.
    burstDestination_.Reset();
}

void EffectsLayer::Start() {
    // The screen manager's switch of the victory effect drives the same element.
    if (auto* ui = GetEngine().FindComponent<Zalvo::UIController>())
        if (Zalvo::VictoryBurst* victory = Victory()) ui->_victoryVFXContainer = victory->Root();
    if (auto* bar = GetEngine().FindComponent<TopBar>())
        if (auto* stars = Stars()) stars->destination = bar->scoreIcon.Get();
    // The handler captures this object, so the subscription is kept in wordFound_ and released in
    // OnDestroy.
    if (WordSearch::WordSearchController* puzzle = context_->Puzzle())
        wordFound_ = puzzle->OnWordFound.Subscribe(
            [this](const std::u16string& word, bool) { SpawnStarsFor(word); });
}

void EffectsLayer::SpawnStarsFor(const std::u16string& word) {
    WordSearch::WordSearchController* puzzle = context_->Puzzle();
    auto* game = GetEngine().FindComponent<UIScreenGame>();
    Zalvo::UIStar_Spawner* stars = Stars();
    if (puzzle == nullptr || game == nullptr || stars == nullptr) return;
    std::vector<engine::ui::Vec2> points;
    // Letters without a point on the canvas are left out and the others still send stars: five
    // letters with one missing give four points.
    for (const WordSearch::Position& cell : puzzle->GetWordInBoard(word))
        if (auto point = game->CellOnCanvas(cell.row, cell.col)) points.push_back(*point);
    if (points.empty()) return;
    stars->SpawnStars(points);
    lastSpawn_ = GetEngine().Time();
}

bool EffectsLayer::StarsInFlightFor(float seconds) const {
    // A negative lastSpawn_ means that no stars have been sent yet. After a spawn at 10.0 a wait
    // of 0.35 is met from 10.35 on, while stars are still flying; another word at 10.2 moves that
    // to 10.55.
    const Zalvo::UIStar_Spawner* stars = Stars();
    return stars != nullptr && stars->StarsInFlight() > 0 && lastSpawn_ >= 0.0 &&
           GetEngine().Time() - lastSpawn_ >= seconds;
}

void EffectsLayer::TourShow(Zalvo::ScreenContext& context) {
    auto* game = context.Engine().FindComponent<UIScreenGame>();
    const WordSearch::Board* board = game != nullptr ? game->PlayBoard() : nullptr;
    if (board == nullptr || board->wordPlacements.empty()) return;
    const auto& placement = board->wordPlacements.front();
    const int length = static_cast<int>(placement->word.size());
    auto& canvas = context.Canvas();
    // A word of three letters gives a down on the first, a move to the second, then a move and an
    // up on the third.
    for (int i = 0; i < length; ++i) {
        const WordSearch::Position cell = placement->CellAt(i);
        const auto point = game->CellOnCanvas(cell.row, cell.col);
        if (!point) return;
        if (i == 0) canvas.PointerDown(0, *point);
        if (i > 0) canvas.PointerMove(0, *point);
        if (i == length - 1) canvas.PointerUp(0, *point);
    }
}

bool EffectsLayer::TourReady(Zalvo::ScreenContext& context) {
    // The picture follows half a second after: the stars are then on their way to the score.
    const auto* layer = context.Engine().FindComponent<EffectsLayer>();
    return layer != nullptr && layer->StarsInFlightFor(0.35f);
}

void EffectsLayer::Update() {
    // Over every popup built after it, and over screens that move their parts to the top.
    Element* root = root_.Get();
    // The root is moved only when it isn't already the last child, so the order of its siblings is
    // left alone in other frames.
    if (root != nullptr && root->Parent() != nullptr &&
        root->SiblingIndex() != root->Parent()->ChildCount() - 1)
        root->SetAsLastSibling();
}

void EffectsLayer::OnDestroy() {
    context_->SetEffects(nullptr);
    // Released before the helpers go, so a found word can no longer reach SpawnStarsFor during the
    // teardown.
    wordFound_.Release();
    // The spawners first, then the pools their pieces come from.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
        for (engine::Component* component : GetEngine().FindComponents<engine::Component>())
            if (component->Id() == *it) component->Destroy();
    owned_.clear();
    // The root goes last, because the pools and the star spawner were given it as the place for
    // their pieces.
    if (Element* root = root_.Get()) root->Destroy();
}

}  // namespace Lexmill
