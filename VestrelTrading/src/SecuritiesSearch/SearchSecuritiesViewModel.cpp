/*
 * Turns the text of a search field into a list of securities and learns from the contract whether
 * crypto trading is enabled. A new text goes to search, which waits for searchDelay and then hands
 * the current searchText to the provider; the provider's output and error come back through
 * subscriptions that write the published fields. searchText must already hold the new text when
 * the delayed task runs, or the task drops its request.
 */
#include "VestrelTrading/SecuritiesSearch/SearchSecuritiesViewModel.h"

#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <mutex>
#include <utility>

namespace hvk {

namespace securities_search {

// Resolves the client on the first call and shares it afterwards; if that resolve throws,
// call_once stays unfinished and the next call tries again.
std::shared_ptr<VeslApiTradingProtocol> searchTradingApi() {
    static std::once_flag once;
    static std::shared_ptr<VeslApiTradingProtocol> client;
    std::call_once(once, [] { client = Container::shared().resolve<VeslApiTradingProtocol>(); });
    return client;
}

SearchSecuritiesViewModel::Services completedSearchServices(SearchSecuritiesViewModel::Services services) {
    if (!services.search)
        services.search = [](const std::string& query) {
            return searchTradingApi()->searchSecurities(query);
        };
    if (!services.contract)
        services.contract = [] { return profileApi()->getContract(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P> typename P::Configuration searchLoaderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

} // namespace securities_search

using namespace securities_search;

// The services are completed before any field is built, since the providers capture them at once;
// the 0 only selects the other constructor.
SearchSecuritiesViewModel::SearchSecuritiesViewModel(Services services)
    : SearchSecuritiesViewModel(completedSearchServices(std::move(services)), 0) {}

// Fields are built in the order the class declares them, so scheduler_, which moves the scheduler
// out of services, has to be declared after both providers.
SearchSecuritiesViewModel::SearchSecuritiesViewModel(Services services, int)
    : searchSecuritiesProvider(std::make_shared<SearchProvider>(
          searchLoaderConfiguration<SearchProvider>(services.scheduler),
          [search = services.search](const std::string& query) { return search(query); }))
    , contractProvider(std::make_shared<ContractProvider>(
          searchLoaderConfiguration<ContractProvider>(services.scheduler),
          [contract = services.contract](const Void&) { return contract(); }))
    , scheduler_(std::move(services.scheduler)) {
    observeSearchResults();
    observeSearchError();
    observeContract();
    contractProvider->reload(false);
}

SearchSecuritiesViewModel::~SearchSecuritiesViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

void SearchSecuritiesViewModel::setResults(
    std::optional<std::vector<SearchSecuritiesResponse::Result>> value) {
    results = std::move(value);
    searchActive = false;
}

void SearchSecuritiesViewModel::search(const std::string& text) {
    if (text.empty()) {
        setResults(std::nullopt);
        searchSecuritiesError = std::nullopt;
        // A search still on its way would bring rows back under the empty field.
        searchSecuritiesProvider->input = std::nullopt;
        return;
    }
    // Set before the delay, so the flag covers the wait as well as the request.
    searchActive = true;
    // Typing "ab" and then "abc" within the delay leaves two tasks: the first finds "abc" in the
    // field and gives up, the second searches. The alive check has to come first, because
    // comparing searchText reads through this.
    scheduler_->schedule(searchDelay, [this, alive = std::weak_ptr<bool>(alive_), text] {
        if (alive.expired() || text != searchText.value())
            return;
        performSearch();
    });
}

void SearchSecuritiesViewModel::performSearch() {
    searchSecuritiesProvider->input = std::optional<std::string>(searchText.value());
}

void SearchSecuritiesViewModel::observeSearchResults() {
    searchSecuritiesProvider->output.publisher()
        .sink([this](const std::optional<SearchSecuritiesResponse>& answer) {
            // An answer that overtook the emptying of the field is no longer asked for.
            if (answer && !searchText->empty())
                setResults(answer->results);
        })
        .store(cancellables);
}

void SearchSecuritiesViewModel::observeSearchError() {
    searchSecuritiesProvider->error.publisher()
        .sink([this](const std::optional<Error>& failure) {
            // Only a real failure is dropped under an empty field; an empty value still passes and
            // clears the old error.
            if (failure && searchText->empty())
                return;
            searchSecuritiesError = failure;
            searchActive = false;
        })
        .store(cancellables);
}

void SearchSecuritiesViewModel::observeContract() {
    contractProvider->output.publisher()
        .receiveOn(scheduler_)
        .sink([this](const std::optional<ContractResponse>& contract) {
            // Without a contract the flag keeps its value; a contract that lacks the setting
            // counts as false.
            if (contract)
                cryptoTradingEnabled = contract->profileParameters.cryptoTradingEnabled.value_or(false);
        })
        .store(cancellables);
}

} // namespace hvk
