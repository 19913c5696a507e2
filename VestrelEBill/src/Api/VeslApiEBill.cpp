#include "VestrelEBill/Api/VeslApiEBill.h"

#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/EBillRequests.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace hvk {

// Live calls.

VeslApiEBill::VeslApiEBill(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<EBillIdResponse, Error> VeslApiEBill::getEBillId(bool reload) const {
    return currentVersionRequest<EBillIdResponse>(
        [reload](const URL& base) { return EBillRequests::ebillId(base, reload); });
}

AnyPublisher<RegistrationStatusResponse, Error>
VeslApiEBill::getRegistrationStatus(std::string ebillId) const {
    return currentVersionRequest<RegistrationStatusResponse>([ebillId = std::move(ebillId)](const URL& base) {
        return EBillRequests::registrationStatus(base, ebillId);
    });
}

AnyPublisher<SubscriptionData, Error> VeslApiEBill::getSubscriptionData(GetSubscriptionDataRequestBody body,
                                                                        std::string ebillId) const {
    return currentVersionRequest<SubscriptionData>(
        [body = std::move(body), ebillId = std::move(ebillId)](const URL& base) {
            return EBillRequests::subscriptionData(base, body, ebillId);
        });
}

AnyPublisher<BillerDataResponse, Error> VeslApiEBill::subscribeToBiller(SubscribeToBillerRequestBody body,
                                                                        std::string ebillId) const {
    return currentVersionRequest<BillerDataResponse>(
        [body = std::move(body), ebillId = std::move(ebillId)](const URL& base) {
            return EBillRequests::subscribe(base, body, ebillId);
        });
}

// Offline answers.

namespace {

/// An account number as the demo's billers list it: without spaces, in capitals.
std::string comparableAccount(std::string_view text) {
    std::string out;
    for (const char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

} // namespace

VeslOfflineMocksEBill::VeslOfflineMocksEBill(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(std::move(serverConfig)) {}

VeslOfflineMocksEBill::VeslOfflineMocksEBill(std::shared_ptr<ServerConfig> serverConfig,
                                             std::optional<Bundle> bundle)
    : VeslOfflineMocks(std::move(serverConfig))
    , usesOwnBundle_(true)
    , bundle_(std::move(bundle)) {}

const std::optional<Bundle>& VeslOfflineMocksEBill::ebillBundle() {
    static const std::optional<Bundle> bundle = Bundle::main().bundle(bundleName);
    return bundle;
}

template <class T> AnyPublisher<T, Error> VeslOfflineMocksEBill::answer(std::string_view name) const {
    // A file or bundle the app does not ship fails this call only; the app goes on.
    const auto& bundle = usesOwnBundle_ ? bundle_ : ebillBundle();
    if (!bundle)
        return Fail<T>(Error(EBillOfflineAnswerMissingError{std::string(bundleName)}));
    auto url = detail::mockFileURL(*bundle, name);
    if (!url)
        return Fail<T>(Error(EBillOfflineAnswerMissingError{std::string(name) + ".json"}));
    return decodedPublisher<T>(detail::mockFileRequest(*url), URLSession::shared());
}

AnyPublisher<EBillIdResponse, Error> VeslOfflineMocksEBill::getEBillId(bool) const {
    return answer<EBillIdResponse>(ebillIdFile);
}

AnyPublisher<RegistrationStatusResponse, Error>
VeslOfflineMocksEBill::getRegistrationStatus(std::string) const {
    return answer<RegistrationStatusResponse>(registrationStatusFile);
}

AnyPublisher<SubscriptionData, Error>
VeslOfflineMocksEBill::getSubscriptionData(GetSubscriptionDataRequestBody body, std::string ebillId) const {
    return answer<OfflineBillersResponse>(billersFile)
        .map([body = std::move(body), ebillId = std::move(ebillId)](const OfflineBillersResponse& answer) {
            const auto wanted = comparableAccount(body.identification);
            const auto found =
                std::find_if(answer.billers.begin(), answer.billers.end(), [&](const auto& biller) {
                    return !wanted.empty() && comparableAccount(biller.accountNumber) == wanted;
                });
            // A recipient who sends no e-bills: subscription data without a biller.
            if (found == answer.billers.end())
                return SubscriptionData{body.identification, "", ebillId, std::nullopt};
            return SubscriptionData{found->accountNumber, found->billerId, ebillId, found->esrReference};
        });
}

AnyPublisher<BillerDataResponse, Error>
VeslOfflineMocksEBill::subscribeToBiller(SubscribeToBillerRequestBody body, std::string) const {
    return answer<OfflineBillersResponse>(billersFile)
        .map([body = std::move(body)](const OfflineBillersResponse& answer) {
            const auto found =
                std::find_if(answer.billers.begin(), answer.billers.end(),
                             [&](const auto& biller) { return biller.billerId == body.billerId; });
            if (found == answer.billers.end())
                return BillerDataResponse{false, std::nullopt};
            return BillerDataResponse{found->relationAdded, found->url};
        });
}

} // namespace hvk
