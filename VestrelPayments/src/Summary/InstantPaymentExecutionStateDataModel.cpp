/*
 * Polls the back-end for the outcome of instant payments and posts a local notification when an
 * execution ends or the limits run out. startTracking sets up a provider and a timer for one pair
 * of payment id and order id; tick then sends the requests, and the provider's output and error
 * lead to handleExecutionState and handleStateError. They share the trackings_ map, and entries
 * leave it through stop. The sinks hold the model weakly and know their payment by its key, so a
 * late tick for a stopped payment finds no entry and does nothing.
 */
#include "VestrelPayments/Summary/InstantPaymentExecutionStateDataModel.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/Models/Orders/PaymentExecutionStateResponse.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/UUID.h"
#include "notifications/UNUserNotificationCenter.h"
#include "reactive/Sources.h"

namespace hvk {

using StateProvider = Provider<std::pair<std::string, std::string>, PaymentExecutionStateResponse>;

/// One followed payment: its state request, its one-second timer and what it has used of the limits.
struct InstantPaymentExecutionStateDataModel::Tracking {
    std::shared_ptr<StateProvider> instantPaymentStateProvider;
    CancellableSet cancellables;
    AnyCancellable timerSubscription;
    Scheduler::Instant startedAt{0};
    // Counts requests sent, not answers received, so a request that fails uses up an attempt too.
    std::int64_t attempts = 0;
};

const std::shared_ptr<InstantPaymentExecutionStateDataModel>&
InstantPaymentExecutionStateDataModel::shared() {
    // Built on the first call and then shared. With payments left null, each request resolves its
    // client from the container instead.
    static const auto instance = make({.scheduler = MainQueue::scheduler(),
                                       .notificationCenter = UNUserNotificationCenter::current(),
                                       .payments = nullptr,
                                       .limits = {}});
    return instance;
}

std::shared_ptr<InstantPaymentExecutionStateDataModel>
InstantPaymentExecutionStateDataModel::make(Dependencies dependencies) {
    std::shared_ptr<InstantPaymentExecutionStateDataModel> model(
        new InstantPaymentExecutionStateDataModel(std::move(dependencies)));
    // Must follow the construction: weak_from_this yields a usable pointer only once a shared_ptr
    // owns the object, so the constructor can't subscribe itself.
    model->observeEndOfSession();
    return model;
}

InstantPaymentExecutionStateDataModel::InstantPaymentExecutionStateDataModel(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

InstantPaymentExecutionStateDataModel::~InstantPaymentExecutionStateDataModel() = default;

void InstantPaymentExecutionStateDataModel::observeEndOfSession() {
    // A payment of an ended session is no business of the next user's.
    std::weak_ptr<InstantPaymentExecutionStateDataModel> weak = weak_from_this();
    // The subscription is stored in the model's own cancellables_, so a strong capture here would
    // keep the model alive through itself.
    loading::authenticationStates()
        .sink([weak](const AuthState& state) {
            if (auto self = weak.lock(); self && state.isNotAuthenticated())
                self->stopAll();
        })
        .store(cancellables_);
}

// Follows one payment until its outcome, a refusal, a limit or the end of the session. Different
// pairs of ids run side by side. No request is sent here; the first one goes out with the first
// tick.
void InstantPaymentExecutionStateDataModel::startTracking(const std::string& paymentId,
                                                          const std::string& orderId) {
    const PaymentKey key{paymentId, orderId};
    // Starting the same pair again drops the earlier tracking, so its attempts and its time begin
    // anew and two timers never poll for one key.
    stop(key);
    auto tracking = std::make_shared<Tracking>();
    StateProvider::Configuration configuration;
    configuration.scheduler = dependencies_.scheduler;
    // processState: the client is taken from the container for every request.
    tracking->instantPaymentStateProvider = std::make_shared<StateProvider>(
        configuration, [payments = dependencies_.payments](const std::pair<std::string, std::string>& ids) {
            const auto client = payments ? payments : Container::shared().resolve<VeslApiPaymentsProtocol>();
            return client->getInstantPaymentState(ids.first, ids.second);
        });
    std::weak_ptr<InstantPaymentExecutionStateDataModel> weak = weak_from_this();
    auto& provider = *tracking->instantPaymentStateProvider;
    // Both sinks are attached before the timer exists, so the answer to the first request already
    // has a receiver.
    provider.output.publisher()
        .sink([weak, key](const std::optional<PaymentExecutionStateResponse>& state) {
            if (auto self = weak.lock())
                self->handleExecutionState(key, state);
        })
        .store(tracking->cancellables);
    provider.error.publisher()
        .sink([weak, key](const std::optional<Error>& error) {
            if (auto self = weak.lock())
                self->handleStateError(key, error);
        })
        .store(tracking->cancellables);
    // Read from the same scheduler that tick asks, as instants of two clocks could not be
    // subtracted.
    tracking->startedAt = dependencies_.scheduler->now();
    tracking->timerSubscription = timerPublisher(std::chrono::seconds(1), dependencies_.scheduler)
                                      .sink([weak, key](Scheduler::Instant) {
                                          if (auto self = weak.lock())
                                              self->tick(key);
                                      });
    trackings_[key] = std::move(tracking);
}

// Runs once per timer event: gives up if a limit is reached, otherwise sends the next request.
void InstantPaymentExecutionStateDataModel::tick(const PaymentKey& key) {
    auto found = trackings_.find(key);
    if (found == trackings_.end())
        return;
    // The limits are checked before sending. With maximumAttempts at 3 and time to spare, the
    // first three ticks send a request and the fourth gives up.
    auto& tracking = *found->second;
    const auto& limits = dependencies_.limits;
    // Given up: the customer is told that the outcome is open and where to look for it.
    if (tracking.attempts >= limits.maximumAttempts ||
        dependencies_.scheduler->now() - tracking.startedAt >= limits.maximumDuration) {
        // The entry is erased here, so the iterator found is invalid from now on; the return below
        // keeps the request code from running.
        stop(key);
        postOutcomeUnknownNotification();
        return;
    }
    ++tracking.attempts;
    // A request still running is replaced by this one.
    tracking.instantPaymentStateProvider->input = std::optional<std::pair<std::string, std::string>>(key);
}

void InstantPaymentExecutionStateDataModel::handleExecutionState(
    const PaymentKey& key, const std::optional<PaymentExecutionStateResponse>& state) {
    // No answer yet or a pending execution leaves the timer running, and the next tick asks again.
    if (!state || state->isExecutionPending)
        return;
    // Stopping first cancels the sinks, so a further answer for this payment can't post a second
    // notification.
    stop(key);
    // Only the first message tells the outcome; an execution that ends without one still ends
    // with a word to the customer.
    const auto* message = state->additionalInfo && !state->additionalInfo->empty() &&
                                  state->additionalInfo->front().message
                              ? &*state->additionalInfo->front().message
                              : nullptr;
    // The approved type wins over any text sent along with it. Another type with an
    // additionalMessage shows that text as the title; a missing message, or one without text,
    // counts as an unknown outcome.
    if (message && message->type == instantPaymentApprovedType)
        postExecutionNotification(true, L10n::payment_summary_instant_payment_successful());
    else if (message && message->additionalMessage)
        postExecutionNotification(false, *message->additionalMessage);
    else
        postOutcomeUnknownNotification();
}

void InstantPaymentExecutionStateDataModel::postOutcomeUnknownNotification() {
    // Not known as executed: opening it leads to the payments, where its state shows.
    postExecutionNotification(false, L10n::payment_summary_instant_payment_outcome_unknown());
}

void InstantPaymentExecutionStateDataModel::handleStateError(const PaymentKey& key,
                                                             const std::optional<Error>& error) {
    // A lost connection is tried again on the next tick; the back-end's refusal ends the polling.
    if (error && error->is<APIError>())
        stop(key);
}

void InstantPaymentExecutionStateDataModel::postExecutionNotification(bool isExecutionCompleted,
                                                                      const std::string& title) {
    UNNotificationRequest request;
    // A fresh identifier for each request, because the notification center replaces a pending or
    // delivered notification that has the same one.
    request.identifier = UUID::random().uuidString();
    request.content.title = title;
    request.content.sound = true;
    request.content.interruptionLevel = UNNotificationInterruptionLevel::critical;
    // Carries the outcome to whatever handles the opened notification; the flag is true just for
    // an approved payment.
    request.content.userInfo = {{"isExecutionCompleted", isExecutionCompleted},
                                {"type", std::string("InstantPayment")}};
    // Fires once after 0.1 seconds, as a time interval trigger needs an interval above zero.
    request.trigger = UNTimeIntervalNotificationTrigger{std::chrono::milliseconds(100), false};
    dependencies_.notificationCenter->add(std::move(request));
}

// Ends one tracking; an unknown key is ignored. The key is taken by value because callers pass
// references that the stop itself can destroy, such as the map's own key in stopAll.
void InstantPaymentExecutionStateDataModel::stop(PaymentKey key) {
    auto found = trackings_.find(key);
    if (found == trackings_.end())
        return;
    // Moved out before the erase, so the tracking outlives its map entry.
    auto tracking = std::move(found->second);
    trackings_.erase(found);
    // The timer and the sinks are cut at once; just the release of the provider waits for the
    // scheduler.
    tracking->timerSubscription.cancel();
    tracking->cancellables.clear();
    // Stops often come from inside the provider's own announcement: it is let go once that is over.
    dependencies_.scheduler->schedule([tracking = std::move(tracking)] {});
}

void InstantPaymentExecutionStateDataModel::stopAll() {
    // Each stop erases the first entry, so the loop starts from begin() again instead of advancing
    // an iterator that is no longer valid.
    while (!trackings_.empty())
        stop(trackings_.begin()->first);
}

} // namespace hvk
