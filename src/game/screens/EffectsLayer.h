#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Element.h"
#include "ui/ObjectPooler.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenEffects.h"

namespace Zalvo {
class UIStar_Spawner;
class UITapFeedback;
class CanvasVFXSpawner;
class ObjectSpawner;
class VictoryBurst;
}  // namespace Zalvo

namespace Lexmill {

// The layer of effects over everything else (screens, top bar and popups): the stars that fly
// from the letters of every found word to the score in the top bar and add to the top score, the
// feedback of every tap (a ring, now and then a few coins), and the reward bursts of the canvas
// effect spawner, which fly to the balance of their item when one is on screen. It takes no
// input: taps go through it to what lies beneath. It also keeps the celebration of a won round,
// which plays behind the content of the screen that shows it rather than over everything.
class EffectsLayer : public engine::Component, public Zalvo::ScreenEffects {
  public:
    static constexpr const char* kId = "effects";
    static constexpr std::array<const char*, 3> kStarSounds = {"Sound_Star_1", "Sound_Star_2",
                                                               "Sound_Star_3"};

    EffectsLayer(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    engine::ui::Element* Root() const { return root_.Get(); }
    Zalvo::UIStar_Spawner* Stars() const;
    Zalvo::UITapFeedback* Taps() const;
    Zalvo::VictoryBurst* Victory() const;

    void ShowVictory(engine::ui::Element& screen) override;
    void HideVictory() override;
    void RewardBurst(const std::string& item, engine::ui::Vec2 at) override;

    // Stars from the letters of a word of the board in play (what a found word does).
    void SpawnStarsFor(const std::u16string& word);
    // Some star has flown this far (seconds) and is still on its way.
    bool StarsInFlightFor(float seconds) const;

    // The tour's picture of stars in flight: the first word of the board dragged as a player
    // would, then the moment its stars are well on their way.
    static void TourShow(Zalvo::ScreenContext& context);
    static bool TourReady(Zalvo::ScreenContext& context);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    template <typename T>
    T* Owned(uint64_t id) const;
    uint64_t Keep(engine::Component* component);
    Zalvo::ObjectSpawner* MakeSpawner(const std::string& name, Zalvo::ObjectPooler::Template piece,
                                      int pooled, int min, int max, float radius);

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::Element> root_;
    std::vector<uint64_t> owned_;
    uint64_t stars_ = 0;
    uint64_t taps_ = 0;
    uint64_t victory_ = 0;
    uint64_t vfx_ = 0;
    // Where the pieces of the burst being played fly (null: they fade where they are).
    engine::ui::Ref<engine::ui::Element> burstDestination_;
    engine::Subscription wordFound_;
    double lastSpawn_ = -1.0;
};

}  // namespace Lexmill
