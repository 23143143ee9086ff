#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/StoreReview.h"
#include "engine/platform/desktop/OverlayKit.h"
#include "engine/platform/desktop/StateFile.h"
#include "engine/ui/Canvas.h"

namespace engine::platform::desktop {

struct DesktopStoreReviewSettings {
    int maxRequestsPerYear = 3;  // "review_max_requests_per_year"
    std::string storePageUrl;    // "store_page_url"
};

// The rating dialog as an overlay (one to five stars, a link to the store page), at most the
// configured number of times in any 365 days, as the stores allow; the requests are counted in
// "store_review.json".
class DesktopStoreReview final : public StoreReview {
  public:
    static constexpr const char* kFileName = "store_review.json";

    DesktopStoreReview(Logger& log, const Clock& clock, std::function<DataDir&()> data,
                       std::function<ui::Canvas&()> canvas, LinkOpener* links,
                       DesktopStoreReviewSettings settings, overlay::BackProvider back = {});
    ~DesktopStoreReview() override;

    using StoreReview::RequestReview;
    bool CanRequestReview() const override;
    void RequestReview(std::function<void()> onClosed) override;
    void OpenStorePage() override;

    bool DialogShowing() const { return static_cast<bool>(overlay_); }
    // Taps a star (1..5) of the dialog on screen.
    bool Rate(int stars);
    bool CloseDialog();
    int LastRating() const { return lastRating_; }

  private:
    std::vector<double> RecentRequests() const;

    Logger& log_;
    const Clock& clock_;
    StateFile file_;
    std::function<ui::Canvas&()> canvas_;
    LinkOpener* links_;
    DesktopStoreReviewSettings settings_;
    std::vector<double> requests_;  // UTC ms
    ui::Ref<ui::Element> overlay_;
    int lastRating_ = 0;
    std::function<void()> onClosed_;
    overlay::BackProvider back_;
    overlay::BackGuard backGuard_;
};

}  // namespace engine::platform::desktop
