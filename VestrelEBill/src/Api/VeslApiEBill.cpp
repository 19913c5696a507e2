/*
 * Provides the e-bill calls twice: live ones that send the requests of `EBillRequests`, and
 * offline ones that answer from bundled JSON files. The offline calls combine a file with the
 * state of the `EBillOfflineCustomer`, so that registering, switching an account or deregistering
 * shows in later answers. Most of them wait for a subscription before they look at the customer,
 * and a customer set to failing turns those into the server error of a file. The two biller calls
 * depend on the files alone.
 */
#include "VestrelEBill/Api/VeslApiEBill.h"

#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/EBillRequests.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace hvk {

// Live calls.

VeslApiEBill::VeslApiEBill(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<EBillIdResponse, Error> VeslApiEBill::getEBillId(bool reload) const {
    // The live calls hand over a function from base URL to request instead of a finished request,
    // which leaves the choice of the base to the base class.
    return currentVersionRequest<EBillIdResponse>(
        [reload](const URL& base) { return EBillRequests::ebillId(base, reload); });
}

AnyPublisher<RegistrationStatusResponse, Error>
VeslApiEBill::getRegistrationStatus(std::string ebillId) const {
    // The id is moved into the closure, which owns it from then on; a reference to the parameter
    // would dangle if the request is built after this method has returned.
    return currentVersionRequest<RegistrationStatusResponse>([ebillId = std::move(ebillId)](const URL& base) {
        return EBillRequests::registrationStatus(base, ebillId);
    });
}

AnyPublisher<PortalUrlParametersResponse, Error> VeslApiEBill::getPortalUrlParameters() const {
    return currentVersionRequest<PortalUrlParametersResponse>(
        [](const URL& base) { return EBillRequests::portalUrlParameters(base); });
}

AnyPublisher<EBillCounterResponse, Error> VeslApiEBill::getEBillCounters(std::string ebillId) const {
    return currentVersionRequest<EBillCounterResponse>(
        [ebillId = std::move(ebillId)](const URL& base) { return EBillRequests::counters(base, ebillId); });
}

AnyPublisher<Void, Error> VeslApiEBill::postRegistration() const {
    // For calls whose success carries no data; the result only tells success from failure.
    return currentVersionVoidRequest([](const URL& base) { return EBillRequests::registration(base); });
}

AnyPublisher<Void, Error> VeslApiEBill::setAccountEBillActive(bool active, std::string accountId) const {
    return currentVersionVoidRequest([active, accountId = std::move(accountId)](const URL& base) {
        return EBillRequests::accountEBillActive(base, active, accountId);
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

AnyPublisher<Void, Error> VeslApiEBill::deregisterEBill(std::string ebillId) const {
    return currentVersionVoidRequest(
        [ebillId = std::move(ebillId)](const URL& base) { return EBillRequests::deregister(base, ebillId); });
}

bool isPreconditionFailed(const Error& error) {
    // The cast gives null for an error of another kind, such as a failed connection, so the answer
    // is then false. Among API errors only the HTTP status 412 counts.
    const auto* apiError = error.as<APIError>();
    return apiError && apiError->status == 412;
}

// Offline answers.

namespace {

/// An account number as the demo's billers list it: without spaces, in capitals.
std::string comparableAccount(std::string_view text) {
    std::string out;
    // For example "ch93 0076" becomes "CH930076". The casts to unsigned char are needed because
    // `isspace` and `toupper` have undefined behaviour for negative values, which a plain char can
    // hold.
    for (const char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

/// The portal base of the setting, with a closing "/"; none when unset or empty.
std::optional<std::string> ebillOfflinePortalBase() {
    const char* value = std::getenv(std::string(VeslOfflineMocksEBill::portalSetting).c_str());
    if (!value || !*value)
        return std::nullopt;
    std::string base(value);
    // The empty text has been ruled out above, so `back()` is valid. The closing slash lets
    // callers append relative paths directly, and a base that already ends in one is left alone.
    if (base.back() != '/')
        base += '/';
    return base;
}

} // namespace

VeslOfflineMocksEBill::VeslOfflineMocksEBill(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(std::move(serverConfig)) {}

// The flag records that a bundle was passed, even if that bundle is empty. Passing none here makes
// the file answers fail as missing instead of falling back to the app's bundle.
VeslOfflineMocksEBill::VeslOfflineMocksEBill(std::shared_ptr<ServerConfig> serverConfig,
                                             std::optional<Bundle> bundle,
                                             std::shared_ptr<EBillOfflineCustomer> customer)
    : VeslOfflineMocks(std::move(serverConfig))
    , usesOwnBundle_(true)
    , bundle_(std::move(bundle))
    , customer_(std::move(customer)) {}

const std::optional<Bundle>& VeslOfflineMocksEBill::ebillBundle() {
    // The lookup runs once per process, and a bundle that was not found then stays not found.
    static const std::optional<Bundle> bundle = Bundle::main().bundle(bundleName);
    return bundle;
}

VeslOfflineMocksEBill::Source VeslOfflineMocksEBill::source() const {
    // A missing customer falls back to the shared one, so separate instances made without a
    // customer work on the same demo state.
    return {usesOwnBundle_ ? bundle_ : ebillBundle(), customer_ ? customer_ : EBillOfflineCustomer::shared()};
}

namespace {

template <class T>
AnyPublisher<T, Error> ebillOfflineAnswer(const std::optional<Bundle>& bundle, std::string_view name) {
    using Mocks = VeslOfflineMocksEBill;
    // A file or bundle the app does not ship fails this call only; the app goes on.
    if (!bundle)
        return Fail<T>(Error(EBillOfflineAnswerMissingError{std::string(Mocks::bundleName)}));
    auto url = detail::mockFileURL(*bundle, name);
    if (!url)
        return Fail<T>(Error(EBillOfflineAnswerMissingError{std::string(name) + ".json"}));
    // From here the file takes the same way as a downloaded answer, through a URL session and the
    // decoder, so a file that does not fit the type ends as a failure of the call.
    return decodedPublisher<T>(detail::mockFileRequest(*url), URLSession::shared());
}

/// The back-end's error of the file, as the failure of the call.
template <class T>
AnyPublisher<T, Error> ebillOfflineErrorAnswer(const std::optional<Bundle>& bundle, std::string_view name) {
    // The file is first decoded successfully as an `APIError`, and that value is then turned into
    // the failure. If the file itself is missing, the caller gets the missing-file error instead.
    return ebillOfflineAnswer<APIError>(bundle, name).flatMap([](const APIError& error) {
        return Fail<T>(Error(error));
    });
}

} // namespace

AnyPublisher<EBillIdResponse, Error> VeslOfflineMocksEBill::getEBillId(bool) const {
    // Deferred runs the closure at subscription. If the customer registers between the call and
    // the subscription, the answer already has the id. The source is captured by value, so the
    // closure does not need this object any more.
    return Deferred([source = source()] {
        if (source.customer->start() == EBillOfflineCustomer::Start::failing)
            return ebillOfflineErrorAnswer<EBillIdResponse>(source.bundle, serverErrorFile);
        const auto id = source.customer->ebillId();
        // No id means not registered, which is reported as the back-end's not-found error and not
        // as an empty answer.
        if (!id)
            return ebillOfflineErrorAnswer<EBillIdResponse>(source.bundle, notFoundFile);
        return ebillOfflineAnswer<EBillIdResponse>(source.bundle, ebillIdFile)
            .map([id = *id](EBillIdResponse answer) {
                // The customer's id replaces the one in the file, so the offline id has a single
                // origin.
                answer.ebillId = id;
                return answer;
            });
    });
}

AnyPublisher<RegistrationStatusResponse, Error>
VeslOfflineMocksEBill::getRegistrationStatus(std::string) const {
    // Being unregistered is a normal answer here, with the flag false, whereas the portal and
    // counter calls report it as not found.
    return Deferred([source = source()] {
        if (source.customer->start() == EBillOfflineCustomer::Start::failing)
            return ebillOfflineErrorAnswer<RegistrationStatusResponse>(source.bundle, serverErrorFile);
        return ebillOfflineAnswer<RegistrationStatusResponse>(source.bundle, registrationStatusFile)
            .map([registered = source.customer->isRegistered()](RegistrationStatusResponse answer) {
                answer.isRegistrationCompleted = registered;
                return answer;
            });
    });
}

AnyPublisher<PortalUrlParametersResponse, Error> VeslOfflineMocksEBill::getPortalUrlParameters() const {
    return Deferred([source = source()] {
        if (source.customer->start() == EBillOfflineCustomer::Start::failing)
            return ebillOfflineErrorAnswer<PortalUrlParametersResponse>(source.bundle, serverErrorFile);
        if (!source.customer->isRegistered())
            return ebillOfflineErrorAnswer<PortalUrlParametersResponse>(source.bundle, notFoundFile);
        return ebillOfflineAnswer<PortalUrlParametersResponse>(source.bundle, portalFile)
            .map([artifact = source.customer->newArtifact()](PortalUrlParametersResponse answer) {
                // The setting replaces both addresses together; without it the file's addresses
                // stay. A base of "demo" arrives here as "demo/" and gives "demo/saml/acs" and
                // "demo/portal/".
                if (const auto base = ebillOfflinePortalBase()) {
                    answer.samlArtifactValidationUrl = *base + "saml/acs";
                    answer.ebillPortalUrl = *base + "portal/";
                }
                answer.samlArtifact = artifact;
                return answer;
            });
    });
}

AnyPublisher<EBillCounterResponse, Error> VeslOfflineMocksEBill::getEBillCounters(std::string) const {
    return Deferred([source = source()] {
        if (source.customer->start() == EBillOfflineCustomer::Start::failing)
            return ebillOfflineErrorAnswer<EBillCounterResponse>(source.bundle, serverErrorFile);
        if (!source.customer->isRegistered())
            return ebillOfflineErrorAnswer<EBillCounterResponse>(source.bundle, notFoundFile);
        // The counters come from the file unchanged and do not depend on which accounts are
        // switched on.
        return ebillOfflineAnswer<EBillCounterResponse>(source.bundle, countersFile);
    });
}

AnyPublisher<Void, Error> VeslOfflineMocksEBill::postRegistration() const {
    return Deferred([source = source()]() -> AnyPublisher<Void, Error> {
        // The check comes before the change, so a failing call leaves the customer unregistered.
        if (source.customer->start() == EBillOfflineCustomer::Start::failing)
            return ebillOfflineErrorAnswer<Void>(source.bundle, serverErrorFile);
        source.customer->registerCustomer();
        return Just(Void{}).setFailureType<Error>();
    });
}

AnyPublisher<Void, Error> VeslOfflineMocksEBill::setAccountEBillActive(bool active,
                                                                       std::string accountId) const {
    // The switch is recorded at subscription; a publisher that nobody subscribes to changes
    // nothing. Registration is not a condition, so the position is kept for an unregistered
    // customer as well.
    return Deferred(
        [source = source(), active, accountId = std::move(accountId)]() -> AnyPublisher<Void, Error> {
            if (source.customer->start() == EBillOfflineCustomer::Start::failing)
                return ebillOfflineErrorAnswer<Void>(source.bundle, serverErrorFile);
            source.customer->setAccountActive(accountId, active);
            return Just(Void{}).setFailureType<Error>();
        });
}

AnyPublisher<SubscriptionData, Error>
VeslOfflineMocksEBill::getSubscriptionData(GetSubscriptionDataRequestBody body, std::string ebillId) const {
    // The customer's state plays no part in this answer, so the publisher is built directly and
    // only the bundle of the source is used.
    return ebillOfflineAnswer<OfflineBillersResponse>(source().bundle, billersFile)
        .map([body = std::move(body), ebillId = std::move(ebillId)](const OfflineBillersResponse& answer) {
            const auto wanted = comparableAccount(body.identification);
            // Both sides are brought to the same form, so "ch93 0076" finds a biller listed as
            // "CH93 0076". An empty identification matches nothing, not even a biller with an
            // empty account number. If several billers share a number, the first in the file wins.
            const auto found =
                std::find_if(answer.billers.begin(), answer.billers.end(), [&](const auto& biller) {
                    return !wanted.empty() && comparableAccount(biller.accountNumber) == wanted;
                });
            // A recipient who sends no e-bills: subscription data without a biller.
            if (found == answer.billers.end())
                return SubscriptionData{body.identification, "", ebillId, std::nullopt};
            // The account number is returned as the file spells it, not as the caller typed it.
            return SubscriptionData{found->accountNumber, found->billerId, ebillId, found->esrReference};
        });
}

AnyPublisher<BillerDataResponse, Error>
VeslOfflineMocksEBill::subscribeToBiller(SubscribeToBillerRequestBody body, std::string) const {
    return ebillOfflineAnswer<OfflineBillersResponse>(source().bundle, billersFile)
        .map([body = std::move(body)](const OfflineBillersResponse& answer) {
            // Unlike the account numbers, the biller id is compared exactly, with no allowance for
            // spaces or case.
            const auto found =
                std::find_if(answer.billers.begin(), answer.billers.end(),
                             [&](const auto& biller) { return biller.billerId == body.billerId; });
            // An unknown biller is a successful answer that says no relation was added and gives
            // no address, not a failure.
            if (found == answer.billers.end())
                return BillerDataResponse{false, std::nullopt};
            return BillerDataResponse{found->relationAdded, found->url};
        });
}

AnyPublisher<Void, Error> VeslOfflineMocksEBill::deregisterEBill(std::string) const {
    return Deferred([source = source()]() -> AnyPublisher<Void, Error> {
        if (source.customer->start() == EBillOfflineCustomer::Start::failing)
            return ebillOfflineErrorAnswer<Void>(source.bundle, serverErrorFile);
        // This also switches off all accounts of the demo customer, and the next request for the
        // e-bill id is answered with not found.
        source.customer->deregister();
        return Just(Void{}).setFailureType<Error>();
    });
}

} // namespace hvk
