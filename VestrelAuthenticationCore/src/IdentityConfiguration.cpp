#include "VestrelAuthenticationCore/IdentityConfiguration.h"

#include "di/Container.h"

#include <string_view>

namespace hvk {

namespace {

constexpr std::string_view prefix = "com.solvaring.vestrel.";

Data bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The key families: the suffix of their labels, the suffix of their tags, and whether their keys
// are kept.
struct KeyFamily {
    std::string_view labelSuffix;
    std::string_view tagSuffix;
    bool permanent;
};
constexpr KeyFamily clientFamily{"", "", true};
constexpr KeyFamily appPinFamily{".pin", ".pin", true};
constexpr KeyFamily nonPermanentFamily{".nonPermanent", ".nonPermanent", false};
constexpr std::string_view contractLabelSuffix = ".contract";

IdentityConfiguration make(const KeyFamily& family, std::string_view tagSuffix) {
    IdentityConfiguration configuration;
    // Resolved when the configuration is made: the variant module registers its value first.
    configuration.keyTypeConfiguration = Container::shared().resolve<KeyTypeProtocol>();
    const auto name = [](std::string_view kind, std::string_view suffix) {
        return std::string(prefix).append(kind).append(suffix);
    };
    configuration.privateKeyLabel = bytes(name("privateKeyLabel", family.labelSuffix));
    configuration.privateKeyTag = bytes(name("privateKeyTag", tagSuffix));
    configuration.publicKeyTag = bytes(name("publicKeyTag", tagSuffix));
    configuration.certificateLabel = name("certificateLabel", family.labelSuffix);
    configuration.attrIsPermanent = family.permanent;
    return configuration;
}

IdentityConfiguration make(const KeyFamily& family) {
    return make(family, family.tagSuffix);
}

KeychainQuery keyQuery(const IdentityConfiguration& configuration, const Data& tag) {
    return {.itemClass = SecClass::key, .applicationTag = tag, .keyType = configuration.keyTypeConfiguration->keyType()};
}

} // namespace

const IdentityConfiguration& IdentityConfiguration::client() {
    static const IdentityConfiguration configuration = make(clientFamily);
    return configuration;
}

const IdentityConfiguration& IdentityConfiguration::appPin() {
    static const IdentityConfiguration configuration = make(appPinFamily);
    return configuration;
}

const IdentityConfiguration& IdentityConfiguration::nonPermanent() {
    static const IdentityConfiguration configuration = make(nonPermanentFamily);
    return configuration;
}

IdentityConfiguration IdentityConfiguration::contract(const std::string& keychainId) {
    return make(KeyFamily{contractLabelSuffix, {}, true}, std::string(contractLabelSuffix) + "." + keychainId);
}

std::optional<SecKeyItemAttributes> IdentityConfiguration::standardPrivateKeyAttributes() const {
    SecKeyItemAttributes attributes = appPinPrivateKeyAttributes();
    attributes.accessible.reset();
    const KeychainAccessValue value = keyTypeConfiguration->bioSecAccessControlValue();
    switch (keyTypeConfiguration->bioSecAccessControlKey()) {
    case KeychainAccessAttribute::kSecAttrAccessible:
        if (!std::holds_alternative<Accessibility>(value))
            return std::nullopt;
        attributes.accessible = std::get<Accessibility>(value);
        break;
    case KeychainAccessAttribute::kSecAttrAccessControl:
        if (!std::holds_alternative<SecAccessControl>(value))
            return std::nullopt;
        attributes.accessControl = std::get<SecAccessControl>(value);
        break;
    }
    return attributes;
}

SecKeyItemAttributes IdentityConfiguration::appPinPrivateKeyAttributes() const {
    SecKeyItemAttributes attributes;
    attributes.isPermanent = attrIsPermanent;
    attributes.applicationLabel = privateKeyLabel;
    attributes.label = std::string(privateKeyLabel.begin(), privateKeyLabel.end());
    attributes.applicationTag = privateKeyTag;
    attributes.accessible = Accessibility::whenPasscodeSetThisDeviceOnly;
    return attributes;
}

SecKeyGenerationAttributes
IdentityConfiguration::keyPairGenerationAttributes(SecKeyItemAttributes privateKeyAttributes) const {
    SecKeyGenerationAttributes attributes;
    attributes.keyType = keyTypeConfiguration->keyType();
    attributes.keySizeInBits = keyTypeConfiguration->keyLengthInBits();
    attributes.privateKeyAttrs = std::move(privateKeyAttributes);
    attributes.publicKeyAttrs.isPermanent = attrIsPermanent;
    attributes.publicKeyAttrs.applicationTag = publicKeyTag;
    return attributes;
}

KeychainQuery IdentityConfiguration::publicKeyQuery() const {
    return keyQuery(*this, publicKeyTag);
}

KeychainQuery IdentityConfiguration::privateKeyQuery() const {
    return keyQuery(*this, privateKeyTag);
}

KeychainQuery IdentityConfiguration::identityLookup() const {
    return {.itemClass = SecClass::identity, .label = certificateLabel};
}

KeychainQuery IdentityConfiguration::identityPresence() const {
    // The value is what needs the user: asking for it tests the protection.
    return {.itemClass = SecClass::identity,
            .applicationTag = privateKeyTag,
            .returnData = true,
            .authenticationUI = AuthenticationUI::fail};
}

KeychainQuery IdentityConfiguration::certificateDelete() const {
    return {.itemClass = SecClass::certificate, .label = certificateLabel};
}

KeychainItem IdentityConfiguration::certificateAdd(const Certificate& certificate) const {
    KeychainItem item;
    item.itemClass = SecClass::certificate;
    item.valueData = certificate.derRepresentation();
    item.applicationLabel = privateKeyLabel;
    item.label = certificateLabel;
    item.accessible = Accessibility::whenUnlockedThisDeviceOnly;
    return item;
}

KeychainQuery IdentityConfiguration::keyDelete(const Data& tag) {
    return {.itemClass = SecClass::key, .applicationTag = tag};
}

KeychainQuery IdentityConfiguration::allKeys() {
    return {.itemClass = SecClass::key, .matchLimit = MatchLimit::all, .returnAttributes = true};
}

} // namespace hvk
