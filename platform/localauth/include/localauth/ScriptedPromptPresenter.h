#pragma once
// A prompt presenter that answers from a script: the next queued result, else a default. For tests of
// code that authenticates, and for a device shell run without a browser.
#include "localauth/SimulatedDevice.h"

#include <deque>
#include <mutex>
#include <vector>

namespace hvk {

class ScriptedPromptPresenter : public BiometricPromptPresenter {
public:
    explicit ScriptedPromptPresenter(BiometricPromptResult defaultResult = BiometricPromptResult::approved)
        : defaultResult_(defaultResult) {}

    /// Queues the answer for the next prompt.
    void answerNext(BiometricPromptResult result);
    void setDefaultResult(BiometricPromptResult result);
    /// Every prompt shown so far, oldest first.
    std::vector<BiometricPromptRequest> requests() const;

    void present(const BiometricPromptRequest& request,
                 std::function<void(BiometricPromptResult)> answer) override;

private:
    mutable std::mutex mutex_;
    BiometricPromptResult defaultResult_;
    std::deque<BiometricPromptResult> script_;
    std::vector<BiometricPromptRequest> requests_;
};

} // namespace hvk
