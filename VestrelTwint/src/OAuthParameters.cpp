/*
 * Turns the TWINT app's request link into typed parameters, and its scope into the texts of the
 * consent screen. validate() checks the link step by step and stops at the first gap, so its
 * result tells what an error answer can use: nothing, the redirect address, or the address and the
 * state. make() collects the items, and queryParameters() writes them out again for the authorize
 * call. One table of names serves the lookup in both directions and is also the list of required
 * parameters.
 */
#include "VestrelTwint/OAuthParameters.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelTwint/TwintConfig.h"
#include "di/Container.h"

#include <array>
#include <mutex>
#include <utility>

namespace hvk {

namespace {

// make() walks this table to check completeness, so a row added here becomes a required parameter
// at once; the array size and the initializer in make() must grow with it.
constexpr std::array<std::pair<OAuthQueryItemName, std::string_view>, 7> oauthItemNames{{
    {OAuthQueryItemName::clientId, "client_id"},
    {OAuthQueryItemName::responseType, "response_type"},
    {OAuthQueryItemName::redirectUri, "redirect_uri"},
    {OAuthQueryItemName::state, "state"},
    {OAuthQueryItemName::scope, "scope"},
    {OAuthQueryItemName::codeChallenge, "code_challenge"},
    {OAuthQueryItemName::codeChallengeMethod, "code_challenge_method"},
}};

/// The value of the first item named exactly `name`, when it has a non-empty one.
std::optional<std::string> oauthFirstUsableValue(const std::vector<URLQueryItem>& items,
                                                 std::string_view name) {
    // The search ends at the first item of that name even when it is unusable: "state=&state=x"
    // gives none, not "x".
    for (const auto& item : items)
        if (item.name == name)
            return item.value && !item.value->empty() ? item.value : std::nullopt;
    return std::nullopt;
}

std::string oauthScopeText(std::string_view path) {
    return "openid https://" + std::string(twintScopeHost) + std::string(path);
}

/// The configured additional parameters, resolved once.
std::optional<std::map<std::string, std::string>> oauthConfiguredAdditionalParameters() {
    // The protocol must be registered before the first call; the object found then is kept for the
    // rest of the process, so a later registration has no effect here.
    static std::once_flag once;
    static std::shared_ptr<TwintConfigProtocol> config;
    std::call_once(once, [] { config = Container::shared().resolve<TwintConfigProtocol>(); });
    return config->additionalRequestParams();
}

} // namespace

std::string_view rawValue(OAuthQueryItemName name) noexcept {
    for (const auto& [value, text] : oauthItemNames)
        if (value == name)
            return text;
    return {};
}

std::optional<OAuthQueryItemName> oAuthQueryItemName(std::string_view rawValue) noexcept {
    for (const auto& [value, text] : oauthItemNames)
        if (text == rawValue)
            return value;
    return std::nullopt;
}

// Splits the items into the seven known names and the rest. A repeated item counts with its last
// occurrence, and a last one without a value removes the earlier: "scope=a&scope=b" keeps "b",
// while "scope=a&scope" keeps none and so fails. Gives nothing unless each of the seven is present
// and non-empty.
std::optional<OAuthParameters>
OAuthParameters::make(const std::vector<URLQueryItem>& queryItems,
                      const std::optional<std::map<std::string, std::string>>& additionalParameters) {
    std::map<OAuthQueryItemName, std::string> known;
    std::map<std::string, std::string> extra;
    for (const auto& item : queryItems) {
        const auto name = oAuthQueryItemName(item.name);
        if (name) {
            if (item.value)
                known[*name] = *item.value;
            else
                known.erase(*name);
        } else if (item.value) {
            extra[item.name] = *item.value;
        } else {
            extra.erase(item.name);
        }
    }
    // Merged after the link's items, so a configured value replaces an extra one of the same name
    // that came with the request.
    if (additionalParameters)
        for (const auto& [name, value] : *additionalParameters)
            extra[name] = value;
    for (const auto& [name, text] : oauthItemNames) {
        const auto found = known.find(name);
        if (found == known.end() || found->second.empty())
            return std::nullopt;
    }
    return OAuthParameters{
        .clientId = known[OAuthQueryItemName::clientId],
        .responseType = known[OAuthQueryItemName::responseType],
        .redirectUri = known[OAuthQueryItemName::redirectUri],
        .state = known[OAuthQueryItemName::state],
        .scope = known[OAuthQueryItemName::scope],
        .codeChallenge = known[OAuthQueryItemName::codeChallenge],
        .codeChallengeMethod = known[OAuthQueryItemName::codeChallengeMethod],
        .extraParameters = std::move(extra),
    };
}

std::map<std::string, std::string> OAuthParameters::queryParameters() const {
    std::map<std::string, std::string> parameters{
        {"client_id", clientId},
        {"response_type", responseType},
        {"state", state},
        {"redirect_uri", redirectUri},
        {"scope", scope},
        {"code_challenge", codeChallenge},
        {"code_challenge_method", codeChallengeMethod},
    };
    // Written last, so an extra entry replaces a standard one of the same name. Items that make()
    // read from the link cannot do this, since it sorts the seven names into their own fields; a
    // configured additional parameter can.
    for (const auto& [name, value] : extraParameters)
        parameters[name] = value;
    return parameters;
}

TwintDeepLinkValidationResult TwintDeepLinkValidationResult::validate(const URL& url) {
    // Only a request that reaches the parameters needs the configuration.
    const auto components = URLComponents::parse(url.absoluteString());
    if (!components || !components->queryItems())
        return missingRequestURI{};
    return validate(url, oauthConfiguredAdditionalParameters());
}

// The order of the checks decides the result: with both "redirect_uri" and "state" absent it is
// missingRequestURI, since without an address there is nowhere to send an error. The state is read
// before make() so that invalidRequest can carry it.
TwintDeepLinkValidationResult TwintDeepLinkValidationResult::validate(
    const URL& url, const std::optional<std::map<std::string, std::string>>& additionalParameters) {
    const auto components = URLComponents::parse(url.absoluteString());
    if (!components)
        return missingRequestURI{};
    const auto items = components->queryItems();
    if (!items)
        return missingRequestURI{};
    const auto redirectUri = oauthFirstUsableValue(*items, "redirect_uri");
    if (!redirectUri)
        return missingRequestURI{};
    const auto state = oauthFirstUsableValue(*items, "state");
    if (!state)
        return missingState{*redirectUri};
    auto parameters = OAuthParameters::make(*items, additionalParameters);
    if (!parameters)
        return invalidRequest{*redirectUri, *state};
    return success{std::move(*parameters)};
}

std::string_view rawValue(ScopeType type) noexcept {
    switch (type) {
    case ScopeType::registration:
        return "registration";
    case ScopeType::pinReset:
        return "pinReset";
    case ScopeType::validfundings:
        return "validfundings";
    case ScopeType::closeAccount:
        return "closeAccount";
    case ScopeType::generic:
        break;
    }
    return "generic";
}

// Compares the whole scope string, so a scope with a further entry or another order of words falls
// to generic. The table is built at the first call because its texts are joined at run time.
ScopeType scopeType(std::string_view scope) noexcept {
    static const std::array<std::pair<std::string, ScopeType>, 4> known{{
        {oauthScopeText("/scopes/registration"), ScopeType::registration},
        {oauthScopeText("/scopes/pin-reset"), ScopeType::pinReset},
        {oauthScopeText("/scopes/validfundings"), ScopeType::validfundings},
        {oauthScopeText("/scopes/close-account"), ScopeType::closeAccount},
    }};
    for (const auto& [text, type] : known)
        if (text == scope)
            return type;
    return ScopeType::generic;
}

// Each specific scope returns after setting its three texts; generic leaves the switch and takes
// the texts below it, as would a value without a case. The decline label is the same for all
// scopes.
ScopeText::ScopeText(ScopeType scopeType)
    : secondaryButton(L10n::generic_decline()) {
    switch (scopeType) {
    case ScopeType::registration:
        title = L10n::twint_registration_title();
        description = L10n::twint_registration_description();
        primaryButton = L10n::twint_registration_primary_button();
        return;
    case ScopeType::pinReset:
        title = L10n::twint_pin_reset_title();
        description = L10n::twint_pin_reset_description();
        primaryButton = L10n::twint_pin_reset_primary_button();
        return;
    case ScopeType::validfundings:
        title = L10n::twint_validfundings_title();
        description = L10n::twint_validfundings_description();
        primaryButton = L10n::twint_validfundings_primary_button();
        return;
    case ScopeType::closeAccount:
        title = L10n::twint_close_account_title();
        description = L10n::twint_close_account_description();
        primaryButton = L10n::twint_close_account_primary_button();
        return;
    case ScopeType::generic:
        break;
    }
    title = L10n::twint_generic_title();
    description = L10n::twint_generic_description();
    primaryButton = L10n::twint_generic_primary_button();
}

} // namespace hvk
