/*
 * Loads the payments and standing orders that wait for authorisation and merges their state for
 * one screen. Each list has its own provider; the constructor subscribes to the loading, error and
 * output values of both and copies them, on the given scheduler, into shared published members.
 * reload starts both calls and asks for the accounts again.
 */
#include "VestrelPayments/Lists/PaymentsToAuthoriseViewModel.h"

#include "PaymentsLoaderProvider.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/UI/ErrorClassification.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"

namespace hvk {

namespace {

// Both calls are sent the same sort field and direction.
constexpr const char* sortingType = "EXECUTION_DATE";
constexpr const char* sortOrder = "ASC";

} // namespace

// Records an error for the screen. An absent error is ignored, so a provider that clears its own
// error does not clear the one shown here.
void takeScreenError(Published<std::optional<Error>>& error, Published<bool>& hasError,
                     const std::optional<Error>& incoming) {
    if (!incoming)
        return;
    // The flag depends on the error held so far, not on the incoming one, and before refers into
    // that published value. Therefore hasError has to be set before error is overwritten. With
    // nothing held, a timeout sets the flag to true; with a missing connection held, the same
    // timeout sets it to false.
    const auto& before = error.peek();
    hasError = !(before && isNotConnectedToInternet(*before));
    error = incoming;
}

// A null accounts argument makes the model create its own accounts provider; a given one is shared
// with the caller.
PaymentsToAuthoriseViewModel::PaymentsToAuthoriseViewModel(PaymentsLoaders loaders,
                                                           std::shared_ptr<AccountsProvider> accounts)
    : accountsProvider(this, accounts ? std::move(accounts)
                                      : std::make_shared<AccountsProvider>(DataURL::Accounts::data()))
    , singlePaymentProvider(makePaymentsProvider<Void, PaymentsToAuthoriseResponse>(
          loaders, [](const VeslApiPaymentsProtocol& api,
                      const Void&) { return api.getPaymentsToApprove(sortingType, sortOrder); }))
    , standingOrdersProvider(makePaymentsProvider<Void, StandingOrdersToAuthoriseResponse>(
          loaders, [](const VeslApiPaymentsProtocol& api, const Void&) {
              return api.getStandingOrdersToApprove(sortingType, sortOrder);
          })) {
    bindLoading(loaders.scheduler);
    bindErrors(loaders.scheduler);
    bindOutputs(loaders.scheduler);
}

PaymentsToAuthoriseViewModel::~PaymentsToAuthoriseViewModel() {
    // The sinks hold a raw this, so they are cancelled before the members they write to are
    // destroyed.
    cancellables.clear();
}

void PaymentsToAuthoriseViewModel::bindLoading(const SchedulerPtr& scheduler) {
    const auto alive = lifetime();
    const auto assign = [this, alive](const bool& loading) {
        if (alive.lock())
            isLoading = loading;
    };
    singlePaymentProvider->isLoading.publisher().receiveOn(scheduler).sink(assign).store(cancellables);
    standingOrdersProvider->isLoading.publisher().receiveOn(scheduler).sink(assign).store(cancellables);
}

void PaymentsToAuthoriseViewModel::bindErrors(const SchedulerPtr& scheduler) {
    const auto alive = lifetime();
    const auto intake = [this, alive](const std::optional<Error>& incoming) {
        if (alive.lock())
            takeScreenError(error, hasError, incoming);
    };
    singlePaymentProvider->error.publisher().receiveOn(scheduler).sink(intake).store(cancellables);
    standingOrdersProvider->error.publisher().receiveOn(scheduler).sink(intake).store(cancellables);
}

// Only a real answer replaces the rows. An absent output leaves the earlier ones on screen, while
// an answer with an empty list clears them.
void PaymentsToAuthoriseViewModel::bindOutputs(const SchedulerPtr& scheduler) {
    const auto alive = lifetime();
    singlePaymentProvider->output.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<PaymentsToAuthoriseResponse>& answer) {
            if (alive.lock() && answer)
                singlePayments = answer->payments;
        })
        .store(cancellables);
    standingOrdersProvider->output.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<StandingOrdersToAuthoriseResponse>& answer) {
            if (alive.lock() && answer)
                standingOrdersPayments = answer->standingOrders;
        })
        .store(cancellables);
}

// The two list calls take Void, so there is no input to set and they are started by reload; the
// accounts are requested by assigning the provider's input.
void PaymentsToAuthoriseViewModel::reload() {
    singlePaymentProvider->reload(false);
    standingOrdersProvider->reload(false);
    accountsProvider.peek()->input = false;
}

// True before the first answer as well, so a caller has to look at isLoading to tell an empty
// result from a pending one.
bool PaymentsToAuthoriseViewModel::isEmpty() const {
    return singlePayments.value().empty() && standingOrdersPayments.value().empty();
}

} // namespace hvk
