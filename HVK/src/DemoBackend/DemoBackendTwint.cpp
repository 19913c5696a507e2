/*
 * Answers the authorization request of an OAuth 2.0 code flow with PKCE and returns no value for
 * other calls. It checks the method, then the session cookie against the sessions in the shared
 * DemoBackendCalls, then the redirect address. Until that address is accepted, refusals are JSON
 * problems; afterwards most of them travel to the app as redirects with an error in the query.
 * Success redirects with a random code and the caller's state.
 */
#include "DemoBackend/DemoBackendTwint.h"

#include "foundation/URL.h"
#include "security/Bytes.h"
#include "security/Random.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

/// The cookie the demo's one-app login sets for the session (DemoBackendCalls.cpp).
constexpr std::string_view twintSessionCookie = "hvk_demo_session";

DemoHTTPResponse twintProblem(int status, std::string_view title) {
    const auto body = JSONEncoder().encode(JSONValue::object({
        {"status", JSONValue::number(std::to_string(status))},
        {"title", JSONValue::string(std::string(title))},
    }));
    return DemoHTTPResponse{
        status, body, {{"Content-Type", "application/json"}, {"Cache-Control", "no-store"}}};
}

// Walks the Cookie header pair by pair: from "a=1; hvk_demo_session=abc" it takes "abc". If the
// cookie occurs twice, the last one counts. The token must then belong to a session that expires
// later than the demo clock's present time.
bool twintHasSession(const DemoBackendCalls& calls, const DemoHTTPRequest& request) {
    const auto header = request.header("cookie");
    if (!header)
        return false;
    std::string_view rest = *header;
    std::optional<std::string> token;
    while (!rest.empty()) {
        const auto end = std::min(rest.find(';'), rest.size());
        auto pair = rest.substr(0, end);
        // After the last pair end + 1 would lie beyond the text, which remove_prefix does not
        // allow; the minimum stops at its end and so ends the loop.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        while (pair.starts_with(' '))
            pair.remove_prefix(1);
        const auto equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == twintSessionCookie)
            token = std::string(pair.substr(equals + 1));
    }
    if (!token || token->empty())
        return false;
    const double now = calls.options.clock->now().timeIntervalSince1970();
    return std::any_of(
        calls.state.sessions.begin(), calls.state.sessions.end(),
        [&](const DemoSession& session) { return session.expiresAt > now && session.token == *token; });
}

/// Everything but the unreserved characters percent-encoded.
std::string twintEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char ch : text) {
        // char may be signed. Without the cast, a byte above 0x7F could be negative and give an
        // index outside `hex`. The UTF-8 bytes C3 A9 become "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

/// `address` with the items added to its query ("&" after an existing one), values encoded.
std::optional<std::string> twintRedirect(const std::string& address,
                                         const std::vector<std::pair<std::string, std::string>>& added) {
    auto components = URLComponents::parse(address);
    if (!components)
        return std::nullopt;
    auto query = components->percentEncodedQuery.value_or("");
    for (const auto& [name, value] : added)
        query += (query.empty() ? "" : "&") + name + "=" + twintEncoded(value);
    components->percentEncodedQuery = std::move(query);
    return components->string();
}

// no-store, because the address can carry an authorization code.
DemoHTTPResponse twintFound(const std::string& location) {
    return DemoHTTPResponse{302, "", {{"Location", location}, {"Cache-Control", "no-store"}}};
}

} // namespace

std::optional<DemoHTTPResponse> answerTwintCall(DemoBackendCalls& calls, const DemoHTTPRequest& request,
                                                std::string_view call) {
    if (call != "twint/authorize")
        return std::nullopt;
    if (request.method != "GET")
        return twintProblem(405, "the authorization is asked for with GET");
    if (!twintHasSession(calls, request))
        return twintProblem(401, "no e-banking session");
    const auto components = URLComponents::parse(request.target);
    std::map<std::string, std::string> query;
    // A repeated parameter keeps its last value, and one without a value is skipped as if it were
    // missing.
    if (components)
        for (const auto& item : components->queryItems().value_or(std::vector<URLQueryItem>{}))
            if (item.value)
                query[item.name] = *item.value;
    // Missing and empty parameters both read as an empty string, so the checks below need a single
    // test for the two.
    const auto value = [&query](const char* name) {
        const auto found = query.find(name);
        return found == query.end() ? std::string() : found->second;
    };
    // Only the TWINT client's registered addresses get any redirect, errors included.
    const auto redirectUri = value("redirect_uri");
    const auto redirect = URL::parse(redirectUri);
    const auto scheme = redirect ? redirect->scheme() : std::nullopt;
    if (!scheme || std::find(std::begin(demoTwintSchemes), std::end(demoTwintSchemes), *scheme) ==
                       std::end(demoTwintSchemes))
        return twintProblem(400, "the redirect address is not registered for the TWINT client");
    const auto state = value("state");
    // Sends the refusal to the app through its redirect address and returns the state when there
    // is one, so the app can match the answer to its request. Call it only after the scheme check
    // above.
    const auto error = [&](const char* code, const char* description) -> DemoHTTPResponse {
        std::vector<std::pair<std::string, std::string>> items{{"error", code},
                                                               {"error_description", description}};
        if (!state.empty())
            items.push_back({"state", state});
        const auto location = twintRedirect(redirectUri, items);
        return location ? twintFound(*location) : twintProblem(400, "the redirect address is no URL");
    };
    // An unknown client is answered directly instead of being redirected.
    if (value("client_id") != "twint-app")
        return twintProblem(400, "unknown client");
    if (value("response_type") != "code")
        return error("unsupported_response_type", "only the authorization code is issued");
    // An S256 challenge is a SHA-256 hash in unpadded base64url: 32 bytes give 43 characters, so
    // anything shorter cannot be one.
    if (value("code_challenge_method") != "S256" || value("code_challenge").size() < 43)
        return error("invalid_request", "a S256 code challenge is required");
    if (state.empty() || value("scope").empty())
        return error("invalid_request", "state and scope are required");
    // 16 random bytes give a code of 32 hex digits.
    const auto code = hexEncodedString(secureRandomBytes(16));
    const auto location = twintRedirect(redirectUri, {{"code", code}, {"state", state}});
    return location ? twintFound(*location) : twintProblem(400, "the redirect address is no URL");
}

} // namespace hvk
