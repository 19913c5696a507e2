/*
 * Answers prompts from a queue of prepared results instead of asking a person, and records each
 * request it receives. One mutex guards the queue, the default and the record.
 */
#include "localauth/ScriptedPromptPresenter.h"

namespace hvk {

void ScriptedPromptPresenter::answerNext(BiometricPromptResult result) {
    std::lock_guard lock(mutex_);
    script_.push_back(result);
}

void ScriptedPromptPresenter::setDefaultResult(BiometricPromptResult result) {
    std::lock_guard lock(mutex_);
    defaultResult_ = result;
}

std::vector<BiometricPromptRequest> ScriptedPromptPresenter::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void ScriptedPromptPresenter::present(const BiometricPromptRequest& request,
                                      std::function<void(BiometricPromptResult)> answer) {
    BiometricPromptResult result;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        // The default applies only when the queue is empty. Each queued answer is used once, so
        // with one queued the second prompt already gets the default.
        result = defaultResult_;
        if (!script_.empty()) {
            result = script_.front();
            script_.pop_front();
        }
    }
    answer(result); // outside the lock: the answer may prompt again
}

} // namespace hvk
