#pragma once
// The server-trust check of the REST client: a chain must be valid for the host, and for a pinned
// domain one certificate of the chain (leaf, intermediate or root) must carry a configured key pin.
#include "VestrelCore/Configuration/EnvConfigModel.h"
#include "net/URLSession.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

/// The first entry, in configured order, for `host`: its domain itself, or with
/// `includeSubdomains` a name under it at a dot boundary ("api.bank.ch" is under "bank.ch",
/// "xbank.ch" is not).
const PinnedDomain* matchingPinnedDomain(const std::vector<PinnedDomain>& pinning, std::string_view host);

class ServerTrustVerificator {
public:
    using Pinning = std::function<std::vector<PinnedDomain>()>;

    /// Reads `DefaultConfig::shared().pinning()` at every check.
    ServerTrustVerificator();
    explicit ServerTrustVerificator(Pinning pinning);

    /// A credential for the challenge's trust, or none when the chain is not valid for the host or
    /// a pinned domain's chain carries none of its pins.
    std::optional<URLCredential> verify(const URLAuthenticationChallenge& challenge) const;

    /// Whether a key of the chain hashes to one of the entry's pins; an entry without pins never matches.
    static bool matchesPins(const std::vector<Data>& chainDER, const PinnedDomain& entry);

private:
    Pinning pinning_;
};

} // namespace hvk
