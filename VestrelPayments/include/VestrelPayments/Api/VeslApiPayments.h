#pragma once
// The payments calls: live on the REST client, offline from the answer files of the payments
// bundle "VestrelSDK_VestrelPayments.bundle", decoded like a live answer. Offline answers ignore
// their arguments, send nothing, leave the URL cache and the search counter alone; the calls
// without an answer publish one empty value at once. A missing file or bundle fails the call
// with `OfflineAnswerMissingError`.
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "foundation/Bundle.h"
#include "foundation/Date.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct VeslApiPayments : virtual VeslApi, VeslApiPaymentsProtocol {
    using VeslApiPaymentsProtocol::getPaymentsToApprove;
    using VeslApiPaymentsProtocol::getStandingOrdersToApprove;

    explicit VeslApiPayments(const VeslApi& api = VeslApi::shared());

    AnyPublisher<SubmitPaymentResponse, Error> submitPayment(const PaymentRequestBody& body) const override;
    AnyPublisher<SubmitPaymentResponse, Error> updatePayment(const UpdatePaymentRequestBody& body) const override;
    AnyPublisher<PaymentDefaultsResponse, Error> getPaymentDefaults(bool reload) const override;
    AnyPublisher<PaymentsCurrenciesResponse, Error> getCurrencies(PaymentType paymentType) const override;
    AnyPublisher<CountriesResponse, Error> getCountries() const override;
    AnyPublisher<RecipientsResponse, Error> searchRecipients(const RecipientsRequestBody& body) const override;
    AnyPublisher<PaymentsResponse, Error> getPendingPayments() const override;
    AnyPublisher<PaymentsToAuthoriseResponse, Error> getPaymentsToApprove(std::string sortingType,
                                                                         std::string sortOrder) const override;
    AnyPublisher<Payment, Error> getPayment(std::string paymentId, std::string orderId) const override;
    AnyPublisher<Void, Error> deletePayment(std::string paymentId, std::string orderId) const override;
    AnyPublisher<PaymentsResponse, Error> getCancelledPayments() const override;
    AnyPublisher<CounterResponse, Error> getCounter(bool toSign) const override;
    AnyPublisher<AuthorisePaymentResponse, Error> approvePayments(const AuthorisePaymentRequestBody& body) const override;
    AnyPublisher<PaymentExecutionStateResponse, Error> getInstantPaymentState(std::string paymentId,
                                                                             std::string orderId) const override;
    AnyPublisher<StandingOrdersSummaryResponse, Error> getStandingOrders() const override;
    AnyPublisher<StandingOrderResponse, Error> getStandingOrder(std::string paymentId,
                                                                std::string orderId) const override;
    AnyPublisher<Void, Error> deleteStandingOrder(std::string paymentId, std::string orderId) const override;
    AnyPublisher<SubmitPaymentResponse, Error> submitStandingOrder(const StandingOrderRequestBody& body) const override;
    AnyPublisher<SubmitPaymentResponse, Error>
    updateStandingOrder(const StandingOrderUpdateRequestBody& body) const override;
    AnyPublisher<Void, Error> rebuildPaymentsSearchIndex() const override;
    AnyPublisher<PaymentSearchResponse, Error> searchPayments(std::optional<std::string> query,
                                                              PaymentStateType state) const override;
    AnyPublisher<BanksResponse, Error> getBanks() const override;
    AnyPublisher<SwiftSubscriberResponse, Error> getSwiftSubscriber(const SwiftSubscriberRequestBody& body) const override;
    AnyPublisher<StandingOrderRecurringEventsResponse, Error>
    getRecurringEvents(const StandingOrderRecurringEventsRequest& body) const override;
    AnyPublisher<StandingOrdersToAuthoriseResponse, Error>
    getStandingOrdersToApprove(std::string sortingType, std::string sortOrder) const override;
    AnyPublisher<AuthorisePaymentResponse, Error>
    approveStandingOrders(const AuthorisePaymentRequestBody& body) const override;
    AnyPublisher<CurrenciesConvertResponse, Error> convertCurrency(Amount amount, std::string currency) const override;
    AnyPublisher<CancellablePaymentsResponse, Error> getCancellablePayments(std::string orderId) const override;
    AnyPublisher<Void, Error> cancelPayments(const CancellablePaymentsRequestBody& body) const override;
};

/// An offline answer the app does not ship (its file, or the whole payments bundle).
struct OfflineAnswerMissingError {
    std::string resource;
    std::string description() const { return "The offline answer " + resource + " is missing"; }
    friend bool operator==(const OfflineAnswerMissingError&, const OfflineAnswerMissingError&) = default;
};

class OfflineSentPayments;
struct OfflineShippedPayments;
class OfflineStandingOrders;

struct VeslOfflineMocksPayments : virtual VeslOfflineMocks, VeslApiPaymentsProtocol {
    using VeslApiPaymentsProtocol::getPaymentsToApprove;
    using VeslApiPaymentsProtocol::getStandingOrdersToApprove;

    explicit VeslOfflineMocksPayments(std::shared_ptr<ServerConfig> serverConfig);
    /// Answers from `bundle` instead of the payments bundle; none: as if the bundle were missing.
    /// Its standing orders start as shipped, apart from those of the app's offline client; `now`
    /// is its clock (none: the device's).
    /// `dataFolder`: where what the customer does is kept, as the app keeps it in its data folder;
    /// none: in memory only.
    VeslOfflineMocksPayments(std::shared_ptr<ServerConfig> serverConfig, std::optional<Bundle> bundle,
                             std::function<Date()> now = {},
                             std::optional<std::filesystem::path> dataFolder = std::nullopt);

    AnyPublisher<SubmitPaymentResponse, Error> submitPayment(const PaymentRequestBody& body) const override;
    AnyPublisher<SubmitPaymentResponse, Error> updatePayment(const UpdatePaymentRequestBody& body) const override;
    AnyPublisher<PaymentDefaultsResponse, Error> getPaymentDefaults(bool reload) const override;
    AnyPublisher<PaymentsCurrenciesResponse, Error> getCurrencies(PaymentType paymentType) const override;
    AnyPublisher<CountriesResponse, Error> getCountries() const override;
    AnyPublisher<RecipientsResponse, Error> searchRecipients(const RecipientsRequestBody& body) const override;
    AnyPublisher<PaymentsResponse, Error> getPendingPayments() const override;
    AnyPublisher<PaymentsToAuthoriseResponse, Error> getPaymentsToApprove(std::string sortingType,
                                                                         std::string sortOrder) const override;
    /// A payment sent or a shipped planned one with details of its own on its list day; any other
    /// ids: "payment_details_orange", the demo bank's orange payment slip.
    AnyPublisher<Payment, Error> getPayment(std::string paymentId, std::string orderId) const override;
    AnyPublisher<Void, Error> deletePayment(std::string paymentId, std::string orderId) const override;
    AnyPublisher<PaymentsResponse, Error> getCancelledPayments() const override;
    AnyPublisher<CounterResponse, Error> getCounter(bool toSign) const override;
    AnyPublisher<AuthorisePaymentResponse, Error> approvePayments(const AuthorisePaymentRequestBody& body) const override;
    AnyPublisher<PaymentExecutionStateResponse, Error> getInstantPaymentState(std::string paymentId,
                                                                             std::string orderId) const override;
    AnyPublisher<StandingOrdersSummaryResponse, Error> getStandingOrders() const override;
    AnyPublisher<StandingOrderResponse, Error> getStandingOrder(std::string paymentId,
                                                                std::string orderId) const override;
    AnyPublisher<Void, Error> deleteStandingOrder(std::string paymentId, std::string orderId) const override;
    AnyPublisher<SubmitPaymentResponse, Error> submitStandingOrder(const StandingOrderRequestBody& body) const override;
    AnyPublisher<SubmitPaymentResponse, Error>
    updateStandingOrder(const StandingOrderUpdateRequestBody& body) const override;
    AnyPublisher<Void, Error> rebuildPaymentsSearchIndex() const override;
    AnyPublisher<PaymentSearchResponse, Error> searchPayments(std::optional<std::string> query,
                                                              PaymentStateType state) const override;
    AnyPublisher<BanksResponse, Error> getBanks() const override;
    AnyPublisher<SwiftSubscriberResponse, Error> getSwiftSubscriber(const SwiftSubscriberRequestBody& body) const override;
    AnyPublisher<StandingOrderRecurringEventsResponse, Error>
    getRecurringEvents(const StandingOrderRecurringEventsRequest& body) const override;
    AnyPublisher<StandingOrdersToAuthoriseResponse, Error>
    getStandingOrdersToApprove(std::string sortingType, std::string sortOrder) const override;
    AnyPublisher<AuthorisePaymentResponse, Error>
    approveStandingOrders(const AuthorisePaymentRequestBody& body) const override;
    AnyPublisher<CurrenciesConvertResponse, Error> convertCurrency(Amount amount, std::string currency) const override;
    AnyPublisher<CancellablePaymentsResponse, Error> getCancellablePayments(std::string orderId) const override;
    AnyPublisher<Void, Error> cancelPayments(const CancellablePaymentsRequestBody& body) const override;

    /// "VestrelSDK_VestrelPayments.bundle" among the app's resources, looked up once; none when
    /// the app lacks it.
    static const std::optional<Bundle>& paymentsBundle();

    /// The offline answer file of each call with an answer, in the order of the calls.
    struct AnswerFile {
        std::string_view call;
        std::string_view file;
    };
    static const std::vector<AnswerFile>& answerFiles();

private:
    /// The decoded answer file `name`; a missing file or bundle fails the publisher.
    template <class T> AnyPublisher<T, Error> paymentsMockPublisher(std::string_view name) const;
    /// The whole days the shipped planned payments move forward today.
    AnyPublisher<int, Error> pendingShift() const;
    /// The shipped answer `name` with the days of the planned payments it names moved as in the list.
    template <class T, class Move> AnyPublisher<T, Error> withPendingDays(std::string_view name, Move move) const;
    /// The recipient lines of the shipped standing order an update body names, when the body credits
    /// the same account as the shipped order.
    std::optional<std::vector<std::string>> shippedRecipient(const std::string& updateBodyJSON) const;
    /// The shipped planned, to-approve and cancelled payments, their days moved as listed.
    AnyPublisher<OfflineShippedPayments, Error> shippedLists() const;
    /// The whole days the shipped payments waiting for approval move forward today.
    AnyPublisher<int, Error> approvalShift() const;
    /// The shipped answer `name` with its days moved by `move` as far as `shift` says.
    template <class T, class Move>
    AnyPublisher<T, Error> withShiftedDays(std::string_view name, AnyPublisher<int, Error> shift, Move move) const;

    bool usesOwnBundle_ = false;
    std::optional<Bundle> bundle_;
    /// The standing orders set up, paused and deleted while offline.
    std::shared_ptr<OfflineStandingOrders> standingOrders_;
    /// The payments sent while offline.
    std::shared_ptr<OfflineSentPayments> sentPayments_;
    /// Its clock; none: the device's.
    std::function<Date()> now_;
};

} // namespace hvk
