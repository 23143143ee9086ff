/*
 * Checks that item ids lead to the right picture, that each of those pictures exists as an SVG in
 * the content directory, and that an icon made from an id is a square child which does not catch
 * presses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "support/TempDir.h"
#include "ui/ItemIcon.h"

namespace {

TEST(ItemIcon, EveryCurrencyHasItsOwnShippedPicture) {
    const struct {
        const char* item;
        const char* picture;
    } cases[] = {
        {"i_coins", Zalvo::ItemIcon::kCoin}, {"i_keys", Zalvo::ItemIcon::kKey},
        {"i_key", Zalvo::ItemIcon::kKey},    {"i_sight", Zalvo::ItemIcon::kHint},
        {"i_rune", Zalvo::ItemIcon::kRune},  {"topscore", Zalvo::ItemIcon::kStar},
        {"i_gems", Zalvo::ItemIcon::kGem},   {"something_else", Zalvo::ItemIcon::kCoin},
    };
    // Two ids, i_keys and i_key, share the key picture, and an unknown id falls back to the coin.
    for (const auto& c : cases) {
        // Both sides are C strings, so their characters are compared, not their addresses.
        EXPECT_STREQ(Zalvo::ItemIcon::PictureOf(c.item), c.picture) << c.item;
        const std::filesystem::path file =
            engine::testing::ContentDir() / (std::string(c.picture) + ".svg");
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
}

TEST(ItemIcon, IsASquareThatLetsPressesThrough) {
    // A bare element is parent enough; no engine is needed.
    engine::ui::Element root("Root");
    engine::ui::Image* icon = Zalvo::ItemIcon::Create(root, "Price", "i_keys", 48.0f);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Parent(), &root);
    EXPECT_EQ(icon->Picture(), Zalvo::ItemIcon::kKey);
    EXPECT_FLOAT_EQ(icon->Hints().preferredWidth, 48.0f);
    EXPECT_FLOAT_EQ(icon->Hints().preferredHeight, 48.0f);
    EXPECT_FALSE(icon->RaycastTarget());
}

}  // namespace
