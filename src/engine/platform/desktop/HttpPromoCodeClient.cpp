/*
 * Looks up one promotion code at a time over HTTP and turns the reply into a state and a value for
 * the game to poll. The constructor checks the service address once and empties an unusable one,
 * which then acts as not configured. RedeemCode drops any lookup in flight, goes back to waiting
 * and sends the request; OnReply then settles on OK or ERROR, or leaves the state waiting.
 */
#include "engine/platform/desktop/HttpPromoCodeClient.h"

#include "engine/storage/Json.h"

namespace engine::platform::desktop {

namespace {
constexpr const char* kTag = "[PromoCodes]";

// Changes ASCII letters only, whatever the locale; other bytes pass through.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The host part of "scheme://host[:port]/...".
std::string HostOf(std::string_view url) {
    const size_t start = url.find("://");
    if (start == std::string_view::npos) return {};
    std::string_view rest = url.substr(start + 3);
    // The path is cut off before the search for '@', so "host/@localhost" gives "host" and not
    // "localhost".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // An IPv6 host has colons of its own, so it is cut at the bracket and not at the port colon.
    // Without a closing bracket, npos + 1 wraps to 0 and the host comes out empty.
    if (!rest.empty() && rest.front() == '[')
        return std::string(rest.substr(0, rest.find(']') + 1));
    return Lower(rest.substr(0, rest.find(':')));
}

bool Printable(std::string_view text) {
    // Unsigned, because with a signed char the UTF-8 bytes from 0x80 up would be negative and
    // count as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}
}  // namespace

HttpPromoCodeClient::HttpPromoCodeClient(Logger& log, std::function<Http&()> http, std::string url,
                                         double timeoutSeconds)
    : log_(log), http_(std::move(http)), url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {
    if (!url_.empty() && !IsUsableUrl(url_)) {
        log_.Warning(std::string(kTag) +
                     " promo_url must be https (or http on this machine); "
                     "promotion codes are off");
        url_.clear();
    }
}

// The reply callback captures this, so a request still in flight must not outlive the object.
HttpPromoCodeClient::~HttpPromoCodeClient() {
    if (request_ != 0 && requestHttp_) requestHttp_->Abort(request_);
}

bool HttpPromoCodeClient::IsUsableUrl(std::string_view url) {
    if (!Printable(url)) return false;
    const std::string lower = Lower(url.substr(0, 8));
    if (lower.rfind("https://", 0) == 0) return !HostOf(url).empty();
    if (lower.rfind("http://", 0) == 0) {
        const std::string host = HostOf(url);
        // The whole host must match, so "localhost.test" is refused, while a port is allowed
        // because HostOf removes it.
        return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
    }
    return false;
}

std::string HttpPromoCodeClient::UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: a space is 0x20 and becomes "%20". A multi-byte UTF-8 character is
            // encoded byte by byte.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void HttpPromoCodeClient::RedeemCode(const std::string& code) {
    if (request_ != 0 && requestHttp_) requestHttp_->Abort(request_);  // the newest lookup wins
    request_ = 0;
    // Cleared along with the state, so the previous code's value is not read as the answer to this
    // one.
    value_.clear();
    state_ = PromoCodeState::WaitingForResponse;
    if (url_.empty()) {
        log_.Log(std::string(kTag) + " no promo_url configured; no answer will come");
        return;
    }
    // An address that already has a query is extended: "/p?v=1" becomes "/p?v=1&code=...".
    const char separator = url_.find('?') == std::string::npos ? '?' : '&';
    HttpRequest request;
    request.url = url_ + separator + "code=" + UrlEncode(code);
    request.timeoutSeconds = timeoutSeconds_;
    request.headers = {{"Accept", "application/json"}};
    Http& http = http_();
    // A request id belongs to the Http object that issued it, so that object is remembered for a
    // later Abort instead of asking http_ again.
    requestHttp_ = &http;
    // The body limit sits on the shared Http object, not on the request, so it is lowered around
    // this one Send and then put back for other users.
    const std::size_t previousLimit = http.MaxBodyBytes();
    http.SetMaxBodyBytes(kMaxReplyBytes);
    request_ = http.Send(std::move(request), [this](const HttpResponse& response) {
        // Forgotten before the reply is handled, so a finished request is not aborted later.
        request_ = 0;
        OnReply(response);
    });
    http.SetMaxBodyBytes(previousLimit);
}

void HttpPromoCodeClient::OnReply(const HttpResponse& response) {
    if (!response.error.empty()) {
        log_.Warning(std::string(kTag) + " no answer from the promotion service: " +
                     (response.timedOut ? std::string("timeout") : response.error));
        return;
    }
    // The only answer that leads to ERROR; other failures below and above leave the state waiting.
    if (response.status == 404) {
        log_.Log(std::string(kTag) + " the code is not known");
        state_ = PromoCodeState::ERROR;
        return;
    }
    if (response.status != 200) {
        log_.Warning(std::string(kTag) + " the promotion service answered " +
                     std::to_string(response.status));
        return;
    }
    JsonLimits limits;
    limits.maxBytes = kMaxReplyBytes;
    limits.maxDepth = 4;
    const auto reply = TryParseJson(response.body, limits);
    const Json* value = nullptr;
    if (reply && reply->is_object()) {
        auto it = reply->find("value");
        if (it != reply->end()) value = &*it;
    }
    // The type is tested before the text is read. The length counts bytes, not characters: 256
    // pass and 257 do not.
    if (!value || !value->is_string() || value->get<std::string>().empty() ||
        value->get<std::string>().size() > kMaxValueBytes ||
        !Printable(value->get<std::string>())) {
        log_.Warning(std::string(kTag) +
                     " the promotion service sent a reply that is not "
                     "{\"value\": \"<text>\"}; ignored");
        return;
    }
    value_ = value->get<std::string>();
    state_ = PromoCodeState::OK;
    log_.Log(std::string(kTag) + " the code is valid");
}

}  // namespace engine::platform::desktop
