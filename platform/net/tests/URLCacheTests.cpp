/*
 * Exercises the in-memory response cache through its public calls, with no network. The helpers
 * build a request and a 200 answer with a body of chosen size for the same path, so store and
 * lookup meet on the URL alone. Each test makes its own small cache of 1000 bytes, which keeps the
 * sums easy to follow and the tests independent.
 */
#include "net/URLCache.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

URLRequest request(const std::string& path) {
    return URLRequest(*URL::parse("https://bank.example" + path));
}

CachedURLResponse answer(const std::string& path, std::size_t size) {
    return {std::make_shared<HTTPURLResponse>(*URL::parse("https://bank.example" + path), 200, HTTPHeaders{}),
            Data(size, 'x'), Date::now()};
}

TEST(URLCache, LeastRecentlyUsedGoFirstWhenFull) {
    URLCache cache(1000);
    cache.storeCachedResponse(answer("/a", 400), request("/a"));
    cache.storeCachedResponse(answer("/b", 400), request("/b"));
    ASSERT_TRUE(cache.cachedResponse(request("/a"))); // /a is now the most recent
    // Two bodies of 400 bytes fit in 1000, but a third makes 1200, so one entry must go. The
    // lookup above moved /a ahead of /b, which leaves /b as the oldest.
    cache.storeCachedResponse(answer("/c", 400), request("/c"));
    EXPECT_TRUE(cache.cachedResponse(request("/a")));
    EXPECT_FALSE(cache.cachedResponse(request("/b")));
    EXPECT_TRUE(cache.cachedResponse(request("/c")));
    EXPECT_LE(cache.currentMemoryUsage(), cache.memoryCapacity());
}

TEST(URLCache, ReplacingRemovingAndOversizedEntries) {
    URLCache cache(1000);
    cache.storeCachedResponse(answer("/a", 100), request("/a"));
    cache.storeCachedResponse(answer("/a", 300), request("/a"));
    ASSERT_TRUE(cache.cachedResponse(request("/a")));
    EXPECT_EQ(cache.cachedResponse(request("/a"))->data.size(), 300u);
    // A body of 2000 bytes can never fit in 1000. It is not stored, and /a must not be evicted for
    // it.
    cache.storeCachedResponse(answer("/big", 2000), request("/big"));
    EXPECT_FALSE(cache.cachedResponse(request("/big")));
    EXPECT_TRUE(cache.cachedResponse(request("/a")));
    cache.removeCachedResponse(request("/a"));
    EXPECT_FALSE(cache.cachedResponse(request("/a")));
    // Zero here also shows that replacing the 100-byte body gave its bytes back.
    EXPECT_EQ(cache.currentMemoryUsage(), 0u);
    cache.storeCachedResponse(answer("/x", 10), request("/x"));
    cache.storeCachedResponse(answer("/y", 10), request("/y"));
    cache.removeAllCachedResponses();
    EXPECT_FALSE(cache.cachedResponse(request("/x")));
    EXPECT_FALSE(cache.cachedResponse(request("/y")));
    EXPECT_EQ(cache.currentMemoryUsage(), 0u);
}

TEST(URLCache, KeyIsTheWholeURLWithItsQuery) {
    URLCache cache(1000);
    cache.storeCachedResponse(answer("/a?page=1", 10), request("/a?page=1"));
    EXPECT_TRUE(cache.cachedResponse(request("/a?page=1")));
    EXPECT_FALSE(cache.cachedResponse(request("/a?page=2")));
    EXPECT_FALSE(cache.cachedResponse(request("/a")));
}

} // namespace
} // namespace hvk
