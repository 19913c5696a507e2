#pragma once
// The finance-manager calls: live on the REST client, offline from the answer files of the
// module's bundle. Offline, the arguments are not looked at (every search and every dismissal
// gives its file's answer) and the address check always succeeds. A missing file or bundle
// fails the call with `ContovistaOfflineAnswerMissingError`.
#include "VestrelContovista/Api/VeslApiContovistaProtocol.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "foundation/Bundle.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct VeslApiContovista : virtual VeslApi, VeslApiContovistaProtocol {
    explicit VeslApiContovista(const VeslApi& api = VeslApi::shared());

    AnyPublisher<InsightsResponse, Error> getInsights() const override;
    AnyPublisher<InsightsResponse, Error> deleteInsight(std::string id, bool dismissAll) const override;
    AnyPublisher<ContovistaSearchResponse, Error> searchTransactions(std::string query,
                                                                     std::string limit) const override;
    AnyPublisher<LeftToSpend, Error> getLeftToSpend() const override;
    AnyPublisher<ContovistaConfigurationResponse, Error> getContovistaConfiguration() const override;
    AnyPublisher<Void, Error> validateUrl(std::string url, std::string signature) const override;
};

/// `url` with the query item "theme": "dark" in the dark appearance, else "light" (replacing
/// one it has; the other items stay, sorted by name, and the fragment too).
URL appendingTheme(const URL& url);

/// An offline answer the app does not ship (its file, or the whole bundle).
struct ContovistaOfflineAnswerMissingError {
    std::string resource;
    std::string description() const { return "The offline answer " + resource + " is missing"; }
    friend bool operator==(const ContovistaOfflineAnswerMissingError&,
                           const ContovistaOfflineAnswerMissingError&) = default;
};

struct VeslOfflineMocksContovista : virtual VeslOfflineMocks, VeslApiContovistaProtocol {
    explicit VeslOfflineMocksContovista(std::shared_ptr<ServerConfig> serverConfig);
    /// Answers from `bundle` instead of the module's bundle (none: as if it were missing).
    VeslOfflineMocksContovista(std::shared_ptr<ServerConfig> serverConfig, std::optional<Bundle> bundle);

    AnyPublisher<InsightsResponse, Error> getInsights() const override;
    AnyPublisher<InsightsResponse, Error> deleteInsight(std::string id, bool dismissAll) const override;
    AnyPublisher<ContovistaSearchResponse, Error> searchTransactions(std::string query,
                                                                     std::string limit) const override;
    AnyPublisher<LeftToSpend, Error> getLeftToSpend() const override;
    AnyPublisher<ContovistaConfigurationResponse, Error> getContovistaConfiguration() const override;
    AnyPublisher<Void, Error> validateUrl(std::string url, std::string signature) const override;

    static constexpr std::string_view bundleName = "VestrelSDK_VestrelContovista.bundle";
    static constexpr std::string_view insightsFile = "insights_response";
    static constexpr std::string_view deleteInsightsFile = "delete_insights_response";
    static constexpr std::string_view searchFile = "contovista_search_response";
    static constexpr std::string_view leftToSpendFile = "left_to_spend_response";
    static constexpr std::string_view configurationFile = "contovista_configuration_response";

    /// The module's bundle among the app's resources, looked up once; none when the app lacks it.
    static const std::optional<Bundle>& contovistaBundle();

private:
    const std::optional<Bundle>& bundle() const;

    bool usesOwnBundle_ = false;
    std::optional<Bundle> bundle_;
};

} // namespace hvk
