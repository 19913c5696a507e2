#pragma once
// What the PIN screens take from the dependency container, for one test: a registry of its own
// over the app's (restored when the test ends), the device's biometry type, a wrong-PIN count in
// memory and a main queue on virtual time.
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace hvk::fixtures {

struct PinScreenServices {
    PinScreenServices();
    ~PinScreenServices();
    PinScreenServices(const PinScreenServices&) = delete;
    PinScreenServices& operator=(const PinScreenServices&) = delete;

    /// The registry of this test: registrations here shadow the app's.
    Registry& registry;
    std::shared_ptr<TestScheduler> mainQueue = std::make_shared<TestScheduler>();
    std::shared_ptr<LABiometryType> biometryType = std::make_shared<LABiometryType>(LABiometryType::faceID);
    std::shared_ptr<std::int64_t> appPinTryCount = std::make_shared<std::int64_t>(0);

    /// A view with this test's main queue in its environment.
    AnyView onMain(AnyView view) const;
    /// Moves the main queue on and renders what changed.
    void advance(TestHost& host, std::chrono::nanoseconds by) const;

private:
    Registry* previousRoot_;
};

/// The elements matching `query` on the screen the user sees: the top screen of the (innermost)
/// navigation stack, and whatever is presented above it. Screens covered by a push are left out.
std::vector<ElementRef> onTopScreen(TestHost& host, const ElementQuery& query);
bool existsOnTop(TestHost& host, const ElementQuery& query);
/// The one match on the top screen (the test fails with the tree when there is none or several).
ElementRef findOnTop(TestHost& host, const ElementQuery& query);

} // namespace hvk::fixtures
