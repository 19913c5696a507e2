#include "VestrelAuthenticationCore/IdentityConfiguration.h"

#include "di/Container.h"

#include <string_view>

namespace hvk {

namespace {

constexpr std::string_view prefix = "com.solvaring.vestrel.";

Data bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

IdentityConfiguration make(std::string_view suffix, std::string_view tagSuffix, bool permanent) {
    IdentityConfiguration configuration;
    // Resolved when the configuration is made: the variant module registers its value first.
    configuration.keyTypeConfiguration = Container::shared().resolve<KeyTypeProtocol>();
    std::string p(prefix);
    configuration.privateKeyLabel = bytes(p + "privateKeyLabel" + std::string(suffix));
    configuration.privateKeyTag = bytes(p + "privateKeyTag" + std::string(tagSuffix));
    configuration.publicKeyTag = bytes(p + "publicKeyTag" + std::string(tagSuffix));
    configuration.certificateLabel = p + "certificateLabel" + std::string(suffix);
    configuration.attrIsPermanent = permanent;
    return configuration;
}

KeychainQuery keyQuery(const IdentityConfiguration& configuration, const Data& tag) {
    KeychainQuery query;
    query.itemClass = SecClass::key;
    query.applicationTag = tag;
    query.keyType = configuration.keyTypeConfiguration->keyType();
    return query;
}

} // namespace

const IdentityConfiguration& IdentityConfiguration::client() {
    static const IdentityConfiguration configuration = make("", "", true);
    return configuration;
}

const IdentityConfiguration& IdentityConfiguration::appPin() {
    static const IdentityConfiguration configuration = make(".pin", ".pin", true);
    return configuration;
}

const IdentityConfiguration& IdentityConfiguration::nonPermanent() {
    static const IdentityConfiguration configuration = make(".nonPermanent", ".nonPermanent", false);
    return configuration;
}

IdentityConfiguration IdentityConfiguration::contract(const std::string& keychainId) {
    return make(".contract", ".contract." + keychainId, true);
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
    KeychainQuery query;
    query.itemClass = SecClass::identity;
    query.label = certificateLabel;
    return query;
}

KeychainQuery IdentityConfiguration::identityPresence() const {
    KeychainQuery query;
    query.itemClass = SecClass::identity;
    query.returnData = true; // the value is what needs the user: asking for it tests the protection
    query.authenticationUI = AuthenticationUI::fail;
    query.applicationTag = privateKeyTag;
    return query;
}

KeychainQuery IdentityConfiguration::certificateDelete() const {
    KeychainQuery query;
    query.itemClass = SecClass::certificate;
    query.label = certificateLabel;
    return query;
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
    KeychainQuery query;
    query.itemClass = SecClass::key;
    query.applicationTag = tag;
    return query;
}

KeychainQuery IdentityConfiguration::allKeys() {
    KeychainQuery query;
    query.itemClass = SecClass::key;
    query.returnAttributes = true;
    query.matchLimit = MatchLimit::all;
    return query;
}

} // namespace hvk
