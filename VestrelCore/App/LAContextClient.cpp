#include "VestrelCore/App/LAContextClient.h"

#include "reactive/Future.h"

namespace hvk {

LAContextClient LAContextClient::live(std::shared_ptr<SimulatedDevice> device) {
    return LAContextClient{
        .biometryType = [device] { return LAContext(device).biometryType(); },
        .canEvaluatePolicy =
            [device](LAPolicy policy, std::optional<LAError>* error) {
                return LAContext(device).canEvaluatePolicy(policy, error);
            },
        .evaluatePolicy = [device](LAPolicy policy, std::string reason) -> AnyPublisher<bool, Error> {
            return Future<bool, Error>(
                [device, policy, reason = std::move(reason)](Promise<bool, Error> promise) {
                    LAContext(device).evaluatePolicy(policy, reason,
                                                     [promise](bool success, std::optional<LAError> error) {
                                                         if (error)
                                                             promise.fail(Error(*error));
                                                         else
                                                             promise.succeed(success);
                                                     });
                });
        },
    };
}

} // namespace hvk
