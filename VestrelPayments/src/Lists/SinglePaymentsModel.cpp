/*
 * Holds the state of a list of single payments, either pending or cancelled, with its search,
 * totals and reaction to deletions. Loads are started by assigning the providers' inputs, and the
 * query methods work out groups, totals and the empty state from the latest outputs on every call,
 * so no derived copy can go stale. Search hits are converted to the same summary type as loaded
 * payments and share the grouping by month.
 */
#include "VestrelPayments/Lists/SinglePaymentsModel.h"

#include "DeletionOutcomes.h"
#include "PaymentsLoaderProvider.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/DateGroupable.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace hvk {

namespace {

// Months come in ascending order; the order of the rows inside a month is left to
// PaymentsListView.
std::vector<std::vector<AnyPaymentSummary>> groups(const std::vector<PaymentSummary>& payments) {
    std::vector<std::vector<AnyPaymentSummary>> result;
    for (auto& group : groupedByMonth(payments, SortingOrder::ascending))
        result.emplace_back(group.begin(), group.end());
    return result;
}

} // namespace

// Gives a search hit the shape of a loaded payment, so that both can be grouped and drawn by the
// same code. A missing state text becomes an empty string; the state id is kept, and the list's
// header depends on it.
PaymentSummary paymentSummaryFromSearchEntry(const PaymentSearchEntry& entry) {
    PaymentSummary payment;
    payment.amount = entry.amount;
    payment.beneficiaryAddress = entry.beneficiaryAddress;
    payment.creatorContractId = entry.creatorId;
    payment.debitAccountId = entry.debitAccount.id;
    payment.executionDate = entry.executionDate;
    payment.orderId = entry.orderId;
    payment.paymentId = entry.paymentId;
    payment.paymentState = PaymentState{entry.paymentStateId, entry.paymentState.value_or("")};
    return payment;
}

SinglePaymentsModel::SinglePaymentsModel(PaymentStateType paymentStateType,
                                         std::shared_ptr<DeletePaymentProvider> deletePaymentProvider,
                                         PaymentsLoaders loaders, std::shared_ptr<AccountsProvider> accounts)
    : paymentStateType(paymentStateType)
    , paymentsIndexRebuildProvider(makePaymentsProvider<Void, Void>(
          loaders,
          [](const VeslApiPaymentsProtocol& api, const Void&) { return api.rebuildPaymentsSearchIndex(); }))
    , searchViewModel(std::make_shared<PaymentsSearchViewModel>(paymentStateType, loaders))
    , provider(makePaymentsProvider<PaymentStateType, PaymentsResponse>(
          loaders,
          [](const VeslApiPaymentsProtocol& api, const PaymentStateType& state) {
              return state == PaymentStateType::cancelled ? api.getCancelledPayments()
                                                          : api.getPendingPayments();
          }))
    , accountsProvider(accounts ? std::move(accounts)
                                : std::make_shared<AccountsProvider>(DataURL::Accounts::data()))
    , deletePaymentProvider(std::move(deletePaymentProvider)) {
    // The this-> matters: the parameter of the same name has been moved from and is null by now.
    // Without a provider there are no deletions to watch.
    if (!this->deletePaymentProvider)
        return;
    const auto alive = lifetime();
    watchDeletionOutcomes(
        *this->deletePaymentProvider,
        [this, alive](bool succeeded) {
            if (!alive.lock())
                return;
            // The outcome is stored for the banner, but payments and accounts are requested again
            // after a failed deletion too.
            paymentDeleted = succeeded;
            provider->input = this->paymentStateType;
            accountsProvider->input = false;
        },
        cancellables);
}

SinglePaymentsModel::~SinglePaymentsModel() {
    cancellables.clear();
}

// The search index is rebuilt only for pending payments, since the cancelled list offers no
// search. The lists are requested right away, without waiting for the rebuild.
void SinglePaymentsModel::loadAll() {
    if (paymentStateType == PaymentStateType::pending)
        paymentsIndexRebuildProvider->reload(false);
    refresh();
}

void SinglePaymentsModel::refresh() {
    provider->input = paymentStateType;
    accountsProvider->input = false;
}

// Searches for the current text at once, past the pause, minimum length and duplicate check that
// apply to typing.
void SinglePaymentsModel::commitSearch() {
    searchViewModel->searchProvider.peek()->input =
        PaymentsSearchViewModel::SearchInput(searchViewModel->searchQuery.peek(), paymentStateType);
}

// False until an answer has arrived, so a list that is still loading is not taken for an empty
// one.
bool SinglePaymentsModel::showsEmptyState() const {
    const auto& loaded = provider->output.value();
    return loaded && loaded->payments.empty();
}

bool SinglePaymentsModel::hidesSearch() const {
    return showsEmptyState() || paymentStateType == PaymentStateType::cancelled;
}

std::vector<std::vector<AnyPaymentSummary>> SinglePaymentsModel::loadedGroups() const {
    const auto& loaded = provider->output.value();
    return loaded ? groups(loaded->payments) : std::vector<std::vector<AnyPaymentSummary>>{};
}

// No result yet and a result without hits both come out as no groups; a caller that must tell them
// apart has to look at the search model's payments.
std::vector<std::vector<AnyPaymentSummary>> SinglePaymentsModel::searchGroups() const {
    const auto& hits = searchViewModel->payments.value();
    if (!hits)
        return {};
    std::vector<PaymentSummary> rows;
    for (const auto& hit : *hits)
        rows.push_back(paymentSummaryFromSearchEntry(hit));
    return groups(rows);
}

std::vector<Amount> SinglePaymentsModel::totals() const {
    // An order's `sumPayments` covers that order only; the list's total is what its rows add up
    // to, kept apart by currency in the order the currencies first appear.
    std::vector<Amount> sums;
    // Currencies whose sum overflowed. Without this record, a later row in such a currency would
    // start a new sum that covers only the remaining rows.
    std::vector<std::string> outOfRange;
    const auto& loaded = provider->output.value();
    if (!loaded)
        return sums;
    for (const auto& payment : loaded->payments) {
        // Rows without an amount or a currency cannot be added to any sum and are left out.
        if (!payment.amount || payment.amount->currency.empty())
            continue;
        const auto& amount = *payment.amount;
        if (std::find(outOfRange.begin(), outOfRange.end(), amount.currency) != outOfRange.end())
            continue;
        const auto same = std::find_if(sums.begin(), sums.end(),
                                       [&](const Amount& sum) { return sum.currency == amount.currency; });
        // The first amount in a currency opens its sum: CHF 10, EUR 5 and CHF 2.50 give CHF 12.50,
        // then EUR 5.
        if (same == sums.end()) {
            sums.push_back(amount);
            continue;
        }
        try {
            same->value += amount.value;
        } catch (const std::overflow_error&) {
            // No sum rather than a wrong one.
            outOfRange.push_back(amount.currency);
            // Erasing invalidates the iterator, which is not used again in this pass; the sums of
            // other currencies stay.
            sums.erase(same);
        }
    }
    return sums;
}

} // namespace hvk
