#pragma once
// Publisher operators the view models bind their state with, and the one app-wide notification
// of the core: an account's category changed.
#include "foundation/NotificationCenter.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hvk {

/// Writes every value into `member` of `object` while the object lives; the subscription does
/// not keep it alive, and values that arrive after it is gone are dropped. The write happens
/// where the publisher delivers. Works for plain members and `Published` properties.
template <class O, class Root, class Member>
[[nodiscard]] AnyCancellable assignWeakly(const AnyPublisher<O, Never>& publisher, Member Root::*member,
                                          std::type_identity_t<std::weak_ptr<Root>> object) {
    return publisher.sink([member, object = std::move(object)](const O& value) {
        if (auto target = object.lock())
            (*target).*member = value;
    });
}

/// For each value, the latest `count` values so far, oldest first ([a], [a, b], [b, c] for 2).
template <class O, class F>
AnyPublisher<std::vector<O>, F> slidingWindow(const AnyPublisher<O, F>& upstream, std::size_t count) {
    return AnyPublisher<std::vector<O>, F>::create(
        [upstream, count](SubscriberPtr<std::vector<O>, F> downstream) {
            auto window = std::make_shared<std::deque<O>>(); // one window per subscription
            upstream
                .map([window, count](const O& value) {
                    window->push_back(value);
                    while (window->size() > count)
                        window->pop_front();
                    return std::vector<O>(window->begin(), window->end());
                })
                .subscribe(std::move(downstream));
        });
}

/// Whether any flag of each array is set; false for an empty array.
template <class F> AnyPublisher<bool, F> anyTrue(const AnyPublisher<std::vector<bool>, F>& upstream) {
    return upstream.map([](const std::vector<bool>& flags) {
        return std::any_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
    });
}

/// The latest values of all publishers in array order, once each has published; the first
/// failure fails it. An empty array publishes one empty array and finishes.
template <class O, class F>
AnyPublisher<std::vector<O>, F> combineLatestAll(std::vector<AnyPublisher<O, F>> publishers) {
    if (!publishers.empty())
        return combineLatest(std::move(publishers));
    return AnyPublisher<std::vector<O>, F>::create([](SubscriberPtr<std::vector<O>, F> subscriber) {
        auto subscription = std::make_shared<detail::FlagSubscription>();
        subscriber->receiveSubscription(subscription);
        if (!subscription->cancelled())
            subscriber->receiveValue(std::vector<O>{});
        if (!subscription->cancelled())
            subscriber->receiveCompletion(Completion<F>::finished());
    });
}

struct Publishers {
    enum class NotificationName { accountCategoryUpdated };
    enum class UserInfo { accountId };
};

std::string_view rawValue(Publishers::NotificationName name);
std::string_view rawValue(Publishers::UserInfo key);

/// Posts on the default centre on a later turn of the main queue, from any thread.
void postOnMain(std::string name, std::map<std::string, std::any> userInfo = {});

/// The default centre's "accountCategoryUpdated" notifications; one publisher for the process.
const AnyPublisher<Notification, Never>& accountCategoryUpdatedPublisher();
/// Tells the account views that the category of `accountId` changed.
void postAccountCategoryUpdated(std::string accountId);
/// The account identifier that an "accountCategoryUpdated" notification carries, as text.
std::optional<std::string> updatedAccountId(const Notification& notification);

} // namespace hvk
