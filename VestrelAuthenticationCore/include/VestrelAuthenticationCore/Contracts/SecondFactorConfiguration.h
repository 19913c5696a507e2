#pragma once
// Two-app builds: which second-factor app confirms logins and transactions, where it is installed
// from and how it is opened, and what the screens show for it. Read from "Configuration/auth_config";
// a missing or wrong value is a fault of the build and stops the program at first use.
#include "VestrelAuthenticationCore/AuthenticationCodes.h"
#include "foundation/Bundle.h"
#include "foundation/URL.h"
#include "json/CodingKeys.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

struct TwoAppAuthCommonConfig {
    struct TwoAppAuthCommonConfiguration {
        URL secondFactorAppAppStoreUrl;
        std::string secondFactorAuthentication;
    };

    /// The configuration of the running app, loaded on first use and kept for the process.
    static const TwoAppAuthCommonConfiguration& shared();
    static URL appStoreUrl();
    /// Stops the program when "secondFactorAuthentication" names no kind.
    static SecondFactorConfiguration secondFactorKind();

    /// Reads "Configuration/auth_config" of `bundle`; stops the program when the file is missing or
    /// unreadable, a key is missing, or the store link is not a URL.
    static TwoAppAuthCommonConfiguration load(const Bundle& bundle);
    /// Replaces the file's value for the rest of the process (tests); none goes back to the file.
    static void setShared(std::optional<TwoAppAuthCommonConfiguration> configuration);
};

/// What the screens show for one second-factor app. Every property is evaluated when read: texts are
/// looked up then, and the store link reads the configuration only when asked for.
struct SecondFactorTextsConfiguration {
    std::function<std::string()> logoImage; // an image asset name
    std::function<std::string()> title;
    std::function<std::string()> description1;
    std::function<std::string()> buttonActivate2FaText;
    std::function<std::optional<std::string>()> buttonInstall2FaText;
    std::function<std::string()> buttonActivatePush2FaText;
    std::function<std::optional<URL>()> authenticationAppStoreURL;
    std::function<std::string()> pushTitle;
    std::function<std::string()> pushDescription;
    std::function<std::string()> pushWhatIs2FaQuestionText;
    std::function<std::string()> pushHowTo2FaQuestionText;
    std::function<std::string()> pushInstructionsText;
    std::function<std::string()> twoAppAuthSignTrxsInfoDescription;
    std::function<std::string()> twoAppAuthSignTrxsInfoButtonTitle;
    std::function<std::string()> twoAppAuthSignTrxsErrorDescription;
    std::function<std::string()> mdmSignAddressChangeTitle;
    std::function<std::string()> mdmSignAddressChangeDescription;
    /// The URL scheme that opens the app.
    std::function<std::string()> twoFAAppScheme;

    static const SecondFactorTextsConfiguration& crontoSign();
    static const SecondFactorTextsConfiguration& zezizod2fa();
    static const SecondFactorTextsConfiguration& genericSecondFactor();
    /// The instance of `kind`.
    static const SecondFactorTextsConfiguration& of(SecondFactorConfiguration kind);
};

} // namespace hvk
