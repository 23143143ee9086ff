#include "app/QuickPlayScene.h"

#include <algorithm>
#include <cctype>

#include "app/Theme.h"
#include "content/LocalizationController.h"
#include "content/WordLists.h"
#include "core/PuzzleText.h"
#include "core/WordPicker.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace desktop {

using engine::text::Format;

namespace {

bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

QuickPlayScene::QuickPlayScene(Settings settings, const engine::ui::TextMeasurer& measurer)
    : settings_(std::move(settings)), measurer_(measurer) {}

QuickPlayScene::~QuickPlayScene() = default;

std::string QuickPlayScene::Text(const std::string& key) const {
    return GetEngine().Localization().Get(key);
}

void QuickPlayScene::Start() {
    engine::Engine& engine = GetEngine();
    content_ = WordSearch::ContentConfig::Load(engine.GetResources(), engine.Log());
    for (const auto& category : content_.categories)
        categories_.push_back(std::make_shared<WordSearch::CategoryInfo>(category));
    wordLanguage_ = WordSearch::WordLists::FilterLanguageKey(
        settings_.language ? *settings_.language : Zalvo::LocalizationController::Language());
    WordSearch::WordLists::LocalizeCategories(categories_, wordLanguage_, engine.GetResources(),
                                              engine.Log());
    screen_ = std::make_unique<BoardScreen>(engine.Canvas(), measurer_);
    screen_->Completion().NewBoardButton()->onClick.Add([this] { NewBoard(); });
    screen_->Grid().onWordFound.Add([this](size_t index) { OnWordFound(index); });
    NewBoard();
}

std::shared_ptr<WordSearch::CategoryInfo> QuickPlayScene::PickCategory() {
    if (categories_.empty()) return nullptr;
    if (settings_.category) {
        for (const auto& category : categories_)
            if (SameKey(category->categoryKey(), *settings_.category)) return category;
        GetEngine().Log().Warning(
            Format("[QuickPlay] No category '{0}'; playing a random one", *settings_.category));
        settings_.category.reset();
    }
    return categories_[static_cast<size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(categories_.size())))];
}

void QuickPlayScene::NewBoard() {
    engine::Engine& engine = GetEngine();
    job_.reset();
    board_.reset();
    complete_ = false;
    playTime_ = 0.0;
    category_ = PickCategory();
    if (category_ == nullptr || content_.difficulties.empty()) {
        engine.Log().Error("[QuickPlay] There is no category or difficulty to play");
        return;
    }
    const auto& difficulty = content_.difficulties[static_cast<size_t>(
        std::clamp(settings_.difficulty, 0, static_cast<int>(content_.difficulties.size()) - 1))];
    auto config = std::make_shared<WordSearch::BoardConfig>();
    config->rowSize = settings_.boardSize ? settings_.boardSize->first : difficulty.boardRowSize;
    config->columnSize =
        settings_.boardSize ? settings_.boardSize->second : difficulty.boardColumnSize;
    const int longest = std::max(config->rowSize, config->columnSize);
    const int maxLength = settings_.boardSize ? longest : difficulty.maxWordLength;
    const int maxWords = settings_.boardSize ? longest * 10 : difficulty.maxWords;

    // Lists are cleaned for the largest board of the table (as the puzzle loads them); the picker
    // then keeps the words that fit this one.
    int cleanLength = maxLength;
    for (const auto& row : content_.difficulties)
        cleanLength = std::max(cleanLength, row.maxWordLength);
    std::vector<std::u16string> lines = WordSearch::WordLists::LinesOf(*category_, engine.Log());
    WordSearch::WordLists::CleanCategoryWords(category_->categoryKey(), lines, cleanLength,
                                              &content_.filterWords, engine.Log());
    config->words = WordSearch::WordPicker::Pick(std::move(lines), {maxLength, maxWords, 3},
                                                 engine.GetRandom());
    config->filterWords = content_.filterWords;
    config->randomCharacters = content_.AlphabetFor(wordLanguage_);
    config->algoTimeoutInMilliseconds =
        engine.GetSettings().GetInt("board_generation_budget_ms", 2000);

    BoardScreen::Look look;
    look.categoryName = category_->LocalizedName();
    look.iconPicture = category_->categoryIcon;
    look.background = category_->colorBackground;
    look.accent = category_->colorBanner;
    look.deep = category_->colorIcon;
    screen_->SetLook(look);
    screen_->ShowLoading(Text("UI.Loading"));
    screen_->SetStatus(Text("UI.Loading"));
    engine.Log().Log(Format("[QuickPlay] Making a {0}x{1} board of {2} from {3} words",
                            config->rowSize, config->columnSize, category_->categoryKey(),
                            config->words.size()));
    job_ = std::make_unique<BoardJob>(std::move(config), engine.GetRandom().NextSeed());
}

void QuickPlayScene::Update() {
    engine::Engine& engine = GetEngine();
    if (job_ != nullptr && job_->Done()) {
        auto board = job_->Take(engine.Log());
        job_.reset();
        if (board == nullptr) {
            engine.Log().Error("[QuickPlay] No board could be made");
            screen_->SetStatus("");
            screen_->ShowCompletion(Text("UI.Loading"), "", Text("UI.NewBoard"));
            return;
        }
        ShowBoard(std::move(board));
    }
    if (board_ != nullptr && !complete_ && !engine.ApplicationPaused()) {
        playTime_ += engine.DeltaTime();
        screen_->SetTime(playTime_);
    }
}

void QuickPlayScene::ShowBoard(std::shared_ptr<WordSearch::Board> board) {
    board_ = std::move(board);
    // Shortest first, as the list beside a board reads best.
    listOrder_.resize(board_->usedWords.size());
    for (size_t i = 0; i < listOrder_.size(); ++i) listOrder_[i] = i;
    std::stable_sort(listOrder_.begin(), listOrder_.end(), [&](size_t a, size_t b) {
        return board_->usedWords[a].size() < board_->usedWords[b].size();
    });
    std::vector<std::string> shown;
    for (size_t index : listOrder_) {
        shown.push_back(WordSearch::PuzzleText::ToUtf8(
            WordSearch::PuzzleText::UpperLetters(board_->usedWords[index])));
    }
    screen_->ShowBoard(board_, std::move(shown));
    screen_->SetStatus(GetEngine().Localization().Get(
        "UI.Found", {"0", std::to_string(board_->usedWords.size())}));
    const engine::ui::Rect grid = screen_->Grid().WorldBounds();
    GetEngine().Log().Log(Format("[QuickPlay] Board {0}x{1} with {2} words; grid {3},{4} {5}x{6}",
                                 board_->rowSize, board_->columnSize, board_->usedWords.size(),
                                 static_cast<int>(grid.x), static_cast<int>(grid.y),
                                 static_cast<int>(grid.width), static_cast<int>(grid.height)));
}

void QuickPlayScene::OnWordFound(size_t index) {
    if (board_ == nullptr) return;
    const auto entry = std::find(listOrder_.begin(), listOrder_.end(), index);
    if (entry != listOrder_.end())
        screen_->MarkWordFound(static_cast<size_t>(entry - listOrder_.begin()));
    const LetterGrid& grid = screen_->Grid();
    screen_->SetStatus(GetEngine().Localization().Get(
        "UI.Found", {std::to_string(grid.FoundCount()), std::to_string(board_->usedWords.size())}));
    GetEngine().Log().Log(Format("[QuickPlay] Found {0} ({1}/{2})",
                                 WordSearch::PuzzleText::ToUtf8(board_->usedWords[index]),
                                 grid.FoundCount(), board_->usedWords.size()));
    if (!grid.Complete() || complete_) return;
    complete_ = true;
    ++completed_;
    screen_->ShowCompletion(Text("UI.Complete"),
                            Text("UI.Time") + "  " + TopBar::FormatTime(playTime_),
                            Text("UI.NewBoard"));
    GetEngine().Log().Log(
        Format("[QuickPlay] Board complete in {0}", TopBar::FormatTime(playTime_)));
}

bool QuickPlayScene::IsWordFound(size_t index) const {
    return screen_ != nullptr && screen_->Grid().IsFound(index);
}

bool QuickPlayScene::BoardComplete() const {
    return board_ != nullptr && complete_;
}

std::optional<engine::ui::Vec2> QuickPlayScene::CellOnCanvas(int row, int col) const {
    if (screen_ == nullptr) return std::nullopt;
    return screen_->Grid().CellCenterOnCanvas(row, col);
}

void QuickPlayScene::OnDestroy() {
    job_.reset();
    screen_.reset();
}

}  // namespace desktop
