#pragma once
// `PaymentsSearchViewModel`: the free-text search of the pending or the cancelled payments. A
// query of three or more characters that stays unchanged for 0.3 s is searched once; the hits
// of the last successful search are published.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelPayments/Lists/PaymentsLoaders.h"
#include "VestrelPayments/Models/Orders/PaymentStateType.h"
#include "VestrelPayments/Models/Search/PaymentSearchEntry.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class PaymentsSearchViewModel : public ObservableObject {
public:
    using SearchInput = std::pair<std::string, PaymentStateType>;
    using SearchProvider = Provider<SearchInput, std::vector<PaymentSearchEntry>>;

    explicit PaymentsSearchViewModel(PaymentStateType paymentStateType, PaymentsLoaders loaders = {});
    ~PaymentsSearchViewModel() override;

    Published<std::string> searchQuery{this, ""};
    Published<std::shared_ptr<SearchProvider>> searchProvider;
    Published<std::optional<std::vector<PaymentSearchEntry>>> payments{this, std::nullopt};
    Published<bool> isSearching{this, false};
    const PaymentStateType paymentStateType;
    CancellableSet cancellables;

    static constexpr std::chrono::milliseconds debounceInterval{300};
};

} // namespace hvk
