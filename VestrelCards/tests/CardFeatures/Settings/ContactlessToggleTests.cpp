// The contactless switch: the call follows what the card allows, never the switch's position;
// a success shows the answer's card and confirms it, a failure offers the same call again, and
// a lost connection goes up to the settings screen.
#include "CardFeatures/Contactless/ContactlessToggleView.h"
#include "CardFeatures/Contactless/ContactlessToggleViewModel.h"
#include "CardFeatures/Settings/SettingsTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <vector>

namespace hvk {
namespace {

using namespace cardstest;

// Tests the contactless row both through its view model and through the view in a TestHost. Calls
// named in the fake's `awaited` stay open until the test answers or fails them, which makes the
// state in between visible, while an entry in `failures` makes a call fail without that step. A
// successful answer's card arrives in `updates` and an error passed up arrives in `reported`, so
// the tests can tell what left the row from what stayed in it. The view's factory returns the
// test's own model, so the state behind the screen can be read directly.
struct ContactlessSwitch : SettingsFixture {
    std::vector<Card> updates;
    std::vector<Error> reported;

    std::shared_ptr<ContactlessToggleViewModel> make(const std::string& contactless) {
        return std::make_shared<ContactlessToggleViewModel>(
            card({{"contactless", "\"" + contactless + "\""}}),
            [this](const Card& c) { updates.push_back(c); },
            [this](const Error& e) { reported.push_back(e); }, loaders());
    }
    // The number is set explicitly so that a test can recognise this card as the one from the
    // answer, not merely see that the contactless value changed.
    static Card answered(const std::string& contactless) {
        return card({{"contactless", "\"" + contactless + "\""}}, {{"number", R"("5413 **** **** 9999")"}});
    }
};

// Searches depth first: the element's own attribute wins, then the children are tried in order,
// and the first one found is returned. The result is null when no element below carries a row
// background, so callers assert on it before reading.
const std::string* contactlessRowBackground(const Element& e) {
    if (auto* bg = e.attribute("rowBackground"))
        return bg;
    for (const auto& c : e.children)
        if (auto* bg = contactlessRowBackground(c))
            return bg;
    return nullptr;
}

TEST_F(ContactlessSwitch, TheCallFollowsTheCardWhateverPositionTheSwitchIsMovedTo) {
    struct Case {
        const char* contactless;
        std::vector<std::string> calls;
        bool on;
    };
    // The call comes from the card's value: ACTIVATABLE activates, DEACTIVATABLE deactivates, and
    // the other three send nothing. `on` is true for DEACTIVATABLE alone, because something that
    // can be turned off is on.
    const std::vector<Case> cases{
        {"ACTIVATABLE", {"activateContactless"}, false},
        {"DEACTIVATABLE", {"deactivateContactless"}, true},
        {"READ_ONLY", {}, false},
        {"INVISIBLE", {}, false},
        {"UNKNOWN", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contactless);
        api = std::make_shared<FakeCardsApi>();
        // Leaving the calls unanswered keeps the card as it is, so the second request further down
        // starts from the same state as the first.
        api->awaited = {"activateContactless", "deactivateContactless"};
        auto model = make(c.contactless);
        EXPECT_EQ(model->isContactlessActive(), c.on);
        TestHost host(AnyView(ContactlessToggleView{[model] { return model; }}));
        auto toggle = host.find(byKind(ElementKind::toggle));
        EXPECT_EQ(toggle.isOn(), c.on);
        toggle.toggle();
        clock->advance();
        // For the cases without a call this list stays empty, so the comparison also proves that
        // moving the switch sent nothing.
        std::vector<FakeCardsApi::Call> expected;
        for (const auto& name : c.calls)
            expected.push_back({name, {"C-1", "SIX"}});
        EXPECT_EQ(api->calls, expected);
        if (c.calls.empty()) {
            // The user has moved the switch, but without a request the card has not changed, so
            // the row has to show the old position again. This is checked just for these cases,
            // because a pending call puts a spinner in the switch's place.
            EXPECT_EQ(host.find(byKind(ElementKind::toggle)).isOn(), c.on)
                << "the switch keeps the card's state";
            continue;
        }
        // The same position asked again (as a second change would) still sends what the card allows.
        model->toggleContactless();
        clock->advance();
        // Stops the test before the second call is read by index.
        ASSERT_EQ(api->calls.size(), 2u);
        EXPECT_EQ(api->calls[1], expected[0]);
    }
}

TEST_F(ContactlessSwitch, ASuccessHandsTheCardOnShowsItAndConfirmsTheDirection) {
    struct Case {
        const char* before;
        const char* after;
        const char* call;
        bool activated;
    };
    // `before` decides the call and the texts, `after` is the card in the answer. Starting from
    // ACTIVATABLE, the call is activateContactless, the answer says DEACTIVATABLE, the switch ends
    // up on and the alert speaks of an activation.
    for (const auto& c :
         std::vector<Case>{{"ACTIVATABLE", "DEACTIVATABLE", "activateContactless", true},
                           {"DEACTIVATABLE", "ACTIVATABLE", "deactivateContactless", false}}) {
        SCOPED_TRACE(c.before);
        // The vector belongs to the fixture and would otherwise carry the first direction's card
        // into the second round.
        updates.clear();
        api = std::make_shared<FakeCardsApi>();
        api->awaited = {c.call};
        auto model = make(c.before);
        TestHost host(AnyView(ContactlessToggleView{[model] { return model; }}));
        host.find(byKind(ElementKind::toggle)).toggle();
        clock->advance();
        host.runUntilIdle();
        // The request has been sent but not answered, so the row is loading and the opener has
        // heard nothing yet.
        EXPECT_TRUE(model->isLoading.value());
        EXPECT_FALSE(host.exists(byKind(ElementKind::toggle))) << "a spinner replaces the switch";
        EXPECT_TRUE(host.exists(byKind(ElementKind::progressView)));
        EXPECT_TRUE(updates.empty());

        api->pending<Card>(c.call).answer(answered(c.after));
        clock->advance();
        host.runUntilIdle();
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0].number, "5413 **** **** 9999");
        EXPECT_EQ(model->card.value().number, "5413 **** **** 9999") << "the row shows the answer's card";
        // Remembers the direction just confirmed, which the alert's title and message follow.
        EXPECT_EQ(model->hasUserActivated.value(), c.activated);
        EXPECT_FALSE(model->isLoading.value());
        EXPECT_EQ(host.find(byKind(ElementKind::toggle)).isOn(), c.activated);
        ASSERT_EQ(host.presented().size(), 1u);
        EXPECT_EQ(host.presented()[0].kind, PresentedInfo::Kind::alert);
        const auto alert = host.find(byKind(ElementKind::alert));
        EXPECT_EQ(alert.text(), c.activated ? L10n::cards_settings_contactless_activate_title()
                                            : L10n::cards_settings_contactless_deactivate_title());
        EXPECT_EQ(alert.value(), c.activated
                                     ? L10n::cards_settings_contactless_message_successfully_activated()
                                     : L10n::cards_settings_contactless_message_successfully_deactivated());
        // Closing the alert has to reset the success flag as well, so that the confirmation is not
        // left marked as due.
        host.find(byText(L10n::generic_ok()) && byKind(ElementKind::alertButton)).tap();
        EXPECT_FALSE(model->hasSuccessfullyUpdated.value());
        EXPECT_TRUE(host.presented().empty());
    }
}

TEST_F(ContactlessSwitch, AFailureOffersTheSameCallAgainAndASuccessClearsIt) {
    api->awaited = {"activateContactless"};
    auto model = make("ACTIVATABLE");
    TestHost host(AnyView(ContactlessToggleView{[model] { return model; }}));
    host.find(byKind(ElementKind::toggle)).toggle();
    clock->advance();
    api->pending<Card>("activateContactless").fail(backendError(409));
    clock->advance();
    host.runUntilIdle();
    EXPECT_EQ(model->toggleState(), ReloadingToggleStyle::State::simpleRetry);
    EXPECT_TRUE(host.exists(byText("The card service refused"))) << "the back-end's banner row";
    EXPECT_FALSE(host.exists(byKind(ElementKind::toggle)));
    // The background is searched for the colour's token instead of compared whole, so the
    // attribute may hold more than the token.
    const auto* warning = contactlessRowBackground(host.tree());
    ASSERT_NE(warning, nullptr);
    EXPECT_NE(warning->find(ColorAssets::semanticWarning100().token()), std::string::npos) << *warning;
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(reported.empty()) << "only a lost connection leaves the row";
    // The card keeps its old value after a failure. Since the call is derived from the card, the
    // retry therefore asks for the same direction again.
    EXPECT_EQ(model->card.value().actions.contactless, Card::ContactlessOption::activatable);

    host.find(byKind(ElementKind::button)).tap();
    clock->advance();
    // The count covers the request that has already failed as well as the repeated one, hence two.
    ASSERT_EQ(api->pending<Card>("activateContactless").count(), 2u) << "the retry repeats the call";
    api->pending<Card>("activateContactless").answer(answered("DEACTIVATABLE"));
    clock->advance();
    host.runUntilIdle();
    EXPECT_FALSE(model->error.value());
    EXPECT_FALSE(host.exists(byText("The card service refused")));
    EXPECT_TRUE(host.find(byKind(ElementKind::toggle)).isOn());
    const auto* surface = contactlessRowBackground(host.tree());
    ASSERT_NE(surface, nullptr);
    EXPECT_NE(surface->find(ColorAssets::backgroundSurface().token()), std::string::npos) << *surface;
    // One update in all: the failed attempt handed nothing on, the retry handed on its answer.
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(ContactlessSwitch, ALostConnectionIsReportedUpWithoutABannerAndALateAnswerChangesNothing) {
    api->failures.emplace("activateContactless", offlineError());
    auto model = make("ACTIVATABLE");
    // The call is made and fails before any view exists, so the host built afterwards has to find
    // the retry state in the model alone.
    model->toggleContactless();
    clock->advance();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(model->error.value());
    TestHost host(AnyView(ContactlessToggleView{[model] { return model; }}));
    EXPECT_EQ(model->toggleState(), ReloadingToggleStyle::State::simpleRetry);
    EXPECT_TRUE(host.exists(byKind(ElementKind::button)));
    // A lost connection leaves the retry button in the row but no error text beside it, because
    // the error has gone up through the callback.
    EXPECT_FALSE(host.exists(byText(L10n::generic_error_message())));

    api = std::make_shared<FakeCardsApi>();
    api->awaited = {"deactivateContactless"};
    auto gone = make("DEACTIVATABLE");
    gone->toggleContactless();
    clock->advance();
    // Releases the test's reference to the model while its request is still open; no host was made
    // for this one.
    gone.reset();
    // The answer is a success that would normally be handed on, so an empty `updates` can be put
    // down to the row having gone.
    api->pending<Card>("deactivateContactless").answer(answered("ACTIVATABLE"));
    clock->advance();
    EXPECT_TRUE(updates.empty()) << "a row that is gone hands nothing on";
}

} // namespace
} // namespace hvk
