#pragma once
// Remote pictures named by back-end data: fetched only from the hosts the server configuration
// names (the back-end, the finance manager, the allow-listed addresses), over https, through
// the app's pinned session, and shown only when the bytes are a picture of a known kind.
#include "foundation/Data.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class ServerConfig;
class URLSession;

/// The failure of a picture address outside the configured hosts.
struct ImageHostNotAllowedError {
    std::string url;
    std::string description() const { return "Pictures are not loaded from " + url; }
    friend bool operator==(const ImageHostNotAllowedError&, const ImageHostNotAllowedError&) = default;
};

/// The hosts pictures may come from: those of the back-end, the finance manager and the allow list.
std::vector<std::string> configuredImageHosts(const ServerConfig& config);
/// https, and the host (any case) is one of `hosts`.
bool isAllowedImageURL(const URL& url, const std::vector<std::string>& hosts);

/// "image/png", "image/jpeg", "image/gif", "image/webp" or "image/svg+xml" by the bytes; none
/// for anything else.
std::optional<std::string> imageMimeType(ByteView bytes);

/// What fetches a picture's bytes; the environment carries it so that screens and tests can
/// give their own.
using RemoteImageFetch = std::function<AnyPublisher<Data, Error>(const URL&)>;
/// A fetch through `session` (asked at each fetch) of addresses of the hosts `config` names;
/// without a configuration nothing loads. Non-2xx answers fail.
RemoteImageFetch remoteImageFetch(std::function<std::shared_ptr<URLSession>()> session,
                                  std::function<std::shared_ptr<ServerConfig>()> config);
/// The app's fetch: the shared REST client's pinned session and the registered server configuration.
RemoteImageFetch pinnedRemoteImageFetch();

struct RemoteImageFetchKey {
    using Value = RemoteImageFetch;
    static Value defaultValue() { return pinnedRemoteImageFetch(); }
};

} // namespace hvk
