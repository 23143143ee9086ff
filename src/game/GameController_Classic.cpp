/*
 * Runs one classic round on the shared puzzle controller, from the stored selection to the victory
 * event. StartGame subscribes to the puzzle and opens the board; from then on Update drives the
 * clock label and idle hints, while found words save the map and may reveal a surprise. A
 * completed board leads to EndRound, which unsubscribes, grants rewards, hands a result record to
 * GameController and submits the score. Two chained delays then announce completion and raise the
 * victory event. The flag bRoundStarted guards the handlers, so they do nothing outside a round.
 */
#include "game/GameController_Classic.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "content/CategoryController.h"
#include "content/LocalizationController.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/flow/EventBus.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/GameController.h"
#include "game/RoundInfo.h"
#include "game/SurpriseReveal.h"
#include "monetization/InterstitialPacing.h"
#include "online/FirebaseRemoteSettings.h"
#include "online/LeaderboardController.h"
#include "profile/GameEvents.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"

namespace Lexmill {

namespace {

// Null when no puzzle controller exists; callers test for it.
WordSearch::WordSearchController* Puzzle() {
    return WordSearch::WordSearchController::Exists() ? WordSearch::WordSearchController::Instance()
                                                      : nullptr;
}

// A difficulty outside 0 to 2 adds nothing, so the event name stays without a suffix.
const char* DifficultySuffix(int difficulty) {
    switch (difficulty) {
        case 0:
            return "_Easy";
        case 1:
            return "_Normal";
        case 2:
            return "_Hard";
        default:
            return "";
    }
}

}  // namespace

void GameController_Classic::Awake() {
    SetInstance();
}

// The idle check compares two readings of this clock, so _lastInput must be set from it too.
double GameController_Classic::Now() const {
    return GetEngine().Time();
}

// ----- Start -----------------------------------------------------------------------------------

void GameController_Classic::StartGame() {
    SetInstance();
    // Restarts the idle time and takes the current input count as the baseline, so taps made in
    // the menus are not mistaken for input in this round.
    _lastInput = Now();
    lastPointerCount_ = GetEngine().Canvas().PlayerInputs();
    Category = WordSearch::CategoryController::SelectedCategory();
    Difficulty = WordSearch::CategoryController::SelectedDifficulty();

    WordSearch::WordSearchController* puzzle = Puzzle();
    if (puzzle != nullptr) {
        puzzle->OnBoardStateChanged.Add(this, &GameController_Classic::OnBoardStateChanged);
        puzzle->OnWordFound.Add(this, &GameController_Classic::OnWordFound);
    }
    wordsfound = 0;
    // The daily challenge asks for difficulty -1: it is played as easy.
    if (Difficulty < 0) Difficulty = 0;
    ClearLastMap();

    // Set before StartCategory, because the board and word handlers ignore anything raised while
    // it is false.
    bRoundStarted = true;
    if (Zalvo::User* user = Zalvo::UserController::GetUser(0)) {
        user->MapStarted(Difficulty);
        Zalvo::UserController::Save();
    }
    if (puzzle != nullptr) {
        // Cleared before the board opens, so a time set by StartCategory is not overwritten. The
        // difficulty likewise has to be in place before the category starts.
        puzzle->time = 0.0f;
        puzzle->SetSelectedDifficulty(Difficulty);
        // May restore the unfinished board of the same key.
        puzzle->StartCategory(Category);
    } else {
        GetEngine().Log().Error("[GameController_Classic] There is no puzzle controller to play.");
    }
    timeStartRound = Zalvo::TimeController::NowTicks();
    IsActive = true;
}

// Called at the end of a round and again on destruction; the second call simply finds nothing to
// remove.
void GameController_Classic::UnregisterEvents() {
    if (WordSearch::WordSearchController* puzzle = Puzzle()) {
        puzzle->OnBoardStateChanged.RemoveAll(this);
        puzzle->OnWordFound.RemoveAll(this);
    }
}

void GameController_Classic::OnDestroy() {
    UnregisterEvents();
    SingletonComponent::OnDestroy();
}

// ----- Every frame -----------------------------------------------------------------------------

void GameController_Classic::Update() {
    if (!IsActive) return;
    if (bRoundStarted) UpdateTimer();
    // Compares a running count instead of asking whether a finger is down, so input that began and
    // ended between two frames still resets the idle time.
    const uint64_t pointers = GetEngine().Canvas().PlayerInputs();
    if (pointers != lastPointerCount_) {
        lastPointerCount_ = pointers;
        _lastInput = Now();
    }
    CheckAutoHint();
}

// Play time is cut to whole seconds, so 61.9 shows as 61 and the label is rewritten only when that
// number changes. The value is kept even without a label, since EndRound records it as the round's
// time.
void GameController_Classic::UpdateTimer() {
    WordSearch::WordSearchController* puzzle = Puzzle();
    if (puzzle == nullptr) return;
    const auto seconds = static_cast<int32_t>(std::floor(puzzle->time));
    if (seconds == displaytime) return;
    displaytime = seconds;
    if (engine::ui::Text* label = TimerText.Get())
        label->SetText(Zalvo::TimeController::GetTimeDisplay(seconds, false));
}

void GameController_Classic::CheckAutoHint() {
    if (Now() - _lastInput <= _hinttime) return;
    if (WordSearch::WordSearchController* puzzle = Puzzle()) {
        // The repeat count is raised only around this call and then put back, so other hints keep
        // the normal count.
        puzzle->TimesHintRepeat = kAutoHintRepeats;
        // Shows nothing when the player switched automatic hints off.
        puzzle->CHEAT_ShowHint_Random(true);
        puzzle->TimesHintRepeat = kHintRepeats;
    }
    // Restarted whether or not a hint appeared, so the next attempt comes only after another full
    // idle period instead of on each frame.
    _lastInput = Now();
}

// ----- Words -----------------------------------------------------------------------------------

void GameController_Classic::OnWordFound(const std::u16string&, bool bCheat) {
    // Words solved by a cheat neither count nor save the map. The counter is raised before
    // TrySurprise, which works out the remaining words from it.
    if (!bRoundStarted || bCheat) return;
    WordFound.Invoke();
    SaveMap();
    wordsfound += 1;
    if (WordSearch::WordSearchController* puzzle = Puzzle()) puzzle->ResetGridColor();
    TrySurprise();
}

// bSaved limits this to one write, made at the first counted word. A map that was opened but not
// played therefore leaves LastMap_ID at -1.
void GameController_Classic::SaveMap() {
    if (bSaved) return;
    bSaved = true;
    Zalvo::UserController::SetItemAmount(CurrentMap, 0, "LastMap_ID");
    Zalvo::UserController::SetItemAmount(Category, 0, "LastMap_Category");
    Zalvo::UserController::SetItemAmount(Difficulty, 0, "LastMap_Difficulty");
    Zalvo::UserController::Save();
}

// Only the ID is reset; the saved category and difficulty keep their old values, so the ID alone
// tells whether there is a last map.
void GameController_Classic::ClearLastMap() {
    Zalvo::UserController::SetItemAmount(-1, 0, "LastMap_ID");
    Zalvo::UserController::Save();
}

void GameController_Classic::TrySurprise() {
    WordSearch::WordSearchController* puzzle = Puzzle();
    if (puzzle == nullptr || !puzzle->ActiveBoard) return;
    const auto words = static_cast<int>(puzzle->ActiveBoard->usedWords.size());
    // At least two words must remain. On a board of 8, the sixth found word leaves 2 and may
    // reveal the surprise; the seventh leaves 1 and may not. After a failed try the flag stays
    // false, so the next word tries again.
    if (words - wordsfound < 2 || bsurpriseShowed) return;
    // The first two words never reveal it; from then on the chance grows by 5 % per word.
    if (SurpriseReveal::Try(surpriseRewards, surprisetriedshow, 0.05f, 0.1f,
                            GetEngine().GetRandom()))
        bsurpriseShowed = true;
}

// ----- End of a round --------------------------------------------------------------------------

void GameController_Classic::OnBoardStateChanged() {
    // States other than Completed are ignored, as are changes outside a round.
    WordSearch::WordSearchController* puzzle = Puzzle();
    if (puzzle == nullptr || !bRoundStarted) return;
    if (puzzle->ActiveBoardState == WordSearch::BoardState::Completed) EndRound(0);
}

// Handlers and flag are cleared before anything else, so a call made again during the steps below
// returns at once and rewards are not granted twice.
void GameController_Classic::EndRound(int winner) {
    if (!bRoundStarted) return;
    UnregisterEvents();
    bRoundStarted = false;

    // Nothing waits for the interstitial.
    InterstitialPacing::PuzzleEndAd("EndRound");

    std::string analyticsName = "MapComplete_Classic";
    // A selected category of 0 or more also counts as progression. Category 3 at difficulty 2
    // reports "MapComplete_Prog_Hard"; category -1 at difficulty 0 reports
    // "MapComplete_Classic_Easy".
    const int selected = WordSearch::CategoryController::SelectedCategory();
    if (selected >= 0) {
        WordSearch::CategoryController::CompletedProgressionGame(selected);
        analyticsName = "MapComplete_Prog";
    }
    Zalvo::AnalyticsController::CustomEvent("EndRound", std::nullopt);
    Zalvo::AnalyticsController::CustomEvent(analyticsName + DifficultySuffix(Difficulty),
                                            std::nullopt);

    // Read once, so the hints added to the profile and the number in the record agree even if the
    // remote value changes later.
    const int hints = FirebaseRemoteSettings::Complete_HintRward();
    if (Zalvo::User* user = Zalvo::UserController::GetUser(0)) {
        user->MapComplete(Difficulty, true, Difficulty);
        user->AddItemAmount(1, "i_rune");
        user->AddItemAmount(hints, "i_sight");
    }

    RoundInfo record;
    record.Set("id", CurrentMap);
    record.Set("winner", winner);
    record.Set("time", static_cast<double>(displaytime));
    record.Set("difficulty", Difficulty);
    record.Set("category", Category);
    record.Set("i_rune", 1);
    record.Set("i_sight", hints);

    // Also saves the rewards above.
    ClearLastMap();
    // The record is handed over before the delayed completion steps, so it is in place when the
    // victory event is raised. GameController keeps it only if its own round flag is set.
    if (GameController::Exists()) GameController::Instance()->EndRound(record);
    SubmitTopScore();
    IsActive = false;

    // Starts the closing chain: the Completed event after this delay, then the victory event after
    // kCompleteScreenDelay more.
    Invoke(kCompletedDelay, [this] { ShowCompleteTimed(); });
    engine::Sounds::Get().PlaySoundAction("Victory");
}

namespace {

// "2026-12-29": the day a board row was written, in UTC.
std::string UtcDate(double utcMilliseconds) {
    // Rounds down to whole days: 86399999 milliseconds gives "1970-01-01" and 86400000 gives
    // "1970-01-02". Rounding down instead of toward zero also keeps times before 1970 on the right
    // day.
    const auto days =
        std::chrono::floor<std::chrono::days>(std::chrono::sys_time<std::chrono::milliseconds>(
            std::chrono::milliseconds(static_cast<long long>(utcMilliseconds))));
    const std::chrono::year_month_day date{days};
    // A date with a four-digit year takes 10 characters plus the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace

void GameController_Classic::SubmitTopScore() {
    // The game-services report (only once the player is signed in there), and the player's own
    // row on the database board when score submission is on.
    Zalvo::LeaderboardController::Send_TopScore();
    // Without a registered leaderboard controller only the report above is made.
    auto* boards = Zalvo::LeaderboardController::RegisteredIn(GetEngine());
    if (boards == nullptr) return;
    LeaderboardModels::TopScore row;
    row.userName = GetEngine().GetPrefs().GetString(Zalvo::LeaderboardController::kUserNamePref,
                                                    Zalvo::LeaderboardController::kDefaultUserName);
    row.userCountry = Zalvo::LocalizationController::Language();
    // A negative stored score is sent as 0.
    row.score = std::max(0, GameController::GetTopScore());
    row.date = UtcDate(GetEngine().GetClock().UtcNowMilliseconds());
    // Any positive amount of the item becomes 1, so the row carries a plain yes or no.
    row.VIP = Zalvo::UserController::GetItemAmount(0, "VIP") > 0 ? 1 : 0;
    // The row is moved from here and must not be read afterwards.
    boards->SubmitTopScore(std::move(row));
}

// Listeners of Completed run first, while the victory event is still kCompleteScreenDelay away.
// The save also stores whatever those listeners changed in the profile during the call.
void GameController_Classic::ShowCompleteTimed() {
    Completed.Invoke();
    Invoke(kCompleteScreenDelay, [this] { ShowCompleteScreen(); });
    Zalvo::UserController::Save();
}

void GameController_Classic::ShowCompleteScreen() {
    GetEngine().Events().Raise(GameEvents::Victory);
}

}  // namespace Lexmill
