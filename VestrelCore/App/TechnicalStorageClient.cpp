#include "VestrelCore/App/TechnicalStorageClient.h"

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
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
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
