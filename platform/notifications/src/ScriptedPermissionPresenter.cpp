/*
 * Answers permission prompts from a queue of prepared answers, falling back to a default once the
 * queue is empty, and records the requests. With one queued allow and a dontAllow default, the
 * first prompt gets allow and the next one dontAllow.
 */
#include "notifications/NotificationPermissionPresenter.h"

namespace hvk {

void ScriptedPermissionPresenter::answerNext(NotificationPermissionAnswer answer) {
    std::lock_guard lock(mutex_);
    script_.push_back(answer);
}

void ScriptedPermissionPresenter::setDefaultAnswer(NotificationPermissionAnswer answer) {
    std::lock_guard lock(mutex_);
    defaultAnswer_ = answer;
}

std::vector<NotificationPermissionRequest> ScriptedPermissionPresenter::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void ScriptedPermissionPresenter::present(const NotificationPermissionRequest& request,
                                          std::function<void(NotificationPermissionAnswer)> answer) {
    NotificationPermissionAnswer result;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the callback runs, so a callback that reads requests() already finds its
        // own prompt there.
        requests_.push_back(request);
        result = defaultAnswer_;
        if (!script_.empty()) {
            result = script_.front();
            script_.pop_front();
        }
    }
    answer(result); // outside the lock: the answer may prompt again
}

} // namespace hvk
