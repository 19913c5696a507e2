#pragma once
// The session delegate of the variant. Client-certificate challenges are answered with the
// configured identity (none: the logged-in device's, from `UserIdentityManager`); server-trust
// challenges with the trust when it is valid for the host against the system's trust store (and
// the process's added anchors) and, for a pinned domain, carries one of its pins, as everywhere
// in the app; every other method gets default handling. Every failure cancels the challenge.
#include "VestrelCore/Networking/SessionDelegate.h"
#include "VestrelTolvoTwoAppAuth/Session/CertificateConfiguration.h"
#include "net/URLSession.h"

#include <optional>

namespace hvk {

class Container;

class TolvoSessionDelegate final : public URLSessionDelegate, public SessionDelegateProtocol {
public:
    /// The static certificate's configuration and resources are resolved from `Container::shared()`.
    explicit TolvoSessionDelegate(std::optional<CertificateConfiguration> certificateConfigration);

    /// Both entry points: the platform's session-level challenge and `SessionDelegateProtocol`.
    void didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                             URLSessionDelegate::ChallengeCompletion completion) override;

    const std::optional<CertificateConfiguration> certificateConfigration;

private:
    void answerWithClientIdentity(URLSessionDelegate::ChallengeCompletion completion) const;
};

} // namespace hvk
