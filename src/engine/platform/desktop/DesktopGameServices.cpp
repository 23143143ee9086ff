/*
 * Keeps the best score of each leaderboard in a local file and imitates a sign-in with a delay.
 * The constructor loads the scores, so BestScore and the overlay work before sign-in, while
 * ReportScore refuses until Initialize has succeeded. Sign-in results and score callbacks go
 * through queue_ instead of being called directly. A raised score is written to the file at once,
 * under the same limits that loading checks.
 */
#include "engine/platform/desktop/DesktopGameServices.h"

#include <cstdint>

#include "engine/platform/desktop/OverlayKit.h"

namespace engine::platform::desktop {

using namespace overlay;

namespace {
constexpr const char* kTag = "[GameServices]";
constexpr size_t kMaxBoards = 100;
constexpr size_t kMaxNameBytes = 128;

// Decides whether a loaded file may be used. One without "best" is valid and means no scores; a
// single bad entry rejects the whole file. The limits must stay no tighter than those in
// ReportScore, or a file saved here would be refused at the next start.
bool ValidState(const Json& state) {
    if (!state.contains("best")) return true;
    if (!state["best"].is_object() || state["best"].size() > kMaxBoards) return false;
    for (const auto& [name, score] : state["best"].items()) {
        if (!score.is_number_integer() || name.size() > kMaxNameBytes) return false;
        // A count too big for a score would wrap around when read.
        if (score.is_number_unsigned() && score.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
            return false;
    }
    return true;
}
}  // namespace

DesktopGameServices::DesktopGameServices(Logger& log, std::function<DataDir&()> data,
                                         std::function<ui::Canvas&()> canvas,
                                         DesktopGameServicesSettings settings,
                                         overlay::BackProvider back)
    : log_(log),
      file_(std::move(data), log, kFileName, kTag),
      canvas_(std::move(canvas)),
      settings_(settings),
      back_(std::move(back)) {
    if (auto state = file_.Load(ValidState)) {
        const Json best = state->value("best", Json::object());
        for (const auto& [name, score] : best.items()) best_[name] = score.get<int64_t>();
    }
}

// The overlay's Close button and back handler capture this, so the overlay must not outlive the
// services.
DesktopGameServices::~DesktopGameServices() {
    if (auto* overlay = overlay_.Get()) overlay->Destroy();
}

void DesktopGameServices::Initialize() {
    // Repeated calls are ignored during and after a sign-in. A failed one leaves both flags false,
    // so Initialize can be called again.
    if (signedIn_ || signingIn_) return;
    signingIn_ = true;
    queue_.Post(
        [this] {
            // The flags change before the events go out: a LoginFailed listener can retry at once,
            // and a LoginSucceeded listener can already report scores.
            signingIn_ = false;
            if (settings_.loginFails) {
                log_.Log(std::string(kTag) + " sign-in failed (game_services_login_fails)");
                LoginFailed.Invoke("Sign-in failed");
                return;
            }
            signedIn_ = true;
            log_.Log(std::string(kTag) + " signed in");
            LoginSucceeded.Invoke();
        },
        settings_.loginDelay);
}

void DesktopGameServices::Save() {
    Json best = Json::object();
    for (const auto& [name, score] : best_) best[name] = score;
    file_.Save({{"best", best}});
}

// Accepted means valid, not a new best. With 500 stored, 400 is accepted but changes nothing,
// while 600 is stored and saved. Once 100 boards exist a new name is refused, but the existing
// ones still take scores.
void DesktopGameServices::ReportScore(const std::string& leaderboard, int64_t score,
                                      std::function<void(bool)> done) {
    bool accepted = signedIn_ && !leaderboard.empty() && leaderboard.size() <= kMaxNameBytes;
    if (accepted) {
        auto it = best_.find(leaderboard);
        if (it == best_.end() && best_.size() >= kMaxBoards)
            accepted = false;
        else if (it == best_.end() || score > it->second) {
            best_[leaderboard] = score;
            Save();
        }
    }
    if (!accepted) log_.Warning(std::string(kTag) + " score report refused for " + leaderboard);
    // The outcome is fixed now and delivered through the queue, so done does not run inside this
    // call.
    if (done) queue_.Post([done = std::move(done), accepted] { done(accepted); });
}

std::optional<int64_t> DesktopGameServices::BestScore(const std::string& leaderboard) const {
    auto it = best_.find(leaderboard);
    // No value means nothing was ever stored, which differs from a best score of 0.
    if (it == best_.end()) return std::nullopt;
    return it->second;
}

void DesktopGameServices::ShowLeaderboardUI(const std::string& leaderboard) {
    if (auto* old = overlay_.Get()) old->Destroy();
    ui::Image* scrim = MakeScrim(canvas_(), "LeaderboardOverlay");
    overlay_ = scrim;
    backGuard_ = BackGuard(
        back_, [this] { CloseLeaderboard(); }, "leaderboard");
    std::vector<std::pair<std::string, int64_t>> rows;
    // An empty name lists all the boards; an unknown one leaves no rows and shows the "Empty"
    // label.
    for (const auto& [name, score] : best_)
        if (leaderboard.empty() || name == leaderboard) rows.emplace_back(name, score);
    // The empty message takes the room of one row, so the card is 550 high with none or one and
    // 810 with three. Ten rows would need 1720 and are held to 1700.
    const float height = 420 + 130 * static_cast<float>(std::max<size_t>(rows.size(), 1));
    ui::Image* card = MakeCard(*scrim, std::min(height, 1700.0f));
    MakeLabel(*card, "Title", "Leaderboards", 62, 50, 90);
    MakeLabel(*card, "Subtitle", "Best scores on this device", 38, 140, 60, kInkSoft);
    float y = 230;
    if (rows.empty()) {
        MakeLabel(*card, "Empty", "No scores yet: finish a board to set one.", 40, y, 100,
                  kInkSoft);
        y += 130;
    }
    for (const auto& [name, score] : rows) {
        // Rows start at 230 and step by 130, so the tenth sits at 1400 and an eleventh, at 1530,
        // is left out. That keeps room for the Close button under the list.
        if (y > 1450) break;
        auto* row = card->Create<ui::Image>("Row");
        row->SetAnchor({0.5f, 0.0f});
        row->SetPivot({0.5f, 0.0f});
        row->SetAnchoredPosition({0, y});
        row->SetSizeDelta({800, 110});
        row->SetColor(kQuiet.WithAlpha(0.7f));
        row->SetCornerRadius(28);
        row->SetRaycastTarget(false);
        auto* nameLabel = row->Create<ui::Text>("Name", name);
        nameLabel->Stretch(40, 0, 300, 0);
        nameLabel->SetFontSize(44);
        nameLabel->SetColor(kInk);
        nameLabel->SetAlignment(ui::HAlign::Left, ui::VAlign::Middle);
        nameLabel->SetRaycastTarget(false);
        auto* scoreLabel = row->Create<ui::Text>("Score", std::to_string(score));
        scoreLabel->Stretch(500, 0, 40, 0);
        scoreLabel->SetFontSize(48);
        scoreLabel->SetColor(kInk);
        scoreLabel->SetAlignment(ui::HAlign::Right, ui::VAlign::Middle);
        scoreLabel->SetRaycastTarget(false);
        y += 130;
    }
    MakeButton(*card, "Close", "Close", {0, y + 90}, {360, 120}, [this] { CloseLeaderboard(); });
}

bool DesktopGameServices::CloseLeaderboard() {
    return overlay::Dismiss(overlay_, backGuard_);
}

}  // namespace engine::platform::desktop
