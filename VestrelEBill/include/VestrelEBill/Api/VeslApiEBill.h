#pragma once
// The e-bill calls: live on the REST client, offline from the demo bank's e-bill service. Offline,
// the customer's state (registered or not, the accounts with e-bills active) lives in memory for
// the process, so registering, activating an account and deregistering change what the next call
// answers; the starting customer is chosen by the setting HVK_EBILL_DEMO_CUSTOMER (see
// `EBillOfflineCustomer`). The billers are listed in "ebill_billers_response": a recipient's
// account number (spaces and letter case aside) finds its biller, any other gets subscription
// data without a biller; a subscription answers what the biller's entry says. The portal's
// sign-on answer names the addresses of the setting HVK_EBILL_PORTAL_URL (else the file
// "ebill_portal_url_parameters") and carries a fresh one-time artifact. A missing file or bundle
// fails the call with `EBillOfflineAnswerMissingError`.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "foundation/Bundle.h"
#include "json/CodingKeys.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct VeslApiEBill : virtual VeslApi, VeslApiEBillProtocol {
    explicit VeslApiEBill(const VeslApi& api = VeslApi::shared());

    AnyPublisher<EBillIdResponse, Error> getEBillId(bool reload) const override;
    AnyPublisher<RegistrationStatusResponse, Error> getRegistrationStatus(std::string ebillId) const override;
    AnyPublisher<PortalUrlParametersResponse, Error> getPortalUrlParameters() const override;
    AnyPublisher<EBillCounterResponse, Error> getEBillCounters(std::string ebillId) const override;
    AnyPublisher<Void, Error> postRegistration() const override;
    AnyPublisher<Void, Error> setAccountEBillActive(bool active, std::string accountId) const override;
    AnyPublisher<SubscriptionData, Error> getSubscriptionData(GetSubscriptionDataRequestBody body,
                                                              std::string ebillId) const override;
    AnyPublisher<BillerDataResponse, Error> subscribeToBiller(SubscribeToBillerRequestBody body,
                                                              std::string ebillId) const override;
    AnyPublisher<Void, Error> deregisterEBill(std::string ebillId) const override;
};

/// An offline answer the app does not ship (its file, or the whole e-bill bundle).
struct EBillOfflineAnswerMissingError {
    std::string resource;
    std::string description() const { return "The offline answer " + resource + " is missing"; }
    friend bool operator==(const EBillOfflineAnswerMissingError&,
                           const EBillOfflineAnswerMissingError&) = default;
};

/// One biller of the demo bank's e-bill service, with the answer its subscription gets.
struct OfflineBiller {
    std::string accountNumber;
    std::string billerId;
    std::optional<std::string> esrReference;
    bool relationAdded = false;
    std::optional<std::string> url;

    static constexpr auto codingKeys = json::keys(json::key("accountNumber", &OfflineBiller::accountNumber),
                                                  json::key("billerId", &OfflineBiller::billerId),
                                                  json::key("esrReference", &OfflineBiller::esrReference),
                                                  json::key("relationAdded", &OfflineBiller::relationAdded),
                                                  json::key("url", &OfflineBiller::url));
};

struct OfflineBillersResponse {
    std::vector<OfflineBiller> billers;

    static constexpr auto codingKeys = json::keys(json::key("billers", &OfflineBillersResponse::billers));
};

/// The demo customer at the e-bill service, as the offline calls change it. One per process
/// (`shared()`), safe to use from any thread.
class EBillOfflineCustomer {
public:
    /// "registered" (the default): registered, with the e-bill id and counters, the accounts'
    /// own e-bill flags standing. "not-registered": no e-bill id yet (the id call answers
    /// 404) and no account active. "failing": every call answers HTTP 500.
    enum class Start { registered, notRegistered, failing };
    static Start startFromSetting(const char* value);
    static constexpr std::string_view setting = "HVK_EBILL_DEMO_CUSTOMER";
    /// The demo e-bill id a registration gives.
    static constexpr std::string_view demoEBillId = "41101000000742913";

    explicit EBillOfflineCustomer(Start start);
    /// Started by the setting when first used.
    static const std::shared_ptr<EBillOfflineCustomer>& shared();

    Start start() const;
    /// Back to the starting state (also the artifacts already handed out are forgotten).
    void reset(Start start);

    std::optional<std::string> ebillId() const;
    bool isRegistered() const;
    void registerCustomer();
    void deregister();
    void setAccountActive(const std::string& accountId, bool active);
    /// Whether e-bills are active for the account; none: the account's own flag stands (a
    /// registered start before any change).
    std::optional<bool> isAccountActive(const std::string& accountId) const;
    /// The accounts with `useEBills` as this customer has it.
    std::vector<std::shared_ptr<const AccountProtocol>>
    applyTo(const std::vector<std::shared_ptr<const AccountProtocol>>& accounts) const;
    /// A fresh one-time artifact (SAML type 4, Base64), different at every call.
    std::string newArtifact();

private:
    mutable std::mutex mutex_;
    Start start_;
    bool registered_ = false;
    /// Accounts without an entry keep their own flag, unless every account starts inactive.
    bool accountsStartInactive_ = false;
    std::map<std::string, bool> activeAccounts_;
};

struct VeslOfflineMocksEBill : virtual VeslOfflineMocks, VeslApiEBillProtocol {
    explicit VeslOfflineMocksEBill(std::shared_ptr<ServerConfig> serverConfig);
    /// Answers from `bundle` instead of the e-bill bundle (none: as if the bundle were missing),
    /// for `customer` instead of the shared one.
    VeslOfflineMocksEBill(std::shared_ptr<ServerConfig> serverConfig, std::optional<Bundle> bundle,
                          std::shared_ptr<EBillOfflineCustomer> customer = nullptr);

    AnyPublisher<EBillIdResponse, Error> getEBillId(bool reload) const override;
    AnyPublisher<RegistrationStatusResponse, Error> getRegistrationStatus(std::string ebillId) const override;
    AnyPublisher<PortalUrlParametersResponse, Error> getPortalUrlParameters() const override;
    AnyPublisher<EBillCounterResponse, Error> getEBillCounters(std::string ebillId) const override;
    AnyPublisher<Void, Error> postRegistration() const override;
    AnyPublisher<Void, Error> setAccountEBillActive(bool active, std::string accountId) const override;
    AnyPublisher<SubscriptionData, Error> getSubscriptionData(GetSubscriptionDataRequestBody body,
                                                              std::string ebillId) const override;
    AnyPublisher<BillerDataResponse, Error> subscribeToBiller(SubscribeToBillerRequestBody body,
                                                              std::string ebillId) const override;
    AnyPublisher<Void, Error> deregisterEBill(std::string ebillId) const override;

    static constexpr std::string_view bundleName = "VestrelSDK_VestrelEBill.bundle";
    /// The answer files, each decoded as the call's answer (the billers as `OfflineBillersResponse`).
    static constexpr std::string_view ebillIdFile = "ebill_id_response";
    static constexpr std::string_view registrationStatusFile = "registration_status_response";
    static constexpr std::string_view billersFile = "ebill_billers_response";
    static constexpr std::string_view countersFile = "ebill_counters_response";
    static constexpr std::string_view portalFile = "ebill_portal_url_parameters";
    /// The error answers: HTTP 404 for a customer without e-bill id, 500 for a failing service.
    static constexpr std::string_view notFoundFile = "ebill_error_not_found";
    static constexpr std::string_view serverErrorFile = "ebill_error_server";
    /// The portal's base address ("http://127.0.0.1:PORT/"): its sign-on page is "saml/acs" and
    /// the portal "portal/" below it.
    static constexpr std::string_view portalSetting = "HVK_EBILL_PORTAL_URL";

    /// The e-bill bundle among the app's resources, looked up once; none when the app lacks it.
    static const std::optional<Bundle>& ebillBundle();

private:
    /// What an answer is read from; the publishers keep copies, so they outlive this client.
    struct Source {
        std::optional<Bundle> bundle;
        std::shared_ptr<EBillOfflineCustomer> customer;
    };
    Source source() const;

    bool usesOwnBundle_ = false;
    std::optional<Bundle> bundle_;
    std::shared_ptr<EBillOfflineCustomer> customer_;
};

} // namespace hvk
