/*
 * Builds the coin popup and the unlock popup on one canvas and checks that both follow changes
 * made after they were built. One test replaces the canvas theme and compares colours, corner
 * radii and fonts, the other switches the language and compares the label texts. Each makes its
 * change, runs one frame and only then reads the elements.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenContextRig.h"
#include "TestEngine.h"
#include "content/LocalizationController.h"
#include "engine/Sounds.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"
#include "game/screens/UIScreenCategories.h"
#include "game/screens/UIScreenNoHints.h"
#include "game/screens/UnlockCategoryPopup.h"
#include "monetization/AdsController.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"

namespace Lexmill {
namespace {

using engine::testing::TestEngine;
using engine::ui::Color;
using engine::ui::LocalizedText;

// The coin and unlock popups built as the catalogue builds them, on the scene's canvas.
class PopupRestyleTest : public ::testing::Test {
  protected:
    // The language is fixed to English before the popups exist, which gives the tests a known
    // starting text. The 150 coins are stored before the coin popup's OnShowing, and its balance
    // line is later expected to read that number.
    PopupRestyleTest() {
        Zalvo::LocalizationController::Init();
        Zalvo::LocalizationController::Language("en");
        Zalvo::UserController::Init();
        Zalvo::OptionsController::Init();
        Zalvo::AdsController::Init();
        Zalvo::AnalyticsController::Init();
        engine::Sounds::Set(std::make_shared<engine::ScriptedSounds>());
        noHints = t->AddComponent<UIScreenNoHints>("UIScreenNoHints", *screens, t->Canvas());
        unlock = t->AddComponent<UnlockCategoryPopup>("UnlockCategoryPopup", *screens, t->Canvas());
        t.Step();
        Zalvo::UserController::SetItemAmount(150, 0, UIScreenNoHints::kCoins);
        // Both shown, as the flow shows a popup.
        for (Zalvo::UIScreen* popup :
             {static_cast<Zalvo::UIScreen*>(noHints), static_cast<Zalvo::UIScreen*>(unlock)})
            popup->RectT()->SetActive(true);
        noHints->OnShowing({});
        t.Step();
    }

    // Looks the label up by its element name under the buy button, so renaming that child breaks
    // both tests.
    LocalizedText* UnlockLabel() const {
        return unlock->Unlock()->buyButton->FindChild<LocalizedText>("Label");
    }

    TestEngine t;
    // Declared after the engine because it is built from it. Members are destroyed in reverse
    // order, so the rig's hold on the context also ends before the engine goes.
    testing::ScreenContextRig screens{*t};
    UIScreenNoHints* noHints = nullptr;
    UnlockCategoryPopup* unlock = nullptr;
};

TEST_F(PopupRestyleTest, ReplacingTheThemeRestylesBothPopups) {
    // Four different colours, so an element that picks up the wrong theme entry fails its
    // comparison.
    const Color plum{0.35f, 0.10f, 0.40f};
    const Color sand{0.95f, 0.90f, 0.80f};
    const Color moss{0.20f, 0.40f, 0.15f};
    const Color wine{0.50f, 0.05f, 0.10f};
    engine::ui::Theme over;
    over.SetColor("card", sand);
    over.SetColor("accent", plum);
    over.SetColor("adButton", moss);
    over.SetColor("price", wine);
    over.SetRadius("card", 12.0f);
    over.SetFont("popupButton", {"serif", 50.0f});
    over.SetFont("popupTitle", {"serif", 58.0f});
    // The new entries are merged over the current theme, so the test names just the ones it
    // checks.
    t->Canvas().SetTheme(t->Canvas().GetTheme().Merged(over));
    t.Step();

    struct Case {
        const char* what;
        Color actual;
        Color expected;
    };
    // The unlock popup's buttons belong to this inner screen, while its card is read from the
    // popup itself.
    WordSearch::UIScreenUnlockCategory& screen = *unlock->Unlock();
    const Case colours[] = {
        {"coin popup card", noHints->Card()->GetColor(), sand},
        {"coin popup buy button", noHints->_buyButton.Get()->GetColor(), plum},
        {"coin popup ad button", noHints->_adButton.Get()->GetColor(), moss},
        {"coin popup price", noHints->_hintPrice.Get()->GetColor(), wine},
        {"unlock popup card", unlock->Card()->GetColor(), sand},
        {"unlock popup buy button", screen.buyButton->GetColor(), plum},
        {"unlock popup ad button", screen.adButton->GetColor(), moss},
    };
    // Exact comparison works because the theme colours should reach the elements unchanged. A tint
    // or a fade on one of them would make its row fail.
    for (const Case& c : colours) EXPECT_EQ(c.actual, c.expected) << c.what;

    EXPECT_FLOAT_EQ(noHints->Card()->CornerRadius(), 12.0f);
    EXPECT_FLOAT_EQ(unlock->Card()->CornerRadius(), 12.0f);
    for (const LocalizedText* label : {noHints->BuyLabel(), UnlockLabel()}) {
        EXPECT_EQ(label->Font(), "serif") << label->Key();
        EXPECT_FLOAT_EQ(label->FontSize(), 50.0f) << label->Key();
    }
    EXPECT_EQ(noHints->Title()->Font(), "serif");
}

TEST_F(PopupRestyleTest, ALanguageChangeRelabelsBothPopups) {
    // Copies taken before the switch, since the same labels are read again afterwards.
    const std::string englishTitle = noHints->Title()->GetText();
    const std::string englishUnlock = UnlockLabel()->GetText();
    const std::string englishBalance = noHints->_balance.Get()->GetText();
    EXPECT_EQ(englishBalance, "You have 150 coins");

    Zalvo::LocalizationController::Language("ru");
    t.Step();
    auto& table = t->Localization();
    EXPECT_EQ(noHints->Title()->GetText(), table.Get("NoHints.Title"));
    // The comparison with the table would also pass if the Russian entry repeated the English
    // text. This one demands that the text really changed.
    EXPECT_NE(noHints->Title()->GetText(), englishTitle);
    EXPECT_EQ(UnlockLabel()->GetText(), table.Get("UI.Unlock"));
    EXPECT_NE(UnlockLabel()->GetText(), englishUnlock);
    // Labels with numbers keep their numbers in the new language, in its plural forms.
    EXPECT_EQ(noHints->_balance.Get()->GetText(), "У вас 150 монет");
    // Russian picks the noun form by number: 1 takes the singular "подсказка", while 150 above
    // takes the genitive plural "монет".
    EXPECT_EQ(noHints->_hintBuyAmount.Get()->GetText(), "+1 подсказка");
    EXPECT_EQ(noHints->_hintPrice.Get()->GetText(), "-100");
}

}  // namespace
}  // namespace Lexmill
