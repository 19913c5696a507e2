/*
 * Turns a server-trust challenge into a credential or a refusal. The checks run in order: a trust
 * object is present, its chain was evaluated as valid, the chain is not empty, and the chain meets
 * the pins of the first configured entry for the host. A host without an entry passes on the chain
 * evaluation alone.
 */
#include "VestrelCore/Networking/ServerTrustVerificator.h"

#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Networking/MutedLogger.h"
#include "net/PublicKeyPinning.h"

namespace hvk {

const PinnedDomain* matchingPinnedDomain(const std::vector<PinnedDomain>& pinning, std::string_view host) {
    // The first match wins: with "bank.ch" including subdomains listed before "api.bank.ch", the
    // host "api.bank.ch" is held to the pins of "bank.ch".
    for (const auto& entry : pinning)
        if (hostMatchesDomain(host, entry.domain, entry.includeSubdomains))
            return &entry;
    return nullptr;
}

ServerTrustVerificator::ServerTrustVerificator()
    : ServerTrustVerificator([] { return DefaultConfig::shared().pinning(); }) {}

ServerTrustVerificator::ServerTrustVerificator(Pinning pinning)
    : pinning_(std::move(pinning)) {}

std::optional<URLCredential>
ServerTrustVerificator::verify(const URLAuthenticationChallenge& challenge) const {
    if (!challenge.serverTrust) {
        debugDiagnostic([] { return std::string("Certificate pinning failed: No server trust"); });
        return std::nullopt;
    }
    const auto& trust = *challenge.serverTrust;
    // The net layer has evaluated the chain with the SSL server policy for the host.
    if (!trust.isTrusted)
        return std::nullopt;
    if (trust.certificateChain.empty()) {
        debugDiagnostic(
            [] { return std::string("Certificate pinning failed: no server certificate chain"); });
        return std::nullopt;
    }
    // This local list must outlive `entry`, which points into it; passing the result of
    // `pinning_()` straight to the search would leave that pointer dangling.
    auto pinning = pinning_();
    const auto* entry = matchingPinnedDomain(pinning, challenge.protectionSpace.host);
    if (!entry || matchesPins(trust.certificateChain, *entry))
        return URLCredential{trust};
    debugDiagnostic([] { return std::string("Certificate pinning failed: public key not valid"); });
    return std::nullopt;
}

bool ServerTrustVerificator::matchesPins(const std::vector<Data>& chainDER, const PinnedDomain& entry) {
    std::vector<std::string> pins;
    for (const auto& pin : entry.pins)
        pins.push_back(pin.pkHash);
    return chainMatchesPins(chainDER, pins);
}

} // namespace hvk
