#pragma once
// A device service whose calls the test answers, and the services of the screens built on it
// with a virtual-time queue and a recorded router.
#include "VestrelAuthenticationCore/Contracts/DeviceManagementService.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/PendingCalls.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDeviceManagement/DeviceServices.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Base64.h"
#include "net/URLError.h"
#include "pickers/BitmapImage.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::devicetest {

struct FakeDeviceService final : DeviceManagementService {
    testing::PendingCalls<DevicesOfContract> devices;
    testing::PendingCalls<DeviceActivationChallenge> challenges;
    testing::PendingCalls<Void> deletions;
    /// "signed <id>" or "unsigned <id>", in call order.
    std::vector<std::string> deletionCalls;

    AnyPublisher<DevicesOfContract, Error> getDevices() override { return devices.next(); }
    AnyPublisher<DeviceActivationChallenge, Error> getActivationChallenge() override {
        return challenges.next();
    }
    AnyPublisher<Void, Error> deleteDevice(const Device& device) override {
        deletionCalls.push_back("signed " + device.id);
        return deletions.next();
    }
    AnyPublisher<Void, Error> deleteDeviceUnsigned(const Device& device) override {
        deletionCalls.push_back("unsigned " + device.id);
        return deletions.next();
    }
};

/// Loaders load only within a session: the fixture's lifetime is a logged-in one.
struct Fixture {
    Fixture() {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
    }
    ~Fixture() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    std::shared_ptr<FakeDeviceService> service = std::make_shared<FakeDeviceService>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::vector<std::string> routes;

    DeviceServices services() {
        return DeviceServices{[s = service] { return s; }, scheduler,
                              [this](const URL& route) { routes.push_back(route.absoluteString()); }};
    }
    void settle() { scheduler->advance(); }
};

inline Error httpError(std::int64_t status) {
    APIError error;
    error.status = status;
    return Error(error);
}
inline Error offline() {
    return Error(URLError{URLError::Code::notConnectedToInternet, ""});
}

/// Base64 of a real PNG picture, `side` by `side` pixels.
inline std::string pngBase64(int side = 4) {
    const auto pixels = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
    auto picture = BitmapImage::make(side, side, std::vector<std::uint8_t>(pixels, 0x80));
    return base64Encoded(*picture->pngData());
}

} // namespace hvk::devicetest
