/*
 * Asks the registered API for the contract once and turns whatever comes back into a single yes or
 * no. The answer may arrive before the subscription has been stored, so both steps go through one
 * shared record under its mutex, and whichever comes second sees what the first did. The
 * completion runs outside that lock.
 */
#include "VestrelInAppRating/InAppRatingDataProvider.h"

#include "VestrelCore/Extensions/PublisherBridge.h"
#include "VestrelInAppRating/VeslInAppRatingProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <mutex>
#include <utility>

namespace hvk {

void InAppRatingDataProvider::isInAppRatingEnabled(std::function<void(bool)> completion) const {
    auto api = Container::shared().optional<VeslInAppRatingProtocol>();
    if (!api) {
        completion(false);
        return;
    }
    // The call keeps its own subscription until its answer, and lets it go after that delivery.
    struct PendingContractCall {
        std::mutex mutex;
        AnyCancellable subscription;
        bool answered = false;
    };
    auto pending = std::make_shared<PendingContractCall>();
    auto finish = [completion = std::move(completion), pending](bool enabled) {
        std::shared_ptr<AnyCancellable> ended;
        {
            std::lock_guard lock(pending->mutex);
            if (pending->answered)
                return;
            pending->answered = true;
            ended = std::make_shared<AnyCancellable>(std::move(pending->subscription));
        }
        completion(enabled);
        // Releases the subscription in a later turn of the main queue, so it is not destroyed
        // inside its own delivery.
        MainQueue::scheduler()->schedule([ended] {});
    };
    auto made = firstValue<ContractResponse, Error>(
        api->getContract(),
        [finish](const ContractResponse& contract) {
            finish(contract.featureFlags.inAppRatingEnabled == true);
        },
        [finish](const Error&) { finish(false); });
    // Locked only after firstValue returns, since an answer given inside that call locks the same
    // mutex. If made is not kept, it is destroyed after the unlock, being declared earlier.
    std::lock_guard lock(pending->mutex);
    // An answer given at once needs nothing kept.
    if (!pending->answered)
        pending->subscription = std::move(made);
}

std::shared_ptr<InAppRatingDataProvider> InAppRatingDataProvider::shared() {
    static const auto provider = std::make_shared<InAppRatingDataProvider>();
    return provider;
}

} // namespace hvk
