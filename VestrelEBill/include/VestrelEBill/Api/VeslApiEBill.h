#pragma once
// The e-bill calls: live on the REST client, offline from the answer files of the e-bill bundle
// "VestrelSDK_VestrelEBill.bundle", decoded like a live answer. Offline, the demo customer is
// registered and its billers are listed in "ebill_billers_response": a recipient's account number
// (spaces and letter case aside) finds its biller, any other gets subscription data without a
// biller; a subscription answers what the biller's entry says. A missing file or bundle fails the
// call with `EBillOfflineAnswerMissingError`.
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "foundation/Bundle.h"
#include "json/CodingKeys.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct VeslApiEBill : virtual VeslApi, VeslApiEBillProtocol {
    explicit VeslApiEBill(const VeslApi& api = VeslApi::shared());

    AnyPublisher<EBillIdResponse, Error> getEBillId(bool reload) const override;
    AnyPublisher<RegistrationStatusResponse, Error> getRegistrationStatus(std::string ebillId) const override;
    AnyPublisher<SubscriptionData, Error> getSubscriptionData(GetSubscriptionDataRequestBody body,
                                                              std::string ebillId) const override;
    AnyPublisher<BillerDataResponse, Error> subscribeToBiller(SubscribeToBillerRequestBody body,
                                                              std::string ebillId) const override;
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

struct VeslOfflineMocksEBill : virtual VeslOfflineMocks, VeslApiEBillProtocol {
    explicit VeslOfflineMocksEBill(std::shared_ptr<ServerConfig> serverConfig);
    /// Answers from `bundle` instead of the e-bill bundle; none: as if the bundle were missing.
    VeslOfflineMocksEBill(std::shared_ptr<ServerConfig> serverConfig, std::optional<Bundle> bundle);

    AnyPublisher<EBillIdResponse, Error> getEBillId(bool reload) const override;
    AnyPublisher<RegistrationStatusResponse, Error> getRegistrationStatus(std::string ebillId) const override;
    AnyPublisher<SubscriptionData, Error> getSubscriptionData(GetSubscriptionDataRequestBody body,
                                                              std::string ebillId) const override;
    AnyPublisher<BillerDataResponse, Error> subscribeToBiller(SubscribeToBillerRequestBody body,
                                                              std::string ebillId) const override;

    static constexpr std::string_view bundleName = "VestrelSDK_VestrelEBill.bundle";
    /// The answer files, each decoded as the call's answer (the billers as `OfflineBillersResponse`).
    static constexpr std::string_view ebillIdFile = "ebill_id_response";
    static constexpr std::string_view registrationStatusFile = "registration_status_response";
    static constexpr std::string_view billersFile = "ebill_billers_response";

    /// The e-bill bundle among the app's resources, looked up once; none when the app lacks it.
    static const std::optional<Bundle>& ebillBundle();

private:
    template <class T> AnyPublisher<T, Error> answer(std::string_view name) const;

    bool usesOwnBundle_ = false;
    std::optional<Bundle> bundle_;
};

} // namespace hvk
