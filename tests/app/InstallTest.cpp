/*
 * Installs the build into a temporary prefix with CMake, checks the files a Linux desktop looks
 * for, and then runs the installed program. Shell runs every outside command, and the small
 * readers below it pull single facts out of the installed files. The order matters: the install
 * comes first, and its exit code is asserted because all later steps read from the prefix.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunApp.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Error output is merged into the normal output, so a failed check can show both. Long lines
// arrive in pieces of up to 511 characters and are joined again. The exit code is -1 when the pipe
// cannot be opened or the command is ended by a signal, so neither can pass for success.
app_test::RunResult Shell(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The shell's own "command -v" succeeds just when the name can be run, so the tool itself is not
// started.
bool HaveTool(const std::string& tool) {
    return Shell("command -v " + tool).exitCode == 0;
}

// A file that cannot be opened gives an empty string, not an error. Callers that search for a text
// then fail on their own check.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Width and height from a PNG's header; {0, 0} for anything that is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    // The signature takes 8 bytes, and the header chunk's length and type another 8. Width and
    // height follow at 16 and 20, so 24 bytes are the least that can be read.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    // PNG stores numbers with the highest byte first: 00 00 01 00 gives 256. The cast to unsigned
    // char keeps bytes from 0x80 up from turning negative and spoiling the bits already gathered.
    const auto be32 = [&bytes](size_t at) {
        int value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {be32(16), be32(20)};
}

// The value of `key=` in a desktop entry, empty when missing.
std::string DesktopKey(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    // The key must stand at the start of the line with "=" right after it, so asking for "Exec"
    // does not match "TryExec=". The first match wins, whatever section it is in.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

// The whole install as a desktop sees it, then the installed game started on its own: it must
// read the content of its own prefix, not the source tree's.
TEST(Install, PutsEverythingWhereADesktopLooksAndTheInstalledGameRuns) {
    engine::testing::TempDir prefix("ws-install");
    // The paths are quoted so that a build or temporary directory with spaces stays one argument.
    const auto installed = Shell(std::string("\"") + WS_CMAKE_COMMAND + "\" --install \"" +
                                 WS_BUILD_DIR + "\" --prefix \"" + prefix.Path().string() + "\"");
    ASSERT_EQ(installed.exitCode, 0) << installed.output;

    const std::string id = WS_APP_ID;
    const fs::path share = prefix / "share";
    const fs::path program = prefix / "bin" / "wordsearch";
    EXPECT_TRUE(fs::is_regular_file(program));
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "wordsearch-cli"));
    for (const char* file : {"categories.json", "Localization.tsv", "settings.json"})
        EXPECT_TRUE(fs::is_regular_file(share / "wordsearch" / "content" / file)) << file;

    const fs::path entryFile = share / "applications" / (id + ".desktop");
    const fs::path metainfo = share / "metainfo" / (id + ".metainfo.xml");
    const fs::path hicolor = share / "icons" / "hicolor";
    ASSERT_TRUE(fs::is_regular_file(entryFile));
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    // The entry starts the installed program by name and names the installed icon.
    const std::string entry = ReadFile(entryFile);
    EXPECT_EQ(DesktopKey(entry, "Exec"), program.filename().string());
    EXPECT_EQ(DesktopKey(entry, "Icon"), id);
    EXPECT_NE(ReadFile(metainfo).find("<id>" + id + "</id>"), std::string::npos);
    EXPECT_EQ(ReadFile(metainfo).find('@'), std::string::npos) << "a placeholder left unfilled";
    const std::string svg = ReadFile(hicolor / "scalable" / "apps" / (id + ".svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    if (WS_ICON_PNGS) {
        // The macro is a comma-separated list of sizes that fills the braces. For 48 the folder is
        // "48x48" and the picture must measure 48 by 48; a missing file reads as 0 by 0 and fails
        // the same check.
        for (const int size : {WS_ICON_SIZES}) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            EXPECT_EQ(PngSize(hicolor / folder / "apps" / (id + ".png")),
                      std::make_pair(size, size))
                << folder;
        }
    }

    // The validators are optional: where one is not installed its check is skipped and the test
    // can still pass.
    if (HaveTool("desktop-file-validate")) {
        const auto valid = Shell("desktop-file-validate \"" + entryFile.string() + "\"");
        EXPECT_EQ(valid.exitCode, 0) << valid.output;
        EXPECT_EQ(valid.output, "") << "warnings count too";
    }
    if (HaveTool("appstreamcli")) {
        const auto valid = Shell("appstreamcli validate --no-net \"" + metainfo.string() + "\"");
        EXPECT_EQ(valid.exitCode, 0) << valid.output;
    }

    engine::testing::TempDir data;
    // Unsetting the variable keeps a content directory from the tester's environment out of this
    // run. The log line checked below must then name the content folder under the prefix.
    const auto run =
        Shell(std::string("env -u WORDSEARCH_CONTENT_DIR ") + app_test::kHeadless + " \"" +
              program.string() + "\" --frames 5 --data-dir \"" + data.Path().string() + "\"");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[App] Content from " + (share / "wordsearch" / "content").string()),
              std::string::npos)
        << run.output;
}

}  // namespace
