#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/storage/Json.h"

namespace engine {
namespace {

// A hostile reply may be as wide as the limits allow. Building an ordered object one key at a
// time with a search for duplicates is quadratic: minutes for the widest object allowed.
// A parser that searched every earlier key on each insert would take minutes here (and run into
// the test timeout); the tree builder indexes keys.
TEST(StorageJsonReview, TheWidestObjectTheLimitsAllowParses) {
    const size_t keys = JsonLimits{}.maxObjectKeys;
    std::string wide = "{";
    for (size_t i = 0; i < keys; ++i)
        wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    wide += "}";

    const auto parsed = TryParseJson(wide);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), keys);
    EXPECT_EQ(parsed->begin().key(), "k0");
    EXPECT_EQ((*parsed)["k" + std::to_string(keys - 1)], keys - 1);
}

// Whatever builds the tree must give what the library's own parser gives: same values, same key
// order, a repeated key keeping its first place with its last value.
TEST(StorageJsonReview, ParsedTreesMatchTheLibrarysParser) {
    const char* documents[] = {
        R"({"b":1,"a":2,"c":{"z":[1,2,{"y":null}],"x":true}})",
        R"({"a":1,"b":2,"a":3})",
        R"({"o":{"k":[1]},"o":{"j":false}})",
        R"([{"a":1,"a":{"b":2}},[],{},"\u00e9\ud83d\ude00",-1,18446744073709551615,1.5e300])",
        R"("just text")",
        R"(42)",
        R"({})",
    };
    for (const char* doc : documents) {
        const auto parsed = TryParseJson(doc);
        ASSERT_TRUE(parsed) << doc;
        const Json expected = Json::parse(doc);
        EXPECT_EQ(*parsed, expected) << doc;
        EXPECT_EQ(parsed->dump(), expected.dump()) << doc;  // key order included
    }
    for (const char* bad : {R"({"a":1,})", R"({"a" 1})", "[1,2", "1e999", "{\"a\":\"\xff\"}",
                            "[1] [2]", "{\"a\":tru}"}) {
        EXPECT_FALSE(TryParseJson(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine
