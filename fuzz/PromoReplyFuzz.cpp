// A reply of the promotion-code service.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/net/Http.h"
#include "engine/platform/desktop/HttpPromoCodeClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first two bytes choose the status (mostly 200), the rest is the body.
    engine::HttpResponse reply;
    reply.status = size >= 2 && data[0] == 'S' ? (data[1] % 2 ? 404 : 100 + data[1] % 500) : 200;
    const size_t skip = size >= 2 && data[0] == 'S' ? 2 : 0;
    reply.body.assign(reinterpret_cast<const char*>(data) + skip, size - skip);

    engine::Logger& log = fuzzing::QuietLog();
    static engine::Http http(log);
    engine::platform::desktop::HttpPromoCodeClient client(
        log, []() -> engine::Http& { return http; }, "https://promo.invalid/redeem", 5);
    client.OnReply(reply);
    if (client.state() == engine::platform::PromoCodeState::OK) {
        // Only a short printable value is ever handed to the game.
        const std::string& value = client.value();
        if (value.empty() || value.size() > client.kMaxValueBytes) std::abort();
        for (const unsigned char c : value)
            if (c < 0x20 || c == 0x7f) std::abort();
    }
    return 0;
}
