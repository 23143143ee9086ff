#pragma once

#include "engine/Component.h"
#include "engine/ui/Element.h"

namespace Zalvo {

// Keeps the screens clear of the bottom banner: the area the screens live in fills its parent,
// except while the ad network shows a banner, when it ends that many canvas units above the
// parent's bottom; it fills it again once the banner is gone (ads removed, banner destroyed).
// Popups live outside the area and stay full-screen.
class BannerRoom : public engine::Component {
  public:
    explicit BannerRoom(engine::ui::Element& area) : area_(&area) {}

    // Canvas units kept free at the bottom now.
    float Inset() const { return inset_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(float inset);

    engine::ui::Ref<engine::ui::Element> area_;
    float inset_ = 0;
};

}  // namespace Zalvo
