/*
 * Checks which tokens count as push-confirmed and how the second-factor disclaimer and its details
 * page react to taps. The token cases need no screen: a token is built around a JSON payload, and
 * the check's thrown error is turned into a value to compare. The page cases share a fixture that
 * records opened links and answers routes from a table. The link opener and the route table are
 * global, so they are set before a test and undone after it.
 */
#include "Login/LoginTestSupport.h"
#include "VestrelAuthenticationCore/Activation/SecondFactorDisclaimer.h"
#include "VestrelAuthenticationCore/Activation/SecondFactorPushDetector.h"
#include "VestrelAuthenticationCore/ActivationError.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/L10n/L10n.h"
#include "foundation/Base64.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// The payload varies while the first and last parts stay fixed, so a refusal comes down to the
// middle part. Encoding keeps the payload's own characters from disturbing the split at the dots.
std::string tokenWithPayload(const std::string& payload) {
    return "eyJhbGciOiJub25lIn0." + base64urlEncoded(payload) + ".c2ln";
}

// Runs the check and turns its exception into a value: nullopt means the token passed. An
// exception of another type is not caught here and fails the test through the framework.
std::optional<ActivationError> pushCheckFailure(const std::string& token) {
    try {
        EXPECT_EQ(SecondFactorPushDetector::checkPushActivated(token), token) << "the token comes back unchanged";
        return std::nullopt;
    } catch (ActivationError error) {
        return error;
    }
}

// An entry must equal the expected text exactly, and the claim must be an array holding nothing
// but texts. A malformed token and a missing claim end in the same error, so a caller sees one
// kind of refusal.
TEST(SecondFactorPushDetectorTest, OnlyAnAmrArrayNamingPushPasses) {
    struct Case {
        const char* name;
        std::string token;
        bool passes;
    };
    // The non-text row has the right entry first and still fails because of the 1 after it. In
    // "a.%%%.b" there is a second part, but % lies outside the base64url alphabet.
    const Case cases[] = {
        {"push alone", tokenWithPayload(R"({"amr":["urn:qerz:amr:swk?type=css&interaction=push"]})"), true},
        {"push among others", tokenWithPayload(R"({"sub":"u","amr":["pwd","urn:qerz:amr:swk?type=css&interaction=push","otp"]})"), true},
        {"other case", tokenWithPayload(R"({"amr":["URN:QERZ:AMR:SWK?TYPE=CSS&INTERACTION=PUSH"]})"), false},
        {"an extra parameter", tokenWithPayload(R"({"amr":["urn:qerz:amr:swk?type=css&interaction=push&x=1"]})"), false},
        {"a single text", tokenWithPayload(R"({"amr":"urn:qerz:amr:swk?type=css&interaction=push"})"), false},
        {"an array with a non-text", tokenWithPayload(R"({"amr":["urn:qerz:amr:swk?type=css&interaction=push",1]})"), false},
        {"no amr claim", tokenWithPayload(R"({"sub":"u"})"), false},
        {"no second part", "eyJhbGciOiJub25lIn0", false},
        {"a second part that is no base64url JSON", "a.%%%.b", false},
        {"a second part that is JSON but no object", tokenWithPayload(R"(["amr"])"), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = pushCheckFailure(c.token);
        if (c.passes)
            EXPECT_EQ(failure, std::nullopt);
        else
            EXPECT_EQ(failure, ActivationError::pushNotActivated);
    }
}

/// Second-factor texts whose store link and install text the test chooses.
SecondFactorTextsConfiguration testTexts(std::optional<URL> store, std::optional<std::string> install) {
    auto texts = SecondFactorTextsConfiguration::genericSecondFactor();
    texts.title = [] { return std::string("Second factor"); };
    texts.buttonActivate2FaText = [] { return std::string("Go on"); };
    texts.buttonActivatePush2FaText = [] { return std::string("About push"); };
    // The closures copy store and install, because they run after this function's parameters are
    // gone.
    texts.authenticationAppStoreURL = [store] { return store; };
    texts.buttonInstall2FaText = [install] { return install; };
    texts.pushTitle = [] { return std::string("Push confirmation"); };
    return texts;
}

class SecondFactorDisclaimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::ensureFontProvider();
        fixtures::registerLoginRoutes();
        // canOpen is read at the moment of the question, so a test can change it between rows.
        // Both closures hold the fixture's address.
        SystemURLOpener::set([this](const URL& url) { opened.push_back(url.absoluteString()); },
                             [this](const URL&) { return canOpen; });
    }
    void TearDown() override {
        // Must happen while the fixture still exists, or the global opener would keep closures
        // pointing at a destroyed object.
        SystemURLOpener::set(nullptr);
        fixtures::clearLoginRoutes();
    }

    fixtures::LoginAppCore core;
    std::vector<std::string> opened;
    bool canOpen = true;
};

// Showing the button and opening the link are decided separately. In the second row the button is
// there, but a tap leaves the list of opened links empty because the system declines the link.
TEST_F(SecondFactorDisclaimerTest, TheInstallButtonNeedsBothTheStoreLinkAndItsText) {
    const auto store = URL::parse("https://apps.example/second-factor");
    struct Case {
        const char* name;
        std::optional<URL> store;
        std::optional<std::string> install;
        bool canOpen;
        bool shown;
        bool opens;
    };
    const Case cases[] = {
        {"both", store, "Install", true, true, true},
        {"both, but the system cannot open the link", store, "Install", false, true, false},
        {"no link", std::nullopt, "Install", true, false, false},
        {"no text", store, std::nullopt, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would otherwise carry the first row's link into the
        // second.
        opened.clear();
        canOpen = c.canOpen;
        int continued = 0;
        auto model = std::make_shared<SecondFactorAuthDisclaimerViewModel>([&continued] { ++continued; }, core.client,
                                                                            testTexts(c.store, c.install));
        TestHost host{AnyView(SecondFactorAuthenticationDisclaimerView{model})};
        EXPECT_TRUE(host.exists(byText("Second factor")));
        EXPECT_TRUE(host.exists(byText(L10n::second_factor_description_2())));
        EXPECT_EQ(host.exists(byIdentifier("second_factor_install")), c.shown);
        if (c.shown)
            host.find(byIdentifier("second_factor_install")).interactiveAncestor().tap();
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{store->absoluteString()} : std::vector<std::string>{});
        // Going on works whether or not the install button is there, and the count of exactly 1
        // shows that the install tap did not continue as well.
        host.find(byText("Go on")).interactiveAncestor().tap();
        EXPECT_EQ(continued, 1);
    }
}

// Follows the flag in both directions: the tap sets it and presents the route, then a write
// through the handed-over binding clears it in the model.
TEST_F(SecondFactorDisclaimerTest, ThePushButtonPresentsTheDetailsRouteWithItsFlag) {
    std::optional<Binding<bool>> handedOver;
    // The key is the host of the route's URL; the rest arrives as the path, which the answering
    // page prints.
    fixtures::LoginRoutes::answers()["authentication"] = [&handedOver](const URL& url, const std::any& data) {
        if (auto* binding = std::any_cast<Binding<bool>>(&data))
            handedOver = *binding;
        return std::optional<ModularResponse>(app_test::textScreen("route " + url.path()));
    };
    auto model = std::make_shared<SecondFactorAuthDisclaimerViewModel>([] {}, core.client,
                                                                        testTexts(std::nullopt, std::nullopt));
    EXPECT_EQ(model->secondFactorDisclaimerDetailsURL.absoluteString(),
              "//authentication/secondFactorAuthDisclaimerDetails");
    TestHost host{AnyView(SecondFactorAuthenticationDisclaimerView{model})};
    host.find(byIdentifier("second_factor_push_details")).interactiveAncestor().tap();
    host.runUntilIdle();
    EXPECT_TRUE(model->present2FAPushDisclaimer.value());
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_TRUE(host.exists(byText("route /secondFactorAuthDisclaimerDetails")));
    ASSERT_TRUE(handedOver);
    handedOver->set(false);
    host.runUntilIdle();
    EXPECT_FALSE(model->present2FAPushDisclaimer.value());
}

TEST_F(SecondFactorDisclaimerTest, TheDetailsDoneButtonDismissesAndClearsTheFlag) {
    // The view is given just the flag, so its texts come from the shared container and must be
    // registered before it is shown.
    Container::shared().root().register_<SecondFactorTextsConfiguration>(
        [] { return testTexts(std::nullopt, std::nullopt); });
    auto navigation = std::make_shared<NavigationModel>(core.scheduler);
    // Something has to be presented first, so that the done button has a presentation to dismiss.
    // The model takes it in when the scheduler advances.
    navigation->present(*URL::parse("//authentication/secondFactorAuthDisclaimerDetails"), {},
                        NavigationModel::NavigationType::sheet);
    core.scheduler->advance();
    ASSERT_TRUE(navigation->state.value());
    bool presented = true;
    Binding<bool> flag([&presented] { return presented; }, [&presented](bool value) { presented = value; });
    TestHost host{AnyView(NavigationStack(AnyView(SecondFactorAuthDisclaimerDetailsView{flag})))
                      .environmentObject(navigation)};
    EXPECT_TRUE(host.exists(byText("Push confirmation")));
    EXPECT_TRUE(host.exists(byText(L10n::second_factor_questons_or_problems())));

    host.find(byIdentifier("second_factor_details_hotline")).interactiveAncestor().tap();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Close contact")));
    host.find(byText("Close contact")).interactiveAncestor().tap();
    host.runUntilIdle();
    host.completeDismissals();
    EXPECT_TRUE(host.presented().empty());

    host.find(byIdentifier("second_factor_details_done")).interactiveAncestor().tap();
    core.scheduler->advance();
    EXPECT_FALSE(presented);
    EXPECT_FALSE(navigation->state.value()) << "the page's presentation is dismissed";
}

TEST_F(SecondFactorDisclaimerTest, TheDetailsRouteTakesItsFlagFromTheRouteData) {
    Container::shared().root().register_<SecondFactorTextsConfiguration>(
        [] { return testTexts(std::nullopt, std::nullopt); });
    auto navigation = std::make_shared<NavigationModel>(core.scheduler);
    bool presented = true;
    Binding<bool> flag([&presented] { return presented; }, [&presented](bool value) { presented = value; });
    // An empty std::any reports typeid(void), so the comparison below covers the row without data
    // too: the binding row expects false, the other two expect true.
    const std::pair<const char*, std::any> data[] = {{"a Bool binding", flag}, {"other data", std::string("x")}, {"none", {}}};
    for (const auto& [name, routeData] : data) {
        SCOPED_TRACE(name);
        presented = true;
        TestHost host{NavigationStack(secondFactorAuthDisclaimerDetailsScreen(routeData)).environmentObject(navigation)};
        EXPECT_TRUE(host.exists(byText("Push confirmation")));
        host.find(byIdentifier("second_factor_details_done")).interactiveAncestor().tap();
        core.scheduler->advance(); // the dismissal runs on the main queue
        EXPECT_EQ(presented, routeData.type() != typeid(Binding<bool>)) << "only the route's own flag goes off";
    }
}

} // namespace
} // namespace hvk
