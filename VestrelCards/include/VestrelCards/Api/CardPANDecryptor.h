#pragma once
// The full card number comes from the back-end enciphered (AES-128-CBC with PKCS#7 padding, as
// base64 text). It is deciphered here with a key that is never stored: the first 16 bytes of
// SHA-256 over the salt followed by the login's secret, derived again on every call. Salt and
// initialisation vector are settings of the installation (`CardPANDecryptionSettings`); the key,
// every intermediate buffer and the failed or unused plain texts are wiped before they are freed.
// Nothing here logs or reports why a decryption failed.
#include "foundation/Data.h"

#include <filesystem>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// Overwrites the text's characters with zeros (the compiler may not drop it) and empties it.
void secureWipe(std::string& text) noexcept;
void secureWipe(Data& bytes) noexcept;
void secureWipe(std::optional<std::string>& text) noexcept;

/// A text that wipes its characters whenever a copy of it is destroyed or replaced: the plain card
/// number, which screens copy as they publish it.
class SensitiveText {
public:
    SensitiveText() = default;
    explicit SensitiveText(std::string_view text)
        : text_(text) {}
    SensitiveText(const SensitiveText& other)
        : text_(other.text_) {}
    SensitiveText(SensitiveText&& other) noexcept
        : text_(other.text_) {
        secureWipe(other.text_);
    }
    SensitiveText& operator=(const SensitiveText& other) {
        if (this != &other) {
            secureWipe(text_);
            text_ = other.text_;
        }
        return *this;
    }
    SensitiveText& operator=(SensitiveText&& other) noexcept {
        if (this != &other) {
            secureWipe(text_);
            text_ = other.text_;
            secureWipe(other.text_);
        }
        return *this;
    }
    ~SensitiveText() { secureWipe(text_); }

    const std::string& text() const noexcept { return text_; }
    friend bool operator==(const SensitiveText& lhs, const SensitiveText& rhs) {
        return lhs.text_ == rhs.text_;
    }

private:
    std::string text_;
};

/// SHA-256 of the text's UTF-8 bytes as 64 upper-case hex digits.
std::string sha256UppercaseHex(std::string_view text);
/// Hex text (either case) to bytes; an odd length reads as if a "0" stood in front, an empty text
/// gives no bytes; none when a pair is no hex number.
std::optional<Data> hexBytes(std::string_view text);

/// Where salt and initialisation vector come from: the settings "HVK_CARD_NUMBER_SALT" and
/// "HVK_CARD_NUMBER_IV" (32 hex digits) of the environment, each else from the file
/// "Configuration/card_number_decryption_config.json" of the app's resources
/// ({"salt": ..., "initializationVector": ...}). A missing or unreadable file, or an entry that is
/// absent or empty, leaves that value absent; an IV that is not 16 bytes of hex counts as absent.
struct CardPANDecryptionSettings {
    static constexpr const char* saltSetting = "HVK_CARD_NUMBER_SALT";
    static constexpr const char* initializationVectorSetting = "HVK_CARD_NUMBER_IV";
    static constexpr const char* configurationFile = "Configuration/card_number_decryption_config";

    using SettingReader = std::function<std::optional<std::string>(std::string_view name)>;

    /// The settings of the environment (empty values count as absent).
    static std::optional<std::string> environmentSetting(std::string_view name);
    /// Read now, from `settings` first and then from the file among `resources`.
    static CardPANDecryptionSettings read(const std::filesystem::path& resources,
                                          const SettingReader& settings);
    /// Read now from the environment and the app's resources.
    static CardPANDecryptionSettings current();

    std::optional<std::string> salt;
    std::optional<Data> initializationVector;
};

struct CardPANDecryptorProtocol {
    virtual ~CardPANDecryptorProtocol() = default;

    /// The secret of the current login; none before the login's authentication answered.
    virtual std::optional<std::string> secret() const = 0;
    virtual std::optional<std::string> salt() const = 0;
    /// The plain card number of the base64 text, or none when any step fails.
    virtual std::optional<std::string> decrypt(std::string_view cardNumber) const = 0;

    /// The key as 32 upper-case hex digits; none without salt or secret.
    std::optional<std::string> decryptionKeyText() const;
    /// The key's 16 bytes; none without salt or secret.
    std::optional<Data> decryptionKeyBytes() const;

protected:
    /// The decryption of every conformer: strict base64, then AES-128-CBC with the derived key and
    /// `initializationVector` (16 bytes), then UTF-8. None when any step fails, also when there is
    /// no key or no initialisation vector (then nothing is deciphered).
    std::optional<std::string> decryptWithDerivedKey(std::string_view cardNumber,
                                                     const std::optional<Data>& initializationVector) const;
};

/// The conformer of the app: the secret of the shared `AppCore`, salt and initialisation vector
/// from the settings, all read afresh on every call.
class CardPANDecryptor final : public CardPANDecryptorProtocol {
public:
    using SecretSource = std::function<std::optional<std::string>()>;
    using SettingsSource = std::function<CardPANDecryptionSettings()>;

    /// The shared `AppCore`'s secret and `CardPANDecryptionSettings::current()`.
    CardPANDecryptor();
    CardPANDecryptor(SecretSource secret, SettingsSource settings);

    std::optional<std::string> secret() const override;
    std::optional<std::string> salt() const override;
    std::optional<std::string> decrypt(std::string_view cardNumber) const override;

private:
    SecretSource secret_;
    SettingsSource settings_;
};

} // namespace hvk
