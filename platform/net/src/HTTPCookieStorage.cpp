/*
 * Keeps cookies in memory and picks those to send with a request. Public methods take the one
 * mutex and then work on the entry list, while the helpers inside the implementation struct expect
 * it to be held already. Expired entries are removed when the list is read, against a clock that
 * can be replaced at construction. Each entry also carries a creation number, which settles the
 * order among cookies with equally long paths.
 */
#include "net/HTTPCookieStorage.h"

#include "foundation/AsciiText.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace hvk {
namespace {

std::string canonicalDomain(const std::string& domain) {
    return ascii::lowercased(!domain.empty() && domain.front() == '.' ? std::string_view(domain).substr(1)
                                                                      : std::string_view(domain));
}

// Name, path and domain identify a cookie. The leading dot is ignored, so a cookie for one host
// and one for its subdomains replace each other when the rest agrees.
bool sameKey(const HTTPCookie& a, const HTTPCookie& b) {
    return a.name == b.name && a.path == b.path && canonicalDomain(a.domain) == canonicalDomain(b.domain);
}

} // namespace

struct HTTPCookieStorage::Impl {
    Clock clock;
    mutable std::mutex mutex;
    struct Entry {
        HTTPCookie cookie;
        std::uint64_t created;
    };
    mutable std::vector<Entry> entries;
    std::uint64_t nextCreation = 0;

    // Const, yet it erases: the list is mutable so that reading methods can clean up. The clock
    // runs under the mutex and must not call back into this storage.
    void purgeExpired() const {
        Date now = clock();
        std::erase_if(entries,
                      [&](const Entry& e) { return e.cookie.expiresDate && *e.cookie.expiresDate <= now; });
    }

    // Storing an already expired cookie deletes the one with the same key, which is how a server
    // takes a cookie back with Max-Age=0. A replacement keeps the old creation number and so its
    // place in the order.
    void store(const HTTPCookie& cookie) {
        auto existing = std::find_if(entries.begin(), entries.end(),
                                     [&](const Entry& e) { return sameKey(e.cookie, cookie); });
        bool expired = cookie.expiresDate && *cookie.expiresDate <= clock();
        if (existing != entries.end()) {
            if (expired)
                entries.erase(existing);
            else
                existing->cookie = cookie;
            return;
        }
        if (!expired)
            entries.push_back({cookie, nextCreation++});
    }
};

HTTPCookieStorage::HTTPCookieStorage(Clock clock)
    : impl_(std::make_unique<Impl>()) {
    impl_->clock = clock ? std::move(clock) : Clock(&Date::now);
}

HTTPCookieStorage::~HTTPCookieStorage() = default;

std::shared_ptr<HTTPCookieStorage> HTTPCookieStorage::shared() {
    static auto storage = std::make_shared<HTTPCookieStorage>();
    return storage;
}

std::vector<HTTPCookie> HTTPCookieStorage::allCookies() const {
    std::lock_guard lock(impl_->mutex);
    impl_->purgeExpired();
    std::vector<HTTPCookie> all;
    for (const auto& entry : impl_->entries)
        all.push_back(entry.cookie);
    return all;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies(const URL& url) const {
    std::vector<Impl::Entry> matching;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->purgeExpired();
        for (const auto& entry : impl_->entries)
            if (entry.cookie.matches(url))
                matching.push_back(entry);
    }
    // Longer paths go first, so a cookie for "/docs" precedes one for "/". Equal lengths fall back
    // to the older creation number.
    std::stable_sort(matching.begin(), matching.end(), [](const Impl::Entry& a, const Impl::Entry& b) {
        if (a.cookie.path.size() != b.cookie.path.size())
            return a.cookie.path.size() > b.cookie.path.size();
        return a.created < b.created;
    });
    std::vector<HTTPCookie> result;
    for (auto& entry : matching)
        result.push_back(std::move(entry.cookie));
    return result;
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie) {
    if (cookie.name.empty() || cookie.domain.empty())
        return;
    std::lock_guard lock(impl_->mutex);
    impl_->store(cookie);
}

void HTTPCookieStorage::setCookies(const std::vector<HTTPCookie>& cookies, const std::optional<URL>&,
                                   const std::optional<URL>&) {
    // Locks once per cookie inside setCookie; taking the mutex here as well would deadlock, as it
    // is not recursive. The two URL arguments have no effect.
    for (const auto& cookie : cookies)
        setCookie(cookie);
}

void HTTPCookieStorage::storeCookies(const HTTPHeaders& responseHeaders, const URL& url) {
    // The clock is read without the mutex, which works because it is set in the constructor and
    // not changed afterwards.
    auto parsed = HTTPCookie::cookies(responseHeaders, url, impl_->clock());
    setCookies(parsed, url, url);
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie) {
    std::lock_guard lock(impl_->mutex);
    std::erase_if(impl_->entries, [&](const Impl::Entry& e) { return sameKey(e.cookie, cookie); });
}

void HTTPCookieStorage::removeAll() {
    std::lock_guard lock(impl_->mutex);
    impl_->entries.clear();
}

} // namespace hvk
