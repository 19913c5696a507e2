/*
 * Answers a challenge through exactly one completion call: the early returns keep a later branch
 * from answering again. Registration hands the container a factory, which makes the delegate with
 * a default verificator.
 */
#include "VestrelCore/Networking/DefaultSessionDelegate.h"

#include "di/Container.h"

namespace hvk {

void DefaultSessionDelegate::didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                                                 URLSessionDelegate::ChallengeCompletion completion) {
    if (challenge.protectionSpace.authenticationMethod != URLProtectionSpace::serverTrust)
        return completion(URLSessionAuthChallengeDisposition::performDefaultHandling, std::nullopt);
    if (auto credential = verificator_.verify(challenge))
        return completion(URLSessionAuthChallengeDisposition::useCredential, std::move(credential));
    // Cancels, because default handling would hand the decision back to the platform's own check.
    completion(URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge, std::nullopt);
}

void registerDefaultSessionDelegate(Container& container) {
    container.register_<SessionDelegateProtocol>([] { return std::make_shared<DefaultSessionDelegate>(); });
}

} // namespace hvk
