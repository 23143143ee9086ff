/*
 * Builds one leaderboard row and fills it from a score record. The constructor lays out a card
 * with the rank disc, flag column, texts and badge from theme sizes, and keeps Refs to the parts
 * that change. InitComponent then writes a record into them, asks DecideVip about the badge of
 * other players and colours the disc, through SetRankColor unless the row is the player's own. The
 * shared BoardRowContext is held by reference, so it must outlive the row.
 */
#include "game/screens/UIBoardDisplayComponent.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "game/screens/UIDatabaseCountryFlags.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"
#include "ui/ScreenKit.h"

namespace Zalvo {

using engine::ui::LayoutHints;
using ScreenKit::Height;

namespace {

// Makes a text without content that takes no pointer hits; InitComponent fills it in later.
engine::ui::Text* PlainText(engine::ui::Element& parent, const char* name, const char* fontRole,
                            const char* colorRole) {
    auto* text = parent.Create<engine::ui::Text>(name, "");
    text->SetFontRole(fontRole);
    text->SetColorRole(colorRole);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

// The rank colours are copied from the theme here, once, and a later InitComponent uses these
// copies.
UIBoardDisplayComponent::UIBoardDisplayComponent(const engine::ui::Theme& theme,
                                                 const BoardRowContext& rows)
    : engine::ui::Element("BoardRow"),
      ColorMe(theme.GetColor("rankMe")),
      ColorGold(theme.GetColor("rankGold")),
      ColorSilver(theme.GetColor("rankSilver")),
      ColorBronze(theme.GetColor("rankBronze")),
      rows_(rows) {
    SetRaycastTarget(false);
    const float gap = theme.Size("boardRowGap", 10.0f);
    auto* card = Create<engine::ui::Image>("Card");
    // The gap is left free above and below the card inside the row, so cards of neighbouring rows
    // do not touch.
    card->Stretch(0.0f, gap, 0.0f, gap);
    card->SetColorRole("card");
    card->SetRadiusRole("tile");
    card->SetRaycastTarget(false);

    auto* row = card->Create<engine::ui::RowLayout>("Row");
    row->Stretch();
    const float padding = theme.Size("boardRowPadding", 28.0f);
    row->SetPadding({padding, 0.0f, padding, 0.0f});
    row->SetSpacing(theme.Size("boardRowSpacing", 26.0f));
    row->SetChildAlignment({0.0f, 0.5f});
    row->SetRaycastTarget(false);

    const float disc = theme.Size("boardRankDisc", 116.0f);
    auto* rank = row->Create<engine::ui::Image>("Rank");
    LayoutHints discHints;
    discHints.preferredWidth = disc;
    discHints.preferredHeight = disc;
    rank->SetHints(discHints);
    // Width and height hints are equal, so the capsule shape comes out as a circle.
    rank->SetCapsule(true);
    rank->SetBorderColorRole("inkSoft");
    rank->SetBorder(3.0f, theme.GetColor("inkSoft"));
    rank->SetRaycastTarget(false);
    // InitComponent and SetRankColor colour whatever is in this list. Here that is the rank disc
    // alone; another image added to it follows the same colour.
    ImagesToSetGreen.emplace_back(rank);
    auto* rankText = PlainText(*rank, "Text", "boardRank", "ink");
    rankText->Stretch(8.0f, 0.0f, 8.0f, 0.0f);
    // Long ranks shrink down to size 20 to stay within the disc, which has 8 free on either side.
    rankText->SetAutoSize(true, 20.0f, rankText->FontSize());
    RankingText = rankText;

    auto* flagColumn = row->Create<engine::ui::ColumnLayout>("FlagColumn");
    LayoutHints flagHints;
    flagHints.preferredWidth = theme.Size("boardFlagWidth", 96.0f);
    flagHints.preferredHeight = disc;
    flagColumn->SetHints(flagHints);
    flagColumn->SetChildAlignment({0.5f, 0.5f});
    flagColumn->SetSpacing(4.0f);
    flagColumn->SetRaycastTarget(false);
    auto* flag = flagColumn->Create<engine::ui::Image>("Flag");
    LayoutHints flagPicture;
    flagPicture.preferredWidth = flagHints.preferredWidth;
    // Keeps the flag's box at 3:2: a width of 96 gives a height of 64.
    flagPicture.preferredHeight = flagHints.preferredWidth * 2.0f / 3.0f;
    flag->SetHints(flagPicture);
    flag->SetPreserveAspect(true);
    flag->SetRaycastTarget(false);
    Flag = flag;
    auto* country = PlainText(*flagColumn, "Country", "boardCountry", "inkSoft");
    country->SetHints(Height(40.0f));
    Country = country;

    auto* texts = row->Create<engine::ui::ColumnLayout>("Texts");
    // The texts take the width the fixed columns leave, which pushes the badge to the row's right
    // end.
    LayoutHints textHints = ScreenKit::Flexible();
    textHints.preferredHeight = disc;
    texts->SetHints(textHints);
    texts->SetStretchChildren(true);
    texts->SetChildAlignment({0.0f, 0.5f});
    texts->SetRaycastTarget(false);
    auto* name = PlainText(*texts, "Name", "boardName", "ink");
    name->SetHints(Height(64.0f));
    name->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    name->SetAutoSize(true, 24.0f, name->FontSize());
    Name = name;
    auto* score = ScreenKit::Label(*texts, "Score", "Board.RowScore", "boardScore", "inkSoft");
    score->SetHints(Height(50.0f));
    score->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    Score = score;

    const float badge = theme.Size("boardBadge", 84.0f);
    Avatar = ScreenKit::Picture(*row, "Badge", "ui/BoardBadge", badge);
}

// Returns the record's own value if it is above 0 or there are no preferences. Otherwise a stored
// decision counts: 1 shows the badge, -1 keeps the record's value, and 0 means undecided. Only an
// undecided player goes on to the limit and the draw.
int UIBoardDisplayComponent::DecideVip(const LeaderboardModels::TopScore& topScore) const {
    if (topScore.VIP > 0 || rows_.prefs == nullptr) return topScore.VIP;
    engine::Prefs& prefs = *rows_.prefs;
    // The player's id is appended to the counter's key, so id "u42" is stored under "fakevipu42".
    const std::string key = std::string(kFakeVipPref) + topScore.userID;
    const int decided = prefs.GetInt(key, 0);
    if (decided > 0) return 1;
    if (decided < 0) return topScore.VIP;
    const int given = prefs.GetInt(kFakeVipPref, 0);
    // At the limit, 25 by default, nothing is stored, so these players stay undecided and would be
    // drawn for if the limit were raised.
    if (given >= rows_.fakeVipUsers) return topScore.VIP;
    // The comparison is strict: a draw of 0.03 gives the badge, 0.05 does not. Without a random
    // source nobody gets it.
    const bool lucky = rows_.random != nullptr && rows_.random->Value() < kFakeVipChance;
    // After a reset of all data nothing is written, so nothing is decided either.
    if (!UserController::CanSave()) return topScore.VIP;
    if (lucky) {
        // The count rises together with the player's own entry and before the one Save, so the two
        // stay in step.
        prefs.SetInt(kFakeVipPref, given + 1);
        prefs.SetInt(key, 1);
    } else {
        prefs.SetInt(key, -1);
    }
    prefs.Save();
    return lucky ? 1 : topScore.VIP;
}

// Each call sets every changing part, hiding as well as showing, so a row can be given another
// record without traces of the last one.
void UIBoardDisplayComponent::InitComponent(const LeaderboardModels::TopScore& topScore,
                                            bool bIstime) {
    // The check for an empty id keeps a signed-out player from matching a record whose userID is
    // empty.
    const bool isMe = !rows_.playerId.empty() && topScore.userID == rows_.playerId;
    // The player's own row shows the true value and never enters the draw.
    const int vip = isMe ? topScore.VIP : DecideVip(topScore);
    if (auto* avatar = Avatar.Get()) avatar->SetActive(vip > 0);

    if (auto* name = Name.Get()) name->SetText(topScore.userName);
    if (auto* score = Score.Get()) {
        if (bIstime)
            score->SetKey("Board.Time", {TimeController::GetTimeDisplay(topScore.score, true)});
        else
            score->SetKey("Board.RowScore", {std::to_string(topScore.score)});
    }
    if (auto* ranking = RankingText.Get()) ranking->SetText("#" + std::to_string(topScore.Ranking));
    if (auto* country = Country.Get()) country->SetText(topScore.userCountry);

    const CountryInfo* info =
        rows_.flags != nullptr ? rows_.flags->GetByID(topScore.userCountry) : nullptr;
    if (auto* flag = Flag.Get()) {
        // An unknown country or a missing flag database hides the picture, while the country text
        // above is still shown.
        flag->SetActive(info != nullptr);
        if (info != nullptr) flag->SetPicture(info->FlagImage);
    }

    IsMe = isMe;
    // The own colour takes precedence over the medals: the player at rank 1 gets ColorMe, not
    // gold.
    if (isMe) {
        for (auto& image : ImagesToSetGreen)
            if (auto* i = image.Get()) i->SetColor(ColorMe);
    } else {
        SetRankColor(topScore.Ranking);
    }
}

// Rank 1 and anything below it, such as 0, is gold, 2 silver, 3 bronze, and from 4 on ColorOther,
// which is white unless changed.
void UIBoardDisplayComponent::SetRankColor(int rank) {
    const engine::ui::Color color = rank <= 1   ? ColorGold
                                    : rank == 2 ? ColorSilver
                                    : rank == 3 ? ColorBronze
                                                : ColorOther;
    for (auto& image : ImagesToSetGreen)
        if (auto* i = image.Get()) i->SetColor(color);
}

// Reads the state InitComponent left on the badge itself; a missing badge counts as not shown.
bool UIBoardDisplayComponent::ShowsBadge() const {
    const auto* avatar = Avatar.Get();
    return avatar != nullptr && avatar->ActiveSelf();
}

}  // namespace Zalvo
