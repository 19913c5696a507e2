// The module's routes: the login screen for "login" and "logout" (the action started only by
// "startAction" exactly "true"), the mock signing only with the signing route's data, and nothing
// for any other path of the host, which it still claims.
#include "VestrelAuthentication/AuthenticationModule.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace hvk::testlogin {
namespace {

using Route = AuthenticationModule::Route;

// Each row puts one address through three static functions that judge it separately. `route` and
// `startsActionImmediately` see only the address, while `response` also gets the data and may
// still give nothing. The two "login" rows with another host show the difference: their route is
// `login`, yet no response comes back, so a route alone does not mean that the module answers.
TEST(AuthenticationModule, AnswersTheLoginAndTheSigningRoutes) {
    // The signing route answers only when the `std::any` holds exactly this type. The rows below
    // with an empty `any` or a string on the same path get no response.
    const TransactionSigningRouteData signing{Binding<bool>::variable(false), Binding<bool>::variable(true),
                                              Binding<bool>::variable(false), TransactionSigningUseCase::mdm};
    struct Case {
        const char* url;
        // The login routes do not depend on this: the logout row carries the number 42 and is
        // still answered.
        std::any data;
        Route route;
        // Expected from the query alone and compared exactly: "TRUE", "1", an empty value and a
        // missing value all leave it false.
        bool startAction;
        bool answered;
    };
    for (const auto& c : std::vector<Case>{
             {"//authentication/login", {}, Route::login, false, true},
             {"//authentication/login?startAction=true", {}, Route::login, true, true},
             {"//authentication/login?startAction=TRUE", {}, Route::login, false, true},
             {"//authentication/login?startAction=1", {}, Route::login, false, true},
             {"//authentication/login?startAction=", {}, Route::login, false, true},
             {"//authentication/login?startAction", {}, Route::login, false, true},
             {"//authentication/logout", {}, Route::login, false, true},
             {"//authentication/logout?startAction=true", std::any(42), Route::login, true, true},
             {"//authentication/a/b/login", {}, Route::login, false, true},
             {"//authentication/sign/transaction", signing, Route::transaction, false, true},
             {"//authentication/sign/transaction", {}, Route::transaction, false, false},
             {"//authentication/sign/transaction", std::any(std::string("data")), Route::transaction, false,
              false},
             {"//authentication", {}, Route::unknown, false, false},
             {"//authentication/notification", {}, Route::unknown, false, false},
             {"//authentication/Login", {}, Route::unknown, false, false},
             {"//accounts/login", {}, Route::login, false, false},
             {"//Authentication/login", {}, Route::login, false, false},
         }) {
        // `value()` throws when the address does not parse, so a mistyped row fails the test
        // instead of being skipped.
        const auto url = URL::parse(c.url).value();
        EXPECT_EQ(AuthenticationModule::route(url), c.route) << c.url;
        EXPECT_EQ(AuthenticationModule::startsActionImmediately(url), c.startAction) << c.url;
        const auto response = AuthenticationModule::response(url, c.data);
        EXPECT_EQ(response.has_value(), c.answered) << c.url;
        // Rows without an answer hold nothing to look into, so the kind of response is checked
        // only behind this guard.
        if (response)
            EXPECT_TRUE(response->is<ModularResponse::view>()) << c.url;
    }
}

TEST(AuthenticationModule, ClaimsExactlyItsHost) {
    // Claiming looks at the host, not at the path: this address is claimed although the table
    // above expects no response for it.
    EXPECT_TRUE(AuthenticationModule::canHandle(URL::parse("//authentication/notification").value(), {}));
    EXPECT_TRUE(AuthenticationModule::canHandle(URL::parse("//authentication").value(), {}));
    EXPECT_FALSE(AuthenticationModule::canHandle(URL::parse("//accounts/login").value(), {}));
    // The host is compared with its case, as in the table's "//Authentication/login" row.
    EXPECT_FALSE(AuthenticationModule::canHandle(URL::parse("//AUTHENTICATION/login").value(), {}));
    // Without the leading "//" the text is a relative path and names no host, so the word "login"
    // alone is not enough.
    EXPECT_FALSE(AuthenticationModule::canHandle(URL::parse("login").value(), {}));
}

} // namespace
} // namespace hvk::testlogin
