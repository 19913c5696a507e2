/*
 * Assembles the REST client: `make` fills the gaps in its options, sets the cache and common
 * headers on the configuration, and only then creates the session from it. Requests combine a base
 * URL from the server configuration with the caller's builder and run on that session. The user
 * agent is put together from optional parts by the free functions at the end.
 */
#include "VestrelCore/Networking/VeslApi.h"

#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Networking/LocaleCodes.h"
#include "VestrelCore/Networking/SessionDelegate.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <sys/utsname.h>

namespace hvk {

namespace {
constexpr std::size_t memoryCacheCapacity = 10'000'000;
}

VeslApi::VeslApi(std::shared_ptr<ServerConfig> serverConfig, std::shared_ptr<URLSession> session,
                 std::shared_ptr<SessionDelegate> delegate, std::string userAgent)
    : serverConfig_(std::move(serverConfig))
    , session_(std::move(session))
    , delegate_(std::move(delegate))
    , userAgent_(std::move(userAgent)) {}

const VeslApi& VeslApi::shared() {
    // Nothing that runs inside `make` may call `shared()`, since re-entering the initialisation of
    // a local static is undefined behaviour.
    static const VeslApi api = make(Options{});
    return api;
}

VeslApi VeslApi::make(Options options) {
    auto serverConfig =
        options.serverConfig ? options.serverConfig : Container::shared().resolve<ServerConfig>();
    auto configuration = std::move(options.configuration);
    auto delegate =
        options.delegate ? options.delegate : std::make_shared<SessionDelegate>(Container::shared());
    std::string userAgent;
    if (options.userAgent) {
        userAgent = *options.userAgent;
    } else {
        auto [systemName, systemVersion] = systemNameAndVersion();
        userAgent =
            makeUserAgent(displayName(), shortVersion(), modelIdentifier(), systemName, systemVersion);
    }
    // Cache and additional headers replace whatever the given configuration held; its other
    // settings stay. The disk capacity of 0 keeps cached answers in memory only.
    configuration.urlCache = std::make_shared<URLCache>(memoryCacheCapacity, 0);
    configuration.httpAdditionalHeaders = HTTPHeaders{
        {"Accept-Language", currentLanguageTag()},
        {"Content-Type", "application/json"},
        {"X-Same-Domain", "1"},
        {"Accept", "*/*"},
        {"User-Agent", userAgent},
    };
    auto queue = options.delegateQueue ? options.delegateQueue : MainQueue::scheduler();
    // The delegate is copied here because the client keeps it as well; the configuration is given
    // away, so it must be complete by now.
    auto session = URLSession::make(std::move(configuration), delegate, std::move(queue));
    return VeslApi(std::move(serverConfig), std::move(session), std::move(delegate), std::move(userAgent));
}

AnyPublisher<Void, Error>
VeslApi::currentVersionVoidRequest(std::function<URLRequest(const URL& base)> build) const {
    // The base is read now, so a later `setServerConfig` does not affect this publisher. The
    // captured session pointer keeps the session alive even if this client is gone.
    return requestPublisher([base = serverConfig_->integrationLayerApiCurrentVersionBase(),
                             build = std::move(build)] { return build(base); },
                            [session = session_](const URLRequest& r) { return voidPublisher(r, session); });
}

void VeslApi::clearURLCache() const {
    // Copies of a client share the session, so this empties the cache for all of them; a session
    // without a cache is left alone.
    if (const auto& cache = session_->configuration().urlCache)
        cache->removeAllCachedResponses();
}

std::string makeUserAgent(const std::optional<std::string>& displayName,
                          const std::optional<std::string>& shortVersion,
                          const std::optional<std::string>& modelIdentifier, std::string_view systemName,
                          std::string_view systemVersion) {
    std::string agent;
    // With "App", "1.2", "M1", "Linux" and "6.1.0" the result is "App/1.2 (M1; Linux 6.1.0)";
    // without version and model it is "(Linux 6.1.0)".
    if (displayName && shortVersion)
        agent += *displayName + "/" + *shortVersion + " ";
    agent += "(";
    if (modelIdentifier)
        agent += *modelIdentifier + "; ";
    agent += std::string(systemName) + " " + std::string(systemVersion) + ")";
    return agent;
}

std::pair<std::string, std::string> systemNameAndVersion() {
    utsname name{};
    // If uname fails, the agent still gets a system name, with an empty version.
    if (uname(&name) != 0)
        return {"Linux", ""};
    return {name.sysname, name.release};
}

} // namespace hvk
