#pragma once
// The device-owner check as the card screens see it: whether the device can check its owner, and
// each prompt the screens raise, held open until the test answers it (passed, refused, or an error
// of local authentication).
#include "VestrelCore/App/LAContextClient.h"
#include "reactive/Subjects.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::cardstest {

struct FakeLAContextClient {
    struct Prompt {
        LAPolicy policy;
        std::string reason;
        PassthroughSubject<bool, Error> answer;
    };
    struct State {
        bool canEvaluate = true;
        std::vector<LAPolicy> checkedPolicies;
        std::vector<Prompt> prompts;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    LAContextClient client() const {
        auto shared = state;
        return LAContextClient{
            .biometryType = [] { return LABiometryType::faceID; },
            .canEvaluatePolicy =
                [shared](LAPolicy policy, std::optional<LAError>*) {
                    shared->checkedPolicies.push_back(policy);
                    return shared->canEvaluate;
                },
            .evaluatePolicy = [shared](LAPolicy policy, std::string reason) -> AnyPublisher<bool, Error> {
                shared->prompts.push_back({policy, std::move(reason), {}});
                return shared->prompts.back().answer;
            },
        };
    }

    std::size_t promptCount() const { return state->prompts.size(); }
    void answerLast(bool passed) const {
        auto answer = state->prompts.back().answer;
        answer.send(passed);
        answer.send(Completion<Error>::finished());
    }
    void failLast(LAErrorCode code) const {
        state->prompts.back().answer.send(Completion<Error>::failure(Error(LAError{code})));
    }
};

} // namespace hvk::cardstest
