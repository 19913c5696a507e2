#include "PinTestSupport.h"

#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/UI/MainQueueScheduler.h"

namespace hvk::fixtures {

PinScreenServices::PinScreenServices()
    : registry(Container::shared().makeChildRegistry(Container::shared().root()))
    , previousRoot_(&Container::shared().root()) {
    app_test::ensureFontProvider();
    Container::shared().setRoot(registry);
    registry.register_<Scheduler>([queue = mainQueue] { return std::static_pointer_cast<Scheduler>(queue); },
                                  "mainQueue");
    registry.register_<LAContextClient>([type = biometryType] {
        LAContextClient client;
        client.biometryType = [type] { return *type; };
        client.canEvaluatePolicy = [](LAPolicy, std::optional<LAError>*) { return true; };
        return client;
    });
    registry.register_<UserDefaultsClient>([count = appPinTryCount] {
        UserDefaultsClient client = UserDefaultsClient::mock();
        client.appPinTryCount = [count] { return *count; };
        client.appPinTryCountSet = [count](std::int64_t value) { *count = value; };
        client.appPinTryCountReset = [count] { *count = 0; };
        return client;
    });
}

PinScreenServices::~PinScreenServices() {
    Container::shared().setRoot(*previousRoot_);
}

AnyView PinScreenServices::onMain(AnyView view) const {
    return view.environment<MainQueueSchedulerKey>(mainQueue);
}

void PinScreenServices::advance(TestHost& host, std::chrono::nanoseconds by) const {
    mainQueue->advance(by);
    host.runUntilIdle();
}

} // namespace hvk::fixtures
