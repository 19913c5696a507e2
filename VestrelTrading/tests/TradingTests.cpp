// The trading module of this build: which routes it handles (the bare trading route only while the
// contract trades), the security details call live against a loopback back-end (the id as one
// escaped segment) and offline (the demo's securities by id), and the crypto terms screen: its
// button waits for the switch, and a stored acceptance closes it and clears the caller's flag.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/Api/VeslApiTrading.h"
#include "VestrelTrading/CryptoTerms/CryptoTermsAndConditionsView.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

TestResponse tradingJSON(std::string body, int status = 200) {
    return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

const char* detailsJSON =
    R"({"id": "SEC-1", "kindId": 8001, "securityCurrencyId": "USD", "tradingAllowed": true,
    "isBibRelevant": false, "hasBibDocument": false, "allowedAccountTypes": ["CUSTODY_ACCOUNT"],
    "esgRating": {"value": 2, "description": "Gut"}})";

// The three ids cover three outcomes: a plain id decodes, an id with reserved characters is
// escaped and the server's refusal comes back typed, and a dot id fails before anything is sent.
TEST(TradingLiveCalls, SecurityDetailsAsksForTheSecurityAsOneEscapedSegment) {
    resttest::Backend backend;
    backend.server.route("GET", "/api/v1/trading/securities/SEC-1", tradingJSON(detailsJSON));
    // The API object is reused for the three calls, so the difference between them is the id
    // alone.
    const VeslApiTrading api(backend.api());
    const auto outcome = resttest::await(api.securityDetails("SEC-1"));
    ASSERT_FALSE(outcome.error) << outcome.error->description();
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0].kindId, 8001);
    EXPECT_EQ(outcome.values[0].allowedAccountTypes, std::vector<AccountType>{AccountType::custodyAccount});

    // Forgetting the first call's request makes the count of one further down speak for the
    // escaped call alone.
    backend.server.clearRequests();
    // The route is registered under the escaped path: "a/b?c" must arrive as a%2Fb%3Fc. A raw
    // slash would split the id into two segments and a raw question mark would start a query, so
    // the request would ask for something else.
    backend.server.route("GET", "/api/v1/trading/securities/a%2Fb%3Fc",
                         tradingJSON(R"({"status": 404})", 404));
    const auto escaped = resttest::await(api.securityDetails("a/b?c"));
    ASSERT_TRUE(escaped.error);
    // The type is asserted before as<APIError>() is dereferenced; an error of another kind ends
    // the test here with its description.
    ASSERT_TRUE(escaped.error->is<APIError>()) << escaped.error->description();
    EXPECT_EQ(escaped.error->as<APIError>()->status, 404);
    ASSERT_EQ(backend.server.requests().size(), 1u);
    // The raw target is compared, so an id escaped twice (a%252Fb) would fail as well as one not
    // escaped.
    EXPECT_EQ(backend.server.requests()[0].target, "/api/v1/trading/securities/a%2Fb%3Fc");

    // The list must be empty before the dot call, or the check that nothing was sent would see the
    // request of the escaped call.
    backend.server.clearRequests();
    // Dots are unreserved in a URL, so percent-escaping does not neutralise "..": as a path
    // segment it means the parent. The id is therefore refused with an error of its own instead of
    // being escaped.
    const auto dots = resttest::await(api.securityDetails(".."));
    ASSERT_TRUE(dots.error);
    EXPECT_TRUE(dots.error->is<InvalidPathSegmentError>());
    EXPECT_TRUE(backend.server.requests().empty()) << "nothing is sent for a dot id";
}

std::shared_ptr<ServerConfig> offlineConfig() {
    return std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9");
}

TEST(TradingOfflineAnswers, EveryFileDecodesAndTheDemosSecuritiesAnswerByTheirId) {
    const auto& bundle = VeslOfflineMocksTrading::tradingBundle();
    ASSERT_TRUE(bundle);
    const auto& decoder = JSONDecoder::shared();
    // Counts the files checked. Without it, a moved directory or a renamed prefix would skip every
    // entry and the loop would pass having decoded nothing.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(bundle->resourcePath())) {
        if (entry.path().extension() != ".json")
            continue;
        if (!entry.path().stem().string().starts_with("security_details_"))
            continue;
        ++files;
        // The file is read through the bundle by its name without extension, the form
        // securityDetailsFile returns, rather than by the path of the directory entry.
        const auto text = bundle->contents(entry.path().stem().string(), "json");
        // The text is dereferenced on the next line, so an unreadable file has to stop the test
        // here.
        ASSERT_TRUE(text) << entry.path();
        EXPECT_NO_THROW(decoder.decode<SecurityDetailsResponse>(*text)) << entry.path();
    }
    EXPECT_GE(files, 3);

    const VeslOfflineMocksTrading offline(offlineConfig());
    struct Case {
        std::string id;
        std::string file;
    };
    // The expected names show the rule: SEC-1209 goes between "security_details_" and "_response",
    // while mock_is_default goes in without its "mock_". An id without a file of its own, a path
    // such as ../SEC-1209 and the empty id get the general security_details_response.
    for (const auto& c : std::vector<Case>{{"mock_is_default", "security_details_is_default_response"},
                                           {"mock_is_selected", "security_details_is_selected_response"},
                                           {"SEC-1209", "security_details_SEC-1209_response"},
                                           {"NOT-IN-THE-DEMO", "security_details_response"},
                                           {"../SEC-1209", "security_details_response"},
                                           {"", "security_details_response"}})
        EXPECT_EQ(VeslOfflineMocksTrading::securityDetailsFile(*bundle, c.id), c.file) << c.id;
    // The same choice end to end: the id picks the file, and the publisher delivers its decoded
    // content as a single value.
    const auto crypto = resttest::await(offline.securityDetails("SEC-1209"));
    ASSERT_EQ(crypto.values.size(), 1u);
    EXPECT_TRUE(crypto.values[0].isCryptoAsset()) << "the demo's crypto position asks for the terms";

    // Passing std::nullopt leaves this object without a bundle. The failure has to arrive through
    // the publisher as a typed error, even for an id that answers when the bundle is there.
    const VeslOfflineMocksTrading missing(offlineConfig(), std::nullopt);
    const auto failed = resttest::await(missing.securityDetails("SEC-1209"));
    ASSERT_TRUE(failed.error);
    EXPECT_TRUE(failed.error->is<TradingOfflineAnswerMissingError>());
}

// Puts the trading module into the shared AppCore for one test. Create it before asking AppCore
// for a trading route, and keep it in scope while the test changes the switch.
struct Module {
    Module() {
        // A function-local static is initialised once per process, so the module is registered by
        // the first Module object and later ones reuse that registration.
        static const bool registered = [] {
            loadingtest::ensureServerConfig();
            AppCore::shared().register_<TradingModule>();
            return true;
        }();
        (void)registered;
    }
    // The switch lives in the shared AppCore and would leak into the next test. The destructor
    // also runs when an ASSERT leaves the test early.
    ~Module() { AppCore::shared().tradingModuleEnabled = std::nullopt; }
};

TEST(TradingModuleTest, TheBareRouteNeedsTheTradingSwitchAndEveryOtherTradingRouteIsHandled) {
    Module module;
    const URL bare = DataURL::Trading::main();
    // An unset switch counts as off, the same as false; the bare route needs an explicit true.
    for (const auto& [enabled, handled] : std::vector<std::pair<std::optional<bool>, bool>>{
             {std::nullopt, false}, {false, false}, {true, true}}) {
        AppCore::shared().tradingModuleEnabled = enabled;
        // Asked twice, of the module itself and through AppCore, so a rule that holds in the
        // module but is lost in the dispatch fails too.
        EXPECT_EQ(TradingModule::canHandle(bare, {}), handled);
        EXPECT_EQ(AppCore::canHandle(bare), handled);
    }
    // The switch is now off for the rest of the test, which shows that the named routes do not
    // depend on it.
    AppCore::shared().tradingModuleEnabled = false;
    EXPECT_TRUE(TradingModule::canHandle(DataURL::Trading::securityDetails(), {}));
    EXPECT_FALSE(TradingModule::canHandle(*URL::parse("//accounts/securityDetails"), {}));
    // Differs from the handled route in the capital T alone: the host is matched with its case.
    EXPECT_FALSE(TradingModule::canHandle(*URL::parse("//Trading/securityDetails"), {}));
    // Every other route of the host is handled, answered or not: a screen not built yet shows the
    // general error screen, a data route not answered fails as unserved.
    for (const auto& route : {DataURL::Trading::stockExchangeOrders(),
                              DataURL::Trading::stockExchangeOrderDetails(), DataURL::Trading::sellOrder()}) {
        EXPECT_TRUE(TradingModule::canHandle(route, {})) << route.absoluteString();
        EXPECT_TRUE(AppCore::canHandle(route)) << route.absoluteString();
    }
}

// A route answers when the data passed along has the type it expects. Wrong or missing data gives
// an empty response, not an exception.
TEST(TradingModuleTest, EachRouteAnswersOnlyItsOwnKindOfData) {
    Module module;
    const auto details =
        AppCore::shared().response(DataURL::Trading::securityDetails(), std::string("SEC-1"));
    ASSERT_TRUE(details);
    using DetailsPublisher = AnyPublisher<SecurityDetailsResponse, Error>;
    // The response is read back by its exact publisher type; the alias avoids a comma in the macro
    // argument.
    EXPECT_TRUE(details->dataAs<DetailsPublisher>());
    // The security route takes a string, so neither a number nor empty data is accepted in its
    // place.
    EXPECT_FALSE(AppCore::shared().response(DataURL::Trading::securityDetails(), 42));
    EXPECT_FALSE(AppCore::shared().response(DataURL::Trading::securityDetails(), {}));

    // The terms screen has to write the acceptance back to its caller, so it takes a
    // Binding<bool>. The plain true further down is refused, as it offers nothing to write to.
    const auto terms = AppCore::shared().response(DataURL::Trading::cryptoTermsAndConditions(),
                                                  Binding<bool>::variable(true));
    ASSERT_TRUE(terms);
    EXPECT_TRUE(terms->is<ModularResponse::view>());
    EXPECT_FALSE(AppCore::shared().response(DataURL::Trading::cryptoTermsAndConditions(), true));

    EXPECT_TRUE(AppCore::shared().response(DataURL::Trading::infoUnrealizedSuccess(), {}));
    EXPECT_FALSE(AppCore::shared().response(DataURL::Trading::stockMarketInformation(), std::string("x")));
    // The order wizard is not part of this build: the screens show the general error page.
    EXPECT_FALSE(AppCore::shared().response(DataURL::Trading::buyOrder(), {}));
    EXPECT_FALSE(AppCore::shared().response(DataURL::Trading::sellOrder(), {}));
}

// Shows the terms screen in a test host, with both loads as subjects the test answers by hand. Its
// lambdas capture this, so the harness must stay where it was built.
struct TermsHarness {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<ContractTermsResponse, Error> terms;
    PassthroughSubject<ContractTermsAcceptanceDateResponse, Error> accept;
    int acceptRequests = 0;
    int dismissals = 0;
    std::shared_ptr<CryptoTermsAndConditionsViewModel> model;
    // The view gets a copy of this binding, yet both refer to one variable: when the screen writes
    // false, required.get() returns false here.
    Binding<bool> required = Binding<bool>::variable(true);
    // Declared last and so destroyed first, while the subjects, counters and model used by the
    // screen's callbacks still exist.
    std::unique_ptr<TestHost> host;

    TermsHarness() {
        // The local object is gone at the end of the constructor, but the registration stays; its
        // destructor resets nothing but the trading switch.
        Module module;
        fixtures::useDesignFonts();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        host = std::make_unique<TestHost>(AnyView(CryptoTermsAndConditionsView{
            [this] {
                // The view builds its model through this factory, and the assignment keeps a
                // handle for the test. model is null until the factory has run.
                model = std::make_shared<CryptoTermsAndConditionsViewModel>(
                    CryptoTermsAndConditionsViewModel::Services{.terms = [this] { return terms; },
                                                                .accept =
                                                                    [this] {
                                                                        ++acceptRequests;
                                                                        return accept;
                                                                    },
                                                                .dismiss = [this] { ++dismissals; },
                                                                .scheduler = scheduler});
                return model;
            },
            required}));
        settle();
    }
    ~TermsHarness() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    // Scheduler and host can queue work for each other, so they take turns for three rounds. Call
    // it after each step whose effect is checked.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    // Value first, then completion: a subject that has completed delivers nothing more.
    template <class T> static void answer(const PassthroughSubject<T, Error>& subject, const T& value) {
        subject.send(value);
        subject.send(Completion<Error>::finished());
    }
};

// Walks through the successful path. The button's state is checked after opening, after the terms
// arrive and after the switch, since loaded terms alone must not enable it.
TEST(CryptoTermsAndConditionsTest, TheButtonWaitsForTheSwitchAndAnAcceptanceClosesTheScreen) {
    TermsHarness h;
    EXPECT_TRUE(h.model->isLoading.value()) << "the terms load when the screen opens";
    EXPECT_FALSE(h.host->find(byIdentifier("crypto_terms_continue")).isEnabled());
    TermsHarness::answer(h.terms, ContractTermsResponse{"<b>Krypto</b>-Bedingungen", 3});
    h.settle();
    EXPECT_EQ(h.model->termsDescription.value(), "<b>Krypto</b>-Bedingungen");
    EXPECT_FALSE(h.host->find(byIdentifier("crypto_terms_continue")).isEnabled());
    // The banner heads the switch's section and keeps the case of its texts.
    const auto* part = h.host->find(byIdentifier("crypto_terms_banner")).element().attribute("sectionPart");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(*part, "header");
    EXPECT_FALSE(h.host->find(byText(L10n::trading_crypto_accept_terms_and_conditions_banner_title())).isShownInCapitals());
    h.host->find(byIdentifier("crypto_terms_toggle")).toggle();
    h.settle();
    ASSERT_TRUE(h.host->find(byIdentifier("crypto_terms_continue")).isEnabled());
    h.host->find(byIdentifier("crypto_terms_continue")).tap();
    h.settle();
    // Calls the model directly, so the guard against a second request is tested in the model and
    // does not rest on the button being disabled.
    h.model->accept(); // the button again while the acceptance is on its way
    h.settle();
    EXPECT_EQ(h.acceptRequests, 1) << "a second press while sending sends nothing";
    EXPECT_TRUE(h.required.get()) << "nothing changes before the acceptance is stored";
    TermsHarness::answer(h.accept,
                         ContractTermsAcceptanceDateResponse{Date::fromTimeIntervalSince1970(1'800'000'000)});
    h.settle();
    EXPECT_EQ(h.dismissals, 1);
    EXPECT_FALSE(h.required.get()) << "the caller's flag says the terms are accepted";
}

TEST(CryptoTermsAndConditionsTest, FailedTermsStillLetTheUserAcceptAndAFailedAcceptanceKeepsTheScreen) {
    TermsHarness h;
    h.terms.send(Completion<Error>::failure(Error(APIError::general())));
    h.settle();
    EXPECT_TRUE(h.model->error->has_value());
    // Set on the model in place of the switch; the failed load must not block the acceptance.
    h.model->termsAccepted = true;
    h.model->accept();
    h.settle();
    h.accept.send(Completion<Error>::failure(Error(APIError::general())));
    h.settle();
    EXPECT_EQ(h.dismissals, 0);
    EXPECT_TRUE(h.required.get());
    // The failed subject is finished and cannot deliver again. The accept service reads this
    // member at each call, so the second request gets the fresh subject assigned here.
    h.accept = {};
    h.model->accept();
    h.settle();
    EXPECT_EQ(h.acceptRequests, 2) << "a failed acceptance is sent again by the button";
    TermsHarness::answer(h.accept,
                         ContractTermsAcceptanceDateResponse{Date::fromTimeIntervalSince1970(1'800'000'000)});
    h.settle();
    EXPECT_EQ(h.dismissals, 1);
    EXPECT_FALSE(h.required.get());
}

} // namespace
} // namespace hvk
