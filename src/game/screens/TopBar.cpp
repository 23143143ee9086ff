/*
 * Builds the header bar, fills its game part from the puzzle controller and slides its pieces when
 * the screen changes. The constructor creates the elements and puts them at rest; Start then notes
 * the controller's id and subscribes to the screen and puzzle signals. The puzzle's signals end in
 * ShowFound, which writes the category, the count and the time pill, while a screen switch ends in
 * Place, which moves the parts. Update polls the theme revision, the language revision and the
 * seconds left, and writes only on a change.
 */
#include "game/screens/TopBar.h"

#include <algorithm>

#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/flow/BackButton.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Tween.h"
#include "game/screens/BoardScreen.h"
#include "ui/InventoryItemDisplay.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenRow.h"
#include "ui/UIScreenController.h"

namespace Lexmill {

namespace Theme = desktop::Theme;

using engine::ui::Image;
using engine::ui::Text;
using WordSearch::BoardState;
using WordSearch::UIScreenController;

namespace {
constexpr float kBackSize = 112.0f;
// The game part's card: right of the back button, as wide as the rest of the bar.
constexpr float kCardLeft = TopBar::kBackShown + kBackSize + 16.0f;
// 1080 - 48 = 1032. With kCardLeft at 48 + 112 + 16 = 176 the card is 856 wide and keeps the same
// 48 free on the right as the back button does on the left.
constexpr float kCardRight = 1080.0f - TopBar::kBackShown;
// The badge ends at 22 + 108 = 130 inside the card, so the labels start 22 after it. Moving or
// resizing the badge means changing this too.
constexpr float kLabelLeft = 152.0f;
// FitLabels takes this width and kScoreWidth off the card to find the room for the labels, so
// widening either one narrows the category and the found count.
constexpr float kTimePillWidth = 196.0f;
constexpr float kScoreWidth = 210.0f;
constexpr float kScoreIcon = 56.0f;
constexpr float kInset = 24.0f;
// 32 + 75 = 107, the middle of the card's height. It is the button's centre because the back
// button's pivot is at half its height.
constexpr float kBackY = TopBar::kMargin + TopBar::kHeight * 0.5f;

}  // namespace

// The context is kept as a shared pointer, but the puzzle controller only as a raw one, which is
// why later code reaches it through Controller().
TopBar::TopBar(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : context_(context.Share()), controller_(context.Puzzle()) {
    auto* root = parent.Create<engine::ui::Element>(Zalvo::Screens::TopBar);
    root->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    root->SetPivot({0.5f, 0.0f});
    // The bar is 182 + 16 = 198 high. The title's content rests at y = 300 when away, wholly below
    // that edge, so the clipping hides it without deactivating it.
    root->SetSizeDelta({0.0f, kRoom + 16.0f});
    // The title leaves by sliding down out of the bar.
    root->SetClipsChildren(true);
    root_ = root;

    // The title sits in a container of its own, so that Place can slide the container while the
    // title keeps its stretch and margin inside it.
    auto* main = root->Create<engine::ui::Element>("MainScreenContent");
    main->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    main->SetPivot({0.0f, 0.0f});
    main->SetSizeDelta({0.0f, kRoom});
    mainScreenContent = main;
    // The main screen's title, as it always looked: large bold ink, in the language shown.
    auto* title = main->Create<engine::ui::LocalizedText>("Title", kTitleKey);
    title->Stretch(0.0f, kMargin, 0.0f, 0.0f);
    title->SetFontRole("barTitle");
    title->SetColorRole("ink");
    title->SetRaycastTarget(false);
    title_ = title;

    BuildGameContent();
    BuildBackButton();
    // Must come after both Build calls, because PlaceAtOnce uses the back button and the two
    // content elements without a null check. backOnTitle_ is still false here, so the back button
    // starts hidden.
    PlaceAtOnce(false);
}

// Everything of the game part hangs under one element, so a single horizontal move brings in the
// card with its badge, labels, score and time pill.
void TopBar::BuildGameContent() {
    auto* content = root_.Get()->Create<engine::ui::Element>("GameScreenContent");
    content->SetAnchor({0.0f, 0.0f});
    content->SetPivot({0.0f, 0.0f});
    content->SetSizeDelta({1080.0f, kHeight});
    gameScreenContent = content;

    auto* card = content->Create<Image>("Card");
    card->SetAnchor({0.0f, 0.0f});
    card->SetPivot({0.0f, 0.0f});
    card->SetAnchoredPosition({kCardLeft, 0.0f});
    card->SetSizeDelta({kCardRight - kCardLeft, kHeight});
    card->SetRadiusRole("barCard");
    card->SetColorRole("bar");
    card_ = card;

    auto* badge = card->Create<Image>("Badge");
    badge->SetAnchor({0.0f, 0.5f});
    badge->SetPivot({0.0f, 0.5f});
    badge->SetAnchoredPosition({22.0f, 0.0f});
    badge->SetSizeDelta({108.0f, 108.0f});
    badge->SetCapsule(true);
    badge->SetColor(BoardScreen::Look{}.accent);
    badge_ = badge;
    auto* icon = badge->Create<Image>("Icon");
    icon->SetSizeDelta({68.0f, 68.0f});
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    // Hidden until ShowFound has a category with a picture; a category without one hides it again
    // and leaves the plain coloured badge.
    icon->SetActive(false);
    categoryIconImage = icon;

    const engine::ui::Theme& theme = context_->Theme();
    auto label = [&](const char* name, float y, const char* font, const char* color) {
        Text* text = card->Create<Text>(name);
        text->SetAnchor({0.0f, 0.5f});
        text->SetPivot({0.0f, 0.5f});
        text->SetAnchoredPosition({kLabelLeft, y});
        // The width of 400 is only a start value: FitLabels replaces it and keeps the height,
        // which is 1.3 times the font size.
        text->SetSizeDelta({400.0f, theme.Font(font).size * 1.3f});
        text->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
        text->SetFontRole(font);
        text->SetColorRole(color);
        text->SetRaycastTarget(false);
        return text;
    };
    Text* name = label("Category", -24.0f, "barCategory", "ink");
    const float nameSize = theme.Font("barCategory").size;
    // A long category name shrinks to as little as 60 % of its normal size to fit the width
    // FitLabels gives it.
    name->SetAutoSize(true, nameSize * 0.6f, nameSize);
    categoryNameText = name;
    wordsFoundText = label("Found", 32.0f, "barFound", "inkSoft");

    // The time left of a timed board, in a pill at the right end.
    auto* pill = card->Create<Image>("TimeLeft");
    pill->SetAnchor({1.0f, 0.5f});
    pill->SetPivot({1.0f, 0.5f});
    pill->SetAnchoredPosition({-kInset, 0.0f});
    pill->SetSizeDelta({kTimePillWidth, 84.0f});
    pill->SetCapsule(true);
    pill->SetColorRole("barTimePill");
    timePill_ = pill;
    auto* time = pill->Create<Text>("Time");
    time->Stretch();
    time->SetFontRole("barTime");
    time->SetColorRole("ink");
    time->SetRaycastTarget(false);
    timeLeftText = time;
    BuildScore(*card);
    // Has to follow BuildScore and both labels, since it skips what does not exist yet. The score
    // pill gets its horizontal position nowhere else.
    FitLabels(false);
}

// Makes an icon and a number in a right-aligned row. The number's text is not set here; the
// display added in Start is attached to scoreText for that.
void TopBar::BuildScore(engine::ui::Element& card) {
    auto* pill = card.Create<engine::ui::RowLayout>("Score");
    pill->SetAnchor({1.0f, 0.5f});
    pill->SetPivot({1.0f, 0.5f});
    pill->SetSizeDelta({kScoreWidth, 84.0f});
    pill->SetSpacing(10.0f);
    pill->SetChildAlignment({1.0f, 0.5f});
    pill->SetRaycastTarget(false);
    scorePill_ = pill;
    scoreIcon = Zalvo::ItemIcon::Create(*pill, "ScoreIcon", kScore, kScoreIcon);
    auto* number = pill->Create<Text>("ScoreText");
    const float size = context_->Theme().Font("barTime").size;
    // 210 - 56 - 10 = 144: what the icon and the row's spacing leave of the pill. The same width
    // goes into the layout hints below, so both must change together.
    number->SetSizeDelta({kScoreWidth - kScoreIcon - 10.0f, size * 1.3f});
    // Reads the present hints and changes one value, so the other hints of the text stay as they
    // were.
    engine::ui::LayoutHints hints = number->Hints();
    hints.preferredWidth = kScoreWidth - kScoreIcon - 10.0f;
    number->SetHints(hints);
    number->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    number->SetFontRole("barTime");
    number->SetColorRole("ink");
    number->SetAutoSize(true, size * 0.6f, size);
    number->SetRaycastTarget(false);
    scoreText = number;
}

void TopBar::BuildBackButton() {
    auto* back = root_.Get()->Create<engine::ui::Button>("Back");
    back->SetAnchor({0.0f, 0.0f});
    back->SetPivot({0.0f, 0.5f});
    back->SetSizeDelta({kBackSize, kBackSize});
    back->SetCapsule(true);
    ShowBackColor(BoardScreen::Look{}.deep);
    back->onClick.Add([this] { OnBackButtonClicked(); });
    // A chevron pointing left, of two rounded strokes.
    for (const float turn : {45.0f, -45.0f}) {
        auto* stroke = back->Create<Image>("Chevron");
        stroke->SetSizeDelta({44.0f, 12.0f});
        stroke->SetCapsule(true);
        stroke->SetColorRole("buttonText");
        stroke->SetRaycastTarget(false);
        // Both strokes turn about their left end and share one position, so they meet in a tip and
        // open to the right. At 45 degrees a stroke of 44 reaches about 31 sideways.
        stroke->SetPivot({0.0f, 0.5f});
        stroke->SetAnchoredPosition({-12.0f, 0.0f});
        stroke->SetRotation(turn);
    }
    backButton = back;
}

// Keeps the undarkened colour in backDeep_, so a new theme can be applied to the original.
// Darkening the shown colour again would make it darker with each theme change.
void TopBar::ShowBackColor(const engine::ui::Color& deep) {
    // The category's deep colour (content) darkened under the theme's button text.
    backDeep_ = deep.WithAlpha(1.0f);
    if (engine::ui::Button* back = backButton.Get())
        back->SetColor(Theme::DarkenForText(backDeep_, context_->Theme().GetColor("buttonText")));
}

// Shares the card's 856 between labels, score and time pill. Untimed, 24 + 210 + 16 = 250 is taken
// on the right and the labels get 856 - 152 - 250 = 454. Timed, the pill and its gap take 212
// more, which leaves 242.
void TopBar::FitLabels(bool timed) {
    // The score sits at the right end, left of the time pill on timed boards.
    const float timeRoom = timed ? kTimePillWidth + 16.0f : 0.0f;
    if (engine::ui::Element* score = scorePill_.Get())
        score->SetAnchoredPosition({-(kInset + timeRoom), 0.0f});
    const float right = kInset + timeRoom + kScoreWidth + 16.0f;
    const float room = (kCardRight - kCardLeft) - kLabelLeft - right;
    for (Text* line : {categoryNameText.Get(), wordsFoundText.Get()})
        if (line != nullptr) line->SetSizeDelta({room, line->SizeDelta().y});
}

// Returns null once the engine no longer knows the id, so the raw pointer is not followed after
// the controller is gone. Callers must test the result and should not store it.
WordSearch::WordSearchController* TopBar::Controller() const {
    if (controller_ == nullptr || !GetEngine().IsAlive(controllerId_)) return nullptr;
    return controller_;
}

void TopBar::Start() {
    // Must be set before the first Controller() call below, which checks this id.
    controllerId_ = controller_ != nullptr ? controller_->Id() : 0;
    auto* score =
        GetEngine().AddComponent<Zalvo::InventoryItemDisplay>("TopScoreDisplay", scoreText.Get());
    score->GetScore = true;
    score->InventoryID = kScore;
    score->duration = 0.5f;
    // The display is remembered by id, not by pointer, so OnDestroy can look it up among those
    // still there.
    scoreDisplayId_ = score->Id();
    switching_ = context_->Screens().OnSwitchingScreens.Subscribe(
        [this](const std::optional<std::string>& from, const std::string& to, bool overlay) {
            OnSwitchingScreens(from, to, overlay);
        });
    if (WordSearch::WordSearchController* controller = Controller()) {
        boardChanged_ = controller->OnBoardStateChanged.Subscribe([this] { UpdateGameUI(); });
        wordFound_ = controller->OnWordFound.Subscribe(
            [this](const std::u16string& word, bool cheat) { OnWordFound(word, cheat); });
    }
    // Fills the bar once by hand, because a board made active before these subscriptions raised no
    // signal here.
    UpdateGameUI();
}

void TopBar::UpdateGameUI() {
    ShowFound(0);
}

// Counts the new word in advance. With 4 of 10 words recorded, a new word shows 5 of 10, while a
// word already in FoundWords adds nothing and leaves 4.
void TopBar::OnWordFound(const std::u16string& word, bool /*bCheat*/) {
    WordSearch::WordSearchController* controller = Controller();
    // Raised before the puzzle adds the word to its found words.
    ShowFound(controller != nullptr && !controller->FoundWords.Contains(word) ? 1 : 0);
}

// Rewrites the whole game part from the controller's state, adding `extraFound` to the recorded
// count. Without a controller it returns at once and the bar keeps what it last showed.
void TopBar::ShowFound(size_t extraFound) {
    WordSearch::WordSearchController* controller = Controller();
    if (controller == nullptr) return;
    const BoardState state = controller->ActiveBoardState;
    // Clears the line first, so a state that is neither generating nor on a board does not keep
    // the count of an earlier board.
    wordsFoundText.Get()->SetText(state == BoardState::Generating ? context_->Text(kLoadingKey)
                                                                  : "");
    // Without an active category the name, icon, badge and back button colour stay as they are.
    if (const auto& active = controller->ActiveCategory) {
        const BoardScreen::Look look = BoardScreen::LookOf(*active, context_->Text("Game.All"));
        categoryNameText.Get()->SetText(look.categoryName);
        categoryIconImage.Get()->SetPicture(look.iconPicture);
        categoryIconImage.Get()->SetActive(!look.iconPicture.empty());
        badge_.Get()->SetColor(look.accent.WithAlpha(1.0f));
        ShowBackColor(look.deep);
    }
    const bool onBoard = state == BoardState::BoardActive || state == BoardState::Completed ||
                         state == BoardState::TimesUp;
    if (const auto& board = controller->ActiveBoard; board && onBoard) {
        const size_t total = board->usedWords.size();
        // Capped at the total, so the advance count cannot read 11 of 10.
        const size_t found = std::min(controller->FoundWords.Count() + extraFound, total);
        wordsFoundText.Get()->SetText(context_->Localization().Get(
            "UI.Found", {std::to_string(found), std::to_string(total)}));
    }
    const bool timed = controller->IsTimedMode();
    timePill_.Get()->SetActive(timed);
    // The labels' room depends on the pill, so this goes with each change of its visibility.
    FitLabels(timed);
}

void TopBar::Update() {
    // The category's name and the found count follow a language change on the screen as shown.
    // A replaced theme re-darkens the back button under its button text.
    const engine::ui::Canvas& canvas = context_->Canvas();
    if (canvas.ThemeRevision() != themeShown_) {
        themeShown_ = canvas.ThemeRevision();
        ShowBackColor(backDeep_);
    }
    const uint64_t language = canvas.LanguageRevision();
    if (language != languageShown_) {
        languageShown_ = language;
        UpdateGameUI();
    }
    WordSearch::WordSearchController* controller = Controller();
    if (controller == nullptr || !controller->IsTimedMode()) return;
    const int seconds = controller->TimeLeftInSeconds();
    // Runs every frame, but the text is rebuilt only when the whole second changes. The start
    // value of -1 lets a first reading of 0 or more through.
    if (seconds == shownSecondsLeft_) return;
    shownSecondsLeft_ = seconds;
    timeLeftText.Get()->SetText(FormatTimeLeft(seconds));
}

std::string TopBar::FormatTimeLeft(int seconds) {
    // A countdown that ran past its end reads as ended, never as negative time.
    const int left = std::max(seconds, 0);
    // Minutes are not split into hours: 3605 s gives 60 and 5 and reads 60:05.
    const int rest = left % 60;
    return std::to_string(left / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void TopBar::OnSwitchingScreens(const std::optional<std::string>& fromScreenId,
                                const std::string& toScreenId, bool /*overlay*/) {
    const Zalvo::ScreenRow* row = Zalvo::FindRow(context_->Catalogue(), toScreenId);
    // A screen without a catalogue row, or with a row that has no title, falls back to the main
    // title.
    if (auto* title = title_.Get())
        title->SetKey(row != nullptr && row->title != nullptr ? row->title : kTitleKey);
    const bool toGame = toScreenId == UIScreenController::GameScreenId;
    const bool fromGame = fromScreenId && *fromScreenId == UIScreenController::GameScreenId;
    // BackShown reads this, so it has to be set before Place is called below. The game screen
    // needs no flag, as BackShown is true there anyway.
    backOnTitle_ = !toGame && row != nullptr && row->kind == Zalvo::ScreenKind::Screen &&
                   row->back.rule == Zalvo::BackRule::Screen;
    // Over the game screen the back button wears the category's colour, elsewhere the plain one.
    if (toGame)
        UpdateGameUI();
    else
        ShowBackColor(BoardScreen::Look{}.deep);
    // The bar slides between its two looks when the game screen comes or goes.
    Place(toGame, fromScreenId.has_value() && toGame != fromGame);
}

void TopBar::PlaceAtOnce(bool onGame) {
    const bool backShown = BackShown(onGame);
    // Away, the back button takes no keyboard focus either.
    backButton.Get()->SetActive(backShown);
    // Away, the button spans -150 to -38, fully left of the bar.
    backButton.Get()->SetAnchoredPosition({backShown ? kBackShown : kBackAway, kBackY});
    mainScreenContent.Get()->SetAnchoredPosition({0.0f, onGame ? kMainContentAway : 0.0f});
    gameScreenContent.Get()->SetAnchoredPosition({onGame ? 0.0f : kGameContentAway, kMargin});
}

void TopBar::Place(bool onGame, bool animate) {
    auto& tweens = GetEngine().Tweens();
    engine::ui::Element* back = backButton.Get();
    engine::ui::Element* main = mainScreenContent.Get();
    engine::ui::Element* game = gameScreenContent.Get();
    // Stops slides still under way first; a quick switch back would otherwise leave two tweens
    // pulling the same part to different places.
    for (engine::ui::Element* part : {back, main, game}) tweens.KillTarget(part);
    if (!animate) {
        PlaceAtOnce(onGame);
        return;
    }
    const bool backShown = BackShown(onGame);
    const float backX = backShown ? kBackShown : kBackAway;
    const float mainY = onGame ? kMainContentAway : 0.0f;
    const float gameX = onGame ? 0.0f : kGameContentAway;
    const float seconds = context_->Screens().AnimationSpeed();
    // Each look starts from where the other screen keeps it; the back button from where it is.
    main->SetAnchoredPosition({0.0f, onGame ? 0.0f : kMainContentAway});
    game->SetAnchoredPosition({onGame ? kGameContentAway : 0.0f, kMargin});
    // The button must be active to be seen sliding out as well as in. It is switched off only when
    // the slide ends, if it is to be hidden.
    back->SetActive(true);
    // The callback holds a Ref and a bool instead of `this`, so it can run after the bar is gone
    // and does nothing if the button no longer exists.
    engine::ui::Ref<engine::ui::Button> handle = backButton;
    tweens.MoveX(back, backX, seconds)
        .SetEase(engine::ui::Ease::OutQuad)
        .OnComplete([handle, backShown] {
            if (engine::ui::Button* done = handle.Get()) done->SetActive(backShown);
        });
    tweens.MoveY(main, mainY, seconds).SetEase(engine::ui::Ease::OutQuad);
    tweens.MoveX(game, gameX, seconds).SetEase(engine::ui::Ease::OutQuad);
}

void TopBar::OnBackButtonClicked() {
    // The back key's step of the screen in front, as its catalogue row gives it (the game screen
    // keeps the board and leads home). Never the key's default step: that is the main menu's
    // (leaving the game).
    engine::flow::BackButton& back = context_->Back();
    if (back.Depth() > 0) back.Press();
}

// Undoes what Start and the constructor set up outside this component: the score display, the
// three subscriptions and the elements under the parent.
void TopBar::OnDestroy() {
    // Other displays of this type may exist, so only the one with the id noted in Start is
    // destroyed.
    for (auto* display : GetEngine().FindComponents<Zalvo::InventoryItemDisplay>())
        if (display->Id() == scoreDisplayId_) display->Destroy();
    switching_.Release();
    boardChanged_.Release();
    wordFound_.Release();
    controller_ = nullptr;
    if (engine::ui::Element* root = root_.Get()) root->Destroy();
}

}  // namespace Lexmill
