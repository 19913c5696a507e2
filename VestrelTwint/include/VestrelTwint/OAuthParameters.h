#pragma once
// The TWINT app's authorization request (OAuth 2.0 authorization code with PKCE): its query
// items, the parameters carried to the authorize call, the outcome of its validation and the
// consent texts of its scope.
#include "foundation/URL.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hvk {

/// The seven request parameters the app knows, by their query-item names.
enum class OAuthQueryItemName {
    clientId,
    responseType,
    redirectUri,
    state,
    scope,
    codeChallenge,
    codeChallengeMethod
};

std::string_view rawValue(OAuthQueryItemName name) noexcept;
/// Exact, case-sensitive; none for any other name.
std::optional<OAuthQueryItemName> oAuthQueryItemName(std::string_view rawValue) noexcept;

struct OAuthParameters {
    std::string clientId;
    std::string responseType;
    std::string redirectUri;
    std::string state;
    std::string scope;
    std::string codeChallenge;
    std::string codeChallengeMethod;
    /// Every other query item, plus the configured additional request parameters.
    std::map<std::string, std::string> extraParameters;

    /// None when one of the seven is missing or empty. Of several items of one name the last
    /// decides; an item without value removes what an earlier one of its name set.
    static std::optional<OAuthParameters>
    make(const std::vector<URLQueryItem>& queryItems,
         const std::optional<std::map<std::string, std::string>>& additionalParameters);

    /// What the authorize call sends: the seven, then the extra parameters over them.
    std::map<std::string, std::string> queryParameters() const;

    friend bool operator==(const OAuthParameters&, const OAuthParameters&) = default;
};

/// The outcome of validating an incoming request.
class TwintDeepLinkValidationResult {
public:
    struct success {
        OAuthParameters parameters;
        friend bool operator==(const success&, const success&) = default;
    };
    struct missingState {
        std::string requestUri;
        friend bool operator==(const missingState&, const missingState&) = default;
    };
    struct invalidRequest {
        std::string requestUri;
        std::string state;
        friend bool operator==(const invalidRequest&, const invalidRequest&) = default;
    };
    struct missingRequestURI {
        friend bool operator==(const missingRequestURI&, const missingRequestURI&) = default;
    };
    using Case = std::variant<success, missingState, invalidRequest, missingRequestURI>;

    TwintDeepLinkValidationResult(Case value) // NOLINT: a case is a result
        : case_(std::move(value)) {}
    template <class C>
    TwintDeepLinkValidationResult(C value) // NOLINT
        : case_(std::move(value)) {}

    /// Validates the route URL with the configured additional parameters (resolved once, at the
    /// first validation, from the dependency container).
    static TwintDeepLinkValidationResult validate(const URL& url);
    /// The same with the additional parameters given.
    static TwintDeepLinkValidationResult
    validate(const URL& url, const std::optional<std::map<std::string, std::string>>& additionalParameters);

    const Case& value() const noexcept { return case_; }
    template <class C> const C* as() const noexcept { return std::get_if<C>(&case_); }
    template <class C> bool is() const noexcept { return std::holds_alternative<C>(case_); }
    friend bool operator==(const TwintDeepLinkValidationResult&,
                           const TwintDeepLinkValidationResult&) = default;

private:
    Case case_;
};

/// The kinds of scope the TWINT app asks for; any other scope text is `generic`.
enum class ScopeType { registration, pinReset, validfundings, closeAccount, generic };

std::string_view rawValue(ScopeType type) noexcept;
/// The kind of a request's scope text: one of four exact texts, else `generic`.
ScopeType scopeType(std::string_view scope) noexcept;
/// The host of the TWINT scope URIs.
inline constexpr std::string_view twintScopeHost = "scopes.twint.demo.invalid";

/// The consent texts of one kind of scope.
struct ScopeText {
    std::string title;
    std::string description;
    std::string primaryButton;
    std::string secondaryButton;

    explicit ScopeText(ScopeType scopeType);
    friend bool operator==(const ScopeText&, const ScopeText&) = default;
};

} // namespace hvk
