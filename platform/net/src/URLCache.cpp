/*
 * Keeps answers in memory by absolute URL and drops the least recently used when a new one needs
 * the room. A list holds the entries in order of use, and a map from key to list iterator finds
 * them without a walk. Lookups, stores and removals take one mutex, and the usage count changes
 * together with the list and the map.
 */
#include "net/URLCache.h"

#include <list>
#include <mutex>
#include <unordered_map>

namespace hvk {

struct URLCache::Impl {
    std::size_t capacity;
    std::size_t usage = 0;
    mutable std::mutex mutex;
    struct Entry {
        std::string key;
        CachedURLResponse cached;
        std::size_t cost;
    };
    /// Most recently used first.
    mutable std::list<Entry> entries;
    std::unordered_map<std::string, std::list<Entry>::iterator> index;

    static std::optional<std::string> key(const URLRequest& request) {
        if (!request.url)
            return std::nullopt;
        return request.url->absoluteString();
    }

    // Key, body and, for HTTP answers, header names and values count; the overhead of the
    // containers does not.
    static std::size_t cost(const std::string& key, const CachedURLResponse& cached) {
        std::size_t size = key.size() + cached.data.size();
        if (auto* http = dynamic_cast<const HTTPURLResponse*>(cached.response.get()))
            for (const auto& [name, value] : http->headers.fields())
                size += name.size() + value.size();
        return size;
    }

    // Call with the mutex held. The map entry goes first, because the key it is found by lives in
    // the list entry.
    void erase(std::list<Entry>::iterator it) {
        usage -= it->cost;
        index.erase(it->key);
        entries.erase(it);
    }
};

URLCache::URLCache(std::size_t memoryCapacity, std::size_t)
    : impl_(std::make_unique<Impl>()) {
    impl_->capacity = memoryCapacity;
}

URLCache::~URLCache() = default;

std::shared_ptr<URLCache> URLCache::shared() {
    static auto cache = std::make_shared<URLCache>(4 * 1024 * 1024);
    return cache;
}

std::optional<CachedURLResponse> URLCache::cachedResponse(const URLRequest& request) const {
    auto key = Impl::key(request);
    if (!key)
        return std::nullopt;
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->index.find(*key);
    if (it == impl_->index.end())
        return std::nullopt;
    // Moves the entry to the front without copying it; the iterator in the map stays valid.
    impl_->entries.splice(impl_->entries.begin(), impl_->entries, it->second);
    return it->second->cached;
}

void URLCache::storeCachedResponse(CachedURLResponse cached, const URLRequest& request) {
    auto key = Impl::key(request);
    if (!key || !cached.response)
        return;
    std::size_t cost = Impl::cost(*key, cached);
    std::lock_guard lock(impl_->mutex);
    if (auto it = impl_->index.find(*key); it != impl_->index.end())
        impl_->erase(it->second);
    // By now the older answer for this key is gone, even when the new one is too large to keep.
    if (cost > impl_->capacity)
        return;
    // With a capacity of 100, 90 in use and a cost of 30, entries leave from the back until at
    // most 70 remain. As the cost fits the capacity, this ends at the latest when the list is
    // empty.
    while (impl_->usage + cost > impl_->capacity)
        impl_->erase(std::prev(impl_->entries.end()));
    impl_->entries.push_front({*key, std::move(cached), cost});
    impl_->index[*key] = impl_->entries.begin();
    impl_->usage += cost;
}

void URLCache::removeCachedResponse(const URLRequest& request) {
    auto key = Impl::key(request);
    if (!key)
        return;
    std::lock_guard lock(impl_->mutex);
    if (auto it = impl_->index.find(*key); it != impl_->index.end())
        impl_->erase(it->second);
}

void URLCache::removeAllCachedResponses() {
    std::lock_guard lock(impl_->mutex);
    impl_->entries.clear();
    impl_->index.clear();
    impl_->usage = 0;
}

std::size_t URLCache::memoryCapacity() const {
    return impl_->capacity;
}

std::size_t URLCache::currentMemoryUsage() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->usage;
}

} // namespace hvk
