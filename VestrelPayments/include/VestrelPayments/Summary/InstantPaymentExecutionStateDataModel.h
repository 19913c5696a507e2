#pragma once
// Follows instant payments after their summary: asks the back-end once a second whether each one
// is still pending and, once it is not, tells the user the outcome with a local notification.
// Several payments are followed side by side, each with its own notification. A payment is given
// up after a number of polls or a time, on a back-end error, and at the end of the session.
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

class Error;
class UNUserNotificationCenter;
struct PaymentExecutionStateResponse;
struct VeslApiPaymentsProtocol;

class InstantPaymentExecutionStateDataModel
    : public std::enable_shared_from_this<InstantPaymentExecutionStateDataModel> {
public:
    /// When a payment that stays pending (or keeps failing without a back-end error) is given up.
    struct Limits {
        std::int64_t maximumAttempts = 120;
        Scheduler::Duration maximumDuration = std::chrono::minutes(3);
    };
    struct Dependencies {
        /// Where the polls tick and the answers arrive: the main queue.
        SchedulerPtr scheduler;
        std::shared_ptr<UNUserNotificationCenter> notificationCenter;
        /// None: the payments client of the dependency container, resolved for every request.
        std::shared_ptr<const VeslApiPaymentsProtocol> payments;
        Limits limits;
    };

    /// The process's instance, on the main queue and the current notification centre; made on
    /// first use.
    static const std::shared_ptr<InstantPaymentExecutionStateDataModel>& shared();
    static std::shared_ptr<InstantPaymentExecutionStateDataModel> make(Dependencies dependencies);

    ~InstantPaymentExecutionStateDataModel();
    InstantPaymentExecutionStateDataModel(const InstantPaymentExecutionStateDataModel&) = delete;
    InstantPaymentExecutionStateDataModel& operator=(const InstantPaymentExecutionStateDataModel&) = delete;

    /// Starts following one payment; the first request goes out a second later. The same payment
    /// again starts its polling anew; other payments already followed go on.
    void startTracking(const std::string& paymentId, const std::string& orderId);

    /// The message type of an executed payment.
    const std::string instantPaymentApprovedType = "INSTANT_PAYMENT_APPROVED";

private:
    using PaymentKey = std::pair<std::string, std::string>;
    struct Tracking;

    explicit InstantPaymentExecutionStateDataModel(Dependencies dependencies);
    void observeEndOfSession();
    void tick(const PaymentKey& key);
    void handleExecutionState(const PaymentKey& key,
                              const std::optional<PaymentExecutionStateResponse>& state);
    void handleStateError(const PaymentKey& key, const std::optional<Error>& error);
    void postExecutionNotification(bool isExecutionCompleted, const std::string& title);
    /// The notification of an execution whose outcome is not known: ended without a usable
    /// message, or given up after its polls or its time.
    void postOutcomeUnknownNotification();
    void stop(PaymentKey key);
    void stopAll();

    Dependencies dependencies_;
    std::map<PaymentKey, std::shared_ptr<Tracking>> trackings_;
    CancellableSet cancellables_;
};

} // namespace hvk
