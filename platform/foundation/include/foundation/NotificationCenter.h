#pragma once
// `NotificationCenter`: an in-process bus of named notifications, delivered synchronously on the
// posting thread to the observers registered at the moment of posting, in registration order.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hvk {

struct Notification {
    std::string name;
    std::map<std::string, std::any> userInfo;
};

class NotificationCenter;

/// Keeps an observer registered; destroying or resetting it removes the observer.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken() { reset(); }

    void reset();
    explicit operator bool() const { return id_ != 0; }

private:
    friend class NotificationCenter;
    ObserverToken(std::weak_ptr<struct NotificationCenterState> state, std::uint64_t id)
        : state_(std::move(state))
        , id_(id) {}
    std::weak_ptr<struct NotificationCenterState> state_;
    std::uint64_t id_ = 0;
};

class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& default_();

    /// Observes notifications called `name`; an empty name observes every notification.
    [[nodiscard]] ObserverToken addObserver(std::string name, Callback callback);
    void post(const Notification& notification);
    void post(std::string name, std::map<std::string, std::any> userInfo = {});

private:
    std::shared_ptr<struct NotificationCenterState> state_;
};

} // namespace hvk
