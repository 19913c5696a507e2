// The regions of a card: loaded while none are shown, in the back-end's order; a changed region
// replaces its row only; a later success clears an earlier failure, and a failed load can be
// tried again on the screen; each state reads and sounds as its texts say.
#include "CardFeatures/Regions/InternationalCardUsageView.h"
#include "CardFeatures/Regions/InternationalCardUsageViewModel.h"
#include "CardFeatures/Settings/SettingsTestSupport.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <vector>

namespace hvk {
namespace {

using namespace cardstest;
using RegionState = Region::BlockingState;

// Checks how a card's regions are loaded, shown and changed, from the view model up to the details
// screen. The tests put a list into the fake back-end, let the model load it, either by calling
// loadRegions or by showing the view, and count the getRegions calls to see when a load really
// happens. A helper builds the regions and derives name and signature from the id, so a row can be
// found by its text and two regions can be told apart. The last test stands outside the fixture
// and compares the state texts and their spoken forms case by case.
Region listedRegion(std::string id, RegionState state, std::optional<TimeRange> range = std::nullopt) {
    Region r;
    r.regionId = id;
    r.regionName = "Region " + id;
    r.blockingState = state;
    r.signature = "sig-" + id;
    r.timeRange = range;
    return r;
}

struct RegionsList : SettingsFixture {
    // Creating the model sends nothing; a test has to call loadRegions or host the view to start a
    // load.
    std::shared_ptr<InternationalCardUsageViewModel> make() {
        return std::make_shared<InternationalCardUsageViewModel>(card(), loaders());
    }
    // Counts by name, so other requests, such as saving a region, do not disturb the number. A
    // comparison adds one when it is true and zero otherwise.
    std::size_t regionLoads() const {
        std::size_t count = 0;
        for (const auto& call : api->calls)
            count += call.name == "getRegions";
        return count;
    }
};

TEST_F(RegionsList, LoadsWhileNoneAreShownAndKeepsTheBackEndsOrder) {
    // WORLD comes before EUROPE and a blocked region before an active one, so sorting by id would
    // show up as a changed order.
    api->regions.regions = {listedRegion("WORLD", RegionState::blocked),
                            listedRegion("EUROPE", RegionState::active)};
    auto model = make();
    clock->advance();
    EXPECT_EQ(regionLoads(), 0u) << "creation loads nothing";
    model->loadRegions();
    clock->advance();
    ASSERT_EQ(model->regions.value().size(), 2u);
    EXPECT_EQ(model->regions.value()[0].regionId, "WORLD");
    EXPECT_EQ(api->calls.back(), (FakeCardsApi::Call{"getRegions", {"C-1", "SIX"}}));
    model->loadRegions();
    clock->advance();
    EXPECT_EQ(regionLoads(), 1u) << "regions shown: no second load";

    // The fake stays the same, so the count goes on from one. The new model finds no regions to
    // show after its first load and asks again, which makes three.
    api->regions.regions.clear();
    auto empty = make();
    empty->loadRegions();
    clock->advance();
    empty->loadRegions();
    clock->advance();
    EXPECT_EQ(regionLoads(), 3u) << "an empty answer loads again on the next appearance";
}

TEST_F(RegionsList, AChangedRegionReplacesOnlyItsOwnRow) {
    // The region to be changed sits in the middle, so a shift or an overwrite on either side would
    // be noticed.
    api->regions.regions = {listedRegion("EUROPE", RegionState::active),
                            listedRegion("WORLD", RegionState::blocked),
                            listedRegion("ASIA", RegionState::blocked)};
    auto model = make();
    model->loadRegions();
    clock->advance();
    // The id stays WORLD while state and signature differ, so the row has to be found by something
    // that survives the change, not by comparing the whole region.
    auto changed = listedRegion("WORLD", RegionState::active);
    changed.signature = "sig-new";
    model->replaceRegion(changed);
    const auto& regions = model->regions.value();
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0], api->regions.regions[0]);
    EXPECT_EQ(regions[1], changed);
    EXPECT_EQ(regions[2], api->regions.regions[2]);
    // The replacement is made in the list already held, without asking the back-end again.
    EXPECT_EQ(regionLoads(), 1u);
}

TEST_F(RegionsList, ALaterSuccessClearsTheFailureAndTheScreenOffersTheLoadAgain) {
    api->failures.emplace("getRegions", backendError(404, "No regions for this card"));
    auto model = make();
    // Nothing calls loadRegions here: showing the view starts the load.
    TestHost host(AnyView(NavigationStack(AnyView(InternationalCardUsageView{model}))));
    clock->advance();
    host.runUntilIdle();
    EXPECT_TRUE(model->hasGeneralError());
    EXPECT_TRUE(host.exists(byText("No regions for this card")));
    // The failure must be taken out before the retry, or the second load would fail like the
    // first.
    api->failures.clear();
    api->regions.regions = {listedRegion("EUROPE", RegionState::active)};
    host.find(byIdentifier("regions_retry")).tap();
    clock->advance();
    host.runUntilIdle();
    EXPECT_FALSE(model->error.value()) << "no stale banner beside the regions";
    EXPECT_FALSE(host.exists(byText("No regions for this card")));
    EXPECT_FALSE(host.exists(byIdentifier("regions_retry")));
    EXPECT_TRUE(host.exists(byText("Region EUROPE")));

    // Both failures leave an error on the model but do not count as general ones, so the regions
    // screen has no banner of its own for them. A new model per round keeps the first error from
    // standing in for the second.
    for (const auto& failure : {offlineError(), backendError(500)}) {
        api->failures.insert_or_assign("getRegions", failure);
        auto failing = make();
        failing->loadRegions();
        clock->advance();
        EXPECT_TRUE(failing->error.value());
        EXPECT_FALSE(failing->hasGeneralError()) << "left to the full-screen errors";
    }
}

TEST_F(RegionsList, ARowOpensItsDetailsAndASavedChangeComesBackIntoTheRow) {
    api->regions.regions = {listedRegion("EUROPE", RegionState::blocked),
                            listedRegion("WORLD", RegionState::blocked)};
    // This is the fake's answer to the save. Both listed regions start as blocked, so an active
    // first row can only have come from this answer.
    api->region = listedRegion("EUROPE", RegionState::active);
    auto model = make();
    TestHost host(AnyView(NavigationStack(AnyView(InternationalCardUsageView{model}))));
    clock->advance();
    host.runUntilIdle();
    host.find(byText("Region EUROPE")).tap();
    host.find(byIdentifier("region_allow_use")).toggle();
    host.find(byIdentifier("region_save")).tap();
    clock->advance();
    host.runUntilIdle();
    // A second round gives work that the save's answer sets off time to finish, such as putting
    // the region into the list and closing the details.
    clock->advance();
    host.runUntilIdle();
    EXPECT_EQ(model->regions.value()[0].blockingState, RegionState::active);
    EXPECT_EQ(model->regions.value()[1].blockingState, RegionState::blocked);
    EXPECT_FALSE(host.exists(byIdentifier("region_details"))) << "the details closed";
    // Still the first load alone: the row was updated from the save, not by loading the list
    // again.
    EXPECT_EQ(regionLoads(), 1u);
}

TEST_F(RegionsList, RegionsAndCountriesTheBackEndSendsTwiceAreShownWithoutHarm) {
    // The same region goes in twice with the same id, and one country is repeated inside it, so
    // neither list may depend on its entries being unique. The third region's id holds characters
    // with a meaning in paths and queries, and its name must still be shown unchanged.
    auto twice = listedRegion("EUROPE", RegionState::blocked);
    twice.countries = std::vector<std::string>{"Italia", "Italia", "France"};
    api->regions.regions = {twice, twice, listedRegion("EU/..?#", RegionState::active)};
    auto model = make();
    TestHost host(AnyView(NavigationStack(AnyView(InternationalCardUsageView{model}))));
    clock->advance();
    host.runUntilIdle();
    EXPECT_EQ(host.findAll(byText("Region EUROPE")).size(), 2u);
    EXPECT_TRUE(host.exists(byText("Region EU/..?#")));
    // Taps the second of the two equal rows, to show that the repeated row can be opened and not
    // just seen.
    host.findAll(byText("Region EUROPE"))[1].tap();
    host.find(byText(L10n::cards_geo_blocking_countries_per_region())).tap();
    EXPECT_EQ(host.findAll(byText("Italia")).size(), 2u);
}

TEST(RegionStateTexts, EachStateReadsAndSoundsAsItsTextsSay) {
    // Takes the place of the fixture in this plain test, and is created before the calendar and
    // the texts are read.
    SettingsTestEnvironment environment;
    // Seven days of 86,400 seconds, so the two ends fall on different dates and cannot be mistaken
    // for each other in a text.
    const TimeRange range{settingsNow, settingsNow.addingTimeInterval(7 * 86'400)};
    const auto calendar = Calendar::current();
    const auto from = longDateText(range.from, calendar), to = longDateText(range.to, calendar);
    struct Case {
        const char* name;
        Region region;
        std::string text, voice;
    };
    // Dates matter for a blocked or a temporarily active region; an active one reads the same with
    // or without them. A temporary region without dates falls back to the plain active texts.
    // Blocked with dates is the one case where the shown and the spoken text are the same.
    const std::vector<Case> cases{
        {"active", listedRegion("A", RegionState::active), L10n::cards_geo_blocking_state_active(),
         L10n::cards_geo_blocking_state_permitted_usage_voice()},
        {"active with dates", listedRegion("A", RegionState::active, range),
         L10n::cards_geo_blocking_state_active(), L10n::cards_geo_blocking_state_permitted_usage_voice()},
        {"blocked with dates", listedRegion("A", RegionState::blocked, range),
         L10n::cards_geo_blocking_state_blocked_with_dates(from, to),
         L10n::cards_geo_blocking_state_blocked_with_dates(from, to)},
        {"blocked", listedRegion("A", RegionState::blocked), L10n::cards_geo_blocking_state_blocked(),
         L10n::cards_geo_blocking_state_blocked_voice()},
        {"temporary with dates", listedRegion("A", RegionState::temporaryActive, range),
         L10n::cards_geo_blocking_state_temporary_active(from, to),
         L10n::cards_geo_blocking_state_permitted_usage_voice_with_params(from, to)},
        {"temporary without dates", listedRegion("A", RegionState::temporaryActive),
         L10n::cards_geo_blocking_state_active(), L10n::cards_geo_blocking_state_permitted_usage_voice()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InternationalCardUsageItemViewModel item{c.region, calendar};
        EXPECT_EQ(item.stateText(), c.text);
        EXPECT_EQ(item.stateVoiceOverText(), c.voice);
        // The model's two strings are also checked on screen: the line is found by its visible
        // text and must carry the spoken one as its label.
        TestHost host(AnyView(InternationalCardUsageItem{item}));
        const auto line = host.find(byText(c.text));
        EXPECT_EQ(line.accessibilityLabel(), c.voice);
    }
    // The cases above build both sides from the same text functions, so they would agree even if a
    // date were dropped. This makes sure that the end date really appears.
    EXPECT_NE(L10n::cards_geo_blocking_state_temporary_active(from, to).find(to), std::string::npos);
}

} // namespace
} // namespace hvk
