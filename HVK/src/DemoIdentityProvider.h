#pragma once
// The two-app program's demonstration identity provider: without a configured one (no
// HVK_OIDC_ISSUER), in offline mode, the program starts the loopback OpenID provider of the
// e2e tools (node and the npm package "oidc-provider") and points its login at it. Without node or
// the package the program runs on and the login says that it has no provider.
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace hvk {

class DemoIdentityProvider {
public:
    /// None when it cannot start; then it says why on the standard error.
    static std::unique_ptr<DemoIdentityProvider> start();
    /// The same with another provider script of e2e/tools (the Tolvo two-app login's).
    static std::unique_ptr<DemoIdentityProvider> start(const std::filesystem::path& script);
    ~DemoIdentityProvider();
    DemoIdentityProvider(const DemoIdentityProvider&) = delete;
    DemoIdentityProvider& operator=(const DemoIdentityProvider&) = delete;

    const std::string& issuer() const { return issuer_; }

private:
    DemoIdentityProvider() = default;
    int pid_ = -1;
    int input_ = -1;
    std::string issuer_;
    /// Reads what the provider prints after its first line, so that its writes never meet a
    /// closed pipe (which would end it at its next notice).
    std::thread output_;
};

} // namespace hvk
