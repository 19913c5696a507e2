// The use of a card in one region: the toggles and dates start from the region, the state sent
// follows the toggles, a period never ends when it starts, a later start moves the end two weeks
// on, the save waits for a change, and a success hands the answer on before the screen closes.
#include "CardFeatures/Regions/InternationalCardUsageDetails.h"
#include "CardFeatures/Regions/InternationalCardUsageDetailsViewModel.h"
#include "CardFeatures/Settings/SettingsTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;
using State = Region::BlockingState;

constexpr double dayLength = 86'400;

struct RegionUsage : SettingsFixture {
    std::vector<Region> succeeded;

    static Region region(State state, std::optional<TimeRange> range = std::nullopt) {
        Region r;
        r.regionId = "EUROPE";
        r.regionName = "Europe";
        r.blockingState = state;
        r.signature = "sig-eu-1";
        r.timeRange = range;
        r.countries = std::vector<std::string>{"Österreich", "italy", "Deutschland", "Belgique", "Zypern"};
        return r;
    }
    std::shared_ptr<InternationalCardUsageDetailsViewModel> make(const Region& r,
                                                                 const std::string& geo = "CHANGEABLE") {
        return std::make_shared<InternationalCardUsageDetailsViewModel>(
            r, card({{"geoBlocking", "\"" + geo + "\""}}),
            [this](const Region& x) { succeeded.push_back(x); }, loaders());
    }
    /// Presses save and lets the request go out.
    void save(InternationalCardUsageDetailsViewModel& model) {
        model.saveChanges();
        clock->advance();
    }
    const UpdateRegionBlockingStateRequestBody& sent() const {
        if (api->regionBodies.empty())
            throw std::runtime_error("no region change was sent");
        return api->regionBodies.back();
    }
};

const TimeRange pastToFuture{settingsNow.addingTimeInterval(-3 * dayLength),
                             settingsNow.addingTimeInterval(10 * dayLength)};

TEST_F(RegionUsage, TheScreenOpensWithTheRegionsUse) {
    struct Case {
        const char* name;
        Region region;
        bool allowUse, timeRestriction;
        Date start, end;
    };
    const auto from = pastToFuture.from, to = pastToFuture.to;
    const std::vector<Case> cases{
        {"active", region(State::active), true, false, settingsNow, settingsNow},
        {"active with a range", region(State::active, pastToFuture), true, true, from, to},
        {"blocked", region(State::blocked), false, false, settingsNow, settingsNow},
        {"blocked with a range", region(State::blocked, pastToFuture), true, true, from, to},
        {"temporary with a range", region(State::temporaryActive, pastToFuture), true, true, from, to},
        {"temporary without a range", region(State::temporaryActive), true, true, settingsNow, settingsNow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = make(c.region);
        EXPECT_EQ(model->allowUse.value(), c.allowUse);
        EXPECT_EQ(model->timeRestriction.value(), c.timeRestriction);
        EXPECT_EQ(model->startDate.value(), c.start);
        EXPECT_EQ(model->endDate.value(), c.end);
        EXPECT_FALSE(model->canSave()) << "nothing changed yet";
    }
}

TEST_F(RegionUsage, TheStateSentFollowsTheTogglesWithAPeriodOnlyForATemporaryRelease) {
    auto blocked = make(region(State::blocked));
    blocked->allowUse = true;
    EXPECT_TRUE(blocked->canSave());
    save(*blocked);
    EXPECT_EQ(sent().blockingState, State::active);
    EXPECT_FALSE(sent().timeRange);
    EXPECT_EQ(sent().regionName, "Europe");
    EXPECT_EQ(sent().signature, "sig-eu-1");
    EXPECT_EQ(api->calls.back(), (FakeCardsApi::Call{"updateRegionBlockingState", {"C-1", "SIX", "EUROPE"}}));

    auto limited = make(region(State::temporaryActive, pastToFuture));
    limited->allowUse = false;
    save(*limited);
    EXPECT_EQ(sent().blockingState, State::blocked) << "whatever the time toggle holds";
    EXPECT_FALSE(sent().timeRange);

    auto allowed = make(region(State::active));
    allowed->timeRestriction = true;
    save(*allowed);
    EXPECT_EQ(sent().blockingState, State::temporaryActive);
    ASSERT_TRUE(sent().timeRange);
    EXPECT_EQ(sent().timeRange->from, settingsNow);
}

TEST_F(RegionUsage, APeriodSwitchedOnEndsTwoWeeksLaterAndNeverWhenItStarts) {
    auto model = make(region(State::active));
    model->timeRestriction = true;
    // Both dates were the creation moment: a release of no length.
    EXPECT_EQ(model->endDate.value(), settingsNow.addingTimeInterval(14 * dayLength));
    save(*model);
    ASSERT_TRUE(sent().timeRange);
    EXPECT_EQ(sent().timeRange->to, settingsNow.addingTimeInterval(14 * dayLength));

    model->endDate = model->startDate.value();
    EXPECT_FALSE(model->hasValidPeriod());
    EXPECT_FALSE(model->canSave());
    const auto bodies = api->regionBodies.size();
    save(*model);
    EXPECT_EQ(api->regionBodies.size(), bodies) << "a period that ends when it starts is not sent";

    auto kept = make(region(State::blocked, pastToFuture));
    kept->timeRestriction = false;
    kept->timeRestriction = true;
    EXPECT_EQ(kept->endDate.value(), pastToFuture.to) << "an end after the start stays";
}

TEST_F(RegionUsage, ALaterStartMovesTheEndTwoCalendarWeeksOnAndAnEarlierOneIsToday) {
    auto model = make(region(State::active, pastToFuture));
    const auto binding = model->startBinding(model);
    // Across the change to summer time (28 March 2027): two weeks keep the time of day.
    const Date march20 = Date::fromTimeIntervalSince1970(1'805'533'200); // 20 March 2027, 10:00 CET
    binding.set(march20);
    EXPECT_EQ(model->startDate.value(), march20);
    EXPECT_EQ(model->endDate.value(), march20.addingTimeInterval(14 * dayLength - 3600));
    const auto endBefore = model->endDate.value();
    binding.set(march20.addingTimeInterval(dayLength));
    EXPECT_EQ(model->endDate.value(), endBefore) << "an end still after the start is left alone";

    binding.set(settingsNow.addingTimeInterval(-5 * dayLength));
    EXPECT_EQ(model->startDate.value(), settingsNow) << "no start before the current moment";
    EXPECT_FALSE(model->showsStartDateOutOfRange());

    // Across the year's end, where counting weeks of the year would wrap.
    const Date december28 = Date::fromTimeIntervalSince1970(1'829'984'400); // 28 December 2027, 10:00
    model->endDate = december28.addingTimeInterval(-dayLength);
    binding.set(december28);
    EXPECT_EQ(model->endDate.value(), december28.addingTimeInterval(14 * dayLength));
}

TEST_F(RegionUsage, APeriodThatHasBegunShowsItsPastStartUntilTheUserPicksAnother) {
    auto model = make(region(State::temporaryActive, pastToFuture));
    EXPECT_TRUE(model->showsStartDateOutOfRange());
    model->startBinding(model).set(settingsNow.addingTimeInterval(dayLength));
    EXPECT_FALSE(model->showsStartDateOutOfRange());
    EXPECT_TRUE(model->hasTimeRangeChanged());
    EXPECT_TRUE(model->canSave());
}

TEST_F(RegionUsage, OnlyDatesOfARegionThatHasAPeriodCountAsAChange) {
    auto withRange = make(region(State::blocked, pastToFuture));
    withRange->endDate = pastToFuture.to.addingTimeInterval(dayLength);
    EXPECT_TRUE(withRange->canSave());
    save(*withRange);
    EXPECT_EQ(sent().blockingState, State::temporaryActive);
    EXPECT_EQ(sent().timeRange,
              (TimeRange{pastToFuture.from, pastToFuture.to.addingTimeInterval(dayLength)}));

    auto without = make(region(State::temporaryActive));
    without->endDate = settingsNow.addingTimeInterval(3 * dayLength);
    EXPECT_FALSE(without->canSave());
    without->allowUse = false;
    EXPECT_TRUE(without->canSave());
    without->allowUse = true;
    EXPECT_FALSE(without->canSave()) << "back to the region's own settings";
}

TEST_F(RegionUsage, ASuccessHandsTheRegionOnThenClosesAndAFailureKeepsTheScreenForAnotherTry) {
    api->awaited = {"updateRegionBlockingState"};
    auto model = make(region(State::blocked));
    int dismissals = 0;
    AnyCancellable closing = model->dismissView.sink([&](const Void&) {
        EXPECT_EQ(succeeded.size(), 1u) << "the answer first";
        ++dismissals;
    });
    model->allowUse = true;
    save(*model);
    EXPECT_TRUE(model->isLoading.value());
    auto& calls = api->pending<Region>("updateRegionBlockingState");
    calls.fail(backendError(400, "Region cannot be changed"));
    clock->advance();
    EXPECT_TRUE(model->hasGeneralError());
    EXPECT_TRUE(model->canSave());
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(succeeded.empty());

    save(*model);
    ASSERT_EQ(calls.count(), 2u);
    EXPECT_EQ(api->regionBodies[0].blockingState, api->regionBodies[1].blockingState);
    auto answer = region(State::active);
    answer.signature = "sig-eu-2";
    calls.answer(answer);
    clock->advance();
    ASSERT_EQ(succeeded.size(), 1u);
    EXPECT_EQ(succeeded[0].signature, "sig-eu-2");
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(model->error.value()) << "the success clears the earlier failure";

    for (const auto& [failure, general] : std::vector<std::pair<Error, bool>>{
             {offlineError(), false}, {backendError(500), false}, {backendError(404), true}}) {
        api->awaited.clear();
        api->failures.insert_or_assign("updateRegionBlockingState", failure);
        auto failing = make(region(State::blocked));
        failing->allowUse = true;
        save(*failing);
        EXPECT_TRUE(failing->error.value());
        EXPECT_EQ(failing->hasGeneralError(), general);
    }
}

TEST_F(RegionUsage, TheScreenShowsTheTogglesItsDatesAndTheSortedCountries) {
    auto model = make(region(State::blocked));
    TestHost host(AnyView(NavigationStack(AnyView(InternationalCardUsageDetails{model}))));
    EXPECT_FALSE(host.exists(byIdentifier("region_time_restriction")));
    EXPECT_FALSE(host.find(byIdentifier("region_save")).isEnabled());
    host.find(byIdentifier("region_allow_use")).toggle();
    EXPECT_TRUE(host.exists(byIdentifier("region_time_restriction")));
    EXPECT_TRUE(host.find(byIdentifier("region_save")).isEnabled());
    host.find(byIdentifier("region_time_restriction")).toggle();
    EXPECT_TRUE(host.exists(byText(L10n::cards_geo_blocking_state_settings_time_frame_from())));
    EXPECT_TRUE(host.exists(byText(L10n::cards_geo_blocking_state_settings_time_frame_to())));

    host.find(byText(L10n::cards_geo_blocking_countries_per_region())).tap();
    const std::vector<std::string> codePointOrder{"Belgique", "Deutschland", "Zypern", "italy", "Österreich"};
    EXPECT_EQ(sortedCountries(region(State::blocked).countries), codePointOrder);
    for (const auto& country : codePointOrder)
        EXPECT_TRUE(host.exists(byText(country))) << country;
    EXPECT_TRUE(sortedCountries(std::nullopt).empty());
}

TEST_F(RegionUsage, AReadOnlyCardShowsTheSettingsWithoutLettingThemChange) {
    auto model = make(region(State::active, pastToFuture), "READ_ONLY");
    TestHost host(AnyView(NavigationStack(AnyView(InternationalCardUsageDetails{model}))));
    EXPECT_FALSE(host.find(byIdentifier("region_allow_use")).isEnabled());
    EXPECT_FALSE(host.find(byIdentifier("region_time_restriction")).isEnabled());
    EXPECT_FALSE(host.find(byIdentifier("region_save")).isEnabled());
    host.find(byText(L10n::cards_geo_blocking_countries_per_region())).tap();
    EXPECT_TRUE(host.exists(byText("Belgique"))) << "the countries still open";
}

} // namespace
} // namespace hvk
