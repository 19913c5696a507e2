#include "AppServices.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/LAContextClient.h"
#include "VestrelCore/App/TechnicalStorageClient.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Networking/CoreApiClients.h"
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"
#include "foundation/DataDirectory.h"
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hvk {
namespace {

/// Makes the shared AppCore first, as the app does, with every service of the app registered, then
/// resolves each of them: nothing on the way may ask for AppCore::shared() again (its once-guard
/// would stop the process).
[[noreturn]] void startAppCoreFirst(const std::filesystem::path& data) {
    setAppDataDirectory(data);
    UserDefaults::standard().set(PropertyValue(true), "offline_mode");
    installAppServices();
    AppCore& core = AppCore::shared();
    auto& container = Container::shared();
    const bool all = container.resolve<ServerConfig>() && container.resolve<DefaultConfig>() &&
                     container.resolve<VeslApiBaseProtocol>() && container.resolve<VeslSessionValidationProtocol>() &&
                     container.resolve<VeslApiDevicesProtocol>() && container.resolve<VeslApiProfileProtocol>() &&
                     container.resolve<VeslApiTransactionSigningProtocol>() &&
                     container.resolve<SecureLocalStoreProtocol>() && container.resolve<TechnicalStorageClient>() &&
                     container.resolve<LAContextClient>() && container.resolve<FontProvider>();
    std::exit(all && &core == &AppCore::shared() ? 0 : 3);
}

TEST(AppStart, AppCoreMadeFirstReentersNothingWhileTheServicesAreMade) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: no AppCore made yet
    ScopedTemporaryDirectory data{"app-start"};
    EXPECT_EXIT(startAppCoreFirst(data.path()), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace hvk
