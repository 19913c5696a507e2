/*
 * Builds the error answer for the TWINT app and opens addresses in it. twintErrorAnswerURL()
 * appends the error to the given redirect address once isTwintAppAddress() has matched its scheme
 * against the list, and openInTwintApp() passes an address on after asking whether it can be
 * opened. An empty list matches no address, so no error answer is built then.
 */
#include "VestrelTwint/TwintAnswers.h"

#include <algorithm>

namespace hvk {

namespace {

/// Everything but the unreserved characters percent-encoded, so that "+", "&", "=" and "#" in a
/// value reach the TWINT app as they were.
std::string answerEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, because a negative char would give a negative index from the shift below.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += ch;
        } else {
            encoded += '%';
            // High half first: "+" is 0x2B, so it becomes "%2B".
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

} // namespace

bool isTwintAppAddress(const URL& url, const std::vector<std::string>& schemes) {
    const auto scheme = url.scheme();
    return scheme && std::find(schemes.begin(), schemes.end(), *scheme) != schemes.end();
}

std::optional<URL> twintErrorAnswerURL(std::string_view redirectUri, TwintErrorAnswer answer,
                                       const std::optional<std::string>& state,
                                       const std::vector<std::string>& schemes) {
    auto components = URLComponents::parse(redirectUri);
    if (!components)
        return std::nullopt;
    const auto address = components->url();
    // Never an answer to an address that is not the TWINT app's.
    if (!address || !isTwintAppAddress(*address, schemes))
        return std::nullopt;
    // A query already in the redirect address is kept: "a=1" becomes "a=1&error=...". The text is
    // stored in its encoded form, so what add() has encoded is not encoded twice.
    std::string query = components->percentEncodedQuery.value_or("");
    const auto add = [&query](std::string_view name, std::string_view value) {
        if (!query.empty())
            query += '&';
        query += std::string(name) + '=' + answerEncoded(value);
    };
    add("error", answer.error);
    add("error_description", answer.description);
    if (state)
        add("state", *state);
    components->percentEncodedQuery = std::move(query);
    return components->url();
}

bool openInTwintApp(const OpenTwintAppClient& client, const URL& url) {
    // A client with an empty function counts as unable to open; true means the address was passed
    // on.
    if (!client.canOpenApp || !client.openApp || !client.canOpenApp(url))
        return false;
    client.openApp(url);
    return true;
}

} // namespace hvk
