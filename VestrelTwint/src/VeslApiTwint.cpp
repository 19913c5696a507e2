/*
 * Asks the bank's authorize endpoint for a TWINT code and publishes the address the endpoint
 * redirects to. The redirect is deliberately not followed, since its Location is the result. An
 * answer without a usable Location becomes an error, either a timeout or what the body decodes to.
 */
#include "VestrelTwint/VeslTwintProtocol.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/CookieStore.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelTwint/TwintAnswers.h"
#include "VestrelTwint/TwintConfig.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <mutex>
#include <utility>

namespace hvk {

namespace {

/// The TWINT app's address from a 302 answer; none when it is not usable.
std::optional<URL> authorizeLocation(const HTTPURLResponse& response,
                                     const std::vector<std::string>& schemes) {
    // Exactly 302 counts; another redirect such as 307 is treated as a failure.
    if (response.statusCode != 302)
        return std::nullopt;
    const auto location = response.value("Location");
    if (!location)
        return std::nullopt;
    auto url = URL::parse(*location);
    if (!url || !isTwintAppAddress(*url, schemes))
        return std::nullopt;
    return url;
}

} // namespace

VeslApiTwint::VeslApiTwint(const VeslApi& api, std::shared_ptr<const TwintConfigProtocol> config)
    : VeslApi(api)
    , config_(std::move(config)) {}

// Resolves the configuration on first use and keeps it. The function's static mutex is shared by
// all instances, so concurrent first calls do not write config_ at the same time.
std::shared_ptr<const TwintConfigProtocol> VeslApiTwint::config() const {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (!config_)
        config_ = Container::shared().resolve<TwintConfigProtocol>();
    return config_;
}

AnyPublisher<URL, Error>
VeslApiTwint::authorize(const std::map<std::string, std::string>& queryParameters) const {
    const QueryParameters parameters(queryParameters.begin(), queryParameters.end());
    // The captures are evaluated when authorize() is called; the blocking and the request wait for
    // each subscription.
    return Deferred([config = config(), parameters, session = session()]() -> AnyPublisher<URL, Error> {
        const auto address = config->authorizeUrl();
        // The endpoint's 302 is the answer: the session must not follow it.
        AppCore::shared().blockRedirect(address);
        const auto request =
            addingQueryParameters(makeRequest(address, URLRequestMethod::get, ""), parameters);
        const auto schemes = config->querySchemesIos();
        return sharedDataTaskPublisher(session, request)
            .tryMap([schemes](const DataAndResponse& result) -> URL {
                try {
                    const auto* http = dynamic_cast<const HTTPURLResponse*>(result.response.get());
                    if (!http)
                        throw Error(APIError::general());
                    // Checked before any status, and cookies are stored only from an accepted
                    // answer.
                    if (auto location = authorizeLocation(*http, schemes)) {
                        CookieStore::storeCookies(*http);
                        return *location;
                    }
                    // A 503 is reported as a timeout, whatever its body holds.
                    if (HttpStatusCode::isTimeout(http->statusCode) || http->statusCode == 503)
                        throw Error(APIError::timeout());
                    // Even a 200 lands here. A body that does not decode fails with the decoding
                    // error instead.
                    throw Error(detail::decodeData<APIError>(JSONDecoder::shared(), result.data));
                } catch (...) {
                    // Gives every exception from the block above the publisher's Error type.
                    detail::rethrowAsError(std::current_exception());
                }
            });
    });
}

} // namespace hvk
