#include "VestrelAuthenticationCore/BioSecureStorageClient.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"
#include "reactive/Future.h"

namespace hvk {

namespace {

using TextPublisher = AnyPublisher<std::string, Error>;
using TextPromise = Promise<std::string, Error>;

void readInto(SecureLocalStoreProtocol& store, BioSecureType type, const LAContext& context,
              const TextPromise& promise) {
    std::optional<Data> bytes = store.loadProtected(std::string(rawValue(type)), context);
    // Bytes that are no UTF-8 are no text this app stored: delivering them repaired would hand on a
    // corrupted secret as if it were the one kept.
    if (bytes && isValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())))
        promise.succeed(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    else
        promise.fail(BioSecureStorageError::readingFailed);
}

} // namespace

std::string_view rawValue(BioSecureType type) {
    switch (type) {
    case BioSecureType::futuraeVeslId:
        return "futuraeVeslId";
    case BioSecureType::deviceTokenId:
        return "deviceTokenId";
    }
    return {};
}

std::optional<BioSecureType> bioSecureTypeFromRawValue(std::string_view text) {
    for (BioSecureType type : {BioSecureType::futuraeVeslId, BioSecureType::deviceTokenId})
        if (rawValue(type) == text)
            return type;
    return std::nullopt;
}

BioSecureStorageClient BioSecureStorageClient::live(std::shared_ptr<SecureLocalStoreProtocol> store,
                                                    std::shared_ptr<SimulatedDevice> device) {
    BioSecureStorageClient c;
    c.store = [store](BioSecureType type, const std::string& text) {
        if (store->saveProtected(std::string(rawValue(type)), Data(text.begin(), text.end())) != errSecSuccess)
            throw BioSecureStorageError::storingFailed;
    };
    c.isAvailable = [store](BioSecureType type) { return store->existsProtected(std::string(rawValue(type))); };
    c.publish = [store, device](BioSecureType type, std::optional<LAContext> given) {
        return TextPublisher(Future<std::string, Error>([&](TextPromise promise) {
            if (given) {
                readInto(*store, type, *given, promise);
                return;
            }
            LAContext context(device);
            context.evaluateAccessControl(
                store->accessControl(), LAAccessControlOperation::useItem,
                L10n::generic_biometric_fingerprint_prompt_body(),
                [store, type, context, promise](bool success, std::optional<LAError> error) {
                    if (success)
                        readInto(*store, type, context, promise);
                    else if (error)
                        promise.fail(*error);
                    else
                        promise.fail(BioSecureStorageError::readingFailed);
                });
        }));
    };
    c.clear = [store](BioSecureType type) { store->deleteProtected(std::string(rawValue(type))); };
    return c;
}

const BioSecureStorageClient& BioSecureStorageClient::live() {
    static const BioSecureStorageClient client =
        live(Container::shared().resolve<SecureLocalStoreProtocol>(), Container::shared().resolve<SimulatedDevice>());
    return client;
}

BioSecureStorageClient BioSecureStorageClient::simulator(UserDefaults defaults) {
    BioSecureStorageClient c;
    c.store = [defaults](BioSecureType, const std::string& text) mutable {
        defaults.set(PropertyValue(text), simulatorKey);
    };
    c.isAvailable = [defaults](BioSecureType) { return defaults.string(simulatorKey).has_value(); };
    c.publish = [defaults](BioSecureType, std::optional<LAContext>) {
        return TextPublisher(Future<std::string, Error>([&](TextPromise promise) {
            if (auto text = defaults.string(simulatorKey))
                promise.succeed(*text);
            else
                promise.fail(BioSecureStorageError::readingFailed);
        }));
    };
    c.clear = [defaults](BioSecureType) mutable { defaults.removeObject(simulatorKey); };
    return c;
}

BioSecureStorageClient BioSecureStorageClient::simulator() {
    return simulator(UserDefaults::standard());
}

} // namespace hvk
