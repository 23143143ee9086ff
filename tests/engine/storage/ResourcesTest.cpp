/*
 * Checks how Resources turns a short name into a file's bytes, and how the content folder itself
 * is found. The tests build throwaway folder trees with WriteFile, point Resources or
 * FindContentRoot at them and compare what comes back. LoadText and Exists are asked about the
 * same names and must agree on whether one resolves. The root search also depends on an
 * environment variable, which ScopedEnv sets or clears for the length of one case.
 */
#include <gtest/gtest.h>

#include "engine/storage/Resources.h"
#include "engine/storage/StorageTestUtil.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::storage_test;

// The order shown by the table is the exact name, then .txt, .tsv and .json, and after those the
// same name under words/. So en/Animals gives en/Animals.txt although a .tsv beside it and
// words/en/Animals.txt exist too.
TEST(StorageResources, LoadTextTakesTheFirstMatchingFile) {
    struct Case {
        const char* path;
        std::vector<std::string> files;  // created with their own name as content
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Localization", {"Localization", "Localization.txt", "Localization.tsv"}, "Localization"},
        {"Localization", {"Localization.tsv", "Localization.json"}, "Localization.tsv"},
        {"Localization", {"Localization.json", "words/Localization.txt"}, "Localization.json"},
        {"en/Animals",
         {"en/Animals.txt", "en/Animals.tsv", "words/en/Animals.txt"},
         "en/Animals.txt"},
        {"en/Animals", {"words/en/Animals.txt"}, "words/en/Animals.txt"},
        // A folder named like the path is not a file: the next candidate is used.
        {"en", {"en/Animals.txt", "en.json"}, "en.json"},
        {"en/Food", {"en/Animals.txt", "words/en/Animals.txt"}, std::nullopt},
        {"categories.json", {"categories.json", "categories.json.txt"}, "categories.json"},
    };
    for (const auto& c : cases) {
        // A fresh folder per case keeps the files of one case from satisfying the next. A case
        // needs at least one file, because the failure message reads files[0].
        TempDir tmp;
        for (const auto& name : c.files) WriteFile(tmp / name, name);
        Resources resources(tmp.Path());
        EXPECT_EQ(resources.LoadText(c.path), c.expected) << c.path << " with " << c.files[0];
        EXPECT_EQ(resources.Exists(c.path), c.expected.has_value()) << c.path;
    }

    TempDir tmp;
    // The literal is split after \xBF because a hex escape takes in all hex digits that follow,
    // and the c and a of "cat" are hex digits. The length is passed because the zero byte would
    // otherwise end the string early.
    const std::string bytes(
        "\xEF\xBB\xBF"
        "cat\r\n\xff\0dog",
        12);
    WriteFile(tmp / "words/en/Pets.txt", bytes);
    EXPECT_EQ(Resources(tmp.Path()).LoadText("en/Pets"), bytes) << "bytes come back untouched";
}

TEST(StorageResources, RefusesPathsOutsideTheRoot) {
    TempDir tmp;
    WriteFile(tmp / "secret.txt", "secret");
    WriteFile(tmp / "content/words/x.txt", "inside");
    Resources resources(tmp / "content");
    // secret.txt exists just above the root, so a refusal here is not merely a missing file.
    // "words/../../secret" starts inside the root and climbs out one level later.
    for (const std::string& path :
         std::vector<std::string>{"../secret", "../secret.txt", "words/../../secret", "..",
                                  (tmp / "secret.txt").string(), "/etc/passwd", ""}) {
        EXPECT_EQ(resources.LoadText(path), std::nullopt) << path;
        EXPECT_FALSE(resources.Exists(path)) << path;
    }
    EXPECT_EQ(resources.LoadText("x"), "inside");
    EXPECT_EQ(resources.Root(), tmp / "content");
}

TEST(StorageResources, FindContentRootSearchesEnvironmentThenBesideTheProgram) {
    TempDir tmp;
    const fs::path program = tmp / "a/b/c/bin/wordsearch";
    WriteFile(program, "");
    auto makeContent = [&](const std::string& folder, bool withCategories) {
        fs::create_directories(tmp / folder);
        if (withCategories) WriteFile(tmp / folder / "categories.json", "{}");
        return tmp / folder;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> folders;
        std::optional<std::string> env;
        std::optional<std::string> expected;  // nullopt: none of this test's folders
    };
    // The program lies in a/b/c/bin, so one folder up is a/b/c, three up is a, and four up is the
    // temporary folder itself.
    const Case cases[] = {
        {"beside the program", {{"a/b/c/bin/content", true}}, std::nullopt, "a/b/c/bin/content"},
        {"three folders up", {{"a/content", true}}, std::nullopt, "a/content"},
        {"four folders up is too far", {{"content", true}}, std::nullopt, std::nullopt},
        {"nearest with categories.json",
         {{"a/b/c/bin/content", false}, {"a/b/content", true}, {"a/content", true}},
         std::nullopt,
         "a/b/content"},
        {"the program's own prefix before folders beside and above it",
         {{"a/b/c/share/wordsearch/content", true}, {"a/b/c/bin/content", true}},
         std::nullopt,
         "a/b/c/share/wordsearch/content"},
        {"a prefix share without categories.json is passed over",
         {{"a/b/c/share/wordsearch/content", false}, {"a/b/content", true}},
         std::nullopt,
         "a/b/content"},
        {"environment first",
         {{"a/b/c/bin/content", true}, {"a/b/c/share/wordsearch/content", true}, {"mine", true}},
         "mine",
         "mine"},
        {"environment without categories.json",
         {{"a/b/c/content", true}, {"mine", false}},
         "mine",
         "a/b/c/content"},
    };
    for (const auto& c : cases) {
        // All cases share one tree, so folders of earlier cases go first: a leftover nearer one
        // would win the search.
        std::error_code ec;
        for (const char* folder : {"a/b/c/bin/content", "a/b/c/share/wordsearch/content",
                                   "a/b/c/content", "a/b/content", "a/content", "content", "mine"})
            fs::remove_all(tmp / folder, ec);
        for (const auto& [folder, withCategories] : c.folders) makeContent(folder, withCategories);
        // With no value the variable is unset, so one already set on the machine running the test
        // cannot decide the result.
        ScopedEnv env("WORDSEARCH_CONTENT_DIR",
                      c.env ? std::optional<std::string>((tmp / *c.env).string()) : std::nullopt);
        const fs::path found = Resources::FindContentRoot(program.c_str());
        if (c.expected) {
            EXPECT_EQ(found, tmp / *c.expected) << c.name;
        } else {
            // rfind from position 0 can match only at the very start, so this asks that the result
            // lies outside the temporary tree without fixing what it is.
            EXPECT_NE(found.string().rfind(tmp.Path().string(), 0), 0u) << c.name << ": " << found;
        }
    }
}
