// The limit overview and its change screens in the test host: a row opens the single-limit
// screen, the chosen limit is sent and the overview shows the returned card with its banner; the
// change action opens the combined screen; limits that cannot be set up show the general error
// page, whose button closes the screen; the raise link of the monthly screen raises the maximum.
#include "CardFeatures/CardViewsTestSupport.h"
#include "CardFeatures/LimitManagement/ChangeMultipleCardLimitsView.h"
#include "CardFeatures/LimitManagement/ChangeMultipleCardLimitsViewModel.h"
#include "CardFeatures/LimitManagement/ChangeSingleCardLimitView.h"
#include "CardFeatures/LimitManagement/ChangeSingleCardLimitViewModel.h"
#include "CardFeatures/LimitOverview/CardLimitOverviewView.h"
#include "Support/CardsRoutes.h"
#include "Testing/FakeProfileApi.h"
#include "Testing/LimitCards.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;

// Shows the real limit screens in a test host over the fake cards API. Tests act on elements as a
// user would, call pump() after each step, and then check the body sent, the presented screens and
// the cards reported back.
class CardLimitScreens : public LimitScreenTest {
protected:
    void SetUp() override {
        LimitScreenTest::SetUp();
        useDesignFonts();
        Container::shared().register_<VeslApiProfileProtocol>([shared = profile] { return shared; });
    }
    // Alternates between the main queue and the host because work in one can post work to the
    // other. Five rounds bound the loop. Dismissals are completed afterwards, and the host runs
    // once more so that a closed screen is gone before a test looks.
    void pump(TestHost& host) {
        for (int i = 0; i < 5; ++i) {
            MainQueue::shared().runUntilIdle();
            host.runUntilIdle();
        }
        host.completeDismissals();
        host.runUntilIdle();
    }
    // The screens take the navigation model from the environment, so each view goes through here
    // before it is hosted.
    AnyView withNavigation(AnyView view) { return view.environmentObject(root); }
    // Call it before the overview is pumped, as the contract is read when the screen loads.
    void contractAllows() { profile->contract.profileParameters.actCardLimitEnabled = true; }

    // Fixes the language, so texts the tests look up by their L10n keys do not depend on the
    // machine's settings.
    LocaleOverride locale{"en_US"};
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(MainQueue::scheduler());
    std::shared_ptr<FakeProfileApi> profile = std::make_shared<FakeProfileApi>();
    ServedAccounts accounts{CardsAccountList{std::make_shared<FakeAccount>("A-1", "100.471.001")}};
    std::vector<Card> changes;
};


/// Taps the link word of the single limit's maximum hint, which asks for a higher maximum.
void openTheMaximumIncreaseLink(TestHost& host) {
    host.find(byTextContaining(
                  L10n::
                      cards_limit_management_change_single_limit_monthly_information_section_description_maximum_limit_link_word()))
        .openLink(0);
}

TEST_F(CardLimitScreens, ARowOpensItsLimitAndTheChangeComesBackWithItsBanner) {
    auto card = LimitCard{.daily = 1500,
                          .monthly = 6000,
                          .option = Card::LimitOption::temporaryChangeable,
                          .issuer = Card::Issuer::viseca}
                    .make();
    // The answer is prepared before the screen opens. It differs from the opened card in the daily
    // limit, 3500 instead of 1500, so the reported card can be told from the old one.
    api->card = LimitCard{.daily = 3500, .monthly = 6000, .issuer = Card::Issuer::viseca}.make();
    TestHost host(
        withNavigation(cardLimitOverviewView(CardInfo(card), [&](const Card& c) { changes.push_back(c); })));
    pump(host);
    // A viseca card has no combined change action; its limits are changed by tapping their rows.
    EXPECT_FALSE(host.exists(byIdentifier("card_limit_change_limits")));
    EXPECT_TRUE(host.exists(byText("CH93 0076 2011 6238 5295 7"))) << host.dump();
    host.find(byText(L10n::cards_limit_management_daily_limit_label())).tap();
    pump(host);
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_TRUE(host.exists(byIdentifier("card_limit_cancel"))) << host.dump();
    // Still at the card's own 1500, so there is nothing to send; the slide to 3500 below makes the
    // button usable.
    EXPECT_FALSE(host.find(byIdentifier("card_limit_change_button")).isEnabled());
    const auto sliders = host.findAll(byKind(ElementKind::slider));
    ASSERT_EQ(sliders.size(), 1u) << "the temporary limit is off";
    sliders[0].slide(3500);
    pump(host);
    host.find(byIdentifier("card_limit_change_button")).tap();
    pump(host);
    // Only the limit of the opened row is sent. The unchanged monthly limit is not in the body.
    EXPECT_EQ(lastBody(), R"({"limits":[{"type":"DAILY","value":3500}]})");
    EXPECT_TRUE(host.presented().empty()) << "the change screen closed";
    EXPECT_TRUE(host.exists(byText(L10n::cards_limit_management_change_single_limit_success_banner_title())));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].limit->debit->daily, chfLimit(3500));
}

TEST_F(CardLimitScreens, ARowTappedAsTheSuccessBannerGoesStillOpens) {
    auto card = LimitCard{.daily = 1500, .monthly = 6000, .issuer = Card::Issuer::viseca}.make();
    api->card = LimitCard{.daily = 3500, .monthly = 6000, .issuer = Card::Issuer::viseca}.make();
    // Passed in through the environment below, so the banner stays until the test advances this
    // clock and cannot vanish during a pump.
    const auto clock = std::make_shared<TestScheduler>(); // the banner goes by itself on it
    TestHost host(withNavigation(cardLimitOverviewView(CardInfo(card), nullptr))
                      .environment<MainQueueSchedulerKey>(clock));
    pump(host);
    host.find(byText(L10n::cards_limit_management_daily_limit_label())).tap();
    pump(host);
    host.findAll(byKind(ElementKind::slider)).at(0).slide(3500);
    pump(host);
    host.find(byIdentifier("card_limit_change_button")).tap();
    pump(host);
    ASSERT_TRUE(host.presented().empty());
    ASSERT_TRUE(host.exists(byIdentifier("card_limit_success_banner")));
    // Looked up while the banner is still shown, like a user who has aimed at the row before the
    // layout moves. The tap further down uses this same handle.
    const auto row =
        host.find(byText(L10n::cards_limit_management_monthly_limit_label())).interactiveAncestor();
    const auto before = row.id();

    // Four virtual seconds are enough for the banner to leave; the check after the pump confirms
    // it.
    clock->advance(std::chrono::seconds(4));
    pump(host);
    ASSERT_FALSE(host.exists(byIdentifier("card_limit_success_banner")));
    // An equal id means the row was kept when the banner above it went. If it had been rebuilt,
    // the earlier handle would point at an element that is no longer on screen and the tap would
    // be lost.
    EXPECT_EQ(
        host.find(byText(L10n::cards_limit_management_monthly_limit_label())).interactiveAncestor().id(),
        before);
    row.tap();
    pump(host);
    EXPECT_EQ(host.presented().size(), 1u) << "the monthly limit opens";
}

TEST_F(CardLimitScreens, TheChangeActionOpensBothLimits) {
    // Together with the six default of the card this makes the change action appear, so it has to
    // come before the host is built.
    contractAllows();
    auto card = LimitCard{.daily = 1000, .monthly = 4000}.make();
    api->card = card;
    TestHost host(withNavigation(cardLimitOverviewView(card, nullptr)));
    pump(host);
    host.find(byIdentifier("card_limit_change_limits")).tap();
    pump(host);
    ASSERT_EQ(host.presented().size(), 1u);
    auto sliders = host.findAll(byKind(ElementKind::slider));
    ASSERT_EQ(sliders.size(), 2u) << "monthly, then daily";
    // Index 1 is the daily slider, as the monthly one stands first.
    sliders[1].slide(2000);
    pump(host);
    // Looked up again after the pump, because the first slide has updated the screen and the old
    // handles may be out of date.
    sliders = host.findAll(byKind(ElementKind::slider));
    sliders[0].slide(8000);
    pump(host);
    host.find(byIdentifier("card_limit_change_button")).tap();
    pump(host);
    // The body lists the daily limit first although the screen shows the monthly one on top.
    EXPECT_EQ(lastBody(), R"({"limits":[{"type":"DAILY","value":2000},{"type":"MONTHLY","value":8000}]})");
    EXPECT_TRUE(host.exists(
        byText(L10n::cards_limit_management_change_multiple_limits_success_banner_both_message())));
}

TEST_F(CardLimitScreens, LimitsThatCannotBeSetUpShowTheGeneralErrorWhoseButtonCloses) {
    // The maximum of 3000 lies below the card's monthly limit of 8000, so no valid range can be
    // set up for the sliders.
    setMaximum("3000");
    auto model = ChangeCardLimitBaseViewModel::make<ChangeMultipleCardLimitsViewModel>(
        LimitCard{.daily = 1000, .monthly = 8000}.make(), nullptr);
    bool presented = true;
    // The binding writes to the local flag, which lets the test see that the button asks to close
    // the screen.
    TestHost host(withNavigation(AnyView(ChangeMultipleCardLimitsView{
        model, Binding<bool>([&] { return presented; }, [&](bool value) { presented = value; })})));
    pump(host);
    EXPECT_TRUE(host.findAll(byKind(ElementKind::slider)).empty()) << host.dump();
    host.find(byText(L10n::generic_back())).tap();
    pump(host);
    EXPECT_FALSE(presented);
    // Neither opening nor leaving the error page may call the cards API.
    EXPECT_TRUE(api->calls.empty());
}

TEST_F(CardLimitScreens, TheRaiseLinkRaisesTheMonthlyMaximumWithoutOpeningAnything) {
    auto model = ChangeCardLimitBaseViewModel::make<ChangeSingleCardLimitViewModel>(
        LimitCard{.daily = 1250, .monthly = 3000}.make(), CardLimitType::monthly, nullptr);
    std::vector<std::string> opened;
    // Replaces the opener of links with a recorder. The screen must handle its own increase link,
    // so the list stays empty and the only effect is the higher maximum.
    TestHost host(
        withNavigation(AnyView(ChangeSingleCardLimitView{model, Binding<bool>::constant(true),
                                                         "//cardLimit/maximum/increase"}))
            .environment<OpenURLKey>(OpenURLAction([&](const std::string& url) { opened.push_back(url); })));
    pump(host);
    ASSERT_TRUE(host.exists(byIdentifier("card_limit_maximum_hint")));
    openTheMaximumIncreaseLink(host);
    pump(host);
    // Once the maximum has risen the hint has no more use, so it disappears together with its
    // link.
    EXPECT_EQ(model->maxLimit.peek(), 12000);
    EXPECT_FALSE(host.exists(byIdentifier("card_limit_maximum_hint")));
    EXPECT_TRUE(opened.empty());
}

// In each case the user has already found the button when something above it appears or
// disappears. The button must keep its identity through that, so that the tap on the earlier
// handle still sends.
TEST_F(CardLimitScreens, TheChangeButtonTappedAsAPartAboveItComesOrGoesStillSends) {
    APIError refused;
    refused.status = 400;
    struct Case {
        const char* name;
        std::function<AnyView()> screen;
        // Zero-based: on the combined screen 0 is monthly and 1 is daily; the single screen has
        // just one while the temporary limit is off.
        std::size_t slider; // among the screen's sliders
        double value;
        std::function<void(TestHost&)> comes; // between the user's look and the tap
        std::function<bool(TestHost&)> shown;
        // Counts all change requests of the case. The banner cases expect 2, the refused one and
        // the repeat; the hint case expects 1, as raising the maximum sends no change.
        std::size_t sent;
    };
    // The button's lockout after a press runs on virtual time.
    const auto buttonClock = std::make_shared<TestScheduler>();
    // Makes one change fail so that the error banner appears, then clears the failure for the next
    // press. Without the advance at the end, the button would still be locked and ignore the tap
    // under test.
    const auto failedChange = [this, refused, buttonClock](TestHost& host) {
        api->failures.insert_or_assign("changeCardLimits", Error(refused));
        host.find(byIdentifier("card_limit_change_button")).tap();
        pump(host);
        api->failures.clear();
        buttonClock->advance(GeneralButton::firingInterval); // the button takes taps again
    };
    const auto banner = [](TestHost& host) { return host.exists(byIdentifier("card_limit_error_banner")); };
    const std::vector<Case> cases{
        {"the failure banner above the single limit",
         [] {
             return AnyView(ChangeSingleCardLimitView{
                 ChangeCardLimitBaseViewModel::make<ChangeSingleCardLimitViewModel>(
                     LimitCard{
                         .daily = 1500, .monthly = 6000, .option = Card::LimitOption::temporaryChangeable}
                         .make(),
                     CardLimitType::daily, nullptr),
                 Binding<bool>::constant(true), "//cardLimit/maximum/increase"});
         },
         0, 3500, failedChange, banner, 2},
        {"the failure banner above both limits",
         [] {
             return AnyView(ChangeMultipleCardLimitsView{
                 ChangeCardLimitBaseViewModel::make<ChangeMultipleCardLimitsViewModel>(
                     LimitCard{.daily = 1000, .monthly = 4000}.make(), nullptr),
                 Binding<bool>::constant(true)});
         },
         1, 2000, failedChange, banner, 2},
        {"the maximum hint going when the maximum is raised",
         [] {
             return AnyView(ChangeSingleCardLimitView{
                 ChangeCardLimitBaseViewModel::make<ChangeSingleCardLimitViewModel>(
                     LimitCard{.daily = 1250, .monthly = 3000}.make(), CardLimitType::monthly, nullptr),
                 Binding<bool>::constant(true), "//cardLimit/maximum/increase"});
         },
         0, 4000,
         [this](TestHost& host) {
             // An ASSERT in a lambda returns from the lambda only. The test is marked as failed,
             // but the loop carries on with the checks after the call.
             ASSERT_TRUE(host.exists(byIdentifier("card_limit_maximum_hint")));
             openTheMaximumIncreaseLink(host);
             pump(host);
         },
         [](TestHost& host) { return !host.exists(byIdentifier("card_limit_maximum_hint")); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake API is shared by the cases, so its record must be emptied for the count at the
        // end to cover this case alone.
        api->limitChanges.clear();
        TestHost host(withNavigation(c.screen()).environment<MainQueueSchedulerKey>(buttonClock));
        pump(host);
        host.findAll(byKind(ElementKind::slider)).at(c.slider).slide(c.value);
        pump(host);
        // Taken before the layout changes and tapped after it. Looking the button up again before
        // the tap would hide a button that had been replaced.
        const auto button = host.find(byIdentifier("card_limit_change_button"));
        ASSERT_TRUE(button.isEnabled());
        const auto before = button.id();
        c.comes(host);
        ASSERT_TRUE(c.shown(host));
        // The same id before and after proves that the element was moved and not rebuilt.
        EXPECT_EQ(host.find(byIdentifier("card_limit_change_button")).id(), before);
        button.tap();
        pump(host);
        EXPECT_EQ(api->limitChanges.size(), c.sent);
    }
}

} // namespace
} // namespace hvk
