// The card settings: the entries the card's actions offer, fixed when the screen opens; the
// processing banner until it is dismissed; a contactless change handed on to the opener; a lost
// connection of the contactless row shown full screen.
#include "CardFeatures/Contactless/ContactlessToggleViewModel.h"
#include "CardFeatures/Settings/CardSettingsView.h"
#include "CardFeatures/Settings/CardSettingsViewModel.h"
#include "CardFeatures/Settings/SettingsTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <vector>

namespace hvk {
namespace {

using namespace cardstest;

// Drives the settings screen in a TestHost over a fake back-end, with a card described by JSON
// fragments. A tap sends a request, advancing the clock lets it run, and running the host until
// idle lets the view take up the result, so the checks come after those steps in that order. The
// fixture collects in `updates` the cards that the screen hands to its opener, and the tests
// compare them with what the entries and the switch show. Answers and failures are set on the fake
// before the tap that needs them.
struct CardSettingsScreen : SettingsFixture {
    std::vector<Card> updates;

    /// The back-end's regions: Europe alone, in use.
    void answerEurope() {
        Region europe;
        europe.regionId = "EUROPE";
        europe.regionName = "Europe";
        europe.blockingState = Region::BlockingState::active;
        api->regions.regions = {europe};
    }

    // The opener's callback captures the fixture, so a host must not outlive the test. A test that
    // replaces `api` does so before calling this, because the loaders are made here. The
    // navigation stack is needed for the entries to open their screens.
    AnyView screen(const Card& shown) {
        return AnyView(NavigationStack(makeCardSettingsView(
            shown, [this](const Card& c) { updates.push_back(c); }, loaders())));
    }
};

TEST_F(CardSettingsScreen, TheCardsActionsDecideTheEntries) {
    struct Case {
        const char* contactless;
        const char* geoBlocking;
        const char* multiAccount;
        bool contactlessShown, contactlessEnabled, regions, linked;
    };
    // INVISIBLE hides an entry, while READ_ONLY still shows it. For contactless, READ_ONLY gives a
    // switch that cannot be moved and UNKNOWN hides the row. The third row, for example, expects a
    // disabled switch, no regions entry and the linked accounts entry.
    const std::vector<Case> cases{
        {"ACTIVATABLE", "CHANGEABLE", "CHANGEABLE", true, true, true, true},
        {"DEACTIVATABLE", "READ_ONLY", "READ_ONLY", true, true, true, true},
        {"READ_ONLY", "INVISIBLE", "CHANGEABLE", true, false, false, true},
        {"INVISIBLE", "CHANGEABLE", "INVISIBLE", false, false, true, false},
        {"UNKNOWN", "INVISIBLE", "INVISIBLE", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.contactless) + " " + c.geoBlocking + " " + c.multiAccount);
        // A fresh fake per case keeps the empty-calls check at the end of the loop about this case
        // alone.
        api = std::make_shared<FakeCardsApi>();
        // The values are JSON fragments, so a string has to bring its own quotes.
        const auto shown = card({{"contactless", "\"" + std::string(c.contactless) + "\""},
                                 {"geoBlocking", "\"" + std::string(c.geoBlocking) + "\""},
                                 {"multiAccount", "\"" + std::string(c.multiAccount) + "\""}});
        TestHost host(screen(shown));
        EXPECT_EQ(host.exists(byText(L10n::cards_settings_pay_contactless())), c.contactlessShown);
        // Where the row is hidden there is no switch to look up, so contactlessEnabled is not read
        // for those cases.
        if (c.contactlessShown) {
            auto toggle = host.find(byKind(ElementKind::toggle));
            EXPECT_EQ(toggle.isEnabled(), c.contactlessEnabled);
            // DEACTIVATABLE means that contactless can be turned off, hence that it is on now;
            // ACTIVATABLE and READ_ONLY show the switch off.
            EXPECT_EQ(toggle.isOn(), std::string(c.contactless) == "DEACTIVATABLE");
        }
        EXPECT_EQ(host.exists(byText(L10n::cards_settings_international_usage())), c.regions);
        EXPECT_EQ(host.exists(byText(L10n::cards_settings_multi_accounts())), c.linked);
        // A request started by opening the screen would get its chance to run here, before the
        // calls are counted.
        clock->advance();
        EXPECT_TRUE(api->calls.empty()) << "the screen itself sends nothing";
    }
}

TEST_F(CardSettingsScreen, TheProcessingBannerShowsUntilDismissed) {
    for (const auto& [processing, shown] :
         std::vector<std::pair<std::string, bool>>{{"true", true}, {"false", false}, {"", false}}) {
        SCOPED_TRACE(processing.empty() ? "absent" : processing);
        TestHost host(screen(card({}, {{"processing", processing}})));
        EXPECT_EQ(host.exists(byText(L10n::cards_details_card_being_processed())), shown);
    }
    // Dismissal is checked on the view model alone: the flag starts from the card's processing
    // value and can be written from outside. The next test goes through the banner's close button
    // instead.
    CardSettingsViewModel model(card({}, {{"processing", "true"}}), [](const Card&) {});
    EXPECT_TRUE(model.isPendingOrdersBannerPresented.value());
    model.isPendingOrdersBannerPresented = false;
    EXPECT_FALSE(model.isPendingOrdersBannerPresented.value());
}

TEST_F(CardSettingsScreen, AnEntryTappedAsTheProcessingBannerGoesStillOpens) {
    answerEurope();
    TestHost host(screen(card({{"contactless", R"("ACTIVATABLE")"}}, {{"processing", "true"}})));
    ASSERT_TRUE(host.exists(byIdentifier("card_settings_processing_banner")));
    // This handle is taken while the banner is still shown and is tapped after it has gone, as a
    // finger already on its way would do.
    const auto entry = host.find(byIdentifier("card_settings_international_usage"));
    const auto before = entry.id();

    // The banner's close button and the entry are touched at once.
    host.find(byIdentifier("status_banner_close")).tap();
    host.runUntilIdle();
    ASSERT_FALSE(host.exists(byIdentifier("card_settings_processing_banner")));
    // The entry must keep its identity when the banner above it is removed. If it were rebuilt
    // under a new id, the tap through the older handle would no longer belong to the entry on
    // screen.
    EXPECT_EQ(host.find(byIdentifier("card_settings_international_usage")).id(), before);
    entry.tap();
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Europe")));
}

TEST_F(CardSettingsScreen, AContactlessChangeReachesTheOpenerAndTheEntriesStayAsTheyWere) {
    // The fake's answer differs from the opening card twice: contactless is now on, and
    // geoBlocking is INVISIBLE. The second difference would remove the regions entry if the
    // entries followed the answer.
    api->card = card({{"contactless", R"("DEACTIVATABLE")"}, {"geoBlocking", R"("INVISIBLE")"}});
    TestHost host(screen(card({{"contactless", R"("ACTIVATABLE")"}})));
    host.find(byKind(ElementKind::toggle)).toggle();
    clock->advance();
    host.runUntilIdle();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].actions.contactless, Card::ContactlessOption::deactivatable);
    // The confirmation is closed first, then the row is read. The switch follows the answered
    // card, unlike the entries around it.
    host.find(byText(L10n::generic_ok()) && byKind(ElementKind::alertButton)).tap();
    EXPECT_TRUE(host.find(byKind(ElementKind::toggle)).isOn());
    EXPECT_TRUE(host.exists(byText(L10n::cards_settings_international_usage())))
        << "the entries follow the card the screen opened with";
}

TEST_F(CardSettingsScreen, AContactlessRowOfflineCoversTheScreenWithTheOfflineError) {
    api->failures.emplace("activateContactless", offlineError());
    TestHost host(screen(card({{"contactless", R"("ACTIVATABLE")"}})));
    host.find(byKind(ElementKind::toggle)).toggle();
    clock->advance();
    host.runUntilIdle();
    // The row's text has gone because the error takes the place of the screen's content; the close
    // label belongs to that error.
    EXPECT_FALSE(host.exists(byText(L10n::cards_settings_pay_contactless())));
    EXPECT_TRUE(host.exists(byText(L10n::generic_close_voice())));

    // The key is already in the map with the offline error, which emplace would leave in place, so
    // the entry has to be overwritten.
    api->failures.insert_or_assign("activateContactless", backendError(400));
    // A second host starts from a fresh screen, since the first one is still covered by its error.
    TestHost other(screen(card({{"contactless", R"("ACTIVATABLE")"}})));
    other.find(byKind(ElementKind::toggle)).toggle();
    clock->advance();
    other.runUntilIdle();
    EXPECT_TRUE(other.exists(byText(L10n::cards_settings_pay_contactless())))
        << "other failures stay in the row";
}

TEST_F(CardSettingsScreen, TheEntriesOpenTheRegionsAndTheLinkedAccounts) {
    answerEurope();
    MultiAccount entry;
    entry.account.id = "A-1";
    entry.account.category = "Private account";
    entry.account.accountNumber = "100.471.001";
    api->multiAccounts.data = {entry};
    TestHost host(screen(card({{"multiAccount", R"("CHANGEABLE")"}})));
    clock->advance();
    EXPECT_TRUE(api->calls.empty()) << "the linked accounts load only when opened";

    host.find(byText(L10n::cards_settings_international_usage())).tap();
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Europe")));
    // The linked accounts entry is on the settings screen, so the regions must be left before it
    // can be tapped.
    host.goBack();
    host.find(byText(L10n::cards_settings_multi_accounts())).tap();
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("Private account")));
    EXPECT_TRUE(host.exists(byText(L10n::cards_multi_account_info_title())));
}

} // namespace
} // namespace hvk
