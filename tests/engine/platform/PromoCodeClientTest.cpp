/*
 * Redeems codes through an HTTP client against a loopback server and checks the state and value
 * the client ends in. PromoServer picks its reply by the code and records the codes it receives,
 * while the fixture lends the client the engine's log and Http and steps frames until no request
 * is pending. A usable reply ends in OK and an unknown code in ERROR, whereas a failed, malformed
 * or late reply leaves the client waiting. The last two tests do without the fixture and cover the
 * URL helpers and the scripted client.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PlatformRig.h"
#include "engine/net/Http.h"
#include "engine/net/LocalServer.h"
#include "engine/platform/desktop/HttpPromoCodeClient.h"
#include "engine/platform/scripted/ScriptedServices.h"

namespace engine::platform {
namespace {

using desktop::HttpPromoCodeClient;
using testing::PlatformRig;

// A promotion service on 127.0.0.1: "/redeem?code=..." answers by the code.
class PromoServer {
  public:
    PromoServer() {
        server.Server().Get("/redeem", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string code = req.get_param_value("code");
            {
                // httplib runs handlers on its own threads while the test thread reads the list
                // through Codes(), so both take the mutex. The inner scope drops the lock before
                // replying, so a handler held for SLOW does not block Codes().
                std::lock_guard lock(mutex);
                codes.push_back(code);
            }
            if (code == "WELCOME")
                return res.set_content(R"({"value": "tier50"})", "application/json");
            if (code == "BROKEN") return void(res.status = 500);
            if (code == "GARBAGE") return res.set_content("<html>oops", "text/html");
            if (code == "WRONGSHAPE") return res.set_content(R"({"value": 7})", "application/json");
            // Well-formed JSON of the right shape with 1,048,576 letters as its value, so its size
            // is the one thing that sets it apart from the WELCOME reply.
            if (code == "HUGE")
                return res.set_content("{\"value\": \"" + std::string(1 << 20, 'x') + "\"}",
                                       "application/json");
            if (code == "SLOW") {
                server.HoldUntilReleased();
                return res.set_content(R"({"value": "late"})", "application/json");
            }
            // rfind with position 0 can match only at the start, so whatever follows ECHO is
            // accepted. Whether the rest arrived unchanged is judged from the recorded codes.
            if (code.rfind("ECHO", 0) == 0)
                return res.set_content(R"({"value": "echoed"})", "application/json");
            // A code that matches no branch, such as NOSUCHCODE, gets 404. The client must report
            // that as ERROR, unlike the 500 for BROKEN, which leaves it waiting.
            res.status = 404;
        });
        server.Start();
    }
    std::vector<std::string> Codes() {
        std::lock_guard lock(mutex);
        return codes;
    }

    engine::test::LocalServer server;
    std::mutex mutex;
    std::vector<std::string> codes;
};

class PromoCodeClientTest : public ::testing::Test {
  protected:
    std::unique_ptr<HttpPromoCodeClient> Client(double timeout = 5) {
        return std::make_unique<HttpPromoCodeClient>(
            rig.eng.Log(), [this]() -> Http& { return rig.eng->GetHttp(); },
            promo.server.Url("/redeem"), timeout);
    }
    // Runs frames until the request is over (answered, failed or timed out).
    void Settle() {
        // A fatal assertion in a helper ends only the helper, so after a failure here the calling
        // test still runs its own checks. The limit of 20 lies above the default client timeout of
        // 5, which lets a timeout finish the request first.
        ASSERT_TRUE(rig.eng.StepUntilReal([&] { return rig.eng->GetHttp().Pending() == 0; }, 20));
    }

    // Members are destroyed in reverse order, so the rig with its Http goes before the server it
    // talks to.
    PromoServer promo;
    PlatformRig rig;
};

TEST_F(PromoCodeClientTest, AnswersByWhatTheServiceSays) {
    struct Case {
        const char* code;
        PromoCodeState state;
        const char* value;
    };
    const Case cases[] = {
        {"WELCOME", PromoCodeState::OK, "tier50"},
        {"NOSUCHCODE", PromoCodeState::ERROR, ""},
        // No answer the player could call "invalid": the game's time limit says "cannot reach".
        {"BROKEN", PromoCodeState::WaitingForResponse, ""},
        {"GARBAGE", PromoCodeState::WaitingForResponse, ""},
        {"WRONGSHAPE", PromoCodeState::WaitingForResponse, ""},
        {"HUGE", PromoCodeState::WaitingForResponse, ""},
    };
    for (const auto& c : cases) {
        // A new client for each case, because the state is expected to start at None and must not
        // carry over from the case before.
        auto client = Client();
        EXPECT_EQ(client->state(), PromoCodeState::None);
        client->RedeemCode(c.code);
        EXPECT_EQ(client->state(), PromoCodeState::WaitingForResponse) << c.code;
        Settle();
        EXPECT_EQ(client->state(), c.state) << c.code;
        EXPECT_EQ(client->value(), c.value) << c.code;
    }
}

TEST_F(PromoCodeClientTest, ReplySlowerThanTheTimeoutLeavesItWaiting) {
    auto client = Client(0.3);
    client->RedeemCode("SLOW");
    Settle();
    EXPECT_EQ(client->state(), PromoCodeState::WaitingForResponse);
    EXPECT_TRUE(rig.eng.Log().Contains(LogLevel::Warning, "timeout"));
    // The checks are done while the reply is still held; releasing it afterwards lets the handler
    // return before the fixture tears the server down.
    promo.server.Release();
}

TEST_F(PromoCodeClientTest, CodesArriveIntact) {
    auto client = Client();
    // These hold characters with a meaning of their own in a query (& = # ? % +), repeated and
    // trailing spaces, and multi-byte UTF-8. A raw + would be decoded as a space, and a raw &
    // would cut the code short at "ECHO A".
    const std::vector<std::string> codes = {"ECHO A&B=C", "ECHO #1?x=y", "ECHO  two  spaces ",
                                            "ECHO ÄÖÜß ПРОМО 优惠", "ECHO 100%+/"};
    for (const auto& code : codes) {
        client->RedeemCode(code);
        Settle();
        EXPECT_EQ(client->state(), PromoCodeState::OK) << code;
    }
    EXPECT_EQ(promo.Codes(), codes);
}

TEST_F(PromoCodeClientTest, NoUsableUrlBehavesAsNoNetwork) {
    // An empty address, plain http to a host that is not loopback, another scheme and a line break
    // inside the host. In each case no request may be pending, yet the client reports waiting,
    // just as it does when the service fails to answer.
    for (const std::string url :
         {"", "http://promo.example.org/redeem", "ftp://127.0.0.1/x", "https://bad\nhost/"}) {
        HttpPromoCodeClient client(
            rig.eng.Log(), [this]() -> Http& { return rig.eng->GetHttp(); }, url, 5);
        client.RedeemCode("WELCOME");
        rig.eng.Step(3);
        EXPECT_EQ(client.state(), PromoCodeState::WaitingForResponse) << url;
        EXPECT_EQ(rig.eng->GetHttp().Pending(), 0u) << url;
    }
    EXPECT_TRUE(promo.Codes().empty());
}

TEST(PromoUrlTest, EncodesEverythingButUnreservedCharacters) {
    EXPECT_EQ(HttpPromoCodeClient::UrlEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(HttpPromoCodeClient::UrlEncode("a b&c#d"), "a%20b%26c%23d");
    // The letter is two bytes in UTF-8, C3 and 84, and each byte is escaped by itself.
    EXPECT_EQ(HttpPromoCodeClient::UrlEncode("Ä"), "%C3%84");
    EXPECT_TRUE(HttpPromoCodeClient::IsUsableUrl("https://promo.example.org/r"));
    EXPECT_TRUE(HttpPromoCodeClient::IsUsableUrl("http://127.0.0.1:8080/r"));
    EXPECT_FALSE(HttpPromoCodeClient::IsUsableUrl("http://127.0.0.1.example.org/r"));
    EXPECT_FALSE(HttpPromoCodeClient::IsUsableUrl("http://user@evil.example/r"));
}

TEST(ScriptedPromoCodesTest, KnownCodesAreOkOthersErrorAndOfflineWaits) {
    scripted::ScriptedPromoCodes promo;
    promo.values["WELCOME"] = "tier50";
    promo.RedeemCode("WELCOME");
    EXPECT_EQ(promo.state(), PromoCodeState::OK);
    EXPECT_EQ(promo.value(), "tier50");
    // The failed code must also clear the value, or "tier50" from the redemption before would
    // still be readable.
    promo.RedeemCode("NOPE");
    EXPECT_EQ(promo.state(), PromoCodeState::ERROR);
    EXPECT_EQ(promo.value(), "");
    promo.reachable = false;
    promo.RedeemCode("WELCOME");
    EXPECT_EQ(promo.state(), PromoCodeState::WaitingForResponse);
}

}  // namespace
}  // namespace engine::platform
