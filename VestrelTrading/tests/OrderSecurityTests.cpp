// The request for a new security: the ISIN form checked as the customer types (upper-cased, at
// most twelve characters), the text given at creation checked and sent as it stands until edited,
// one request per tap, a failure that blocks the button until the text changes, and the
// confirmation whose OK closes the flow.
#include "FakeTradingApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelTrading/OrderSecurity/OrderSecurityView.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Runs the request screen inside a presentation, with a fake API and a scheduler that moves only
// when told. The view's factory captures this, so a harness must stay where it was built. The host
// is declared last and is destroyed before everything it uses.
struct OrderSecurityHarness {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<tradingtest::FakeTradingApi> api = std::make_shared<tradingtest::FakeTradingApi>();
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(scheduler);
    // Filled by the view's factory, so it is null until the host has built the view.
    std::shared_ptr<OrderSecurityViewModel> model;
    std::unique_ptr<TestHost> host;

    explicit OrderSecurityHarness(std::string initial) {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        // AppCore is shared by the whole process while every case builds its own harness; the
        // static makes sure the module is registered only once.
        static const bool registered = [] {
            AppCore::shared().register_<TradingModule>();
            return true;
        }();
        (void)registered;
        // This state outlives the harness, which is why the destructor sets it back.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        // Keeps the request open until a test answers or fails it through api->pending, so the
        // loading state can be observed.
        api->awaited.insert("requestNewSecurity");
        // The flow has to be presented for real: the view gets root->child() as its navigation
        // model, and closing it must clear root->state.
        root->present(DataURL::Trading::orderSecurity(), initial,
                      NavigationModel::NavigationType::fullScreen);
        scheduler->advance();
        host = std::make_unique<TestHost>(
            NavigationStack(AnyView(OrderSecurityView{[this, initial] {
                // The model is kept in the harness as well as returned, so tests can read what the
                // view works with. It gets the harness's scheduler, so settle() also drives the
                // work of the model.
                model = std::make_shared<OrderSecurityViewModel>(
                    initial,
                    OrderSecurityViewModel::Services{.requestNewSecurity =
                                                         [api = api](const std::string& identifier) {
                                                             return api->requestNewSecurity(identifier);
                                                         },
                                                     .scheduler = scheduler});
                return model;
            }})).environmentObject(root->child()));
        settle();
    }
    // The body runs before any member is destroyed, so the host and the scheduler can still
    // process the change of login state.
    ~OrderSecurityHarness() {
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
        settle();
    }
    // Scheduled work can change the view, and rendering can schedule new work, so the two take
    // turns. Three rounds are the limit: a longer chain would need another call.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    // Looked up anew on each call, so that it also fits after the screen has been rendered again.
    ElementRef field() { return host->find(byKind(ElementKind::textField)); }
    bool warningShown() {
        return host->exists(byText(L10n::trading_module_order_new_security_isin_valor_invalid()));
    }
    bool canSend() { return host->find(byIdentifier("order_security_send")).isEnabled(); }
    // Gives the identifiers in the order they were requested and skips other calls to the fake.
    std::vector<std::string> sent() const {
        std::vector<std::string> identifiers;
        for (const auto& call : api->calls)
            if (call.name == "requestNewSecurity")
                identifiers.push_back(call.arguments.at(0));
        return identifiers;
    }
};

TEST(OrderSecurityTest, TheTextGivenAtCreationIsCheckedAndSentAsItStands) {
    struct Case {
        std::string initial;
        std::string shown;
        bool valid;
    };
    // "ab0000000001" is shown in upper case and accepted, though the model keeps it in lower case.
    // "ab000cd00001" also has twelve characters and is refused for the letters in its middle. An
    // empty text shows the warning from the start.
    for (const auto& c : std::vector<Case>{{"abc", "ABC", false},
                                           {"ab0000000001", "AB0000000001", true},
                                           {"ab000cd00001", "AB000CD00001", false},
                                           {"", "", false},
                                           {"CH0038863350", "CH0038863350", true}}) {
        // A new harness per case, as the text at creation can be given only once.
        OrderSecurityHarness h(c.initial);
        EXPECT_EQ(h.model->isinInput.value(), c.initial) << "stored unchanged until edited";
        EXPECT_EQ(h.field().value(), c.shown) << c.initial;
        EXPECT_EQ(h.warningShown(), !c.valid) << c.initial;
        EXPECT_EQ(h.canSend(), c.valid) << c.initial;
        if (!c.valid)
            continue;
        h.host->find(byIdentifier("order_security_send")).tap();
        h.settle();
        // For "ab0000000001" the request carries the lower-case text although the field shows
        // capitals: what is sent comes from the model, not from the display.
        EXPECT_EQ(h.sent(), std::vector<std::string>{c.initial}) << "sent unchanged unless edited";
    }
}

TEST(OrderSecurityTest, TypedTextIsUpperCasedAndCutToTwelveCharacters) {
    struct Case {
        std::string typed;
        bool paste;
        std::string stored;
        bool valid;
    };
    // Thirteen typed characters lose the last one, and a paste of fifteen keeps "US0378331005";
    // both are valid after the cut. "AB000000000 " has twelve characters with its blank, which is
    // neither trimmed nor accepted.
    for (const auto& c : std::vector<Case>{{"ab0000000001", false, "AB0000000001", true},
                                           {"ab00000000012", false, "AB0000000001", true},
                                           {"us0378331005XYZ", true, "US0378331005", true},
                                           {"1234567", false, "1234567", false},
                                           {"AB000000000 ", false, "AB000000000 ", false}}) {
        // Starts empty, so the stored text comes from typing or pasting alone.
        OrderSecurityHarness h("");
        if (c.paste)
            h.field().paste(c.typed);
        else
            h.field().type(c.typed);
        h.settle();
        EXPECT_EQ(h.model->isinInput.value(), c.stored) << c.typed;
        EXPECT_EQ(h.warningShown(), !c.valid) << c.typed;
        EXPECT_EQ(h.canSend(), c.valid) << c.typed;
    }
}

TEST(OrderSecurityTest, AFailureBlocksTheButtonUntilTheTextChangesAndATapSendsOnce) {
    OrderSecurityHarness h("CH0038863350");
    // No settle() between the tap and the direct call below, so the second request comes before
    // the first has had a chance to finish.
    h.host->find(byIdentifier("order_security_send")).tap();
    h.model->orderSecurity(); // a second tap while the first request runs
    h.settle();
    // Still loading after settling, because the fake holds the request back.
    EXPECT_TRUE(h.model->isLoading.value());
    EXPECT_EQ(h.sent().size(), 1u) << "one request for a double tap";
    APIError rejected;
    rejected.status = 422;
    rejected.title = "Wertschrift unbekannt";
    rejected.detail = "Die ISIN ist nicht bekannt.";
    h.api->pending<AddNewSecurityResponse>("requestNewSecurity").fail(Error(rejected));
    h.settle();
    EXPECT_FALSE(h.model->isLoading.value());
    // The arrow reaches the optional inside the published value, so has_value() tells whether
    // there is an error.
    EXPECT_TRUE(h.model->orderError->has_value());
    EXPECT_TRUE(h.host->exists(byIdentifier("order_security_error")));
    EXPECT_FALSE(h.canSend()) << "the same text again would fail again";
    // An assignment alone must not clear the failure; only a different text may.
    h.model->isinInput = "CH0038863350";
    h.settle();
    EXPECT_FALSE(h.canSend()) << "writing the same text is no change";
    // The field is already full with twelve characters, so the typed one is cut off and the text
    // stays as it was.
    h.field().type("1");
    h.settle();
    EXPECT_EQ(h.model->isinInput.value(), "CH0038863350") << "a thirteenth character is dropped";
    // Emptied first, since further typing into a full field would be dropped.
    h.field().clear();
    h.field().type("DE0005140008");
    h.settle();
    EXPECT_FALSE(h.model->orderError->has_value()) << "a changed text clears the failure";
    EXPECT_FALSE(h.host->exists(byIdentifier("order_security_error")));
    EXPECT_TRUE(h.canSend());
}

TEST(OrderSecurityTest, AnAnswerShowsTheConfirmationWhoseOkClosesTheFlow) {
    OrderSecurityHarness h("CH0038863350");
    h.host->find(byIdentifier("order_security_send")).tap();
    h.settle();
    AddNewSecurityResponse answer;
    // The answer carries a message, and still the confirmation appears rather than the error.
    answer.additionalInfo = std::vector<AdditionalInfo>{AdditionalInfo{
        AdditionalInfoMessage{.type = "INFO", .additionalMessage = "Wird geprüft", .id = "1"}}};
    h.api->pending<AddNewSecurityResponse>("requestNewSecurity").answer(answer);
    h.settle();
    EXPECT_TRUE(h.model->navigateToOrderSecuritySummaryView.value());
    // An assertion, because the tap on OK below needs this screen.
    ASSERT_TRUE(h.host->exists(byIdentifier("order_security_summary")));
    EXPECT_TRUE(h.host->exists(byText(L10n::trading_module_security_ordered())));
    // The answer alone must not close the flow; only the tap below does.
    EXPECT_TRUE(h.root->state->has_value());
    h.host->find(byIdentifier("order_security_summary_ok")).tap();
    h.settle();

    EXPECT_FALSE(h.root->state->has_value()) << "OK closes the presentation that holds the flow";
}

TEST(OrderSecurityTest, TheRoutesOfTheRequestTheSellPickerAndTheOverviewAnswerScreens) {
    // Needed for its setup only: the registered module and the logged-in state.
    OrderSecurityHarness h("");
    // False both when the route has no answer and when the answer is something other than a view.
    const auto isView = [](const URL& route, const std::any& data) {
        const auto answer = AppCore::shared().response(route, data);
        return answer && answer->is<ModularResponse::view>();
    };
    // The route takes its text from a std::any, so a number or an empty value gives no answer at
    // all.
    EXPECT_FALSE(AppCore::shared().response(DataURL::Trading::orderSecurity(), 42)) << "the text is a String";
    EXPECT_FALSE(AppCore::shared().response(DataURL::Trading::orderSecurity(), {}));
    // The std::string is spelled out because a bare literal would be stored in the std::any as
    // const char*, which is a different type.
    EXPECT_TRUE(isView(DataURL::Trading::orderSecurity(), std::string("nestle")));
    EXPECT_TRUE(isView(DataURL::Trading::orderSecuritySummary(), {}));
    EXPECT_TRUE(isView(DataURL::Trading::sell(), {}));
    EXPECT_TRUE(isView(DataURL::Trading::crypto(), {}));
    EXPECT_TRUE(isView(*URL::parse("//trading/noSuchScreen?x=1"), {}))
        << "an unknown component is the overview";
}

} // namespace
} // namespace hvk
