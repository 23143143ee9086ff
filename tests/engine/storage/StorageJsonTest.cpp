/*
 * Feeds TryParseJson malformed, deeply nested and wide texts to check what it accepts under
 * default and tightened JsonLimits.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Json.h"

namespace engine {
namespace {

TEST(StorageJson, UntrustedTextIsParsedWithinLimits) {
    EXPECT_TRUE(TryParseJson(R"({"a":[1,{"b":"}]{["}]})"));  // brackets inside strings are text
    EXPECT_FALSE(TryParseJson("{\"a\":"));
    EXPECT_FALSE(TryParseJson("\xff"));
    EXPECT_FALSE(TryParseJson(""));

    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(TryParseJson(deep));  // would overflow the parser's stack
    EXPECT_TRUE(TryParseJson(std::string(60, '[') + std::string(60, ']')));

    std::string wide = "{";
    // Gives {"k0":0,"k1":0,...} with 2000 distinct keys: above the 1000 set below, within the
    // default.
    for (int i = 0; i < 2000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    wide += "}";
    JsonLimits limits;
    limits.maxObjectKeys = 1000;
    EXPECT_FALSE(TryParseJson(wide, limits));
    EXPECT_TRUE(TryParseJson(wide));
    limits.maxBytes = 10;
    // Valid, 22 bytes, one key: only the byte limit can reject it.
    EXPECT_FALSE(TryParseJson(R"({"long":"enough text"})", limits));
}

}  // namespace
}  // namespace engine
