#include "VestrelCards/Api/CardPANDecryptor.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "foundation/AsciiText.h"
#include "foundation/Base64.h"
#include "foundation/Bundle.h"
#include "security/AES.h"
#include "security/CryptoError.h"
#include "security/Digest.h"
#include "json/CodingKeys.h"
#include "json/JSONDecoder.h"

#include <string.h> // explicit_bzero

#include <cstdlib>
#include <utility>

namespace hvk {

namespace {

constexpr std::size_t keyByteCount = 16;

// Wipes the whole buffer, also what lies past the size (a shrunk text keeps its old characters).
void wipeCapacity(std::string& text) noexcept {
    if (text.capacity() > 0)
        explicit_bzero(text.data(), text.capacity());
    text.clear();
}

/// Wipes a value when it goes out of scope, whichever way the scope is left.
template <class T> struct WipedOnExit {
    T& value;
    ~WipedOnExit() { secureWipe(value); }
};

struct DecryptionConfigurationFile {
    std::optional<std::string> salt;
    std::optional<std::string> initializationVector;

    static constexpr auto codingKeys =
        json::keys(json::key("salt", &DecryptionConfigurationFile::salt),
                   json::key("initializationVector", &DecryptionConfigurationFile::initializationVector));
};

std::optional<DecryptionConfigurationFile> readConfigurationFile(const std::filesystem::path& resources) {
    auto bundle = Bundle::at(resources);
    if (!bundle)
        return std::nullopt;
    auto text = bundle->contents(CardPANDecryptionSettings::configurationFile, "json");
    if (!text)
        return std::nullopt;
    WipedOnExit<std::string> wiped{*text};
    try {
        return JSONDecoder::shared().decode<DecryptionConfigurationFile>(*text);
    } catch (const std::exception&) {
        // An unreadable file is a missing one: the number then stays masked.
        return std::nullopt;
    }
}

std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    if (text && text->empty())
        return std::nullopt;
    return text;
}

} // namespace

void secureWipe(std::string& text) noexcept {
    wipeCapacity(text);
}

void secureWipe(Data& bytes) noexcept {
    if (bytes.capacity() > 0)
        explicit_bzero(bytes.data(), bytes.capacity());
    bytes.clear();
}

void secureWipe(std::optional<std::string>& text) noexcept {
    if (text)
        wipeCapacity(*text);
    text.reset();
}

std::string sha256UppercaseHex(std::string_view text) {
    auto digest = SHA256::hash(text);
    std::string hex = digest.hex(HexCase::upper);
    explicit_bzero(&digest, sizeof digest);
    return hex;
}

std::optional<Data> hexBytes(std::string_view text) {
    std::string padded;
    WipedOnExit<std::string> wiped{padded};
    if (text.size() % 2 != 0) {
        padded.reserve(text.size() + 1);
        padded.push_back('0');
        padded.append(text);
        text = padded;
    }
    std::optional<Data> bytes(std::in_place);
    bytes->reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = ascii::hexDigitValue(text[i]);
        const int low = ascii::hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) {
            secureWipe(*bytes);
            return std::nullopt;
        }
        bytes->push_back(std::uint8_t(high << 4 | low));
    }
    return bytes;
}

std::optional<std::string> CardPANDecryptionSettings::environmentSetting(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

CardPANDecryptionSettings CardPANDecryptionSettings::read(const std::filesystem::path& resources,
                                                          const SettingReader& settings) {
    std::optional<std::optional<DecryptionConfigurationFile>> file;
    auto fromFile = [&]() -> const std::optional<DecryptionConfigurationFile>& {
        if (!file)
            file.emplace(readConfigurationFile(resources));
        return *file;
    };
    auto setting = [&](const char* name) { return settings ? nonEmpty(settings(name)) : std::nullopt; };

    CardPANDecryptionSettings result;
    result.salt = setting(saltSetting);
    if (!result.salt && fromFile())
        result.salt = nonEmpty(fromFile()->salt);

    auto vector = setting(initializationVectorSetting);
    if (!vector && fromFile())
        vector = nonEmpty(fromFile()->initializationVector);
    if (vector && vector->size() == 2 * AESCBC::blockSize)
        result.initializationVector = hexBytes(*vector);
    if (file && *file)
        secureWipe((*file)->salt);
    return result;
}

CardPANDecryptionSettings CardPANDecryptionSettings::current() {
    return read(Bundle::main().resourcePath(), &CardPANDecryptionSettings::environmentSetting);
}

std::optional<std::string> CardPANDecryptorProtocol::decryptionKeyText() const {
    auto salt = this->salt();
    WipedOnExit<std::optional<std::string>> wipedSalt{salt};
    if (!salt)
        return std::nullopt;
    auto secret = this->secret();
    WipedOnExit<std::optional<std::string>> wipedSecret{secret};
    if (!secret)
        return std::nullopt;

    std::string material;
    WipedOnExit<std::string> wipedMaterial{material};
    material.reserve(salt->size() + secret->size());
    material.append(*salt).append(*secret);

    std::optional<std::string> key(std::in_place, sha256UppercaseHex(material));
    // The first 16 digest bytes; the rest is wiped before the text is shortened.
    explicit_bzero(key->data() + 2 * keyByteCount, key->size() - 2 * keyByteCount);
    key->resize(2 * keyByteCount);
    return key;
}

std::optional<Data> CardPANDecryptorProtocol::decryptionKeyBytes() const {
    auto text = decryptionKeyText();
    WipedOnExit<std::optional<std::string>> wiped{text};
    if (!text)
        return std::nullopt;
    return hexBytes(*text);
}

std::optional<std::string>
CardPANDecryptorProtocol::decryptWithDerivedKey(std::string_view cardNumber,
                                                const std::optional<Data>& initializationVector) const {
    const auto cipherText = base64Decoded(cardNumber);
    if (!cipherText)
        return std::nullopt;
    auto key = decryptionKeyBytes();
    if (!key || !initializationVector || initializationVector->size() != AESCBC::blockSize) {
        if (key)
            secureWipe(*key);
        return std::nullopt;
    }
    WipedOnExit<Data> wipedKey{*key};

    Data plain;
    WipedOnExit<Data> wipedPlain{plain};
    try {
        plain = AESCBC::decrypt(*key, *initializationVector, *cipherText);
    } catch (const CryptoError&) {
        return std::nullopt;
    }
    const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    if (!isValidUtf8(text))
        return std::nullopt;
    std::optional<std::string> number(std::in_place, text);
    return number;
}

CardPANDecryptor::CardPANDecryptor()
    : CardPANDecryptor([] { return AppCore::shared().secret; }, &CardPANDecryptionSettings::current) {}

CardPANDecryptor::CardPANDecryptor(SecretSource secret, SettingsSource settings)
    : secret_(std::move(secret))
    , settings_(std::move(settings)) {}

std::optional<std::string> CardPANDecryptor::secret() const {
    return secret_ ? secret_() : std::nullopt;
}

std::optional<std::string> CardPANDecryptor::salt() const {
    return settings_ ? settings_().salt : std::nullopt;
}

std::optional<std::string> CardPANDecryptor::decrypt(std::string_view cardNumber) const {
    auto settings = settings_ ? settings_() : CardPANDecryptionSettings{};
    // Only the vector is taken from here; the key derivation reads the salt again.
    secureWipe(settings.salt);
    return decryptWithDerivedKey(cardNumber, settings.initializationVector);
}

} // namespace hvk
