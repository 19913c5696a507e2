/*
 * Loads the decimals table until it is non-empty and answers lookups from a snapshot that each
 * thread remembers. A load runs from loadDecimals through load, which subscribes, to receive on
 * the scheduler; finish ends a load that brought no list. The mutex guards the source, the code
 * list and the load's state, while table readers go through atomics. Callbacks of a load that has
 * ended are dropped by its generation number.
 */
#include "VestrelCore/Models/CurrenciesStore.h"

#include "dispatch/MainQueue.h"

namespace hvk {

namespace {

// Does not own the store; the SharedOverride that set it keeps the store alive.
std::atomic<CurrenciesStore*> sharedOverride{nullptr};

// Ids start at 1, so the 0 of a fresh thread cache matches no store. Relaxed order is enough,
// since only uniqueness matters here.
std::atomic<std::uint64_t> lastSnapshotId{0};

std::uint64_t nextSnapshotId() {
    return lastSnapshotId.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The snapshot this thread read last, with its last lookup.
struct CachedSnapshot {
    std::uint64_t id = 0;
    std::shared_ptr<const CurrenciesStore::DecimalsTable> table;
    std::string code;
    int digits = 2;
};

const std::shared_ptr<const CurrenciesStore::DecimalsTable>& emptyTable() {
    static const auto table = std::make_shared<const CurrenciesStore::DecimalsTable>();
    return table;
}

} // namespace

CurrenciesStore::CurrenciesStore(Key, SchedulerPtr deliveryScheduler, Source source)
    : scheduler_(std::move(deliveryScheduler))
    , snapshot_(emptyTable())
    , snapshotId_(nextSnapshotId())
    , source_(std::move(source)) {}

CurrenciesStore& CurrenciesStore::shared() {
    if (auto* store = sharedOverride.load(std::memory_order_acquire))
        return *store;
    // Lives for the whole process and is never destroyed, so late readers at exit stay safe.
    static const std::shared_ptr<CurrenciesStore>* const instance =
        new std::shared_ptr<CurrenciesStore>(make(MainQueue::scheduler()));
    return **instance;
}

std::shared_ptr<CurrenciesStore> CurrenciesStore::make(SchedulerPtr deliveryScheduler, Source source) {
    auto store = std::make_shared<CurrenciesStore>(Key{}, std::move(deliveryScheduler), std::move(source));
    // Must follow construction: load calls weak_from_this, which is still empty inside the
    // constructor.
    store->loadDecimals();
    return store;
}

// Overrides nest and must end in reverse order: with A, then B, the end of B brings back A.
CurrenciesStore::SharedOverride::SharedOverride(std::shared_ptr<CurrenciesStore> store)
    : store_(std::move(store))
    , previous_(sharedOverride.exchange(store_.get(), std::memory_order_acq_rel)) {}

CurrenciesStore::SharedOverride::~SharedOverride() {
    sharedOverride.store(previous_, std::memory_order_release);
}

void CurrenciesStore::setSource(Source source) {
    std::lock_guard lock(mutex_);
    source_ = std::move(source);
}

void CurrenciesStore::loadDecimals() {
    Source source;
    {
        // Copied so that the source's functions run without the mutex and may call back into the
        // store.
        std::lock_guard lock(mutex_);
        source = source_;
    }
    if (!source.isFullyLoggedIn || !source.isFullyLoggedIn())
        return;
    // Spares asking for a publisher in vain; load repeats the test under the lock, and that one
    // decides.
    if (!snapshot_.load()->empty() || isLoading())
        return;
    if (!source.currencyDecimals)
        return;
    if (auto publisher = source.currencyDecimals())
        load(std::move(*publisher));
}

void CurrenciesStore::load(CurrencyDecimalsPublisher publisher) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (!snapshot_.load()->empty() || loading_)
            return;
        loading_ = true;
        generation = ++generation_;
    }
    // The store holds the subscription, so a strong capture would form a cycle and keep the store
    // alive.
    const std::weak_ptr<CurrenciesStore> weakSelf = weak_from_this();
    auto cancellable = publisher
                           .map([](const CurrencyDecimals& list) {
                               DecimalsTable table;
                               for (const auto& [code, digits] : list)
                                   table.insert_or_assign(code, digits); // a later pair wins
                               return table;
                           })
                           .receiveOn(scheduler_)
                           .sink(
                               [weakSelf, generation](const Completion<Never>&) {
                                   if (auto self = weakSelf.lock())
                                       self->finish(generation);
                               },
                               [weakSelf, generation](const DecimalsTable& table) {
                                   if (auto self = weakSelf.lock())
                                       self->receive(generation, table);
                               });
    // Declared outside the locked block, so a cancellable is destroyed only after the mutex is
    // released.
    std::optional<AnyCancellable> ended;
    {
        std::lock_guard lock(mutex_);
        // A publisher may deliver or end before sink returns; storing its cancellable then would
        // leave a finished load's subscription behind.
        if (loading_ && generation_ == generation)
            cancellable_ = std::move(cancellable);
        else
            ended = std::move(cancellable); // the load ended while subscribing
    }
}

void CurrenciesStore::receive(std::uint64_t generation, const DecimalsTable& table) {
    {
        std::lock_guard lock(mutex_);
        if (!loading_ || generation != generation_)
            return;
    }
    // Set without the mutex, so subscribers may call the store. The snapshot is stored before its
    // id: a thread that sees the new id then finds a table at least that new.
    published_.set(table);
    snapshot_.store(std::make_shared<const DecimalsTable>(table));
    snapshotId_.store(nextSnapshotId(), std::memory_order_release);
    std::vector<std::string> codes;
    codes.reserve(table.size());
    for (const auto& entry : table)
        codes.push_back(entry.first);
    std::optional<AnyCancellable> ended;
    {
        std::lock_guard lock(mutex_);
        currencies_ = std::move(codes);
        // Later values and the completion of this load now fall through the checks above and in
        // finish. After an empty list the table is still empty, so another load may start.
        loading_ = false;
        ended = std::exchange(cancellable_, std::nullopt);
    }
}

void CurrenciesStore::finish(std::uint64_t generation) {
    // Declared before the lock, hence destroyed after the unlock.
    std::optional<AnyCancellable> ended;
    std::lock_guard lock(mutex_);
    if (!loading_ || generation != generation_)
        return;
    loading_ = false;
    ended = std::exchange(cancellable_, std::nullopt);
}

int CurrenciesStore::decimals(std::string_view currencyCode) const {
    // The table is read from its snapshot; a view that asks depends on the published table.
    published_.markRead();
    // One entry per thread, shared by all stores; a thread that alternates between two stores
    // refills it at each switch.
    thread_local CachedSnapshot cache;
    const std::uint64_t id = snapshotId_.load(std::memory_order_acquire);
    if (cache.id != id) {
        // Read after the id, so the table is at least as new as the id names.
        cache.table = snapshot_.load();
        cache.id = id;
        // Digits found in the former table must not answer for the new one. An empty code marks
        // that no lookup is remembered.
        cache.code.clear();
    } else if (!cache.code.empty() && cache.code == currencyCode) {
        return cache.digits;
    }
    const auto entry = cache.table->find(currencyCode);
    const int digits = entry == cache.table->end() ? 2 : entry->second;
    cache.code = currencyCode;
    cache.digits = digits;
    return digits;
}

CurrenciesStore::DecimalsTable CurrenciesStore::decimalsTable() const {
    published_.markRead();
    return *snapshot_.load();
}

std::optional<std::vector<std::string>> CurrenciesStore::currencies() const {
    std::lock_guard lock(mutex_);
    return currencies_;
}

// Replaces the code list only; lookups of digits are unaffected, and the next list received
// overwrites it.
void CurrenciesStore::setCurrencies(std::optional<std::vector<std::string>> currencies) {
    std::lock_guard lock(mutex_);
    currencies_ = std::move(currencies);
}

bool CurrenciesStore::isLoading() const {
    std::lock_guard lock(mutex_);
    return loading_;
}

} // namespace hvk
