#pragma once
// The trust service of this build: server-trust challenges are answered by `ServerTrustVerificator`
// (a credential, or the challenge cancelled); other challenges get default handling.
#include "VestrelCore/Networking/ServerTrustVerificator.h"
#include "VestrelCore/Networking/SessionDelegate.h"

namespace hvk {

class Container;

class DefaultSessionDelegate final : public SessionDelegateProtocol {
public:
    DefaultSessionDelegate() = default;
    explicit DefaultSessionDelegate(ServerTrustVerificator verificator)
        : verificator_(std::move(verificator)) {}

    void didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                             URLSessionDelegate::ChallengeCompletion completion) override;

private:
    ServerTrustVerificator verificator_;
};

/// What an authentication module does when it is registered: a factory of `DefaultSessionDelegate`
/// as the `SessionDelegateProtocol` service.
void registerDefaultSessionDelegate(Container& container);

} // namespace hvk
