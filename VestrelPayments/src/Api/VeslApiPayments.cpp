/*
 * Answers the payments calls in two ways: VeslApiPayments sends a request built by
 * PaymentsRequests, and VeslOfflineMocksPayments reads a shipped JSON file and lays the customer's
 * changes over it. Offline, paymentsAnswerFile turns a call name into a file, the file is decoded,
 * the days of planned and waiting payments are moved to suit the device's date, and a ledger adds
 * what was sent, changed, approved or removed. Two ledgers hold that state, one for payments and
 * one for standing orders, so a change made by one call shows in later reads.
 */
#include "VestrelPayments/Api/VeslApiPayments.h"

#include "Api/OfflineDemoFile.h"
#include "Api/OfflineInstantExecution.h"
#include "Api/OfflinePaymentSearch.h"
#include "Api/OfflinePayments.h"
#include "Api/OfflinePendingDays.h"
#include "Api/OfflineStandingOrders.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "VestrelPayments/Api/PaymentsAnswers.h"
#include "VestrelPayments/Api/PaymentsRequests.h"
#include "foundation/KillPoint.h"
#include "reactive/Sources.h"
#include "shell/DebugLog.h"
#include "json/JSONEncoder.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace hvk {

namespace {

// Used to find the bundle and, when it is absent, as the name in the error.
constexpr std::string_view paymentsBundleName = "VestrelSDK_VestrelPayments.bundle";

/// One empty value at once: the offline answer of the calls without content.
AnyPublisher<Void, Error> paymentsEmptyAnswer() {
    // Just cannot fail, so its failure type is set to fit the signature of calls that can.
    return Just(Void{}).setFailureType<Error>();
}

/// Offline too, a body that does not encode fails its call: the demo never accepts what could not
/// have been sent to the back-end.
template <class T, class Body> std::optional<AnyPublisher<T, Error>> unencodableBody(const Body& body) {
    // Encodes only to see whether it throws; the text is discarded. None means the caller may go
    // on, otherwise it returns the failed publisher given here. T must be named at the call, since
    // only Body can be deduced. An exception other than EncodingError is not turned into a failed
    // answer.
    try {
        (void)JSONEncoder::shared().encode(body);
        return std::nullopt;
    } catch (const EncodingError& error) {
        return Fail<T>(Error(error));
    }
}

/// Which days a shipped payment's details move by: none, the planned payments' or the payments'
/// waiting for approval, so that they name the day their list row gives.
enum class ShippedDays { asShipped, planned, toApprove };

/// Each payment the shipped lists name, with the call whose file holds its own details.
struct ShippedPayment {
    std::string_view paymentId;
    std::string_view orderId;
    std::string_view call;
    ShippedDays days;
};

// Payment and order id are matched together: PAY-000045 and PAY-000046 belong to one order and
// have files of their own. Each call named here needs its entry in answerFiles(), or its file name
// comes out empty. The last column picks the shift: rows marked asShipped keep the dates of their
// file.
constexpr std::array shippedPayments{
    ShippedPayment{"PAY-000045", "ORG-000045", "getOrderFirstPayment", ShippedDays::planned},
    ShippedPayment{"PAY-000046", "ORG-000045", "getOrderPayment", ShippedDays::planned},
    ShippedPayment{"PAY-000047", "ORG-000047", "getPendingPayment", ShippedDays::planned},
    ShippedPayment{"PAY-000048", "ORG-000048", "getPendingPaymentAbroad", ShippedDays::planned},
    ShippedPayment{"PAY-000049", "ORG-000049", "getPaymentToApprove", ShippedDays::toApprove},
    ShippedPayment{"PAY-000050", "ORG-000050", "getLaterPaymentToApprove", ShippedDays::toApprove},
    ShippedPayment{"PAY-000038", "ORG-000038", "getCancelledPayment", ShippedDays::asShipped},
    ShippedPayment{"PAY-000036", "ORG-000036", "getEarlierCancelledPayment", ShippedDays::asShipped},
};

/// The payments an approval body names.
std::vector<PaymentIdentifier> approvedIds(const AuthorisePaymentRequestBody& body) {
    std::vector<PaymentIdentifier> ids;
    // Reads the ids from the encoded body, in the form in which it would be sent. Entries that do
    // not decode as identifiers are skipped, and a body without a payments array gives an empty
    // list, which approves nothing.
    const auto value = offlinedemo::parsedObject(JSONEncoder::shared().encode(body));
    if (!value)
        return ids;
    if (const auto* payments = offlinedemo::member(*value, "payments"); payments && payments->arrayValue())
        for (const auto& entry : *payments->arrayValue())
            if (auto named = offlinedemo::decodedAs<PaymentIdentifier>(entry))
                ids.push_back(std::move(*named));
    return ids;
}

/// The rows of `rows` that `ids` names, each approved in `ledger` and answered in `state` on the
/// day its row gave.
template <class Rows, class Ledger>
AuthorisePaymentResponse approveNamed(const Rows& rows, Ledger& ledger,
                                      const std::vector<PaymentIdentifier>& ids, std::int64_t state) {
    // Goes through the rows, not the ids: an id with no waiting row is ignored, a repeated id does
    // not repeat the answer, and the answers keep the order of the list. Rows and Ledger are
    // template parameters because payments and standing orders have different types for both.
    AuthorisePaymentResponse approved;
    for (const auto& row : rows) {
        if (std::ranges::find(ids, PaymentIdentifier{row.paymentId, row.orderId}) == ids.end())
            continue;
        ledger.approve({row.paymentId, row.orderId});
        SubmitPaymentResponse answer;
        answer.paymentId = row.paymentId;
        answer.orderId = row.orderId;
        answer.paymentState = offlinedemo::paymentState(state);
        // Callers pass rows whose dates are already moved to the device's day, so the answer
        // agrees with the list.
        answer.executionDate = row.executionDate;
        approved.payments.push_back(std::move(answer));
    }
    return approved;
}

/// Each standing order the shipped lists name, with the call whose file holds its own details.
struct ShippedStandingOrder {
    std::string_view paymentId;
    std::string_view orderId;
    std::string_view call;
};

// getStandingOrder and shippedRecipient both look orders up here, by both ids. An order absent
// from this table and unknown to the ledger is answered as not found, so a new shipped order needs
// a row here as well as in answerFiles().
constexpr std::array shippedStandingOrders{
    ShippedStandingOrder{"PAY-000040", "ORG-000040", "getStandingOrder"},
    ShippedStandingOrder{"PAY-000041", "ORG-000041", "getSavingsStandingOrder"},
    ShippedStandingOrder{"PAY-000042", "ORG-000042", "getEducationStandingOrder"},
    ShippedStandingOrder{"PAY-000060", "ORG-000060", "getHealthInsuranceStandingOrder"},
    ShippedStandingOrder{"PAY-000061", "ORG-000061", "getHolidayFlatStandingOrder"},
    ShippedStandingOrder{"PAY-000062", "ORG-000062", "getTaxesStandingOrder"},
    ShippedStandingOrder{"PAY-000063", "ORG-000063", "getBicycleClubStandingOrder"},
    ShippedStandingOrder{"PAY-000064", "ORG-000064", "getFitnessStandingOrder"},
    ShippedStandingOrder{"PAY-000065", "ORG-000065", "getMusicSchoolStandingOrder"},
    ShippedStandingOrder{"PAY-000066", "ORG-000066", "getNewspaperStandingOrder"},
    ShippedStandingOrder{"PAY-000067", "ORG-000067", "getEnergyStandingOrder"},
    ShippedStandingOrder{"PAY-000053", "ORG-000053", "getStandingOrderToApprove"},
};

// Takes the first entry with that call name and returns a view that does not depend on the
// argument, since the table it comes from is static. An unknown name gives an empty view.
std::string_view paymentsAnswerFile(std::string_view call) {
    for (const auto& entry : VeslOfflineMocksPayments::answerFiles())
        if (entry.call == call)
            return entry.file;
    return {};
}

} // namespace

// Live calls.

VeslApiPayments::VeslApiPayments(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<SubmitPaymentResponse, Error>
VeslApiPayments::submitPayment(const PaymentRequestBody& body) const {
    // At the call, whatever comes of the payment: the balances it changes must be asked again.
    if (const auto& cache = session()->configuration().urlCache) {
        // Building the URL may throw; the catch keeps that from stopping the payment itself, which
        // is requested below either way.
        try {
            cache->removeCachedResponse(
                PaymentsRequests::accounts(serverConfig()->integrationLayerApiCurrentVersionBase()));
        } catch (...) {
            // A base that makes no accounts URL has nothing cached under it either.
        }
    }
    // The body is copied into the closure, because the request may be built after the caller's
    // reference has ended. The other calls that take a body do the same.
    return currentVersionRequest<SubmitPaymentResponse>(
        [body](const URL& base) { return PaymentsRequests::submitPayment(base, body); });
}

AnyPublisher<SubmitPaymentResponse, Error>
VeslApiPayments::updatePayment(const UpdatePaymentRequestBody& body) const {
    return currentVersionRequest<SubmitPaymentResponse>(
        [body](const URL& base) { return PaymentsRequests::updatePayment(base, body); });
}

// The flag only reaches the request builder; no cache entry is removed here.
AnyPublisher<PaymentDefaultsResponse, Error> VeslApiPayments::getPaymentDefaults(bool reload) const {
    return currentVersionRequest<PaymentDefaultsResponse>(
        [reload](const URL& base) { return PaymentsRequests::paymentDefaults(base, reload); });
}

AnyPublisher<PaymentsCurrenciesResponse, Error>
VeslApiPayments::getCurrencies(PaymentType paymentType) const {
    return currentVersionRequest<PaymentsCurrenciesResponse>(
        [paymentType](const URL& base) { return PaymentsRequests::currencies(base, paymentType); });
}

// With nothing to capture, the builder itself is passed; it already has the one URL parameter that
// is wanted.
AnyPublisher<CountriesResponse, Error> VeslApiPayments::getCountries() const {
    return currentVersionRequest<CountriesResponse>(&PaymentsRequests::countries);
}

AnyPublisher<RecipientsResponse, Error>
VeslApiPayments::searchRecipients(const RecipientsRequestBody& body) const {
    return currentVersionRequest<RecipientsResponse>(
        [body](const URL& base) { return PaymentsRequests::recipients(base, body); });
}

AnyPublisher<PaymentsResponse, Error> VeslApiPayments::getPendingPayments() const {
    return currentVersionRequest<PaymentsResponse>(&PaymentsRequests::pendingPayments);
}

// The strings are moved in and owned by the closure, so the string views handed to the builder
// stay valid while it runs.
AnyPublisher<PaymentsToAuthoriseResponse, Error>
VeslApiPayments::getPaymentsToApprove(std::string sortingType, std::string sortOrder) const {
    return currentVersionRequest<PaymentsToAuthoriseResponse>(
        [sortingType = std::move(sortingType), sortOrder = std::move(sortOrder)](const URL& base) {
            return PaymentsRequests::paymentsToApprove(base, sortingType, sortOrder);
        });
}

// An empty paymentId makes the builder throw inside this closure, so no request for it is made.
AnyPublisher<Payment, Error> VeslApiPayments::getPayment(std::string paymentId, std::string orderId) const {
    return currentVersionRequest<Payment>(
        [paymentId = std::move(paymentId), orderId = std::move(orderId)](const URL& base) {
            return PaymentsRequests::payment(base, paymentId, orderId);
        });
}

// Uses the variant for answers without content, so there is no response type to decode.
AnyPublisher<Void, Error> VeslApiPayments::deletePayment(std::string paymentId, std::string orderId) const {
    return currentVersionVoidRequest(
        [paymentId = std::move(paymentId), orderId = std::move(orderId)](const URL& base) {
            return PaymentsRequests::deletePayment(base, paymentId, orderId);
        });
}

AnyPublisher<PaymentsResponse, Error> VeslApiPayments::getCancelledPayments() const {
    return currentVersionRequest<PaymentsResponse>(&PaymentsRequests::cancelledPayments);
}

AnyPublisher<CounterResponse, Error> VeslApiPayments::getCounter(bool toSign) const {
    return currentVersionRequest<CounterResponse>(
        [toSign](const URL& base) { return PaymentsRequests::counter(base, toSign); });
}

AnyPublisher<AuthorisePaymentResponse, Error>
VeslApiPayments::approvePayments(const AuthorisePaymentRequestBody& body) const {
    return currentVersionRequest<AuthorisePaymentResponse>(
        [body](const URL& base) { return PaymentsRequests::approvePayments(base, body); });
}

// Asks for the state once; following an execution to its end takes repeated calls.
AnyPublisher<PaymentExecutionStateResponse, Error>
VeslApiPayments::getInstantPaymentState(std::string paymentId, std::string orderId) const {
    return currentVersionRequest<PaymentExecutionStateResponse>(
        [paymentId = std::move(paymentId), orderId = std::move(orderId)](const URL& base) {
            return PaymentsRequests::instantPaymentState(base, paymentId, orderId);
        });
}

AnyPublisher<StandingOrdersSummaryResponse, Error> VeslApiPayments::getStandingOrders() const {
    return currentVersionRequest<StandingOrdersSummaryResponse>(&PaymentsRequests::standingOrders);
}

AnyPublisher<StandingOrderResponse, Error> VeslApiPayments::getStandingOrder(std::string paymentId,
                                                                             std::string orderId) const {
    return currentVersionRequest<StandingOrderResponse>(
        [paymentId = std::move(paymentId), orderId = std::move(orderId)](const URL& base) {
            return PaymentsRequests::standingOrder(base, paymentId, orderId);
        });
}

AnyPublisher<Void, Error> VeslApiPayments::deleteStandingOrder(std::string paymentId,
                                                               std::string orderId) const {
    return currentVersionVoidRequest(
        [paymentId = std::move(paymentId), orderId = std::move(orderId)](const URL& base) {
            return PaymentsRequests::deleteStandingOrder(base, paymentId, orderId);
        });
}

AnyPublisher<SubmitPaymentResponse, Error>
VeslApiPayments::submitStandingOrder(const StandingOrderRequestBody& body) const {
    return currentVersionRequest<SubmitPaymentResponse>(
        [body](const URL& base) { return PaymentsRequests::submitStandingOrder(base, body); });
}

AnyPublisher<SubmitPaymentResponse, Error>
VeslApiPayments::updateStandingOrder(const StandingOrderUpdateRequestBody& body) const {
    return currentVersionRequest<SubmitPaymentResponse>(
        [body](const URL& base) { return PaymentsRequests::updateStandingOrder(base, body); });
}

// The counter goes up before the request is made: from 4 it becomes 5, this request carries 5 and
// so does a pending search made after it. Capturing the value keeps a second rebuild from changing
// this request.
AnyPublisher<Void, Error> VeslApiPayments::rebuildPaymentsSearchIndex() const {
    // At the call, also when nobody subscribes; the request carries the new value.
    const std::int64_t counter = ++VeslApi::searchPendingPaymentsCounter;
    return currentVersionVoidRequest(
        [counter](const URL& base) { return PaymentsRequests::rebuildPaymentsSearchIndex(base, counter); });
}

AnyPublisher<PaymentSearchResponse, Error> VeslApiPayments::searchPayments(std::optional<std::string> query,
                                                                           PaymentStateType state) const {
    // The counter is read when the search is called, not when it is subscribed to. A rebuild in
    // between therefore does not alter this body.
    auto body =
        PaymentsRequests::searchBody(std::move(query), state, VeslApi::searchPendingPaymentsCounter.load());
    return currentVersionRequest<PaymentSearchResponse>(
        [body = std::move(body)](const URL& base) { return PaymentsRequests::searchPayments(base, body); });
}

AnyPublisher<BanksResponse, Error> VeslApiPayments::getBanks() const {
    return currentVersionRequest<BanksResponse>(&PaymentsRequests::banks);
}

AnyPublisher<SwiftSubscriberResponse, Error>
VeslApiPayments::getSwiftSubscriber(const SwiftSubscriberRequestBody& body) const {
    return currentVersionRequest<SwiftSubscriberResponse>(
        [body](const URL& base) { return PaymentsRequests::swiftSubscriber(base, body); });
}

// The back-end works out the dates here, where the offline counterpart asks its standing-order
// ledger.
AnyPublisher<StandingOrderRecurringEventsResponse, Error>
VeslApiPayments::getRecurringEvents(const StandingOrderRecurringEventsRequest& body) const {
    return currentVersionRequest<StandingOrderRecurringEventsResponse>(
        [body](const URL& base) { return PaymentsRequests::recurringEvents(base, body); });
}

AnyPublisher<StandingOrdersToAuthoriseResponse, Error>
VeslApiPayments::getStandingOrdersToApprove(std::string sortingType, std::string sortOrder) const {
    return currentVersionRequest<StandingOrdersToAuthoriseResponse>(
        [sortingType = std::move(sortingType), sortOrder = std::move(sortOrder)](const URL& base) {
            return PaymentsRequests::standingOrdersToApprove(base, sortingType, sortOrder);
        });
}

AnyPublisher<AuthorisePaymentResponse, Error>
VeslApiPayments::approveStandingOrders(const AuthorisePaymentRequestBody& body) const {
    return currentVersionRequest<AuthorisePaymentResponse>(
        [body](const URL& base) { return PaymentsRequests::approveStandingOrders(base, body); });
}

AnyPublisher<CurrenciesConvertResponse, Error> VeslApiPayments::convertCurrency(Amount amount,
                                                                                std::string currency) const {
    return currentVersionRequest<CurrenciesConvertResponse>(
        [amount = std::move(amount), currency = std::move(currency)](const URL& base) {
            return PaymentsRequests::convertCurrency(base, amount, currency);
        });
}

// The order id alone names the group, so unlike the calls for a single payment there is no payment
// id to pass.
AnyPublisher<CancellablePaymentsResponse, Error>
VeslApiPayments::getCancellablePayments(std::string orderId) const {
    return currentVersionRequest<CancellablePaymentsResponse>(
        [orderId = std::move(orderId)](const URL& base) {
            return PaymentsRequests::cancellablePayments(base, orderId);
        });
}

AnyPublisher<Void, Error> VeslApiPayments::cancelPayments(const CancellablePaymentsRequestBody& body) const {
    return currentVersionVoidRequest(
        [body](const URL& base) { return PaymentsRequests::cancelPayments(base, body); });
}

// Offline answers.

VeslOfflineMocksPayments::VeslOfflineMocksPayments(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(std::move(serverConfig))
    , standingOrders_(OfflineStandingOrders::shared())
    , sentPayments_(OfflineSentPayments::shared()) {}

// Gives this object ledgers of its own, apart from the shared ones, with the given clock. Marking
// the bundle as its own matters even when none is passed: then calls fail as for a missing bundle
// instead of falling back to the app's.
VeslOfflineMocksPayments::VeslOfflineMocksPayments(std::shared_ptr<ServerConfig> serverConfig,
                                                   std::optional<Bundle> bundle, std::function<Date()> now,
                                                   std::optional<std::filesystem::path> dataFolder)
    : VeslOfflineMocks(std::move(serverConfig))
    , usesOwnBundle_(true)
    , bundle_(std::move(bundle))
    , now_(std::move(now)) {
    // Both ledgers get the same file object, so the two write through one owner of the file.
    // Without a folder it stays null, and the standing-order changes last only in memory.
    std::shared_ptr<OfflineDemoFile> file;
    if (dataFolder)
        file = std::make_shared<OfflineDemoFile>(*dataFolder / OfflineDemoFile::fileName);
    standingOrders_ = std::make_shared<OfflineStandingOrders>(now_, file);
    sentPayments_ = std::make_shared<OfflineSentPayments>(now_, file);
}

// The one place where a call name is tied to a file, given without its extension. Calls may share
// a file, as submitPayment and updatePayment do, and one method may choose among several entries,
// as the one for instant payment states does. The lookup stops at the first match, so a second
// entry with the same call name would have no effect.
const std::vector<VeslOfflineMocksPayments::AnswerFile>& VeslOfflineMocksPayments::answerFiles() {
    static const std::vector<AnswerFile> files{
        {"submitPayment", "domestic_payment_response"},
        {"updatePayment", "domestic_payment_response"},
        {"getPaymentDefaults", "payment_defaults_response"},
        {"getCurrencies", "currencies_response"},
        {"getCountries", "countries_response"},
        {"searchRecipients", "recipients_response"},
        {"getPendingPayments", "pending_payments_response"},
        {"getPaymentsToApprove", "payments_to_approve_response"},
        {"getPayment", "payment_details_orange"},
        {"getPendingPayment", "payment_details_pending"},
        {"getPaymentToApprove", "payment_details_to_approve"},
        {"getOrderPayment", "payment_details_order"},
        {"getOrderFirstPayment", "payment_details_rent"},
        {"getPendingPaymentAbroad", "payment_details_abroad"},
        {"getLaterPaymentToApprove", "payment_details_music_school"},
        {"getCancelledPayment", "payment_details_hotel"},
        {"getEarlierCancelledPayment", "payment_details_municipality"},
        {"getCancelledPayments", "cancelled_payments_response"},
        {"getCounter", "payment_counter"},
        {"approvePayments", "approve__one_time_payments_response"},
        {"getInstantPaymentState", "payment_execution_state_response"},
        {"getInstantPaymentStatePending", "payment_execution_state_pending_response"},
        {"getInstantPaymentStateRefused", "payment_execution_state_refused_response"},
        {"submitRefusedInstantPayment", "domestic_instant_payment_refused_response"},
        {"getStandingOrders", "standing_orders_response"},
        {"getStandingOrder", "standing_order_details"},
        {"getSavingsStandingOrder", "standing_order_details_savings"},
        {"getEducationStandingOrder", "standing_order_details_education"},
        {"getHealthInsuranceStandingOrder", "standing_order_details_health_insurance"},
        {"getHolidayFlatStandingOrder", "standing_order_details_holiday_flat"},
        {"getTaxesStandingOrder", "standing_order_details_taxes"},
        {"getBicycleClubStandingOrder", "standing_order_details_bicycle_club"},
        {"getFitnessStandingOrder", "standing_order_details_fitness"},
        {"getMusicSchoolStandingOrder", "standing_order_details_music_school"},
        {"getNewspaperStandingOrder", "standing_order_details_newspaper"},
        {"getEnergyStandingOrder", "standing_order_details_energy"},
        {"getStandingOrderToApprove", "standing_order_details_youth_account"},
        {"submitStandingOrder", "submit_standing_order_response"},
        {"updateStandingOrder", "submit_standing_order_response"},
        {"searchPayments", "search_last_payments"},
        {"getBanks", "banks_response"},
        {"getSwiftSubscriber", "subscriber_response"},
        {"getRecurringEvents", "standing_order_recurring_events_response"},
        {"getStandingOrdersToApprove", "standing_order_payments_to_approve_response"},
        {"approveStandingOrders", "approve__one_time_payments_response"},
        {"convertCurrency", "currencies_convert_response"},
        {"getCancellablePayments", "cancellable_payments_response"},
    };
    return files;
}

// Looked up on first use and remembered, also when the bundle is not found.
const std::optional<Bundle>& VeslOfflineMocksPayments::paymentsBundle() {
    static const std::optional<Bundle> bundle = Bundle::main().bundle(paymentsBundleName);
    return bundle;
}

template <class T>
AnyPublisher<T, Error> VeslOfflineMocksPayments::paymentsMockPublisher(std::string_view name) const {
    // A file or bundle the app does not ship fails this call only; the app goes on.
    const auto& bundle = usesOwnBundle_ ? bundle_ : paymentsBundle();
    // A missing bundle and a missing file both fail with the same error type, which names the one
    // that is absent.
    if (!bundle)
        return Fail<T>(Error(OfflineAnswerMissingError{std::string(paymentsBundleName)}));
    auto url = detail::mockFileURL(*bundle, name);
    if (!url)
        return Fail<T>(Error(OfflineAnswerMissingError{std::string(name) + ".json"}));
    // The file goes through the URL session as a request and is decoded as T, so content that does
    // not fit shows up as a failure of the publisher, not at the call.
    return decodedPublisher<T>(detail::mockFileRequest(*url), URLSession::shared());
}

// How many days the planned payments move, worked out from the shipped list itself. The clock is
// copied into the closure and read when the list has arrived; an empty one means the device's
// date.
AnyPublisher<int, Error> VeslOfflineMocksPayments::pendingShift() const {
    return paymentsMockPublisher<PaymentsResponse>(paymentsAnswerFile("getPendingPayments"))
        .map([now = now_](const PaymentsResponse& shipped) {
            return offlinedemo::pendingShift(shipped, now ? now() : Date::now());
        });
}

// Worked out from the approval list alone, so its days can differ from those of the planned list;
// details must use the shift of the list their row is in.
AnyPublisher<int, Error> VeslOfflineMocksPayments::approvalShift() const {
    return paymentsMockPublisher<PaymentsToAuthoriseResponse>(paymentsAnswerFile("getPaymentsToApprove"))
        .map([now = now_](const PaymentsToAuthoriseResponse& shipped) {
            return offlinedemo::pendingShift(shipped, now ? now() : Date::now());
        });
}

template <class T, class Move>
AnyPublisher<T, Error> VeslOfflineMocksPayments::withShiftedDays(std::string_view name,
                                                                 AnyPublisher<int, Error> shift,
                                                                 Move move) const {
    // The zip waits for both the answer and the number of days, and fails if either does. The move
    // callback changes the answer in place, after which it is moved out of the tuple.
    return paymentsMockPublisher<T>(name).zip(std::move(shift)).map([move](std::tuple<T, int> answer) {
        move(std::get<0>(answer), std::get<1>(answer));
        return std::move(std::get<0>(answer));
    });
}

template <class T, class Move>
AnyPublisher<T, Error> VeslOfflineMocksPayments::withPendingDays(std::string_view name, Move move) const {
    return withShiftedDays<T>(name, pendingShift(), std::move(move));
}

// Reads the three lists afresh for each caller, without the customer's changes, which the ledger
// adds afterwards. The ledger is given them together because a payment can pass from one list to
// another, as an approved one does.
AnyPublisher<OfflineShippedPayments, Error> VeslOfflineMocksPayments::shippedLists() const {
    const auto now = now_;
    auto pending = paymentsMockPublisher<PaymentsResponse>(paymentsAnswerFile("getPendingPayments"))
                       .map([now](PaymentsResponse shipped) {
                           // The shift is taken first, in a statement of its own, because the next
                           // line moves the list away.
                           const int days = offlinedemo::pendingShift(shipped, now ? now() : Date::now());
                           return offlinedemo::movedBy(std::move(shipped), days);
                       });
    auto toApprove =
        paymentsMockPublisher<PaymentsToAuthoriseResponse>(paymentsAnswerFile("getPaymentsToApprove"))
            .map([now](PaymentsToAuthoriseResponse shipped) {
                const int days = offlinedemo::pendingShift(shipped, now ? now() : Date::now());
                return offlinedemo::movedBy(std::move(shipped), days);
            });
    // Cancelled payments keep their shipped dates.
    auto cancelled = paymentsMockPublisher<PaymentsResponse>(paymentsAnswerFile("getCancelledPayments"));
    // One unreadable file fails the combined answer, and with it each list read through here.
    return pending.zip(toApprove, cancelled)
        .map([](std::tuple<PaymentsResponse, PaymentsToAuthoriseResponse, PaymentsResponse> lists) {
            return OfflineShippedPayments{std::move(std::get<0>(lists)), std::move(std::get<1>(lists)),
                                          std::move(std::get<2>(lists))};
        });
}

namespace {

/// Its execution is followed afresh: the demo answers keep the same ids for every instant payment.
SubmitPaymentResponse noteInstantSubmission(SubmitPaymentResponse answer) {
    // An answer lacking either id is passed on without a note, since an execution is followed by
    // the pair.
    if (answer.paymentId && answer.orderId)
        offlinedemo::instantPaymentSubmitted(*answer.paymentId, *answer.orderId);
    return answer;
}

} // namespace

AnyPublisher<SubmitPaymentResponse, Error>
VeslOfflineMocksPayments::submitPayment(const PaymentRequestBody& body) const {
    // Checked before the ledger is touched, so a body that cannot be encoded leaves no kept
    // payment behind.
    if (auto failed = unencodableBody<SubmitPaymentResponse>(body))
        return *failed;
    debugLog("offline payments: POST payments answered");
    // Three cases: an instant payment to an account that refuses them, another instant payment,
    // and the rest. A domestic payment that does not say whether it is instant counts as not
    // instant, and a body of another kind goes with the rest too.
    if (const auto* domestic = body.as<PaymentRequestBody::domestic>();
        domestic && domestic->body.instantPayment.value_or(false) &&
        offlinedemo::refusesInstantPayments(domestic->body.beneficiaryAccount))
        return paymentsMockPublisher<SubmitPaymentResponse>(paymentsAnswerFile("submitRefusedInstantPayment"))
            .map(noteInstantSubmission);
    // Instant payments are answered from the file and noted for their execution state, but not put
    // into the sent-payments ledger.
    const auto* domestic = body.as<PaymentRequestBody::domestic>();
    if (domestic && domestic->body.instantPayment.value_or(false))
        return paymentsMockPublisher<SubmitPaymentResponse>(paymentsAnswerFile("submitPayment"))
            .map(noteInstantSubmission);
    // Kept as sent: it is planned until its day, under ids of its own.
    const auto ids = sentPayments_->send(JSONEncoder::shared().encode(body));
    // Kept by the bank, not answered yet.
    killPoint("backend.paymentKept");
    // Read back from the ledger to learn the execution date it gives the payment. Sending and
    // reading happen at the call, so the payment is kept even if nobody subscribes to the answer.
    const auto day = sentPayments_->details(ids);
    return paymentsMockPublisher<SubmitPaymentResponse>(paymentsAnswerFile("submitPayment"))
        .map([ids, day](SubmitPaymentResponse answer) {
            // The shipped answer lends the fields not set here; its ids must give way, or the
            // caller could not find the kept payment by them.
            answer.paymentId = ids.id;
            answer.orderId = ids.orderId;
            if (day && day->executionDate)
                answer.executionDate = day->executionDate;
            return answer;
        });
}

AnyPublisher<SubmitPaymentResponse, Error>
VeslOfflineMocksPayments::updatePayment(const UpdatePaymentRequestBody& body) const {
    if (auto failed = unencodableBody<SubmitPaymentResponse>(body))
        return *failed;
    debugLog("offline payments: PUT payments answered");
    // The payment named is changed, and no other: its list row and details show it as saved.
    const auto ids = sentPayments_->update(JSONEncoder::shared().encode(body));
    // The ledger is read again when the file has arrived, so the date is the one it holds then;
    // submitPayment reads it at the call.
    return paymentsMockPublisher<SubmitPaymentResponse>(paymentsAnswerFile("updatePayment"))
        .map([ids, ledger = sentPayments_](SubmitPaymentResponse answer) {
            // Without ids from the ledger the shipped answer goes out as it is.
            if (!ids)
                return answer;
            answer.paymentId = ids->id;
            answer.orderId = ids->orderId;
            if (const auto sent = ledger->details(*ids); sent && sent->executionDate)
                answer.executionDate = sent->executionDate;
            return answer;
        });
}

// The answer comes from the shipped file each time, so the reload flag is ignored.
AnyPublisher<PaymentDefaultsResponse, Error> VeslOfflineMocksPayments::getPaymentDefaults(bool) const {
    return paymentsMockPublisher<PaymentDefaultsResponse>(paymentsAnswerFile("getPaymentDefaults"));
}

AnyPublisher<PaymentsCurrenciesResponse, Error> VeslOfflineMocksPayments::getCurrencies(PaymentType) const {
    return paymentsMockPublisher<PaymentsCurrenciesResponse>(paymentsAnswerFile("getCurrencies"));
}

AnyPublisher<CountriesResponse, Error> VeslOfflineMocksPayments::getCountries() const {
    return paymentsMockPublisher<CountriesResponse>(paymentsAnswerFile("getCountries"));
}

AnyPublisher<RecipientsResponse, Error>
VeslOfflineMocksPayments::searchRecipients(const RecipientsRequestBody& body) const {
    // The body is only checked for being sendable; its search criteria do not narrow the shipped
    // recipients.
    if (auto failed = unencodableBody<RecipientsResponse>(body))
        return *failed;
    return paymentsMockPublisher<RecipientsResponse>(paymentsAnswerFile("searchRecipients"));
}

// The closure holds the ledger itself, not this object, so the answer still works if the object is
// gone by then.
AnyPublisher<PaymentsResponse, Error> VeslOfflineMocksPayments::getPendingPayments() const {
    // The shipped rows moved to the device's day, with what the customer did to them, then the
    // payments sent as they were sent.
    return shippedLists().map(
        [ledger = sentPayments_](const OfflineShippedPayments& shipped) { return ledger->pending(shipped); });
}

// The sorting asked for is ignored; the order is the one the ledger gives.
AnyPublisher<PaymentsToAuthoriseResponse, Error>
VeslOfflineMocksPayments::getPaymentsToApprove(std::string, std::string) const {
    // The shipped rows moved to the device's day by their own earliest day; none approved or cancelled.
    return shippedLists().map([ledger = sentPayments_](const OfflineShippedPayments& shipped) {
        return ledger->toApprove(shipped);
    });
}

// Tried in order: deleted, sent from here, shipped, and at last the general answer. The check for
// deletion must come first, as the ids of a deleted payment could still match a later step.
AnyPublisher<Payment, Error> VeslOfflineMocksPayments::getPayment(std::string paymentId,
                                                                  std::string orderId) const {
    // A deleted payment is no more, whichever it was.
    if (sentPayments_->isDeleted(PaymentIdentifier{paymentId, orderId}))
        return Fail<Payment>(Error(APIError::notFound()));
    if (auto sent = sentPayments_->details(PaymentIdentifier{paymentId, orderId}))
        return Just(std::move(*sent)).setFailureType<Error>();
    // Each shipped payment has details of its own (of them only PAY-000047 may still be changed or
    // deleted); any other id gets the executed payment slip.
    const auto planned = [](Payment& payment, int days) {
        payment.executionDate = offlinedemo::movedBy(payment.executionDate, days);
    };
    // Both ids must match: PAY-000046 with ORG-000045 is found, with ORG-000046 it is not.
    const auto shipped = std::ranges::find_if(shippedPayments, [&](const ShippedPayment& entry) {
        return entry.paymentId == paymentId && entry.orderId == orderId;
    });
    if (shipped != shippedPayments.end()) {
        // As shipped, with what the customer did to it; a deleted one is no more.
        const auto file = paymentsAnswerFile(shipped->call);
        // A payment kept as shipped needs no list, so its shift is a plain 0; the others read
        // their own list, which moves the details by as many days as the row.
        auto shift = shipped->days == ShippedDays::asShipped ? Just(0).setFailureType<Error>()
                     : shipped->days == ShippedDays::planned ? pendingShift()
                                                             : approvalShift();
        // Read as raw JSON, since the ledger takes it in that form and returns the Payment.
        return paymentsMockPublisher<JSONValue>(file)
            .zip(std::move(shift))
            .flatMap([ledger = sentPayments_,
                      planned](std::tuple<JSONValue, int> answer) -> AnyPublisher<Payment, Error> {
                const int days = std::get<1>(answer);
                // The ledger gets the day shift as a callback and applies the customer's changes;
                // no result means the payment is gone, which flatMap can turn into a not-found
                // failure where map could not.
                auto details =
                    ledger->appliedTo(std::get<0>(answer), [&](Payment& payment) { planned(payment, days); });
                if (!details)
                    return Fail<Payment>(Error(APIError::notFound()));
                return Just(std::move(*details)).setFailureType<Error>();
            });
    }
    return paymentsMockPublisher<Payment>(paymentsAnswerFile("getPayment"));
}

AnyPublisher<Void, Error> VeslOfflineMocksPayments::deletePayment(std::string paymentId,
                                                                  std::string orderId) const {
    // Recorded at the call, without a check here that the payment exists; the answer is the same
    // empty success either way.
    sentPayments_->remove(PaymentIdentifier{std::move(paymentId), std::move(orderId)});
    return paymentsEmptyAnswer();
}

// The ledger gets the three lists together, so it can also show payments that were shipped in
// another list and cancelled since.
AnyPublisher<PaymentsResponse, Error> VeslOfflineMocksPayments::getCancelledPayments() const {
    return shippedLists().map([ledger = sentPayments_](const OfflineShippedPayments& shipped) {
        return ledger->cancelled(shipped);
    });
}

AnyPublisher<CounterResponse, Error> VeslOfflineMocksPayments::getCounter(bool) const {
    // The payments waiting for the customer's approval, as many as their list shows; without that
    // list, the shipped count.
    auto waiting =
        getPaymentsToApprove(std::string(), std::string())
            .map([](const PaymentsToAuthoriseResponse& list) {
                // Wrapped in an optional so that a failed list can become an empty value below;
                // otherwise zip would fail the counter too.
                return std::optional<std::int64_t>(static_cast<std::int64_t>(list.payments.size()));
            })
            .catch_([](const Error&) { return Just(std::optional<std::int64_t>()).setFailureType<Error>(); });
    return paymentsMockPublisher<CounterResponse>(paymentsAnswerFile("getCounter"))
        .zip(std::move(waiting))
        .map([](std::tuple<CounterResponse, std::optional<std::int64_t>> answer) {
            auto counter = std::get<0>(answer);
            // Five waiting payments give 5, and an empty list gives 0; only a list that failed
            // leaves the shipped count.
            if (const auto listed = std::get<1>(answer))
                counter.counter = *listed;
            return counter;
        });
}

AnyPublisher<AuthorisePaymentResponse, Error>
VeslOfflineMocksPayments::approvePayments(const AuthorisePaymentRequestBody& body) const {
    if (auto failed = unencodableBody<AuthorisePaymentResponse>(body))
        return *failed;
    debugLog("offline payments: POST approvals answered");
    // The payment named leaves the payments to approve for the planned ones, on the day its row gave.
    const auto ids = approvedIds(body);
    // The approvals are recorded inside map, so they happen once the lists have arrived; if a list
    // fails, nothing is approved.
    return shippedLists().map([ledger = sentPayments_, ids](const OfflineShippedPayments& shipped) {
        return approveNamed(ledger->toApprove(shipped).payments, *ledger, ids,
                            offlinedemo::readyForExecutionState);
    });
}

AnyPublisher<PaymentExecutionStateResponse, Error>
VeslOfflineMocksPayments::getInstantPaymentState(std::string paymentId, std::string orderId) const {
    // Starts from pending. Once the payment is decided, either the refused answer or the plain one
    // takes over, so repeated calls go from the first file to one of the other two.
    std::string_view call = "getInstantPaymentStatePending";
    if (offlinedemo::isInstantPaymentDecidedNow(paymentId, orderId))
        call = offlinedemo::isRefusedInstantPayment(paymentId, orderId) ? "getInstantPaymentStateRefused"
                                                                        : "getInstantPaymentState";
    debugLog("offline payments: instant payment state answered by " + std::string(call));
    return paymentsMockPublisher<PaymentExecutionStateResponse>(paymentsAnswerFile(call));
}

AnyPublisher<StandingOrdersSummaryResponse, Error> VeslOfflineMocksPayments::getStandingOrders() const {
    return paymentsMockPublisher<StandingOrdersSummaryResponse>(paymentsAnswerFile("getStandingOrders"))
        .map([ledger = standingOrders_](const StandingOrdersSummaryResponse& shipped) {
            return ledger->appliedTo(shipped);
        });
}

AnyPublisher<StandingOrderResponse, Error>
VeslOfflineMocksPayments::getStandingOrder(std::string paymentId, std::string orderId) const {
    // Each shipped order has details of its own; one set up here is answered from its body (the
    // landlord's order lends only the bank's description of a debit account they share). Any
    // other ids name no order.
    const auto shipped = std::ranges::find_if(shippedStandingOrders, [&](const ShippedStandingOrder& entry) {
        return entry.paymentId == paymentId && entry.orderId == orderId;
    });
    // Built only after the search, because it moves the two strings that the comparison reads.
    PaymentIdentifier order{std::move(paymentId), std::move(orderId)};
    if (shipped == shippedStandingOrders.end() && !standingOrders_->knows(order))
        return Fail<StandingOrderResponse>(Error(APIError::notFound()));
    const auto call =
        shipped != shippedStandingOrders.end() ? shipped->call : std::string_view("getStandingOrder");
    return paymentsMockPublisher<StandingOrderResponse>(paymentsAnswerFile(call))
        .map([ledger = standingOrders_, order = std::move(order)](const StandingOrderResponse& answer) {
            return ledger->detailsOf(answer, order);
        });
}

AnyPublisher<Void, Error> VeslOfflineMocksPayments::deleteStandingOrder(std::string paymentId,
                                                                        std::string orderId) const {
    // The order is marked as terminated in the ledger, not taken out of the list.
    standingOrders_->remove(PaymentIdentifier{std::move(paymentId), std::move(orderId)});
    return paymentsEmptyAnswer();
}

AnyPublisher<SubmitPaymentResponse, Error>
VeslOfflineMocksPayments::submitStandingOrder(const StandingOrderRequestBody& body) const {
    if (auto failed = unencodableBody<SubmitPaymentResponse>(body))
        return *failed;
    // Set up at the call, so the order exists even if the answer's file then fails.
    const auto saved = standingOrders_->setUp(JSONEncoder::shared().encode(body));
    return paymentsMockPublisher<SubmitPaymentResponse>(paymentsAnswerFile("submitStandingOrder"))
        .map([saved](SubmitPaymentResponse answer) {
            answer.paymentId = saved.ids.id;
            answer.orderId = saved.ids.orderId;
            // Assigned also when there is no next execution, which clears the shipped date rather
            // than showing one the schedule does not give.
            answer.executionDate = saved.nextExecution;
            return answer;
        });
}

AnyPublisher<SubmitPaymentResponse, Error>
VeslOfflineMocksPayments::updateStandingOrder(const StandingOrderUpdateRequestBody& body) const {
    if (auto failed = unencodableBody<SubmitPaymentResponse>(body))
        return *failed;
    // Encoded once and used twice: to look up the recipient lines and as the body the ledger
    // keeps. The lookup reads the shipped order, not an earlier saved one.
    const auto json = JSONEncoder::shared().encode(body);
    const auto saved = standingOrders_->update(json, shippedRecipient(json));
    return paymentsMockPublisher<SubmitPaymentResponse>(paymentsAnswerFile("updateStandingOrder"))
        .map([saved](SubmitPaymentResponse answer) {
            // Empty when the body names no order; the shipped answer then passes unchanged.
            if (saved) {
                answer.paymentId = saved->ids.id;
                answer.orderId = saved->ids.orderId;
                answer.executionDate = saved->nextExecution;
            }
            return answer;
        });
}

// Looks for the lines in three steps: the ids and credited account from the body, the matching
// shipped order, then that order's own transfer. A step that finds nothing gives none, and the
// update is still passed to the ledger, without recipient lines.
std::optional<std::vector<std::string>>
VeslOfflineMocksPayments::shippedRecipient(const std::string& bodyJSON) const {
    // A transfer's body names the credited account by its id only; the bank still knows whose it is.
    const auto body = offlinedemo::parsedObject(bodyJSON);
    const auto* identifier = body ? offlinedemo::member(*body, "paymentIdentifier") : nullptr;
    const auto ids = identifier ? offlinedemo::decodedAs<PaymentIdentifier>(*identifier) : std::nullopt;
    const auto* payment = body ? offlinedemo::member(*body, "payment") : nullptr;
    const auto* credited = payment ? offlinedemo::member(*payment, "beneficiaryAccountId") : nullptr;
    // The payment must carry beneficiaryAccountId as a string, which leaves out bodies that name
    // their recipient in another way.
    if (!ids || !credited || !credited->stringValue())
        return std::nullopt;
    const auto shipped = std::ranges::find_if(shippedStandingOrders, [&](const ShippedStandingOrder& entry) {
        return entry.paymentId == ids->id && entry.orderId == ids->orderId;
    });
    const auto& bundle = usesOwnBundle_ ? bundle_ : paymentsBundle();
    if (shipped == shippedStandingOrders.end() || !bundle)
        return std::nullopt;
    // Read at once and not through a publisher, because the lines must be ready before the ledger
    // keeps the update.
    const auto text = detail::mockFileContents(*bundle, paymentsAnswerFile(shipped->call));
    const auto details = text ? offlinedemo::parsedObject(*text) : std::nullopt;
    const auto answer = details ? offlinedemo::decodedAs<StandingOrderResponse>(*details) : std::nullopt;
    if (!answer || !answer->payment().accountTransferPayment)
        return std::nullopt;
    const auto& transfer = *answer->payment().accountTransferPayment;
    // Lines are given only for the same account. If the user moved the transfer to another
    // account, the shipped holder's lines would be wrong for it.
    if (transfer.beneficiaryAccountId != *credited->stringValue())
        return std::nullopt;
    return transfer.beneficiaryAddress;
}

// The offline search reads the lists directly, so there is no index to rebuild.
AnyPublisher<Void, Error> VeslOfflineMocksPayments::rebuildPaymentsSearchIndex() const {
    return paymentsEmptyAnswer();
}

AnyPublisher<PaymentSearchResponse, Error>
VeslOfflineMocksPayments::searchPayments(std::optional<std::string> query, PaymentStateType state) const {
    // The payments of the list searched as it stands, those sent included, that the query finds;
    // the shipped hits lend what a row lacks, on the days the list gives them.
    auto shippedHits = withPendingDays<PaymentSearchResponse>(
        paymentsAnswerFile("searchPayments"), [](PaymentSearchResponse& hits, int days) {
            // The hits move by the planned list's shift, so that a payment has one date in the
            // search and in the list.
            for (auto& hit : hits.payments)
                hit.executionDate = offlinedemo::movedBy(hit.executionDate, days);
        });
    return shippedLists()
        .zip(std::move(shippedHits))
        .map([ledger = sentPayments_, query = std::move(query),
              state](std::tuple<OfflineShippedPayments, PaymentSearchResponse> answer) {
            const auto& lists = std::get<0>(answer);
            // The state picks which of the ledger's views is searched; the ledger is asked when
            // the files have arrived.
            const auto rows = state == PaymentStateType::cancelled ? ledger->cancelled(lists).payments
                                                                   : ledger->pending(lists).payments;
            // The callback lets searchHits ask the ledger for the details behind a row by its ids.
            return offlinedemo::searchHits(
                rows, std::get<1>(answer),
                [ledger](const PaymentIdentifier& ids) { return ledger->details(ids); }, query);
        });
}

AnyPublisher<BanksResponse, Error> VeslOfflineMocksPayments::getBanks() const {
    return paymentsMockPublisher<BanksResponse>(paymentsAnswerFile("getBanks"));
}

AnyPublisher<SwiftSubscriberResponse, Error>
VeslOfflineMocksPayments::getSwiftSubscriber(const SwiftSubscriberRequestBody& body) const {
    // The same subscriber answers whatever was asked; the body only has to encode.
    if (auto failed = unencodableBody<SwiftSubscriberResponse>(body))
        return *failed;
    return paymentsMockPublisher<SwiftSubscriberResponse>(paymentsAnswerFile("getSwiftSubscriber"));
}

AnyPublisher<StandingOrderRecurringEventsResponse, Error>
VeslOfflineMocksPayments::getRecurringEvents(const StandingOrderRecurringEventsRequest& body) const {
    if (auto failed = unencodableBody<StandingOrderRecurringEventsResponse>(body))
        return *failed;
    // The dates the schedule asked about gives, one more than the list shows so that it says there are more.
    return paymentsMockPublisher<StandingOrderRecurringEventsResponse>(
               paymentsAnswerFile("getRecurringEvents"))
        .map([ledger = standingOrders_, body](StandingOrderRecurringEventsResponse answer) {
            // The shipped dates are replaced by at most 10 from today on; a schedule that has
            // ended gives an empty list.
            answer.executionDates = ledger->executionDates(body, 10);
            return answer;
        });
}

AnyPublisher<StandingOrdersToAuthoriseResponse, Error>
VeslOfflineMocksPayments::getStandingOrdersToApprove(std::string, std::string) const {
    // The shipped orders moved to the device's day by their own earliest day, as the payments to approve.
    return paymentsMockPublisher<StandingOrdersToAuthoriseResponse>(
               paymentsAnswerFile("getStandingOrdersToApprove"))
        .map([now = now_, ledger = standingOrders_](StandingOrdersToAuthoriseResponse shipped) {
            // Taken before the list is moved from on the next line. The ledger then drops the
            // orders it holds a state for.
            const int days = offlinedemo::pendingShift(shipped, now ? now() : Date::now());
            return ledger->toApprove(offlinedemo::movedBy(std::move(shipped), days));
        });
}

AnyPublisher<AuthorisePaymentResponse, Error>
VeslOfflineMocksPayments::approveStandingOrders(const AuthorisePaymentRequestBody& body) const {
    if (auto failed = unencodableBody<AuthorisePaymentResponse>(body))
        return *failed;
    // The order named leaves the standing orders to approve.
    const auto ids = approvedIds(body);
    // Goes through the list call rather than the file, so the rows carry moved dates, and orders
    // already approved or removed are not among them.
    return getStandingOrdersToApprove(std::string(), std::string())
        .map([ledger = standingOrders_, ids](const StandingOrdersToAuthoriseResponse& waiting) {
            return approveNamed(waiting.standingOrders, *ledger, ids, offlinedemo::activeState);
        });
}

AnyPublisher<CurrenciesConvertResponse, Error>
VeslOfflineMocksPayments::convertCurrency(Amount amount, std::string currency) const {
    // Both arguments are copied here, as they are moved into the closure further down.
    if (auto failed =
            unencodableBody<CurrenciesConvertResponse>(CurrenciesConvertRequestBody{amount, currency}))
        return *failed;
    // The shipped answer holds one conversion and its rate: the amount asked for is converted at
    // that rate, either way, as the bank would; a pair the demo has no rate for fails, so that no
    // stored conversion stands for an amount it does not answer.
    return paymentsMockPublisher<CurrenciesConvertResponse>(paymentsAnswerFile("convertCurrency"))
        .flatMap([amount = std::move(amount), currency = std::move(currency)](
                     CurrenciesConvertResponse shipped) -> AnyPublisher<CurrenciesConvertResponse, Error> {
            // Compared in upper case, so chf and CHF are the same currency; the answer keeps the
            // spelling the caller used.
            const auto from = uppercasedText(amount.currency);
            const auto to = uppercasedText(currency);
            const auto shippedFrom = uppercasedText(shipped.amountFrom.currency);
            const auto shippedTo = uppercasedText(shipped.amountTo.currency);
            std::optional<Decimal> rate;
            // Four cases: same currency, the shipped pair, the shipped pair reversed, and no rate.
            // Reversing a shipped 0.93 gives 1 / 0.93 = 1.07526..., rounded to 1.0753. The zero
            // test stands before the division, so reversing a zero rate finds none.
            if (from == to)
                rate = Decimal(1);
            else if (from == shippedFrom && to == shippedTo)
                rate = shipped.exchangeRate;
            else if (from == shippedTo && to == shippedFrom && !shipped.exchangeRate.isZero())
                rate = (Decimal(1) / shipped.exchangeRate).rounded(4, RoundingMode::plain);
            if (!rate)
                return Fail<CurrenciesConvertResponse>(Error(APIError::notFound()));
            shipped.exchangeRate = *rate;
            shipped.amountFrom = amount;
            // With the rate 1.0753, an amount of 200 becomes 215.06. The rounded rate is the one
            // multiplied, so the result agrees with the rate shown in the answer.
            shipped.amountTo = Amount((amount.value * *rate).rounded(2, RoundingMode::plain), currency);
            return Just(std::move(shipped)).setFailureType<Error>();
        });
}

AnyPublisher<CancellablePaymentsResponse, Error>
VeslOfflineMocksPayments::getCancellablePayments(std::string orderId) const {
    // The order asked for, with the payments of it still planned; the shipped answer gives the
    // fingerprints of the payments it names.
    return paymentsMockPublisher<CancellablePaymentsResponse>(paymentsAnswerFile("getCancellablePayments"))
        .zip(getPendingPayments())
        .map([orderId](std::tuple<CancellablePaymentsResponse, PaymentsResponse> answer) {
            const auto& shipped = std::get<0>(answer);
            CancellablePaymentsResponse order;
            order.orderId = orderId;
            // For example, if the shipped answer is for ORG-000045, asking for ORG-000048 gives
            // the fingerprint demo-ORG-000048.
            order.fingerprint = shipped.orderId == orderId ? shipped.fingerprint : "demo-" + orderId;
            std::optional<Amount> total;
            for (const auto& row : std::get<1>(answer).payments) {
                // Rows of other orders are left out, and so are rows without an amount, which
                // could not enter the total.
                if (row.orderId != orderId || !row.amount)
                    continue;
                // The first row taken sets the account and day for the whole order; this must run
                // before the payment is added, while the list is still empty.
                if (order.payments.empty()) {
                    order.debitAccountId = row.debitAccountId;
                    order.executionDate = row.executionDate;
                }
                // Starts from a fingerprint made from the payment id, which gives way to the
                // shipped one when the payment is named there.
                std::string fingerprint = "demo-" + row.paymentId;
                for (const auto& known : shipped.payments)
                    if (known.paymentId == row.paymentId)
                        fingerprint = known.fingerprint;
                order.payments.emplace_back(
                    *row.amount,
                    BeneficiaryAddress(row.beneficiaryAddress.value_or(std::vector<std::string>{})),
                    row.paymentId, fingerprint);
                // Starts from 0 at the first row: rows of 100 and 50.50 give 100, then 150.50.
                total = Amount((total ? total->value : Decimal(0)) + row.amount->value, row.amount->currency);
            }
            // Stays empty when no row was taken; the order is then answered with its id, its
            // fingerprint and no payments.
            order.amount = total;
            return order;
        });
}

AnyPublisher<Void, Error>
VeslOfflineMocksPayments::cancelPayments(const CancellablePaymentsRequestBody& body) const {
    // Checked first, so a body that cannot be sent cancels nothing.
    if (auto failed = unencodableBody<Void>(body))
        return *failed;
    // Every payment of the order the body names moves to the cancelled ones.
    for (const auto& payment : body.payments)
        sentPayments_->cancel(PaymentIdentifier{payment.paymentId, body.orderId});
    // The cancellations are recorded before the answer is made, so lists read from now on can show
    // them; a body without payments cancels nothing and is answered the same way.
    return paymentsEmptyAnswer();
}

} // namespace hvk
