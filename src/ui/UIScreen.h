#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Element.h"

namespace Zalvo {

// A screen or popup: the component that drives one element subtree (its root is the screen's
// group-opacity element). Showing fades the root in over 0.25 s and lets it take input; hiding
// is instant. The first show or hide of a screen is silent, later ones play the popup sounds.
//
// Ownership: the screen owns its subtree, the components that drive it (Own), their
// subscriptions and the screen's HTTP requests (OwnRequest); destroying the screen destroys all
// of them as one unit (routines stop with their components, tweens with their elements). Hiding a
// screen stops what only that screen needs (its fade and its owned components' routines, through
// OnHiding).
//
// SetActive and IsActive are the screen's show/hide and "visible" (opacity above 0); the
// component's own activity is engine::Component::SetActive.
class UIScreen : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr const char* kPopupOpenSound = "PopupOpen";
    static constexpr const char* kPopupCloseSound = "PopupClose";

    // `root` is the screen's subtree; the screen takes it down with itself.
    UIScreen(std::string id, engine::ui::Element* root);

    std::string id;
    std::vector<engine::ui::Ref<engine::ui::Element>> worldObjects;
    float defaultAlpha = 1.0f;
    bool UseFadeIn = true;
    bool UseFadeOut = true;  // stored; hiding is always instant
    bool IsPopup = false;
    engine::ui::Ref<engine::ui::Element> fadeGroup;
    int64_t LastClosed = 0;
    std::vector<std::function<void()>> OnShow;
    std::vector<std::function<void()>> OnHide;
    engine::ui::Callbacks<> OnHideSelf;
    engine::ui::Callbacks<> OnEscKey;
    bool bClosePopupOnEsc = true;
    bool bSupressSounds = false;
    bool HideAllOthers = false;  // stored for the layout
    // Where the screen comes from when shown and goes to when hidden. Slide follows the switch's
    // direction (forward from the right, back from the left); the others hold whatever the
    // direction, and Fade does not move the screen at all.
    enum class Movement { Slide, Left, Right, Bottom, Fade };
    Movement showMovement = Movement::Slide;
    Movement hideMovement = Movement::Slide;
    int soundcount = 0;
    bool ActiveScreen = false;

    void SetActive(bool bActive);
    // Opacity greater than 0.
    bool IsActive() const;
    // Takes the root as the group-opacity element.
    void Initialize();
    void HideSelf();
    void EscapePressed();
    virtual void OnShowing(const std::any& data);
    virtual void OnHiding();
    // The back key while this screen is in front (when its catalogue row gives it the step):
    // true lets the step go on to the screen the row names, false keeps the screen.
    virtual bool OnBackKey() { return true; }

    // A subscription that ends with the screen.
    void Keep(engine::Subscription subscription) { kept_.push_back(std::move(subscription)); }
    float Alpha() const;
    void Alpha(float alpha);
    // The screen's layout rectangle (its root), or null once it is gone.
    engine::ui::Element* RectT() const { return root_.Get(); }
    bool IsFading() const { return fade_ != 0; }

    // A component that lives and dies with this screen.
    template <typename T>
    T* Own(T* component) {
        owned_.push_back(component->Id());
        return component;
    }
    // An HTTP request of this screen: aborted (its callback never runs) when the screen goes.
    uint64_t OwnRequest(uint64_t requestId) {
        requests_.push_back(requestId);
        return requestId;
    }

  protected:
    void OnDestroy() override;

  private:
    engine::Routine FadeIn();
    void StopFade();

    engine::ui::Ref<engine::ui::Element> root_;
    engine::RoutineId fade_ = 0;
    std::vector<uint64_t> owned_;
    std::vector<uint64_t> requests_;
    std::vector<engine::Subscription> kept_;
};

}  // namespace Zalvo
