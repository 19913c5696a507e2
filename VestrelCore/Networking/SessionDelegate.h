#pragma once
// The delegate of the REST client's session: server-trust challenges go to the registered
// `SessionDelegateProtocol` service (resolved on the first challenge); redirects to a blocked
// address ("host" + "path", as `AppCore.blockedRedirectUrls` lists them) are refused, so the task
// ends with the redirect answer itself.
#include "VestrelCore/Networking/VeslApi.h"
#include "net/URLSession.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hvk {

class Container;

struct SessionDelegateProtocol {
    virtual ~SessionDelegateProtocol() = default;
    virtual void didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                                     URLSessionDelegate::ChallengeCompletion completion) = 0;
};

class VeslApi::SessionDelegate final : public URLSessionDelegate {
public:
    using BlockedRedirects = std::function<std::vector<std::string>()>;

    /// Resolves `SessionDelegateProtocol` from `container` on the first challenge (a missing
    /// registration stops the program); blocked redirects from `AppCore::shared()`.
    explicit SessionDelegate(Container& container);
    SessionDelegate(Container& container, BlockedRedirects blockedRedirects);
    /// With a given trust service (tests, other variants).
    SessionDelegate(std::shared_ptr<SessionDelegateProtocol> sessionDelegate,
                    BlockedRedirects blockedRedirects);

    void didReceiveChallenge(const URLAuthenticationChallenge& challenge,
                             ChallengeCompletion completion) override;
    std::optional<URLRequest> willPerformHTTPRedirection(const HTTPURLResponse& response,
                                                         URLRequest newRequest) override;

    /// The key a redirect target is listed under: host immediately followed by path; none
    /// without host.
    static std::optional<std::string> redirectKey(const URL& url);

private:
    std::shared_ptr<SessionDelegateProtocol> sessionDelegate();

    Container* container_ = nullptr;
    std::mutex mutex_;
    std::shared_ptr<SessionDelegateProtocol> sessionDelegate_;
    BlockedRedirects blockedRedirects_;
};

} // namespace hvk
