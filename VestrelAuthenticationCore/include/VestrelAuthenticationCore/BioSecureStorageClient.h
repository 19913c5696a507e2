#pragma once
// A few short texts in the keychain behind the biometrics enrolled when they were stored.
#include "VestrelCore/Storage/SecureLocalStore.h"
#include "defaults/UserDefaults.h"
#include "foundation/Error.h"
#include "localauth/LAContext.h"
#include "localauth/SimulatedDevice.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

enum class BioSecureType { futuraeVeslId, deviceTokenId };

/// The keychain account of the item.
std::string_view rawValue(BioSecureType type);
/// None for any other text, also one that differs only in the case of its letters.
std::optional<BioSecureType> bioSecureTypeFromRawValue(std::string_view text);

enum class BioSecureStorageError { storingFailed, readingFailed };

struct BioSecureStorageClient {
    /// Throws `BioSecureStorageError::storingFailed`.
    std::function<void(BioSecureType, const std::string&)> store;
    std::function<bool(BioSecureType)> isAvailable;
    /// Reads after a biometric check on a new context unless an evaluated context is given.
    std::function<AnyPublisher<std::string, Error>(BioSecureType, std::optional<LAContext>)> publish;
    std::function<void(BioSecureType)> clear;

    /// Over the secure store and the device of the dependency container, built once.
    static const BioSecureStorageClient& live();
    static BioSecureStorageClient live(std::shared_ptr<SecureLocalStoreProtocol> store,
                                       std::shared_ptr<SimulatedDevice> device);
    /// One text shared by every type, in the standard user defaults.
    static BioSecureStorageClient simulator();
    static BioSecureStorageClient simulator(UserDefaults defaults);

    static constexpr const char* simulatorKey = "BioSecureStorageClient.simulator.bioSecId";
};

} // namespace hvk
