/*
 * Prepares what boards are made from: the word lists and filler alphabet of the interface
 * language, and the difficulty rows sized by screen shape and remote settings. AwakeOffline does
 * this at once for a new game, while Start spreads the list work over several frames in a
 * coroutine. On both paths LocalizeCategories must run before LoadContent, because it fetches the
 * shared category list and, on a new language, clears HasLocalizedCategories, the flag that stops
 * LoadContent from building the lists again.
 */
#include "core/WordSearchController.h"

#include <algorithm>

#include "content/CanvasAspectRatio.h"
#include "content/CategoryController.h"
#include "content/LocalizationController.h"
#include "engine/Engine.h"
#include "engine/storage/Prefs.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/Analytics.h"
#include "profile/SceneParameters.h"

namespace WordSearch {

WordSearchController::WordSearchController(const ContentConfig& config)
    : modeInfos(config.modes),
      difficultyInfos(config.difficulties),
      filterWords(config.filterWords),
      randomCharacters(config.AlphabetFor("en")),
      alphabets(config.alphabets) {}

// ----- Content ---------------------------------------------------------------------------------

std::string WordSearchController::FilterLanguageKey(std::string_view key) {
    return WordLists::FilterLanguageKey(key);
}

void WordSearchController::UpdateCategories() {
    categoryInfos = CategoryController::CategoryInfos();
}

void WordSearchController::LocalizeCategories() {
    const std::string language = Zalvo::LocalizationController::Language();
    // Both tests are needed: lastlangkey starts as "en", so without the flag the first call in
    // English would return before any list was looked up.
    if (language == lastlangkey && localizedCategories) return;
    localizedCategories = true;
    lastlangkey = language;
    UpdateCategories();
    HasLocalizedCategories = false;

    const std::string wordListLanguage = FilterLanguageKey(language);
    // Without an alphabet for the language the English one is used; if that is absent too,
    // randomCharacters keeps its previous letters.
    if (auto it = alphabets.find(wordListLanguage); it != alphabets.end()) {
        randomCharacters = it->second;
    } else if (auto en = alphabets.find("en"); en != alphabets.end()) {
        randomCharacters = en->second;
    }
    if (!categoryInfos) return;
    auto& engine = GetEngine();
    WordLists::LocalizeCategories(*categoryInfos, wordListLanguage, engine.GetResources(),
                                  engine.Log());
}

void WordSearchController::LoadContent() {
    if (HasLocalizedCategories) return;
    // Cleared before the category check, so a call that fails leaves no lists of the previous
    // language behind.
    allCategoryWords.Clear();
    auto& log = GetEngine().Log();
    if (!categoryInfos) {
        // Nothing to build from yet; stay out of date so the next call builds the lists.
        log.Warning(
            "[WordSearchController] The word lists cannot be loaded before the categories "
            "are published.");
        return;
    }
    HasLocalizedCategories = true;

    // The lists are shared by all difficulties, so the largest maxWordLength counts: limits of 8,
    // 10 and 14 give 14. The shorter limit of one difficulty is applied later, when a board picks
    // its words.
    int limit = 0;
    for (const auto& row : difficultyInfos) limit = std::max(limit, row.maxWordLength);

    for (const auto& category : *categoryInfos) {
        const std::string key = category->categoryKey();
        auto lines = WordLists::LinesOf(*category, log);
        WordLists::CleanCategoryWords(key, lines, limit, &filterWords, log);
        allCategoryWords.Set(key, std::move(lines));
    }
    // A board in play is shown again with the lists it was made from.
    if (ActiveBoard && ActiveBoardState == BoardState::BoardActive) StartRoutine(SetupSavedGame());
}

void WordSearchController::AwakeOffline() {
    LocalizeCategories();
    if (!HasLocalizedCategories) allCategoryWords.Clear();
    FoundWords.Clear();

    if (Zalvo::SceneParameters::Has(Zalvo::SceneParameters::kEvent)) bEvent = true;
    if (auto id = Zalvo::SceneParameters::GetInt(Zalvo::SceneParameters::kId)) MapID = *id;

    Category = CategoryController::SelectedCategory();
    Difficulty = CategoryController::SelectedDifficulty();

    // Must come before LoadContent, which takes its length limit from the maxWordLength values
    // written here.
    UpdateDifficultyModes();

    auto& log = GetEngine().Log();
    // A selection made earlier is kept. The pointers refer to elements of modeInfos and
    // difficultyInfos, so those vectors must not be resized while a selection exists.
    if (!SelectedMode) {
        if (!modeInfos.empty()) {
            SelectedMode = &modeInfos.front();
        } else {
            log.Error("[WordSearchController] There are no Mode Infos set in the inspector.");
        }
    }
    if (!SelectedDifficulty) {
        if (!difficultyInfos.empty()) {
            SelectedDifficulty = &difficultyInfos.front();
        } else {
            log.Error("[WordSearchController] There are no Difficulty Infos set in the inspector.");
        }
    }
    if (widgetsInitialized_) {
        ClearWidgets();
    } else {
        InitializeWidgets();
    }
    LoadContent();
}

void WordSearchController::UpdateDifficultyModes() {
    const auto& remote = Lexmill::FirebaseRemoteSettings::Values();
    const auto aspect = CanvasAspectRatio::GetAspectRatio();
    const bool rectangle = aspect == CanvasAspectRatio::Aspect::Rectangle;

    // Only a rectangular screen uses the fixed sizes; otherwise the remote row count serves for
    // both sides. With Easy_Rows at 8, easy is 10x7 on a rectangular screen and 8x8 elsewhere, and
    // maxWordLength is 8 in both cases.
    struct Row {
        int rectRows, rectColumns, remoteRows, remoteWords, extraWords;
    };
    const Row rows[3] = {
        {10, 7, remote.Easy_Rows, remote.Easy_Words, 20},
        {12, 8, remote.Normal_Rows, remote.Normal_Words, 50},
        {16, 11, remote.Hard_Rows, remote.Hard_Words, 100},
    };
    const size_t count = std::min<size_t>(3, difficultyInfos.size());
    for (size_t i = 0; i < count; ++i) {
        // Changed in place, so SelectedDifficulty sees the new sizes at once, while
        // ActiveDifficulty is a copy and keeps those of the board in play.
        DifficultyInfo& info = difficultyInfos[i];
        info.boardRowSize = rectangle ? rows[i].rectRows : rows[i].remoteRows;
        info.boardColumnSize = rectangle ? rows[i].rectColumns : rows[i].remoteRows;
        info.maxWordLength = rows[i].remoteRows;
        info.maxWords = rows[i].remoteWords + rows[i].extraWords;
    }

    auto& prefs = GetEngine().GetPrefs();
    // The stored flag limits the event to one report per set of preferences, not one per game.
    if (!prefs.GetBool(kEventAspectPref, false)) {
        prefs.SetBool(kEventAspectPref, true);
        Zalvo::Analytics::Current().CustomEvent("Aspect", rectangle ? "Rectangle" : "Square");
    }
    OnDifficultiesUpdated.Invoke();
}

std::vector<std::u16string> WordSearchController::GetWordsForAnimalRound(int round) {
    // The caller counts rounds up to kLastAnimalRound, so a further list here is reached only if
    // that constant grows with it.
    switch (round) {
        case 0:
            return {u"bat", u"snake", u"bee", u"bear", u"dog", u"hamster", u"rabbit", u"fly"};
        case 1:
            return {u"owl", u"hawk", u"pig", u"swan", u"dog", u"chicken", u"turkey", u"rat"};
        case 2:
            return {u"cow", u"deer", u"yak", u"frog", u"elk", u"parrot", u"puppy", u"octopus"};
        case 3:
            return {u"ape", u"bird", u"hen", u"clam", u"cat", u"pigeon", u"horse", u"chicken"};
        case 4:
            return {u"eel", u"wolf", u"hen", u"crow", u"fox", u"condor", u"eagle", u"ostrich"};
        case 5:
            return {u"jay", u"lamb", u"pug", u"bull", u"ray", u"lizard", u"sloth", u"octopus"};
        default:
            return {};
    }
}

void WordSearchController::Start() {
    StartRoutine(LoadContentRoutine());
    ResetLowerDecks();
}

// Each step tolerates AwakeOffline having run during the waits: the lookup returns for an
// unchanged language, the widgets are initialized only once, and LoadContent returns if the lists
// are current.
engine::Routine WordSearchController::LoadContentRoutine() {
    co_await engine::Wait::Frames(4);
    LocalizeCategories();
    co_await engine::Wait::NextFrame();
    if (!widgetsInitialized_) InitializeWidgets();
    co_await engine::Wait::NextFrame();
    LoadContent();
}

}  // namespace WordSearch
