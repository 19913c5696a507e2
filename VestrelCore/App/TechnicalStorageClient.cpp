#include "VestrelCore/App/TechnicalStorageClient.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "di/Container.h"

namespace hvk {

std::string_view keychainKey(TechnicalType type) {
    switch (type) {
    case TechnicalType::technicalId:
        return "TechnicalIdStorageClient.technicalId";
    case TechnicalType::contractId:
        return "TechnicalIdStorageClient.contractId";
    case TechnicalType::onboardingUrl:
        return "TechnicalIdStorageClient.onboardingUrl";
    case TechnicalType::directActivationUrl:
        return "TechnicalIdStorageClient.directActivationUrl";
    case TechnicalType::accountCreated:
        return "TechnicalIdStorageClient.accountCreated";
    case TechnicalType::veslId:
        break;
    }
    return "TechnicalIdStorageClient.veslId";
}

const char* TechnicalStorageClientError::what() const noexcept {
    return code_ == Code::writingFailed ? "writingFailed" : "readingFailed";
}

namespace {

bool isValidUTF8(const Data& bytes) {
    return isValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

TechnicalStorageClient TechnicalStorageClient::live(std::shared_ptr<SecureLocalStoreProtocol> store,
                                                    std::shared_ptr<SimulatedDevice> device) {
    TechnicalStorageClient client;
    client.store = [store](TechnicalType type, const std::string& text) {
        if (store->save(std::string(keychainKey(type)), dataFromString(text)) != errSecSuccess)
            throw TechnicalStorageClientError(TechnicalStorageClientError::Code::writingFailed);
    };
    client.isAvailable = [store, device](TechnicalType type) {
        const std::string key(keychainKey(type));
        if (!store->existsProtected(key))
            return store->exists(key);
        // An identifier once kept in a protected item moves into a plain one (this device only).
        auto value = store->loadProtected(key, LAContext(device));
        if (!value)
            return false;
        if (store->save(key, *value) != errSecSuccess) {
            // `save` removes every item of the key before it adds: put the protected one back.
            store->saveProtected(key, *value);
            return false;
        }
        store->deleteProtected(key);
        return true;
    };
    client.get = [store](TechnicalType type) {
        auto value = store->load(std::string(keychainKey(type)));
        if (!value || !isValidUTF8(*value))
            throw TechnicalStorageClientError(TechnicalStorageClientError::Code::readingFailed);
        return stringFromData(*value);
    };
    client.clearType = [store](TechnicalType type) { store->delete_(std::string(keychainKey(type))); };
    client.clearAll = [store] {
        for (TechnicalType type : allTechnicalTypes)
            store->delete_(std::string(keychainKey(type)));
    };
    return client;
}

const TechnicalStorageClient& TechnicalStorageClient::live() {
    static const TechnicalStorageClient client = live(Container::shared().resolve<SecureLocalStoreProtocol>(),
                                                      Container::shared().resolve<SimulatedDevice>());
    return client;
}

} // namespace hvk
