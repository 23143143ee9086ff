/*
 * Shows a five-star rating dialog and limits how often it appears by keeping the UTC times of past
 * requests in a state file. A request is checked against the limit, recorded and saved, and then
 * the overlay is built. A star, the \"Not now\" and \"Write a review\" buttons and the back key
 * end in CloseDialog, which runs the stored onClosed callback. A rating is only logged and
 * remembered in memory.
 */
#include "engine/platform/desktop/DesktopStoreReview.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/desktop/OverlayKit.h"

namespace engine::platform::desktop {

using namespace overlay;

namespace {
constexpr const char* kTag = "[StoreReview]";
constexpr double kYearMs = 365.0 * 86400.0 * 1000.0;
constexpr size_t kMaxKept = 100;

// A file without the list is valid and means no requests yet; one entry that is not a finite
// number rejects the whole file.
bool ValidState(const Json& state) {
    if (!state.contains("requests_ms")) return true;
    if (!state["requests_ms"].is_array()) return false;
    for (const auto& ms : state["requests_ms"])
        if (!ms.is_number() || !std::isfinite(ms.get<double>())) return false;
    return true;
}
}  // namespace

DesktopStoreReview::DesktopStoreReview(Logger& log, const Clock& clock,
                                       std::function<DataDir&()> data,
                                       std::function<ui::Canvas&()> canvas, LinkOpener* links,
                                       DesktopStoreReviewSettings settings,
                                       overlay::BackProvider back)
    : log_(log),
      clock_(clock),
      file_(std::move(data), log, kFileName, kTag),
      canvas_(std::move(canvas)),
      links_(links),
      settings_(std::move(settings)),
      back_(std::move(back)) {
    if (auto state = file_.Load(ValidState))
        for (const auto& ms : state->value("requests_ms", Json::array()))
            requests_.push_back(ms.get<double>());
}

// The dialog's buttons call into this object, so the overlay must not outlive it. onClosed_ is not
// run here.
DesktopStoreReview::~DesktopStoreReview() {
    if (auto* overlay = overlay_.Get()) overlay->Destroy();
}

// The window rolls with the clock and does not follow calendar years. With a limit of 3, a fourth
// request is allowed once the oldest of the three is 365 days old. A time in the future, after the
// clock was set back, still counts.
std::vector<double> DesktopStoreReview::RecentRequests() const {
    const double now = clock_.UtcNowMilliseconds();
    std::vector<double> recent;
    for (double ms : requests_)
        if (now - ms < kYearMs) recent.push_back(ms);
    return recent;
}

bool DesktopStoreReview::CanRequestReview() const {
    return static_cast<int>(RecentRequests().size()) < settings_.maxRequestsPerYear;
}

void DesktopStoreReview::RequestReview(std::function<void()> onClosed) {
    if (!CanRequestReview()) {
        log_.Log(std::string(kTag) + " rating request skipped: the yearly limit is reached");
        // A refused request still reports closed at once, so a caller waiting for onClosed can go
        // on.
        if (onClosed) onClosed();
        return;
    }
    if (overlay_) {
        // One dialog at a time; the caller still hears when it goes.
        if (onClosed) {
            // The callbacks are chained so that they run in the order of the requests. The joined
            // request adds no new entry to the count.
            auto earlier = std::move(onClosed_);
            onClosed_ = [earlier = std::move(earlier), later = std::move(onClosed)] {
                if (earlier) earlier();
                later();
            };
        }
        return;
    }
    onClosed_ = std::move(onClosed);
    // Drops expired times before adding the new one. Saving before the dialog is built makes the
    // request count even if the game ends while it shows.
    requests_ = RecentRequests();
    requests_.push_back(clock_.UtcNowMilliseconds());
    if (requests_.size() > kMaxKept) requests_.erase(requests_.begin());
    Json list = Json::array();
    for (double ms : requests_) list.push_back(ms);
    file_.Save({{"requests_ms", list}});

    ui::Image* scrim = MakeScrim(canvas_(), "RatingOverlay");
    overlay_ = scrim;
    backGuard_ = BackGuard(
        back_, [this] { CloseDialog(); }, "rating dialog");
    ui::Image* card = MakeCard(*scrim, 720);
    MakeLabel(*card, "Title", "Enjoying Word Search?", 60, 50, 100);
    MakeLabel(*card, "Body", "Tap a star to rate the game.", 40, 150, 70, kInkSoft);
    for (int i = 1; i <= 5; ++i) {
        // Centres the row on the third star: i = 1 gives x = -300, i = 3 gives 0 and i = 5 gives
        // 300.
        ui::Button* star = MakeButton(
            *card, "Star" + std::to_string(i), "\u2605", {(i - 3) * 150.0f, 320}, {140, 140},
            [this, i] { Rate(i); }, Color::Clear(), kGold);
        LabelOf(*star)->SetFontSize(120);
    }
    MakeButton(
        *card, "NotNow", "Not now", {-210, 560}, {360, 110}, [this] { CloseDialog(); }, kQuiet,
        kInk);
    MakeButton(*card, "StorePage", "Write a review", {210, 560}, {360, 110}, [this] {
        // Closing first means onClosed has run before the store page opens.
        CloseDialog();
        OpenStorePage();
    });
    log_.Log(std::string(kTag) + " rating dialog shown");
}

bool DesktopStoreReview::Rate(int stars) {
    if (!overlay_ || stars < 1 || stars > 5) return false;
    // Set before CloseDialog, so an onClosed callback can already read the new LastRating.
    lastRating_ = stars;
    log_.Log(std::string(kTag) + " rated " + std::to_string(stars) + " of 5");
    CloseDialog();
    return true;
}

bool DesktopStoreReview::CloseDialog() {
    // With no dialog on screen this returns false and runs no callback, so a second close is
    // harmless.
    if (!overlay::Dismiss(overlay_, backGuard_)) return false;
    log_.Log(std::string(kTag) + " rating dialog closed");
    // onClosed_ is emptied before the call, so the callback may request a new dialog without its
    // fresh callback being overwritten.
    if (auto closed = std::exchange(onClosed_, nullptr)) closed();
    return true;
}

void DesktopStoreReview::OpenStorePage() {
    if (settings_.storePageUrl.empty()) {
        log_.Warning(std::string(kTag) + " no store_page_url configured");
        return;
    }
    if (links_) links_->OpenUrl(settings_.storePageUrl);
}

}  // namespace engine::platform::desktop
