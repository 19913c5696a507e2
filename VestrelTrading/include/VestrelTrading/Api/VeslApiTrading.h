#pragma once
// The trading calls: live on the REST client, offline from the answer files of the trading bundle
// "VestrelSDK_VestrelTrading.bundle", decoded like a live answer, without delay. Offline, a
// security's details come from "security_details_<id>_response" when the demo has that security,
// else by the test ids ("mock_is_default", "mock_is_selected") or from "security_details_response".
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "foundation/Bundle.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct VeslApiTrading : virtual VeslApi, VeslApiTradingProtocol {
    explicit VeslApiTrading(const VeslApi& api = VeslApi::shared());

    AnyPublisher<SecurityDetailsResponse, Error> securityDetails(std::string securityId) const override;
};

/// An offline answer the app does not ship (its file, or the whole trading bundle).
struct TradingOfflineAnswerMissingError {
    std::string resource;
    std::string description() const { return "The offline answer " + resource + " is missing"; }
    friend bool operator==(const TradingOfflineAnswerMissingError&,
                           const TradingOfflineAnswerMissingError&) = default;
};

struct VeslOfflineMocksTrading : virtual VeslOfflineMocks, VeslApiTradingProtocol {
    explicit VeslOfflineMocksTrading(std::shared_ptr<ServerConfig> serverConfig);
    /// Answers from `bundle` instead of the trading bundle; none: as if the bundle were missing.
    VeslOfflineMocksTrading(std::shared_ptr<ServerConfig> serverConfig, std::optional<Bundle> bundle);

    AnyPublisher<SecurityDetailsResponse, Error> securityDetails(std::string securityId) const override;

    static constexpr std::string_view bundleName = "VestrelSDK_VestrelTrading.bundle";
    /// The file that answers the details of `securityId` in `bundle`.
    static std::string securityDetailsFile(const Bundle& bundle, std::string_view securityId);
    /// The trading bundle among the app's resources, looked up once; none when the app lacks it.
    static const std::optional<Bundle>& tradingBundle();

private:
    template <class T> AnyPublisher<T, Error> answer(const Bundle& bundle, std::string_view name) const;

    bool usesOwnBundle_ = false;
    std::optional<Bundle> bundle_;
};

} // namespace hvk
