/*
 * Checks a picture address before fetching it, and tells a picture's type from its bytes. A fetch
 * asks for the current configuration, collects its hosts and compares the address with them; a
 * refused address becomes a failing publisher before the session is asked for. The fetch passes
 * the bytes on without calling imageMimeType itself.
 */
#include "VestrelCore/UI/RemoteImageLoading.h"

#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace hvk {

namespace {

std::string lowerCasedHost(std::string host) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

bool startsWithBytes(ByteView bytes, std::initializer_list<std::uint8_t> prefix, std::size_t offset = 0) {
    // Bytes shorter than offset plus prefix give false, so the comparison stays within the data.
    if (bytes.size() < offset + prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace

std::vector<std::string> configuredImageHosts(const ServerConfig& config) {
    std::vector<std::string> hosts;
    // Hosts are stored in lower case because isAllowedImageURL lowers just the address's side
    // before comparing.
    auto add = [&hosts](const URL& url) {
        if (auto host = url.host(); host && !host->empty())
            hosts.push_back(lowerCasedHost(*host));
    };
    add(config.integrationLayerApiBase());
    add(config.contovistaBaseUrl());
    for (const auto& url : config.urlWhiteList())
        add(url);
    return hosts;
}

bool isAllowedImageURL(const URL& url, const std::vector<std::string>& hosts) {
    const auto scheme = url.scheme();
    const auto host = url.host();
    if (!scheme || lowerCasedHost(*scheme) != "https" || !host || host->empty())
        return false;
    // The whole host must match: an entry "example.com" does not admit "img.example.com".
    return std::find(hosts.begin(), hosts.end(), lowerCasedHost(*host)) != hosts.end();
}

std::optional<std::string> imageMimeType(ByteView bytes) {
    if (startsWithBytes(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        return "image/png";
    if (startsWithBytes(bytes, {0xFF, 0xD8, 0xFF}))
        return "image/jpeg";
    if (startsWithBytes(bytes, {'G', 'I', 'F', '8'}))
        return "image/gif";
    // RIFF is a container for other formats too; its size fills bytes 4 to 7, so the format name
    // is read at offset 8.
    if (startsWithBytes(bytes, {'R', 'I', 'F', 'F'}) && startsWithBytes(bytes, {'W', 'E', 'B', 'P'}, 8))
        return "image/webp";
    // An SVG is text: look for its root element near the start, past an XML declaration.
    const auto head = std::string_view(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
    if (head.find("<svg") != std::string_view::npos)
        return "image/svg+xml";
    return std::nullopt;
}

RemoteImageFetch remoteImageFetch(std::function<std::shared_ptr<URLSession>()> session,
                                  std::function<std::shared_ptr<ServerConfig>()> config) {
    return [session = std::move(session), config = std::move(config)](const URL& url) -> AnyPublisher<Data, Error> {
        // Asked at each fetch, so a configuration registered later counts without making the fetch
        // again.
        auto current = config ? config() : nullptr;
        if (!current || !isAllowedImageURL(url, configuredImageHosts(*current)))
            return Fail<Data>(Error(ImageHostNotAllowedError{url.absoluteString()}));
        return dataPublisher(session(), url);
    };
}

RemoteImageFetch pinnedRemoteImageFetch() {
    return remoteImageFetch([] { return VeslApi::shared().session(); },
                            [] { return Container::shared().optional<ServerConfig>(); });
}

} // namespace hvk
