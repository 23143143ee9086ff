#include "ui/BannerRoom.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/platform/PlatformServices.h"

namespace Zalvo {

void BannerRoom::OnEnable() {
    auto& ads = GetEngine().Platform().Ads();
    ads.OnBannerInsetChanged.Add(this, &BannerRoom::Apply);
    // A banner may already be up when the screens are built.
    Apply(ads.BannerInset());
}

void BannerRoom::OnDisable() {
    GetEngine().Platform().Ads().OnBannerInsetChanged.Remove(this, &BannerRoom::Apply);
}

void BannerRoom::Apply(float inset) {
    engine::ui::Element* area = area_.Get();
    if (area == nullptr) return;
    inset = std::max(0.0f, inset);
    area->Stretch(0.0f, 0.0f, 0.0f, inset);
    inset_ = inset;
}

}  // namespace Zalvo
