#pragma once
// `URLCache`: answers kept in memory only, up to a capacity in bytes; the least recently used
// go first. Safe to use from any thread.
#include "foundation/Data.h"
#include "foundation/Date.h"
#include "net/URLRequest.h"
#include "net/URLResponse.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace hvk {

struct CachedURLResponse {
    std::shared_ptr<const URLResponse> response;
    Data data;
    Date storedAt = Date::now();
};

class URLCache {
public:
    /// Nothing is written to disk: a disk capacity is accepted and ignored.
    explicit URLCache(std::size_t memoryCapacity, std::size_t diskCapacity = 0);
    ~URLCache();
    URLCache(const URLCache&) = delete;
    URLCache& operator=(const URLCache&) = delete;

    /// The process-wide cache of the default configuration.
    static std::shared_ptr<URLCache> shared();

    std::optional<CachedURLResponse> cachedResponse(const URLRequest& request) const;
    /// Entries larger than the whole capacity are not kept.
    void storeCachedResponse(CachedURLResponse cached, const URLRequest& request);
    void removeCachedResponse(const URLRequest& request);
    void removeAllCachedResponses();

    std::size_t memoryCapacity() const;
    std::size_t currentMemoryUsage() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
