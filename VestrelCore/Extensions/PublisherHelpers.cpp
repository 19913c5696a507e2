/*
 * Sends and reads the notification that an account's category changed. Poster, publisher and
 * reader all take the name or key from the rawValue overloads, so a text changed there changes on
 * both ends at once. The post itself runs on the main queue through postOnMain.
 */
#include "VestrelCore/Extensions/PublisherHelpers.h"

#include "dispatch/MainQueue.h"
#include "reactive/NotificationPublisher.h"

namespace hvk {

std::string_view rawValue(Publishers::NotificationName name) {
    switch (name) {
    case Publishers::NotificationName::accountCategoryUpdated:
        return "accountCategoryUpdated";
    }
    return {};
}

std::string_view rawValue(Publishers::UserInfo key) {
    switch (key) {
    case Publishers::UserInfo::accountId:
        return "accountId";
    }
    return {};
}

void postOnMain(std::string name, std::map<std::string, std::any> userInfo) {
    // The closure owns both arguments because it runs after this call may have returned; mutable
    // lets it move them on into post.
    MainQueue::shared().async([name = std::move(name), userInfo = std::move(userInfo)]() mutable {
        NotificationCenter::default_().post(std::move(name), std::move(userInfo));
    });
}

const AnyPublisher<Notification, Never>& accountCategoryUpdatedPublisher() {
    static const AnyPublisher<Notification, Never> publisher =
        notificationPublisher(NotificationCenter::default_(),
                              std::string(rawValue(Publishers::NotificationName::accountCategoryUpdated)));
    return publisher;
}

void postAccountCategoryUpdated(std::string accountId) {
    postOnMain(std::string(rawValue(Publishers::NotificationName::accountCategoryUpdated)),
               {{std::string(rawValue(Publishers::UserInfo::accountId)), std::any(std::move(accountId))}});
}

std::optional<std::string> updatedAccountId(const Notification& notification) {
    const auto entry = notification.userInfo.find(std::string(rawValue(Publishers::UserInfo::accountId)));
    if (entry == notification.userInfo.end())
        return std::nullopt;
    // The pointer form of any_cast gives null for another type instead of throwing, so an
    // identifier stored as a const char* yields none.
    if (const auto* text = std::any_cast<std::string>(&entry->second))
        return *text;
    return std::nullopt;
}

} // namespace hvk
