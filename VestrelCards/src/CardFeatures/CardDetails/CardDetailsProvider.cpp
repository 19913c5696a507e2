/*
 * Sets up a loader that fetches a card's info by id, through the client it was given or else
 * through one kept for the process. The kept client is filled by the first load that needs it and
 * emptied by `forgetProcessCardsClient`.
 */
#include "CardFeatures/CardDetails/CardDetailsProvider.h"

#include "VestrelCards/Api/CardInfoLoaders.h"
#include "di/Container.h"

namespace hvk {

namespace {

std::shared_ptr<const VeslApiCardsProtocol>& keptCardsClient() {
    static std::shared_ptr<const VeslApiCardsProtocol> client;
    return client;
}

// Resolved on the first load of any details screen, then kept for the process.
const std::shared_ptr<const VeslApiCardsProtocol>& processCardsClient() {
    // Taken by reference, so the assignment fills the kept slot itself and later calls skip the
    // container.
    auto& client = keptCardsClient();
    if (!client)
        client = Container::shared().resolve<VeslApiCardsProtocol>();
    return client;
}

} // namespace

void CardDetailsProvider::forgetProcessCardsClient() {
    keptCardsClient().reset();
}

CardDetailsProvider::Configuration CardDetailsProvider::screenConfiguration(SchedulerPtr scheduler) {
    Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    if (scheduler)
        configuration.scheduler = std::move(scheduler);
    return configuration;
}

CardDetailsProvider::CardDetailsProvider(std::shared_ptr<const VeslApiCardsProtocol> api,
                                         SchedulerPtr scheduler)
    : Provider(screenConfiguration(std::move(scheduler)), [api = std::move(api)](const std::string& id) {
        // Chosen at each load: a provider made without a client picks up a newly resolved one
        // after a reset.
        const auto& client = api ? api : processCardsClient();
        return cardInfo(*client, id);
    }) {}

} // namespace hvk
