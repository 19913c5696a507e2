/*
 * Holds what the overview of one credit shows and loads the tranches if that credit is a mortgage.
 * The constructor builds a provider around the API call, subscribes to its output, error and
 * loading state, and then sets its input, which starts the request. The subscriptions copy the
 * results into the observed fields that the view reads. They reach the model through a weak
 * pointer to lifetime_, so a late result finds nothing to write to once the model is gone.
 */
#include "VestrelAccounts/Credits/SingleCreditOverviewViewModel.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Credits/SingleCreditDetailsViewModel.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Networking/APIError.h"

#include <utility>

namespace hvk {

// lifetime_ owns a small cell with the address of this model, not the model itself. The sinks can
// therefore watch for its end even while the constructor is still running.
SingleCreditOverviewViewModel::SingleCreditOverviewViewModel(BaseCredit baseCreditInfo,
                                                             std::string accountOwnerId,
                                                             std::optional<std::vector<Account>> accounts,
                                                             CreditsLoading loading)
    : baseCreditInfo(this, std::move(baseCreditInfo))
    , accountOwnerId(this, std::move(accountOwnerId))
    , accounts(this, std::move(accounts))
    , loading(std::move(loading))
    , lifetime_(std::make_shared<SingleCreditOverviewViewModel*>(this)) {
    MortgagePositionsWithTranchesProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    // The parameter of the same name was moved from in the initialiser list, so the member has to
    // be read through this->.
    configuration.scheduler = this->loading.scheduler;
    // The closure copies the api function and not this, so the provider never refers back to the
    // model. The client is fetched anew for each request, and a missing one ends as a timeout
    // error.
    mortgagePositionsWithTranchesProvider = std::make_shared<MortgagePositionsWithTranchesProvider>(
        configuration,
        [api = this->loading.api](const MortgagePositionsWithTranchesParameters& parameters)
            -> AnyPublisher<MortgagePositionsWithTranchesResponse, Error> {
            // Without the owner or the credit the path would name another resource: not sent.
            if (parameters.id.empty() || parameters.creditId.empty())
                return Fail<MortgagePositionsWithTranchesResponse>(Error(MissingCreditIdError{}));
            const auto client = api();
            if (!client)
                return Fail<MortgagePositionsWithTranchesResponse>(Error(APIError::timeout()));
            return client->getMortgagePositionsWithTranches(parameters.id, parameters.creditId);
        });
    // The subscriptions come before the load, so that a result or an error delivered at once is
    // not missed.
    observeMortgagePositionsWithTranches();
    observeMortgagePositionsError();
    std::weak_ptr<SingleCreditOverviewViewModel*> weak = lifetime_;
    mortgagePositionsWithTranchesProvider->isLoading.publisher()
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = loading;
        })
        .store(cancellables);
    loadMortgagePositionsWithTranches();
}

// Cancels the subscriptions before the members they write to are destroyed.
SingleCreditOverviewViewModel::~SingleCreditOverviewViewModel() {
    cancellables.clear();
}

// A credit without an id yields an empty creditId, which the provider's closure turns into
// MissingCreditIdError instead of a request.
MortgagePositionsWithTranchesParameters
SingleCreditOverviewViewModel::mortgagePositionsWithTranchesParameters() const {
    return {accountOwnerId.value(), baseCreditInfo.value().creditId().value_or("")};
}

bool SingleCreditOverviewViewModel::isMortgage() const {
    return baseCreditInfo.value().mortgage().value_or(false);
}

// Does nothing for other credits, so their provider gets no input and their rows need no
// positions.
void SingleCreditOverviewViewModel::loadMortgagePositionsWithTranches() {
    if (isMortgage())
        mortgagePositionsWithTranchesProvider->input =
            std::optional(mortgagePositionsWithTranchesParameters());
}

void SingleCreditOverviewViewModel::observeMortgagePositionsWithTranches() {
    std::weak_ptr<SingleCreditOverviewViewModel*> weak = lifetime_;
    mortgagePositionsWithTranchesProvider->output.publisher()
        .sink([weak](const std::optional<MortgagePositionsWithTranchesResponse>& output) {
            auto self = weak.lock();
            // An output without a value leaves the positions as they were, whereas a response that
            // lacks the list replaces them with an empty one.
            if (!self || !output)
                return;
            (*self)->mortgagePositionsWithTranches =
                output->mortgagePositionsWithTranches.value_or(std::vector<MortgagePositionWithTranches>{});
        })
        .store(cancellables);
}

// The flag follows the provider's error both ways: a value raises the banner and nullopt takes it
// down again.
void SingleCreditOverviewViewModel::observeMortgagePositionsError() {
    std::weak_ptr<SingleCreditOverviewViewModel*> weak = lifetime_;
    mortgagePositionsWithTranchesProvider->error.publisher()
        .sink([weak](const std::optional<Error>& error) {
            if (auto self = weak.lock())
                (*self)->showMortgagePositionsError = error.has_value();
        })
        .store(cancellables);
}

} // namespace hvk
