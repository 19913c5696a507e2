/*
 * Answers the authentication challenges of a URL session. A request for a client certificate is
 * met with the identity that the optional configuration selects: the user's current one, one
 * handed in, or the static one loaded from resources. Server trust goes through
 * ServerTrustVerificator, and other methods are left to the platform. Each path calls the
 * completion exactly once, and a missing identity or failed verification cancels the challenge
 * instead of continuing without a credential.
 */
#include "VestrelTolvoTwoAppAuth/Session/TolvoSessionDelegate.h"

#include "VestrelCore/Networking/ServerTrustVerificator.h"
#include "VestrelTolvoTwoAppAuth/Session/ClientIdentityReading.h"
#include "VestrelTolvoTwoAppAuth/Session/UserIdentityManager.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfigProtocol.h"
#include "di/Container.h"

namespace hvk {
namespace {

using Disposition = URLSessionAuthChallengeDisposition;

void tolvoCancel(const URLSessionDelegate::ChallengeCompletion& completion) {
    completion(Disposition::cancelAuthenticationChallenge, std::nullopt);
}

// The credential is kept for the session only, so it is not stored permanently. The empty list
// means no further certificates accompany the identity.
void tolvoPresent(const URLSessionDelegate::ChallengeCompletion& completion, SecIdentity identity) {
    completion(Disposition::useCredential,
               URLCredential::forIdentity(std::move(identity), {}, URLCredentialPersistence::forSession));
}

// Walks the bytes one character at a time: the lead byte gives the length, and each following byte
// adds six bits. For C3 A9 the length is 2 and the point is (3 << 6) | 0x29 = 0xE9. Empty input is
// valid.
bool tolvoIsUTF8(const Data& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        std::size_t length;
        std::uint32_t point;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        // Must come before the loop below, which would otherwise read past the end when the data
        // stops in mid-character.
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and points beyond Unicode are not UTF-8.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length. C0 80 decodes to 0, which is below the 0x80 that two
        // bytes must reach, so it is refused as overlong.
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

/// The static client certificate of the configuration, imported afresh; none on any failure.
std::optional<SecIdentity> tolvoStaticIdentity() {
    auto configuration = Container::shared().resolve<TolvoTwoAppAuthConfigProtocol>();
    const std::string certificatePath =
        "Configuration/" + configuration->activateAccessTokenStaticClientCertificate();
    const std::string passwordPath =
        "Configuration/" + configuration->activateAccessTokenStaticClientCertificatePassword();
    // One provider serves both reads, so password and certificate come from the same source even
    // if the registration changes in between.
    auto resources = currentStaticCertificateResources();
    auto passwordBytes = resources->bytes(passwordPath);
    // An unreadable password stops here, before any import is attempted.
    if (!passwordBytes || !tolvoIsUTF8(*passwordBytes))
        return std::nullopt;
    const std::string password = stringFromData(*passwordBytes);
    try {
        // Only ActivationError is turned into "none"; any other exception passes on to the caller
        // of the delegate.
        return readClientIdentity(certificatePath, password, *resources);
    } catch (ActivationError) {
        return std::nullopt;
    }
}

} // namespace

TolvoSessionDelegate::TolvoSessionDelegate(std::optional<CertificateConfiguration> configuration)
    : certificateConfigration(std::move(configuration)) {}

void TolvoSessionDelegate::didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                                               URLSessionDelegate::ChallengeCompletion completion) {
    const auto& method = challenge.protectionSpace.authenticationMethod;
    if (method == URLProtectionSpace::clientCertificate)
        return answerWithClientIdentity(std::move(completion));
    if (method == URLProtectionSpace::serverTrust) {
        // Valid for the host (the system's store and the process's added anchors) and, for a
        // pinned domain, carrying one of its pins: a replaced delegate must not drop the pinning
        // every other session of the app has.
        if (auto credential = ServerTrustVerificator().verify(challenge))
            return completion(Disposition::useCredential, std::move(credential));
        return tolvoCancel(completion);
    }
    // Methods not handled above, password prompts for instance, get the platform's own behaviour.
    completion(Disposition::performDefaultHandling, std::nullopt);
}

void TolvoSessionDelegate::answerWithClientIdentity(
    URLSessionDelegate::ChallengeCompletion completion) const {
    // No configuration means the user's identity, read at the time of the challenge, so one set
    // after this delegate was created is still used.
    if (!certificateConfigration) {
        auto identity = UserIdentityManager::shared().identity();
        if (!identity)
            return tolvoCancel(completion);
        // Moves from the local copy; the manager keeps its own identity for later challenges.
        return tolvoPresent(completion, std::move(*identity));
    }
    // The identity is copied, because the configuration must be able to answer further challenges.
    if (const auto* chosen = certificateConfigration->as<CertificateConfiguration::clientCertificate>())
        return tolvoPresent(completion, chosen->identity);
    // Any configuration other than clientCertificate ends here and imports the static certificate
    // again for each challenge.
    auto identity = tolvoStaticIdentity();
    if (!identity)
        return tolvoCancel(completion);
    tolvoPresent(completion, std::move(*identity));
}

} // namespace hvk
