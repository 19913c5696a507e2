#pragma once
// `SearchSecuritiesViewModel`: the securities search of the search-and-buy flow. A text that stays
// unchanged for 0.4 seconds is sent to the back-end (at most 15 results); emptying the text clears
// the rows and the error and stops a search still on its way, so no rows appear under an empty
// field. The contract says whether a security the search does not know may be requested.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelTrading/Models/SearchSecuritiesResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class SearchSecuritiesViewModel : public ObservableObject {
public:
    using SearchProvider = Provider<std::string, SearchSecuritiesResponse>;
    using ContractProvider = Provider<Void, ContractResponse>;

    /// How long a text must stay unchanged before it is searched.
    static constexpr std::chrono::milliseconds searchDelay{400};

    /// The trading client's search (taken from the container once, on the first search), the
    /// profile client's contract and the main queue unless given (tests give fakes).
    struct Services {
        std::function<AnyPublisher<SearchSecuritiesResponse, Error>(const std::string& query)> search;
        std::function<AnyPublisher<ContractResponse, Error>()> contract;
        SchedulerPtr scheduler;
    };

    /// Starts loading the contract; nothing is searched until the text changes.
    explicit SearchSecuritiesViewModel(Services services = {});
    ~SearchSecuritiesViewModel() override;

    const std::shared_ptr<SearchProvider> searchSecuritiesProvider;
    const std::shared_ptr<ContractProvider> contractProvider;
    Published<std::string> searchText{this, ""};
    /// A search waits for its delay or for its answer.
    Published<bool> searchActive{this, false};
    /// None: nothing searched since the text was last empty; empty: searched, nothing found.
    Published<std::optional<std::vector<SearchSecuritiesResponse::Result>>> results{this, std::nullopt};
    Published<std::optional<Error>> searchSecuritiesError{this, std::nullopt};
    /// The contract lets the user request a security the search does not know.
    Published<bool> cryptoTradingEnabled{this, false};

    /// Called with every new text of the field (and by the fallback's reload with the current one).
    void search(const std::string& text);
    /// Hands the current text to the search loader.
    void performSearch();

private:
    SearchSecuritiesViewModel(Services services, int);
    void observeSearchResults();
    void observeSearchError();
    void observeContract();
    void setResults(std::optional<std::vector<SearchSecuritiesResponse::Result>> value);

    SchedulerPtr scheduler_;
    /// The pending checks hold this weakly: none runs once the view model is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    CancellableSet cancellables;
};

} // namespace hvk
