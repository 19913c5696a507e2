#pragma once
// `CurrenciesStore`: the one table of currency code to fraction digits with which every amount
// is rounded and formatted. It is loaded from the payments module's currency-decimals route once
// the user is fully logged in; until then every currency counts as having 2 fraction digits.
//
// The table is replaced as a whole on the delivery scheduler (the main queue) and read from any
// queue: readers take an immutable snapshot, so a decoding thread never sees a half-made table.
#include "dispatch/Scheduler.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

class CurrenciesStore : public ObservableObject, public std::enable_shared_from_this<CurrenciesStore> {
public:
    using DecimalsTable = std::map<std::string, int, std::less<>>;
    /// (currency code, fraction digits) in the order of the back-end's answer.
    using CurrencyDecimals = std::vector<std::pair<std::string, int>>;
    using CurrencyDecimalsPublisher = AnyPublisher<CurrencyDecimals, Never>;

    static constexpr std::string_view currencyDecimalsRoute = "//payments/currencyDecimals";

    /// What a load needs of the app: whether the user is fully logged in, and the publisher that
    /// answers the currency-decimals route (none when no module answers it with one). Unset
    /// members count as "not logged in" and "no answer".
    struct Source {
        std::function<bool()> isFullyLoggedIn;
        std::function<std::optional<CurrencyDecimalsPublisher>()> currencyDecimals;
    };

    /// The app's instance, delivering on the main queue; created on first use.
    static CurrenciesStore& shared();
    /// A separate store (tests, previews); `shared()` stays the app's.
    static std::shared_ptr<CurrenciesStore> make(SchedulerPtr deliveryScheduler, Source source = {});

    /// Makes `store` what `shared()` answers while it lives (tests that need a filled table).
    class SharedOverride {
    public:
        explicit SharedOverride(std::shared_ptr<CurrenciesStore> store);
        ~SharedOverride();
        SharedOverride(const SharedOverride&) = delete;
        SharedOverride& operator=(const SharedOverride&) = delete;

    private:
        std::shared_ptr<CurrenciesStore> store_;
        CurrenciesStore* previous_;
    };

    void setSource(Source source);

    /// Starts a load through the source when the user is fully logged in, the table is empty and
    /// no load runs; returns at once.
    void loadDecimals();
    /// Starts a load from `publisher` when the table is empty and no load runs. The first list
    /// it emits fills the table; a publisher that ends without one leaves the store ready to
    /// load again.
    void load(CurrencyDecimalsPublisher publisher);

    /// The fraction digits of `currencyCode` (exact match), or 2 when the table lacks it.
    int decimals(std::string_view currencyCode) const;

    /// A copy of the current table; empty until the first non-empty answer.
    DecimalsTable decimalsTable() const;
    /// The current table first, then every replacement (announced before it is stored).
    AnyPublisher<DecimalsTable, Never> decimalsTablePublisher() const { return published_.publisher(); }

    /// The codes of the table, each once; none until the first answer arrives.
    std::optional<std::vector<std::string>> currencies() const;
    void setCurrencies(std::optional<std::vector<std::string>> currencies);

    /// True while a load is in progress.
    bool isLoading() const;

private:
    struct Key {};

public:
    CurrenciesStore(Key, SchedulerPtr deliveryScheduler, Source source);

private:
    void receive(std::uint64_t generation, const DecimalsTable& table);
    void finish(std::uint64_t generation);

    SchedulerPtr scheduler_;
    Published<DecimalsTable> published_{this, {}};
    std::atomic<std::shared_ptr<const DecimalsTable>> snapshot_;
    // Names the current snapshot, unique across all stores; each thread keeps the snapshot it
    // last read under this name, so a lookup reads one counter instead of the shared pointer.
    std::atomic<std::uint64_t> snapshotId_;

    mutable std::mutex mutex_;
    Source source_;
    std::optional<std::vector<std::string>> currencies_;
    // Present while a load runs; also cleared when the publisher ends without a value, so a
    // silent answer does not block every later load.
    std::optional<AnyCancellable> cancellable_;
    bool loading_ = false;
    std::uint64_t generation_ = 0; // tells the callbacks of an ended load from the current one
};

} // namespace hvk
