/*
 * Builds the client's closures in three forms: over a real notification centre, with fixed
 * answers, and with closures that stop the program. The live form turns the centre's completion
 * handlers into publishers, each call creating a `Future` whose promise the handler fulfils. The
 * shorter `live` overloads only supply the centre, the registration call and the main queue to the
 * full one.
 */
#include "VestrelCore/Networking/UserNotificationsClient.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/UnimplementedEndpoint.h"
#include "VestrelCore/Networking/PushDeviceRegistration.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Future.h"
#include "reactive/Sources.h"

namespace hvk {

UserNotificationsClient UserNotificationsClient::live(std::shared_ptr<UserNotificationCenter> center,
                                                      std::function<void()> requestRegistration,
                                                      SchedulerPtr mainQueue) {
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // field moved there has to move in all three factories.
    return UserNotificationsClient{
        .getAuthorizationStatus =
            [center, requestRegistration, mainQueue] {
                // The body runs while the `Future` is being built, which is why it may capture
                // `center` by reference. The completion handler can run later, so it holds its own
                // copy of the promise.
                AnyPublisher<UNAuthorizationStatus, Never> settings = Future<UNAuthorizationStatus, Never>(
                    [&center](Promise<UNAuthorizationStatus, Never> promise) {
                        center->getNotificationSettingsWithCompletionHandler(
                            [promise](UNNotificationSettings settings) {
                                promise.succeed(settings.authorizationStatus);
                            });
                    });
                // `receiveOn` stands before `map` so that the registration request runs on
                // `mainQueue` too; in the opposite order it would run wherever the centre calls
                // back.
                return settings.receiveOn(mainQueue).map([requestRegistration](UNAuthorizationStatus status) {
                    // Registration is requested before the status is passed on, and only for
                    // `authorized`; any other status goes through without it.
                    if (status == UNAuthorizationStatus::authorized)
                        requestRegistration();
                    return status;
                });
            },
        .requestAuthorization = [center](UNAuthorizationOptions options) -> AnyPublisher<bool, Error> {
            return Future<bool, Error>([&center, options](Promise<bool, Error> promise) {
                center->requestAuthorizationWithOptions(options,
                                                        [promise](bool granted, std::optional<Error> error) {
                                                            // An error takes precedence over the flag. A refusal
                                                            // without an error is no failure: it arrives as the
                                                            // value false.
                                                            if (error)
                                                                promise.fail(*error);
                                                            else
                                                                promise.succeed(granted);
                                                        });
            });
        },
        .getDeliveredNotifications = [center]() -> AnyPublisher<std::vector<UNNotificationRequest>, Never> {
            return Future<std::vector<UNNotificationRequest>, Never>(
                [&center](Promise<std::vector<UNNotificationRequest>, Never> promise) {
                    center->getDeliveredNotificationsWithCompletionHandler(
                        [promise](std::vector<UNNotification> notifications) {
                            // The handler owns its vector, so each request can be moved out of its
                            // notification instead of copied.
                            std::vector<UNNotificationRequest> requests;
                            requests.reserve(notifications.size());
                            for (auto& notification : notifications)
                                requests.push_back(std::move(notification.request));
                            promise.succeed(std::move(requests));
                        });
                });
        },
        .removeAllDeliverNotifications = [center] { center->removeAllDeliveredNotifications(); },
        .removeDeliveredNotifications =
            [center](std::vector<std::string> identifiers) {
                center->removeDeliveredNotificationsWithIdentifiers(identifiers);
            },
    };
}

UserNotificationsClient UserNotificationsClient::live(Container& container) {
    // The centre is resolved once, when the client is built, and shared by its closures.
    // `AppCore::shared()` is looked up only when an authorized status arrives.
    return live(
        container.resolve<UserNotificationCenter>(),
        [] { requestRemoteNotificationRegistration(AppCore::shared()); }, MainQueue::scheduler());
}

UserNotificationsClient UserNotificationsClient::live() {
    return live(Container::shared());
}

UserNotificationsClient UserNotificationsClient::preview(UNAuthorizationStatus status) {
    return UserNotificationsClient{
        .getAuthorizationStatus = [status] { return Just(status); },
        .requestAuthorization =
            [status](UNAuthorizationOptions) {
                // The requested options play no part: a preview with a denied status answers
                // false, not an error. `Just` cannot fail, so its failure type is widened to match
                // the field.
                return Just(status == UNAuthorizationStatus::authorized).setFailureType<Error>();
            },
        .getDeliveredNotifications = [] { return Just(std::vector<UNNotificationRequest>{}); },
        .removeAllDeliverNotifications = [] {},
        .removeDeliveredNotifications = [](std::vector<std::string>) {},
    };
}

UserNotificationsClient UserNotificationsClient::failing() {
    // The publisher closures spell out their return type because their bodies return nothing.
    // Deduced as void, they would not convert to the field's function type; the two removal
    // closures return void anyway.
    return UserNotificationsClient{
        .getAuthorizationStatus = []() -> AnyPublisher<UNAuthorizationStatus, Never> {
            unimplementedEndpoint("getAuthorizationStatus");
        },
        .requestAuthorization = [](UNAuthorizationOptions) -> AnyPublisher<bool, Error> {
            unimplementedEndpoint("requestAuthorization(_:)");
        },
        .getDeliveredNotifications = []() -> AnyPublisher<std::vector<UNNotificationRequest>, Never> {
            unimplementedEndpoint("getDeliveredNotifications");
        },
        .removeAllDeliverNotifications = [] { unimplementedEndpoint("removeAllDeliverNotifications"); },
        .removeDeliveredNotifications =
            [](std::vector<std::string>) { unimplementedEndpoint("removeDeliveredNotifications(_:)"); },
    };
}

} // namespace hvk
