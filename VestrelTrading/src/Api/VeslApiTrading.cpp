#include "VestrelTrading/Api/VeslApiTrading.h"

#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace hvk {

// Live calls.

VeslApiTrading::VeslApiTrading(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<SecurityDetailsResponse, Error> VeslApiTrading::securityDetails(std::string securityId) const {
    return currentVersionRequest<SecurityDetailsResponse>(
        [securityId = std::move(securityId)](const URL& base) {
            return makeRequest(appendingPathParts(base, {"trading", "securities", PathPart::id(securityId)}),
                               URLRequestMethod::get, "");
        });
}

// Offline answers.

namespace {

// Only ids of letters, digits, "-" and "_" can name a file of their own.
bool namesAFile(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

} // namespace

VeslOfflineMocksTrading::VeslOfflineMocksTrading(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(std::move(serverConfig)) {}

VeslOfflineMocksTrading::VeslOfflineMocksTrading(std::shared_ptr<ServerConfig> serverConfig,
                                                 std::optional<Bundle> bundle)
    : VeslOfflineMocks(std::move(serverConfig))
    , usesOwnBundle_(true)
    , bundle_(std::move(bundle)) {}

const std::optional<Bundle>& VeslOfflineMocksTrading::tradingBundle() {
    static const std::optional<Bundle> bundle = Bundle::main().bundle(bundleName);
    return bundle;
}

std::string VeslOfflineMocksTrading::securityDetailsFile(const Bundle& bundle, std::string_view securityId) {
    if (securityId == "mock_is_default")
        return "security_details_is_default_response";
    if (securityId == "mock_is_selected")
        return "security_details_is_selected_response";
    if (namesAFile(securityId)) {
        std::string own = "security_details_" + std::string(securityId) + "_response";
        if (detail::mockFileURL(bundle, own))
            return own;
    }
    return "security_details_response";
}

template <class T>
AnyPublisher<T, Error> VeslOfflineMocksTrading::answer(const Bundle& bundle, std::string_view name) const {
    auto url = detail::mockFileURL(bundle, name);
    if (!url)
        return Fail<T>(Error(TradingOfflineAnswerMissingError{std::string(name) + ".json"}));
    return decodedPublisher<T>(detail::mockFileRequest(*url), URLSession::shared());
}

AnyPublisher<SecurityDetailsResponse, Error>
VeslOfflineMocksTrading::securityDetails(std::string securityId) const {
    // A file or bundle the app does not ship fails this call only; the app goes on.
    const auto& bundle = usesOwnBundle_ ? bundle_ : tradingBundle();
    if (!bundle)
        return Fail<SecurityDetailsResponse>(
            Error(TradingOfflineAnswerMissingError{std::string(bundleName)}));
    return answer<SecurityDetailsResponse>(*bundle, securityDetailsFile(*bundle, securityId));
}

} // namespace hvk
