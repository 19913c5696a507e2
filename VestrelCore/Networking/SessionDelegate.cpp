/*
 * Answers two session callbacks: trust challenges are forwarded to a service that is either given
 * or resolved on demand, and redirects are checked against a block list. The list is fetched
 * through its callback at each redirect, while the service is kept once resolved, under the mutex.
 */
#include "VestrelCore/Networking/SessionDelegate.h"

#include "VestrelCore/Networking/RequestBuildingContext.h"
#include "di/Container.h"

#include <algorithm>

namespace hvk {

VeslApi::SessionDelegate::SessionDelegate(Container& container)
    : SessionDelegate(container, &currentBlockedRedirectUrls) {}

VeslApi::SessionDelegate::SessionDelegate(Container& container, BlockedRedirects blockedRedirects)
    : container_(&container)
    , blockedRedirects_(std::move(blockedRedirects)) {}

VeslApi::SessionDelegate::SessionDelegate(std::shared_ptr<SessionDelegateProtocol> sessionDelegate,
                                          BlockedRedirects blockedRedirects)
    : sessionDelegate_(std::move(sessionDelegate))
    , blockedRedirects_(std::move(blockedRedirects)) {}

std::shared_ptr<SessionDelegateProtocol> VeslApi::SessionDelegate::sessionDelegate() {
    std::lock_guard lock(mutex_);
    // The lock makes concurrent first challenges share one resolution. The constructor that takes
    // a service leaves `container_` null, so the service passed there must not be null.
    if (!sessionDelegate_)
        sessionDelegate_ = container_->resolve<SessionDelegateProtocol>();
    return sessionDelegate_;
}

void VeslApi::SessionDelegate::didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                                                   ChallengeCompletion completion) {
    // The lock is already released here, so a slow check does not hold up other challenges.
    sessionDelegate()->didReceiveChallenge(challenge, std::move(completion));
}

std::optional<std::string> VeslApi::SessionDelegate::redirectKey(const URL& url) {
    auto host = url.host();
    if (!host || host->empty())
        return std::nullopt;
    // Host "bank.ch" with path "/pay" gives "bank.ch/pay". Keys are compared exactly, so
    // "bank.ch/pay/" would need its own entry in the list.
    return *host + url.path();
}

std::optional<URLRequest>
VeslApi::SessionDelegate::willPerformHTTPRedirection(const HTTPURLResponse& response, URLRequest newRequest) {
    // Without a callback the list is empty and no redirect is refused.
    auto blocked = blockedRedirects_ ? blockedRedirects_() : std::vector<std::string>{};
    const auto listed = [&blocked](const std::optional<std::string>& key) {
        return key && std::find(blocked.begin(), blocked.end(), *key) != blocked.end();
    };
    // A listed address's own redirect answer is refused too: the TWINT authorize endpoint's 302
    // leads to the TWINT app's address, which nobody could list beforehand.
    if (listed(redirectKey(response.url)))
        return std::nullopt;
    // A request without a URL has no key to look up and passes unchanged; the dereference below
    // relies on this check.
    if (!newRequest.url)
        return newRequest;
    if (listed(redirectKey(*newRequest.url)))
        return std::nullopt;
    return newRequest;
}

} // namespace hvk
