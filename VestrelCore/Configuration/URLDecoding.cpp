#include "VestrelCore/Configuration/URLDecoding.h"

#include "json/Coding.h"

#include <string>

namespace hvk::json {

namespace {

URL parsed(const KeyedDecodingContainer& container, std::string_view key, const std::string& text) {
    if (auto url = URL::parse(text))
        return *url;
    container.fail(DecodingError::Kind::dataCorrupted, key, "Invalid URL string.");
}

} // namespace

URL decodeURL(const KeyedDecodingContainer& container, std::string_view key) {
    return parsed(container, key, container.decode<std::string>(key));
}

std::optional<URL> decodeURLIfPresent(const KeyedDecodingContainer& container, std::string_view key) {
    auto text = container.decodeIfPresent<std::string>(key);
    if (!text)
        return std::nullopt;
    return parsed(container, key, *text);
}

std::vector<URL> decodeURLList(const KeyedDecodingContainer& container, std::string_view key) {
    std::vector<URL> urls;
    for (const std::string& text : container.decode<std::vector<std::string>>(key))
        urls.push_back(parsed(container, key, text));
    return urls;
}

} // namespace hvk::json
