/*
 * Tests how the desktop layer hands things to the outside: links to xdg-open, shared text to the
 * clipboard, and the answer to whether the network is reachable. Process starts and clipboard
 * writes go through callbacks that the tests supply, so they record what would have happened and
 * nothing is really launched or copied. Refusals and failures are checked through the return
 * value, the log or a toast.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformRig.h"
#include "engine/platform/desktop/DesktopSharing.h"
#include "engine/platform/desktop/InterfaceReachability.h"
#include "engine/platform/desktop/Toasts.h"
#include "engine/platform/desktop/XdgLinkOpener.h"

namespace engine::platform {
namespace {

using desktop::XdgLinkOpener;
using testing::PlatformRig;

TEST(LinksTest, OnlyWebAndMailLinksWithoutControlCharactersAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    // Schemes match in any letter case, and a web link needs a host. The string with length 22 is
    // 20 characters of URL, a NUL and an x; without the explicit length it would end at the NUL
    // and become an acceptable link. The entry with a leading dash must not reach xdg-open, where
    // it could be read as an option.
    const std::vector<Case> cases = {
        {"https://example.org/wordsearch", true},
        {"http://example.org/a?b=c&d=e#f", true},
        {"HTTPS://Example.org/", true},
        {"mailto:support@example.org?subject=Word%20Search", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"steam://run/1", false},
        {"https://example.org/\nrm -rf ~", false},
        {"https://example.org/\r", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {"https:", false},
        {"https:///path-without-host", false},
        {"mailto:", false},
        {"-–help", false},
        {"", false},
        {"example.org", false},
    };
    PlatformRig rig;
    for (const auto& c : cases) {
        std::vector<std::vector<std::string>> spawned;
        // Records the argument list instead of starting a program, so an empty list proves that a
        // refused link got no further.
        XdgLinkOpener links(rig.eng.Log(), [&](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
        // The rig is shared by the cases, so an earlier refusal must not count for this one.
        rig.eng.Log().ClearCaptured();
        EXPECT_EQ(links.OpenUrl(c.url), c.opened) << c.url;
        if (c.opened) {
            ASSERT_EQ(spawned.size(), 1u) << c.url;
            // The URL is one argument and unchanged: characters such as & and # are not split or
            // escaped.
            EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", c.url})) << c.url;
        } else {
            EXPECT_TRUE(spawned.empty()) << c.url;
            EXPECT_TRUE(rig.eng.Log().Contains(LogLevel::Warning, "refused")) << c.url;
        }
    }
}

TEST(LinksTest, AProgramThatCannotStartIsReportedNotHidden) {
    PlatformRig rig;
    // Returning false plays the part of a program that could not be started.
    XdgLinkOpener links(rig.eng.Log(), [](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(links.OpenUrl("https://example.org/?token=abc"));
    EXPECT_TRUE(rig.eng.Log().Contains(LogLevel::Warning, "could not start xdg-open"));
    EXPECT_FALSE(rig.eng.Log().Contains("token=abc")) << "queries can carry secrets";
}

TEST(SharingTest, SharedTextGoesToTheClipboardWithAToast) {
    PlatformRig rig;
    desktop::Toasts toasts(rig.Canvas());
    desktop::DesktopSharing sharing(rig.eng.Log(), toasts);
    sharing.ShareUrl("https://example.org/get");
    // With no clipboard writer set, sharing ends in a toast that says so.
    EXPECT_EQ(toasts.Texts(), (std::vector<std::string>{"Sharing is not available here"}));
    std::vector<std::string> clipboard;
    sharing.SetClipboardWriter([&](const std::string& text) {
        clipboard.push_back(text);
        return true;
    });
    sharing.ShareUrl("https://example.org/get", "Play with me");
    sharing.ShareText("Just text");
    // A message goes in front of the URL with one space between them.
    EXPECT_EQ(clipboard,
              (std::vector<std::string>{"Play with me https://example.org/get", "Just text"}));
    // One toast for the failed share and two for the copies. The toasts are never ticked here, so
    // none has expired.
    EXPECT_EQ(toasts.Count(), 3u);
    EXPECT_NE(toasts.Texts().back().find("Copied to the clipboard"), std::string::npos);
}

TEST(ReachabilityTest, SettingForcesTheAnswer) {
    PlatformRig rig;
    EXPECT_TRUE(desktop::InterfaceReachability(rig.eng.Log(), "reachable").IsReachable());
    // The capital letter checks that the setting is matched without regard to case.
    EXPECT_FALSE(desktop::InterfaceReachability(rig.eng.Log(), "Unreachable").IsReachable());
    // The network of the test machine is not known in advance, so "auto" is compared with the live
    // check and not with a fixed answer.
    EXPECT_EQ(desktop::InterfaceReachability(rig.eng.Log(), "auto").IsReachable(),
              desktop::InterfaceReachability::HasNonLoopbackInterface());
    // An unknown value logs a warning and then behaves like "auto".
    desktop::InterfaceReachability odd(rig.eng.Log(), "sometimes");
    EXPECT_TRUE(rig.eng.Log().Contains(LogLevel::Warning, "unknown network_reachability"));
    EXPECT_EQ(odd.IsReachable(), desktop::InterfaceReachability::HasNonLoopbackInterface());
}

}  // namespace
}  // namespace engine::platform
