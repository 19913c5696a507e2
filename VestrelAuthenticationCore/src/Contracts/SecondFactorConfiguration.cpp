/*
 * Determines which second-factor app the configuration names and supplies the texts, image and
 * links that the screens show for it. The configuration comes from a bundled JSON file unless
 * setShared has put another one in its place. The text sets are constant tables of functions, so
 * translations and the store link are looked up when a screen asks for them, not when a table is
 * built.
 */
#include "VestrelAuthenticationCore/Contracts/SecondFactorConfiguration.h"

#include "VestrelCore/Configuration/BundleDecoding.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/L10n/L10n.h"
#include "json/Coding.h"

#include <mutex>

namespace hvk {

namespace {

// Holds the two values as plain strings, just as they are in the JSON file; load turns the link
// into a URL. The file is the one that the OAuth settings are read from, so both decoders must
// accept the keys of the other.
struct TwoAppAuthConfigurationFile {
    std::string secondFactorAppAppStoreUrl;
    std::string secondFactorAuthentication;
    static constexpr auto codingKeys =
        json::keys(json::key("secondFactorAppAppStoreUrl", &TwoAppAuthConfigurationFile::secondFactorAppAppStoreUrl),
                   json::key("secondFactorAuthentication", &TwoAppAuthConfigurationFile::secondFactorAuthentication));
};

// Guards the override alone. The configuration from the file needs no lock, since it is a
// function-local static that does not change after its initialization.
std::mutex twoAppConfigurationMutex;
std::optional<TwoAppAuthCommonConfig::TwoAppAuthCommonConfiguration> twoAppConfigurationOverride;

// Captures the key and not the text: the tables live as long as the process, and a text looked up
// while building them would be frozen in the language of that moment.
std::function<std::string()> localized(std::string key) {
    return [key = std::move(key)] { return L10n::lookup(key); };
}
// For values that are not translated, such as asset paths and app schemes.
std::function<std::string()> fixed(std::string text) {
    return [text = std::move(text)] { return text; };
}
// Reads the configuration at call time, so building a text table neither loads the file nor misses
// a later setShared. The result is optional because the generic set has no link.
std::optional<URL> configuredStoreLink() {
    return TwoAppAuthCommonConfig::appStoreUrl();
}

} // namespace

// Only the store link is checked here. The name of the second factor is passed on as raw text, and
// an unknown one is noticed first in secondFactorKind.
TwoAppAuthCommonConfig::TwoAppAuthCommonConfiguration TwoAppAuthCommonConfig::load(const Bundle& bundle) {
    const auto file = decodeJSON<TwoAppAuthConfigurationFile>(bundle, "Configuration/auth_config", JSONDecoder());
    auto storeLink = URL::parse(file.secondFactorAppAppStoreUrl);
    if (!storeLink)
        fatalError("Configuration/auth_config: \"secondFactorAppAppStoreUrl\" is not a URL");
    return {std::move(*storeLink), file.secondFactorAuthentication};
}

// An override wins over the file, which is not even read while one is set. The lock is released
// before the file is loaded. Callers must not hold the returned reference across a call of
// setShared, because that replaces or destroys the override it may refer to.
const TwoAppAuthCommonConfig::TwoAppAuthCommonConfiguration& TwoAppAuthCommonConfig::shared() {
    {
        std::lock_guard lock(twoAppConfigurationMutex);
        if (twoAppConfigurationOverride)
            return *twoAppConfigurationOverride;
    }
    static const TwoAppAuthCommonConfiguration fromFile = load(Bundle::main());
    return fromFile;
}

// Passing nullopt removes the override, and shared goes back to the configuration from the file.
void TwoAppAuthCommonConfig::setShared(std::optional<TwoAppAuthCommonConfiguration> configuration) {
    std::lock_guard lock(twoAppConfigurationMutex);
    twoAppConfigurationOverride = std::move(configuration);
}

// Returns a copy, which stays valid when the shared configuration is replaced.
URL TwoAppAuthCommonConfig::appStoreUrl() {
    return shared().secondFactorAppAppStoreUrl;
}

// An unknown name stops the app and does not fall back to the generic second factor, so a typing
// error in the configuration can't go unnoticed.
SecondFactorConfiguration TwoAppAuthCommonConfig::secondFactorKind() {
    const std::string& raw = shared().secondFactorAuthentication;
    auto kind = secondFactorConfiguration(raw);
    if (!kind)
        fatalError("Configuration/auth_config: \"secondFactorAuthentication\" names no second-factor app: " + raw);
    return *kind;
}

// The values are matched to the members by position alone. Nearly all of them have the same type,
// so two swapped lines would still compile and show the wrong text; a new member needs a value at
// the same place in all three tables. The table is built once and the reference stays valid until
// the process ends.
const SecondFactorTextsConfiguration& SecondFactorTextsConfiguration::crontoSign() {
    static const SecondFactorTextsConfiguration instance{
        fixed("Illustrations/Logos/CrontoSignSwiss/120x120"),
        localized("cronto_sign_title"),
        localized("cronto_sign_description_1"),
        localized("cronto_sign_active_button_title"),
        [] { return std::optional<std::string>(L10n::lookup("cronto_sign_install_button_title")); },
        localized("cronto_sign_activate_push_button_title"),
        configuredStoreLink,
        localized("cronto_push_title"),
        localized("cronto_push_description"),
        localized("cronto_push_what_is_question"),
        localized("cronto_push_how_to_question"),
        localized("cronto_push_activation_instructions"),
        localized("twoappauthentication_sign_trxs_info_description_cronto_sign"),
        localized("twoappauthentication_sign_trxs_info_button_title_cronto_sign"),
        localized("twoappauthentication_sign_trxs_error_description_cronto_sign"),
        localized("transaction_signing_push_notification_mdm_title"),
        localized("twoappauthentication_mdm_sign_trxs_info_description_cronto_sign"),
        fixed("vds.cronto.crontosignswiss://"),
    };
    return instance;
}

// Follows the same order as crontoSign. The title key appears twice on purpose of position: this
// app uses one title where crontoSign has a separate one for push.
const SecondFactorTextsConfiguration& SecondFactorTextsConfiguration::zezizod2fa() {
    static const SecondFactorTextsConfiguration instance{
        fixed("Illustrations/Logos/Zezizod/120x120"),
        localized("zezizod_title"),
        localized("zezizod_description_1"),
        localized("zezizod_active_button_title"),
        [] { return std::optional<std::string>(L10n::lookup("zezizod_install_button_title")); },
        localized("zezizod_activate_push_button_title"),
        configuredStoreLink,
        localized("zezizod_title"),
        localized("zezizod_description"),
        localized("zezizod_what_is_question"),
        localized("zezizod_how_to_question"),
        localized("zezizod_activation_instructions"),
        localized("twoappauthentication_sign_trxs_info_description_zezizod"),
        localized("twoappauthentication_sign_trxs_info_button_title_zezizod"),
        localized("twoappauthentication_sign_trxs_error_description_zezizod"),
        localized("transaction_signing_push_notification_mdm_title"),
        localized("twoappauthentication_mdm_sign_trxs_info_description_zezizod"),
        fixed("zezizod2fa://"),
    };
    return instance;
}

// The install button title and the store link return nullopt here, since no particular app is
// known that could be installed. Callers have to handle both as absent.
const SecondFactorTextsConfiguration& SecondFactorTextsConfiguration::genericSecondFactor() {
    static const SecondFactorTextsConfiguration instance{
        fixed("Illustrations/Logos/Unknown/120x120"),
        localized("second_factor_title"),
        localized("second_factor_description_1"),
        localized("second_factor_active_button_title"),
        [] { return std::optional<std::string>(); },
        localized("second_factor_activate_push_button_title"),
        [] { return std::optional<URL>(); },
        localized("second_factor_title"),
        localized("second_factor_description"),
        localized("second_factor_what_is_question"),
        localized("second_factor_how_to_question"),
        localized("second_factor_activation_instructions"),
        localized("twoappauthentication_sign_trxs_info_description_generic"),
        fixed(""),
        localized("twoappauthentication_sign_trxs_error_description_generic"),
        localized("transaction_signing_push_notification_mdm_title"),
        localized("twoappauthentication_mdm_sign_trxs_info_description_generic"),
        fixed(""),
    };
    return instance;
}

// The generic kind leaves the switch and shares the final return, which also catches a value
// outside the enumeration. With no default label, compilers can warn when a new kind is not
// handled.
const SecondFactorTextsConfiguration& SecondFactorTextsConfiguration::of(SecondFactorConfiguration kind) {
    switch (kind) {
    case SecondFactorConfiguration::crontoSign:
        return crontoSign();
    case SecondFactorConfiguration::zezizod2fa:
        return zezizod2fa();
    case SecondFactorConfiguration::genericSecondFactor:
        break;
    }
    return genericSecondFactor();
}

} // namespace hvk
