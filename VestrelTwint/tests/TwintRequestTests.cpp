// The TWINT app's request as the app reads it: the validation's outcome for every kind of defect,
// the parameters and their query for the authorize call, the scope kinds, and the error answers
// composed under the TWINT app's address.
#include "TwintFakes.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelTwint/OAuthParameters.h"
#include "VestrelTwint/TwintAnswers.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using Result = TwintDeepLinkValidationResult;

// Validates a request without configured parameters, so the outcome depends on the text alone.
// `text` must parse as a URL because the parsed value is dereferenced here.
Result validated(const std::string& text) {
    const auto url = URL::parse(text);
    EXPECT_TRUE(url) << text;
    return Result::validate(*url, std::nullopt);
}

// The items a complete request needs beside redirect_uri and state. An item appended after these
// overrides the one of the same name, which is how the cases below spoil an otherwise complete
// request.
const std::string known =
    "client_id=c&response_type=code&scope=openid&code_challenge=x&code_challenge_method=S256";

// A missing redirect address wins over every other defect: the bare address lacks everything and
// still gives missingRequestURI. The other results carry the address, and invalidRequest the state
// too, which are the values twintErrorAnswerURL takes for its answer. An empty value counts as
// missing, so "code_challenge=" after code_challenge=x leaves the request without a challenge.
TEST(TwintRequest, EachDefectGivesItsOwnResult) {
    const struct {
        std::string url;
        Result expected;
    } cases[] = {
        {"hvkdemo://twint", Result::missingRequestURI{}},
        {"hvkdemo://twint?", Result::missingRequestURI{}},
        {"hvkdemo://twint?redirect_uri=", Result::missingRequestURI{}},
        {"hvkdemo://twint?redirect_uri&state=s", Result::missingRequestURI{}},
        // Names are case-sensitive: an unknown item.
        {"hvkdemo://twint?Redirect_Uri=twint-issuer1://a&state=s&" + known, Result::missingRequestURI{}},
        {"hvkdemo://twint?redirect_uri=twint-issuer1://a&" + known,
         Result::missingState{"twint-issuer1://a"}},
        {"hvkdemo://twint?redirect_uri=twint-issuer1://a&state=&" + known,
         Result::missingState{"twint-issuer1://a"}},
        {"hvkdemo://twint?redirect_uri=twint-issuer1://a&state=s&" + known + "&code_challenge=",
         Result::invalidRequest{"twint-issuer1://a", "s"}},
        // The last scope item has no "=": it removes the earlier value.
        {"hvkdemo://twint?redirect_uri=twint-issuer1://a&state=s&" + known + "&scope",
         Result::invalidRequest{"twint-issuer1://a", "s"}},
        // The result names the first redirect address.
        {"hvkdemo://twint?redirect_uri=twint-issuer1://first&redirect_uri=twint-issuer1://second&state=s",
         Result::invalidRequest{"twint-issuer1://first", "s"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Equality covers the carried address and state as well as the kind of result, so the last
        // case would fail if the second address were reported.
        EXPECT_EQ(validated(c.url), c.expected);
    }
}

// One request combines the reading rules: a path and a fragment that must not matter, repeated
// names, percent-encoded values, an unknown item with a value and one without.
TEST(TwintRequest, AValidRequestKeepsItsDecodedValuesTheLastItemOfANameAndItsUnknownItems) {
    const auto result =
        validated("hvkdemo://twint/any/path?redirect_uri=twint-issuer1://first&" + known +
                  "&redirect_uri=twint-issuer1%3A%2F%2Fsecond%3Fa%3D1&state=a%2Bb%20c%26d"
                  "&response_type=token&code_challenge_method=plain&partner=T%C3%BCrk&flag#fragment");
    const auto* success = result.as<Result::success>();
    ASSERT_TRUE(success);
    const auto& p = success->parameters;
    EXPECT_EQ(p.clientId, "c");
    // Not judged by the app: the server decides what it accepts.
    EXPECT_EQ(p.responseType, "token");
    EXPECT_EQ(p.codeChallengeMethod, "plain");
    // Here the last redirect_uri wins, unlike in a failed result, which names the first. %3A, %2F,
    // %3F and %3D are decoded, so the address regains its own query "a=1".
    EXPECT_EQ(p.redirectUri, "twint-issuer1://second?a=1");
    // Items are split before their values are decoded: %26 becomes a "&" inside the state instead
    // of starting a new item, %2B becomes "+" and %20 a space.
    EXPECT_EQ(p.state, "a+b c&d");
    // "flag" has no "=" and so no value to pass on; only "partner" remains as an extra parameter.
    EXPECT_EQ(p.extraParameters, (std::map<std::string, std::string>{{"partner", "T\u00fcrk"}}));
    const auto query = p.queryParameters();
    EXPECT_EQ(query.at("partner"), "T\u00fcrk");
    EXPECT_EQ(query.at("redirect_uri"), "twint-issuer1://second?a=1");
    // Seven known parameters (client_id, response_type, scope, code_challenge,
    // code_challenge_method, redirect_uri and state) and "partner" make eight.
    EXPECT_EQ(query.size(), 8u);
}

// Configured values act at two places. For an unknown name like "channel" they replace the
// request's item in extraParameters; for a known name like "scope" they change only the query.
TEST(TwintRequest, ConfiguredParametersReplaceRequestItemsAndTheQueryButNotTheChecks) {
    const auto url =
        *URL::parse("hvkdemo://twint?redirect_uri=twint-issuer1://a&state=s&" + known + "&channel=web");
    const auto result =
        Result::validate(url, std::map<std::string, std::string>{{"channel", "app"}, {"scope", "forced"}});
    const auto* success = result.as<Result::success>();
    ASSERT_TRUE(success);
    // The field keeps what the request asked for, so the scope kind, and with it the screen's
    // texts, follows the request even though the query sends "forced".
    EXPECT_EQ(success->parameters.scope, "openid");
    EXPECT_EQ(success->parameters.extraParameters.at("channel"), "app");
    EXPECT_EQ(success->parameters.queryParameters().at("scope"), "forced");
    EXPECT_EQ(scopeType(success->parameters.scope), ScopeType::generic);
}

// The whole scope text is compared, not its parts: another order, a doubled space, other capitals
// or one more scope at the end each give the generic kind.
TEST(TwintRequest, OnlyTheFourExactScopeTextsHaveAKindOfTheirOwn) {
    const std::string uri = "https://scopes.twint.demo.invalid/scopes/";
    const struct {
        std::string scope;
        ScopeType type;
    } cases[] = {
        {"openid " + uri + "registration", ScopeType::registration},
        {"openid " + uri + "pin-reset", ScopeType::pinReset},
        {"openid " + uri + "validfundings", ScopeType::validfundings},
        {"openid " + uri + "close-account", ScopeType::closeAccount},
        {"openid", ScopeType::generic},
        {uri + "registration", ScopeType::generic},
        {uri + "registration openid", ScopeType::generic},
        {"openid  " + uri + "registration", ScopeType::generic},
        {"OpenID " + uri + "registration", ScopeType::generic},
        {"openid " + uri + "registration email", ScopeType::generic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        EXPECT_EQ(scopeType(c.scope), c.type);
    }
    EXPECT_EQ(ScopeText(ScopeType::pinReset).title, L10n::twint_pin_reset_title());
    EXPECT_EQ(ScopeText(ScopeType::generic).primaryButton, L10n::twint_generic_primary_button());
    EXPECT_EQ(ScopeText(ScopeType::closeAccount).secondaryButton, L10n::generic_decline());
}

// The answer adds error, error_description and then state to the address; without a state that
// item is left out entirely. Values are encoded so that they cannot end the item or the query:
// "a&b=c#d e+f" becomes a%26b%3Dc%23d%20e%2Bf, and the u-umlaut becomes its two UTF-8 bytes,
// %C3%BC.
TEST(TwintAnswer, ErrorAnswersAreQueryItemsWithEveryValueEncoded) {
    const struct {
        std::string redirectUri;
        std::optional<std::string> state;
        std::string expected;
    } cases[] = {
        {"twint-issuer1://answer", "s-1",
         "twint-issuer1://answer?error=access_denied&error_description=user%20declined%20consent&state=s-1"},
        {"twint-issuer1://answer", std::nullopt,
         "twint-issuer1://answer?error=access_denied&error_description=user%20declined%20consent"},
        // An existing query is kept and continued with "&"; the fragment stays last.
        {"twint-issuer1://answer?session=7#top", "s",
         "twint-issuer1://"
         "answer?session=7&error=access_denied&error_description=user%20declined%20consent&state=s#top"},
        {"twint-issuer1://answer", "a&b=c#d e+f",
         "twint-issuer1://"
         "answer?error=access_denied&error_description=user%20declined%20consent&state=a%26b%3Dc%23d%20e%"
         "2Bf"},
        {"twint-issuer1://answer", "Z\u00fcrich",
         "twint-issuer1://"
         "answer?error=access_denied&error_description=user%20declined%20consent&state=Z%C3%BCrich"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.redirectUri);
        const auto url =
            twintErrorAnswerURL(c.redirectUri, twint_answer::accessDenied, c.state, twint_test::schemes);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->absoluteString(), c.expected);
        if (c.state) {
            // The TWINT app reads back exactly the state it sent.
            const auto items = URLComponents::parse(url->absoluteString())->queryItems();
            ASSERT_TRUE(items);
            // The state is the last item, also behind a query the address already had, so the
            // final item is the one to compare.
            EXPECT_EQ(items->back(), (URLQueryItem{"state", c.state}));
        }
    }
}

// The scheme must match an accepted one exactly, including its case, so TWINT-ISSUER1 is refused.
// Text that is no address and the empty text give no answer either.
TEST(TwintAnswer, NoErrorAnswerGoesToAnAddressThatIsNotTheTwintApps) {
    for (const char* address : {"https://evil.example/cb", "TWINT-ISSUER1://answer", "twint-issuer2://answer",
                                "javascript:alert(1)", "no address at all", ""}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(twintErrorAnswerURL(address, twint_answer::invalidRequest, "s", twint_test::schemes));
    }
    // The address is one the first answer test accepts with the usual schemes; only the empty list
    // makes the difference.
    EXPECT_FALSE(twintErrorAnswerURL("twint-issuer1://answer", twint_answer::invalidRequest, "s", {}))
        << "an empty scheme list accepts nothing";
}

} // namespace
} // namespace hvk
