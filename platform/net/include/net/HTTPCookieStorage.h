#pragma once
// `HTTPCookieStorage`: a cookie jar. One shared instance for the process; tests make their own.
// Safe to use from any thread.
#include "net/HTTPCookie.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

class HTTPCookieStorage {
public:
    using Clock = std::function<Date()>;

    explicit HTTPCookieStorage(Clock clock = &Date::now);
    ~HTTPCookieStorage();
    HTTPCookieStorage(const HTTPCookieStorage&) = delete;
    HTTPCookieStorage& operator=(const HTTPCookieStorage&) = delete;

    static std::shared_ptr<HTTPCookieStorage> shared();

    /// Every live cookie, in the order they were first stored.
    std::vector<HTTPCookie> allCookies() const;
    /// The cookies a request to `url` carries, longest path first, then oldest first.
    std::vector<HTTPCookie> cookies(const URL& url) const;

    /// Stores the cookie; one with the same name, domain and path is replaced in place. A
    /// cookie that has already expired removes that one instead.
    void setCookie(const HTTPCookie& cookie);
    void setCookies(const std::vector<HTTPCookie>& cookies, const std::optional<URL>& url,
                    const std::optional<URL>& mainDocumentURL);
    /// Stores what an answer from `url` sets.
    void storeCookies(const HTTPHeaders& responseHeaders, const URL& url);
    void deleteCookie(const HTTPCookie& cookie);
    void removeAll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hvk
