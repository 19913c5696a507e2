#pragma once
// `VeslApi`: the one REST client of the app, a cheap value (copies share one session, cache and
// delegate). Feature protocols derive virtually from `VeslApiBaseProtocol`; their live classes
// derive from `VeslApi` and the protocol and are built from a copy of `VeslApi::shared()`.
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "dispatch/Scheduler.h"
#include "net/URLSession.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class Container;

/// The base of every feature's REST protocol.
struct VeslApiBaseProtocol {
    virtual ~VeslApiBaseProtocol() = default;
    virtual std::shared_ptr<ServerConfig> serverConfig() const = 0;
};

class VeslApi : public virtual VeslApiBaseProtocol {
public:
    class SessionDelegate;

    /// What a client is built from; `shared()` uses the defaults.
    struct Options {
        /// None: resolved from the shared dependency container.
        std::shared_ptr<ServerConfig> serverConfig;
        /// The platform's default configuration; tests give one with their own trust anchors.
        URLSessionConfiguration configuration = URLSessionConfiguration::defaultConfiguration();
        /// None: a `SessionDelegate` over the shared dependency container.
        std::shared_ptr<SessionDelegate> delegate;
        /// None: the main queue.
        SchedulerPtr delegateQueue;
        /// None: computed from the main bundle and the device.
        std::optional<std::string> userAgent;
    };

    /// The process-wide client, built once on first use (also under concurrent first use).
    static const VeslApi& shared();
    /// A client of its own: memory cache of 10,000,000 bytes, the common headers, the delegate.
    static VeslApi make(Options options);

    std::shared_ptr<ServerConfig> serverConfig() const override { return serverConfig_; }
    void setServerConfig(std::shared_ptr<ServerConfig> serverConfig) {
        serverConfig_ = std::move(serverConfig);
    }
    const std::shared_ptr<URLSession>& session() const { return session_; }
    const URLSessionConfiguration& configuration() const { return session_->configuration(); }
    const std::shared_ptr<SessionDelegate>& delegate() const { return delegate_; }
    const std::string& userAgent() const { return userAgent_; }

    /// A request built by `build` on the current-version base, decoded with the shared decoder.
    template <class T>
    AnyPublisher<T, Error> currentVersionRequest(std::function<URLRequest(const URL& base)> build) const {
        return request<T>(serverConfig_->integrationLayerApiCurrentVersionBase(), std::move(build));
    }
    /// The same on the version-2 base.
    template <class T>
    AnyPublisher<T, Error> version2Request(std::function<URLRequest(const URL& base)> build) const {
        return request<T>(serverConfig_->integrationLayerApiVersion2Base(), std::move(build));
    }
    /// A request on the current-version base whose answer has no content.
    AnyPublisher<Void, Error>
    currentVersionVoidRequest(std::function<URLRequest(const URL& base)> build) const;

    /// Removes every cached answer of the session's cache.
    void clearURLCache() const;

    /// The count that the login and the pending-payments calls send; process-wide, never reset.
    struct SearchPendingPaymentsCounter {
        SearchPendingPaymentsCounter() = delete;
        static constexpr std::string_view key = "searchPendingPaymentsCounter";
    };
    static inline std::atomic<int> searchPendingPaymentsCounter{0};

protected:
    VeslApi(std::shared_ptr<ServerConfig> serverConfig, std::shared_ptr<URLSession> session,
            std::shared_ptr<SessionDelegate> delegate, std::string userAgent);

private:
    template <class T>
    AnyPublisher<T, Error> request(URL base, std::function<URLRequest(const URL& base)> build) const {
        return requestPublisher(
            [base = std::move(base), build = std::move(build)] { return build(base); },
            [session = session_](const URLRequest& r) { return decodedPublisher<T>(r, session); });
    }

    std::shared_ptr<ServerConfig> serverConfig_;
    std::shared_ptr<URLSession> session_;
    std::shared_ptr<SessionDelegate> delegate_;
    std::string userAgent_;
};

/// "<displayName>/<version> (<model>; <system> <systemVersion>)"; the name part only when both
/// name and version are present, the model part only with a model identifier.
std::string makeUserAgent(const std::optional<std::string>& displayName,
                          const std::optional<std::string>& shortVersion,
                          const std::optional<std::string>& modelIdentifier, std::string_view systemName,
                          std::string_view systemVersion);
/// The system's name and version as uname reports them ("Linux", "6.1.0").
std::pair<std::string, std::string> systemNameAndVersion();

} // namespace hvk
