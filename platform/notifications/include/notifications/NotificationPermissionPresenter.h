#pragma once
// The system's permission prompt for notifications. The device shell shows it in the browser;
// tests and shell runs without a browser answer from a script.
#include "notifications/UNNotificationTypes.h"

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace hvk {

struct NotificationPermissionRequest {
    UNAuthorizationOptions options;
};

enum class NotificationPermissionAnswer { allow, dontAllow };

class NotificationPermissionPresenter {
public:
    virtual ~NotificationPermissionPresenter() = default;
    /// Shows the prompt and answers once, on any thread.
    virtual void present(const NotificationPermissionRequest& request,
                         std::function<void(NotificationPermissionAnswer)> answer) = 0;
};

/// Answers with the next queued answer, else the default.
class ScriptedPermissionPresenter : public NotificationPermissionPresenter {
public:
    explicit ScriptedPermissionPresenter(
        NotificationPermissionAnswer defaultAnswer = NotificationPermissionAnswer::allow)
        : defaultAnswer_(defaultAnswer) {}

    void answerNext(NotificationPermissionAnswer answer);
    void setDefaultAnswer(NotificationPermissionAnswer answer);
    /// Every prompt shown so far, oldest first.
    std::vector<NotificationPermissionRequest> requests() const;

    void present(const NotificationPermissionRequest& request,
                 std::function<void(NotificationPermissionAnswer)> answer) override;

private:
    mutable std::mutex mutex_;
    NotificationPermissionAnswer defaultAnswer_;
    std::deque<NotificationPermissionAnswer> script_;
    std::vector<NotificationPermissionRequest> requests_;
};

} // namespace hvk
