#pragma once
// A gallery page's own simulated strong-authentication SDK: a service, an SDK and its wrapper in a
// temporary folder of the page, with the one-app unlock helper and SDK PIN entry over them. Each
// visit of a page makes a fresh one, so the pages never touch the app's own SDK.
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "foundation/TemporaryDirectory.h"
#include "reactive/AnyCancellable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {
class FuturaeClient;
class FuturaeUnlockHelper;
class StrongAuthService;
} // namespace hvk

namespace hvk::gallery {

/// The container's user defaults, else the live ones.
UserDefaultsClient galleryDefaults();

struct GallerySdk {
    /// `maxPinAttempts` 0: the app's lock configuration. The page's count of wrong PINs starts at 0.
    explicit GallerySdk(const std::string& folderName, int maxPinAttempts = 0);

    ScopedTemporaryDirectory folder;
    std::shared_ptr<StrongAuthService> service;
    std::shared_ptr<FuturaeClient> client;
    std::shared_ptr<FuturaeUnlockHelper> helper;
    UserDefaultsClient defaults = galleryDefaults();

    /// Enrols `userId` with the SDK PIN and, when `lock`, locks the SDK again. `done` runs on the main
    /// queue with none, or the failure's description.
    AnyCancellable enrol(const std::string& userId, const std::string& sdkPin, bool lock,
                         std::function<void(std::optional<std::string> failure)> done);
};

} // namespace hvk::gallery
