#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Dialogs.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"

namespace desktop {

// The developer screen of the platform services (`wordsearch --services-demo`): one button per
// service call (interstitial, rewarded ad, banner, purchase, restore, notification in 5 s, alert,
// consent dialog, rating, share, link, promo lookup, score), and a list of what each layer
// answered. With autoplay it presses every button in turn, answers the overlays as a player would
// (confirms the purchase, watches the rewarded ad to its end), logs the answers and quits. Links
// are only checked during autoplay, never opened. Not part of the game's menus.
class ServicesDemoScene final : public engine::Component {
  public:
    explicit ServicesDemoScene(bool autoplay) : autoplay_(autoplay) {}
    ~ServicesDemoScene() override;

    const std::vector<std::string>& Answers() const { return answers_; }
    // An autoplay step got no answer in time.
    bool Failed() const { return failed_; }
    bool Finished() const { return finished_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Build();
    void Answer(const std::string& line);
    void AddButton(const std::string& name, const std::string& label, int index,
                   void (ServicesDemoScene::*action)());

    void ShowInterstitial();
    void ShowRewarded();
    void ToggleBanner();
    void Purchase();
    void Restore();
    void NotifySoon();
    void ShowAlert();
    void ShowConsent();
    void RequestRating();
    void Share();
    void OpenLink();
    void LookUpPromo();
    void ReportScore();

    // Taps a button of the overlay on screen by name, as the player would.
    bool PressOverlay(const std::string& name);
    engine::Routine Autoplay();
    engine::Routine WatchPromo();
    void Fail(const std::string& step);

    bool autoplay_;
    bool failed_ = false;
    bool finished_ = false;
    std::vector<std::string> answers_;
    engine::ui::Ref<engine::ui::Element> root_;
    engine::ui::Ref<engine::ui::Text> log_;
    std::shared_ptr<engine::platform::InterstitialAd> interstitial_;
    std::shared_ptr<engine::platform::RewardedAd> rewarded_;
    std::shared_ptr<engine::platform::BannerView> banner_;
    std::shared_ptr<engine::platform::ConsentDialog> consent_;
    int step_ = 0;  // answers counted by autoplay to know a step is done
    bool adsReady_ = false;
    bool storeReady_ = false;
};

}  // namespace desktop
