/*
 * Loads the conditions of one account and keeps its limits and ordered interest rates for display.
 * The constructor wires a provider to the api, then writes the account id to the provider's input;
 * sinks copy the output and the loading state back into the model. retry() writes the same id
 * again. The two free functions at the end turn a single limit into display text and use no state
 * of the model.
 */
#include "VestrelAccounts/Details/AdditionalAccountDetailsViewModel.h"

#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/AmountText.h"
#include "dispatch/MainQueue.h"

#include <utility>

namespace hvk {

// Takes the client and scheduler from the app's shared setup; the constructor below does the
// wiring and accepts other ones.
AdditionalAccountDetailsViewModel::AdditionalAccountDetailsViewModel(Account account,
                                                                     bool ibanDepotCellPresent,
                                                                     bool isCustodyRetirementAccount)
    : AdditionalAccountDetailsViewModel(std::move(account), ibanDepotCellPresent, isCustodyRetirementAccount,
                                        AccountsModule::apiClient(), MainQueue::scheduler()) {}

// lifetime_ holds a pointer to this object, and the sinks keep only weak references to it. A
// callback that runs after the model is gone fails to lock and does nothing.
AdditionalAccountDetailsViewModel::AdditionalAccountDetailsViewModel(
    Account account, bool ibanDepotCellPresent, bool isCustodyRetirementAccount,
    std::shared_ptr<const VeslApiAccountsProtocol> api, SchedulerPtr scheduler)
    : account(std::move(account))
    , ibanDepotCellPresent(ibanDepotCellPresent)
    , isCustodyRetirementAccount(isCustodyRetirementAccount)
    , api_(api)
    , scheduler_(scheduler)
    , lifetime_(std::make_shared<AdditionalAccountDetailsViewModel*>(this)) {
    AccountConditionsProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = std::move(scheduler);
    accountConditionsProvider = std::make_shared<AccountConditionsProvider>(
        configuration,
        [api = std::move(api)](const std::string& id) -> AnyPublisher<AccountConditionsResponse, Error> {
            // Without a client the request becomes a failed publisher, so the provider sees an
            // ordinary error instead of a null dereference.
            if (!api)
                return Fail<AccountConditionsResponse>(Error(APIError::timeout()));
            return api->getAccountConditions(id);
        });

    // The output sink is attached before the input is set, so a result that comes at once already
    // has a receiver.
    observeConditions();
    accountConditionsProvider->input = std::optional<std::string>(this->account.id());

    std::weak_ptr<AdditionalAccountDetailsViewModel*> weak = lifetime_;
    accountConditionsProvider->isLoading.publisher()
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = loading;
        })
        .store(cancellables);
}

AdditionalAccountDetailsViewModel::~AdditionalAccountDetailsViewModel() {
    cancellables.clear();
}

void AdditionalAccountDetailsViewModel::observeConditions() {
    std::weak_ptr<AdditionalAccountDetailsViewModel*> weak = lifetime_;
    accountConditionsProvider->output.publisher()
        .sink([weak](const std::optional<AccountConditionsResponse>& output) {
            auto self = weak.lock();
            // An output without a value leaves the limits and rates of the last response in place.
            if (!self || !output)
                return;
            auto& model = **self;
            model.limits = output->limits;
            // A response without rates yields an empty list, so interestRates holds a value after
            // any response.
            model.interestRates = std::optional<std::vector<InterestRate>>(
                model.orderInterestRates(output->interestRates.value_or(std::vector<InterestRate>{})));
        })
        .store(cancellables);
}

// The outer loop follows interestTypesOrder, so rates of one type keep their incoming order and a
// type not listed there is dropped. With the order A, B, the rates B1, A1, C1, B2 become A1, B1,
// B2.
std::vector<InterestRate>
AdditionalAccountDetailsViewModel::orderInterestRates(const std::vector<InterestRate>& rates) const {
    std::vector<InterestRate> ordered;
    for (const auto type : interestTypesOrder)
        for (const auto& rate : rates)
            if (rate.interestType == type)
                ordered.push_back(rate);
    return ordered;
}

void AdditionalAccountDetailsViewModel::retry() {
    accountConditionsProvider->input = std::optional<std::string>(account.id());
}

// Without an amount the text is empty even if a date is set; without a date it is the amount
// alone.
std::string availableText(const Limit& limit) {
    if (!limit.availableAmount)
        return {};
    const auto amount = amountText(*limit.availableAmount);
    if (!limit.availableDate)
        return amount;
    return amount + " " +
           L10n::accounts_account_data_account_rate_until_label(dayMonthYearText(*limit.availableDate));
}

// Needs both parts: an amount without a frequency gives an empty text.
std::string withdrawalLimitText(const Limit& limit) {
    if (!limit.amount || !limit.frequency)
        return {};
    return amountText(*limit.amount) + " " + *limit.frequency;
}

} // namespace hvk
