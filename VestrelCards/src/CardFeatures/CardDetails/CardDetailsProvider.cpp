#include "CardFeatures/CardDetails/CardDetailsProvider.h"

#include "VestrelCards/Api/CardInfoLoaders.h"
#include "di/Container.h"

namespace hvk {

namespace {

const std::shared_ptr<const VeslApiCardsProtocol>& processCardsClient() {
    static const std::shared_ptr<const VeslApiCardsProtocol> client =
        Container::shared().resolve<VeslApiCardsProtocol>();
    return client;
}

} // namespace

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
        const auto& client = api ? api : processCardsClient();
        return cardInfo(*client, id);
    }) {}

} // namespace hvk
