// The shared part of the limit-change screens: the step and range rules, the reading of the
// contract's maximum, the request with its loading, errors and banner, and the hand-over of the
// updated card.
#include "CardFeatures/LimitManagement/ChangeCardLimitBaseViewModel.h"
#include "CardFeatures/LimitManagement/ChangeMultipleCardLimitsViewModel.h"
#include "CardFeatures/LimitManagement/ChangeSingleCardLimitViewModel.h"
#include "CardFeatures/LimitManagement/LimitRounding.h"
#include "Testing/LimitCards.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "net/URLError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;
using Base = ChangeCardLimitBaseViewModel;
using LimitsError = Base::LimitsError;

// Each upper bound belongs to the smaller step: 5000 still gives 100 and 5000.01 gives 500, 20000
// still gives 500 and 20000.01 gives 1000. Zero falls in the lowest band, while a negative maximum
// gives a step of 1.
TEST(LimitSteps, FollowTheMaximumAtTheBoundaries) {
    const std::vector<std::pair<const char*, int>> cases{{"0", 100},     {"5000", 100},      {"5000.01", 500},
                                                         {"20000", 500}, {"20000.01", 1000}, {"1e9", 1000},
                                                         {"-1", 1},      {"-0.01", 1}};
    for (const auto& [maximum, step] : cases)
        EXPECT_EQ(Base::stepSize(decimal(maximum)), step) << maximum;
}

TEST(LimitSteps, WholeStepsStayOnTheSideOfTheLimitThatTheRoundingAsks) {
    // Limits of a decimal's 38 digits whose quotient by the step needs a 39th: rounded to 38 first,
    // the quotient came out whole on the wrong side (the highest step of 9999.99…9 was 10000).
    const std::string nines = "9999." + std::string(34, '9');
    // The mirror case for rounding up: divided by 500 it is 18.00…02, again 39 digits. Rounded to
    // 38 it would be exactly 18, and the next step would come out as 9000 instead of 9500.
    const std::string justOver = "9000." + std::string(33, '0') + "1";
    struct Case {
        std::string value;
        const char* step;
        const char *down, *up;
    };
    // Down and up refer to the size of the number, not its sign: -9999.99…9 goes down to -9500,
    // towards zero, and up to -10000. A value already on a step, such as 5000, stays put in both
    // directions.
    for (const auto& c : std::vector<Case>{
             {nines, "500", "9500", "10000"},
             {"-" + nines, "500", "-9500", "-10000"},
             {justOver, "500", "9000", "9500"},
             {"-" + justOver, "500", "-9000", "-9500"},
             {"4999.5", "500", "4500", "5000"},
             {"5000", "500", "5000", "5000"},
         }) {
        EXPECT_EQ(limits::roundedDown(decimal(c.value.c_str()), decimal(c.step)), decimal(c.down)) << c.value;
        EXPECT_EQ(limits::roundedUp(decimal(c.value.c_str()), decimal(c.step)), decimal(c.up)) << c.value;
    }
}

TEST(LimitSteps, RangeCheckNeedsAPositiveMaximumAnOrderedRangeAndRoomForOneStep) {
    struct Case {
        const char *minimum, *maximum, *value, *step;
        bool valid;
    };
    // The width of the range is compared with the step, except when it is under one unit: 4950 to
    // 5000 is 50 wide and fails against a step of 100, yet 5000 to 5000.5 passes. A negative
    // minimum fails even when the value and the width would fit.
    for (const auto& c : std::vector<Case>{
             {"0", "0", "0", "100", false},           // no maximum
             {"2000", "5000", "1500", "100", false},  // value below the minimum
             {"500", "5000", "5500", "100", false},   // value above the maximum
             {"4950", "5000", "5000", "100", false},  // 50 wide: more than a unit, less than a step
             {"5000", "5000.5", "5000", "100", true}, // narrower than one unit
             {"500", "4000", "1000", "500", true},
             {"-100", "4000", "1000", "500", false},
         })
        EXPECT_EQ(Base::isValidLimitRange(decimal(c.minimum), decimal(c.maximum), decimal(c.value),
                                          decimal(c.step)),
                  c.valid)
            << c.minimum << " " << c.maximum << " " << c.value << " " << c.step;
}

TEST(LimitMaximum, ReadsTheLeadingNumberLikeTheDecimalScanner) {
    // Reading skips leading white space and stops at the first character that cannot continue the
    // number, so "5'000.50" yields 5 and "1,000" yields 1. An exponent without digits is left
    // unread: "1e" is 1, while "3.5e+2x" is 350. Text that does not start with a number yields
    // nothing.
    const std::vector<std::pair<std::string, std::optional<const char*>>> cases{
        {"12000", "12000"},
        {"5000", "5000"},
        {"  7777", "7777"},
        {"\n\t5000.5", "5000.5"},
        {"5'000.50", "5"},
        {"20000 CHF", "20000"},
        {"1,000", "1"},
        {"-5", "-5"},
        {"-1", "-1"},
        {"+20", "20"},
        {"5.", "5"},
        {".5", "0.5"},
        {"1e3", "1000"},
        {"1e", "1"},
        {"3.5e+2x", "350"},
        {"9007199254740993", "9007199254740993"}, // every digit, none rounded as a double would
        {"1e18", "1e18"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"CHF 5000", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const auto read = Base::scannedMaximumLimit(text);
        // Asserted rather than expected, because the comparison below dereferences the expected
        // value as soon as something was read.
        ASSERT_EQ(read.has_value(), expected.has_value()) << '"' << text << '"';
        if (read) {
            EXPECT_EQ(*read, decimal(*expected)) << '"' << text << '"';
        }
    }
}

/// The inputs a fuzzer found: maximum limits a decimal holds (or just not) whose double lies
/// beyond a decimal's range, and that once ended the program.
std::vector<std::string> foundMaximumLimits() {
    // The first and third are 165 digits long, the first just under 1e165; the second is 38 nines
    // followed by 126 zeros, just under 1e164.
    return {
        std::string(16, '9') + std::string(149, '0'),
        std::string(38, '9') + "1E126",
        "+" + std::string(18, '9') + std::string(60, '2') + std::string(14, '9') + std::string(58, '2') +
            std::string(15, '9'),
    };
}

TEST(LimitMaximum, ANumberBeyondAnyCardLimitIsNoMaximum) {
    // Together with the "1e18" case of the scanner test this pins the bound: 1e18 itself is read,
    // one more is not. It holds for the size of the number, so -1e19 is refused although -5 is
    // read.
    auto cases = foundMaximumLimits();
    for (const char* text : {"1000000000000000001", "1e19", "-1e19", "1e100", "1e127"})
        cases.emplace_back(text);
    for (const auto& text : cases)
        EXPECT_EQ(Base::scannedMaximumLimit(text), std::nullopt) << '"' << text << '"';
}

// Adds nothing to its base. It has a name of its own because GoogleTest does not let TEST and
// TEST_F share one suite, and LimitMaximum is already used with TEST.
class LimitMaximumScreens : public LimitScreenTest {};

TEST_F(LimitMaximumScreens, AnUnusableMaximumShowsTheMissingMaximumErrorOnBothScreens) {
    const LimitsError missing{Base::ChangeLimitsError::missingMaxMonthlyLimit};
    for (const auto& text : foundMaximumLimits()) {
        SCOPED_TRACE(text);
        // Must come before the models are made: they read the maximum during make, which is why
        // the errors below are there without a settle().
        setMaximum(text);
        const Card card = LimitCard{.daily = 1000, .monthly = 4000}.make();
        // No change is sent in this test, so no report callback is passed.
        const auto both = Base::make<ChangeMultipleCardLimitsViewModel>(card, nullptr);
        ASSERT_TRUE(both->generalError.peek());
        EXPECT_EQ(both->generalError.peek()->as<LimitsError>()->kind, missing.kind);
        EXPECT_FALSE(both->isMonthlySliderValid());
        for (const auto type : {CardLimitType::daily, CardLimitType::monthly}) {
            const auto single = Base::make<ChangeSingleCardLimitViewModel>(card, type, nullptr);
            ASSERT_TRUE(single->generalError.peek());
            EXPECT_EQ(single->generalError.peek()->as<LimitsError>()->kind, missing.kind);
        }
    }
}

// Runs the combined screen against the fake API and records what it hands over. The callbacks
// capture the fixture, so it has to outlive the models the tests create.
class LimitRequestTest : public LimitScreenTest {
protected:
    std::shared_ptr<ChangeMultipleCardLimitsViewModel> model(Card card) {
        return Base::make<ChangeMultipleCardLimitsViewModel>(
            std::move(card),
            [this](const Card& updated, const std::string& title, const std::string& message) {
                reported.push_back({updated.id, title, message});
                // Notes whether the screen had been dismissed by the time of the report. It tells
                // something just in tests that call watchDismissals first; otherwise the counter
                // stays 0 and false is recorded.
                dismissedBeforeReport.push_back(dismissals > 0);
            });
    }
    void watchDismissals(ChangeMultipleCardLimitsViewModel& m) {
        // The subscription is stored in the model itself, so it lasts as long as the model does.
        m.dismissView.sink([this](const Void&) { ++dismissals; }).store(m.cancellables);
    }

    struct Report {
        std::string cardId, title, message;
        friend bool operator==(const Report&, const Report&) = default;
    };
    std::vector<Report> reported;
    std::vector<bool> dismissedBeforeReport;
    int dismissals = 0;
    // The starting point for the request tests: a daily value of 1500 or a monthly one of 6000
    // counts as a change against it, while an untouched model has nothing to send.
    Card card = LimitCard{.daily = 1000, .monthly = 4000}.make();
};

TEST_F(LimitRequestTest, NoEntriesSendNothing) {
    auto m = model(card);
    settle();
    m->changeLimits();
    settle();
    EXPECT_TRUE(api->calls.empty());
    EXPECT_FALSE(m->isLoading.peek());
}

TEST_F(LimitRequestTest, SendsTheEntriesOfTheCardAndReportsTheAnsweredCardOnce) {
    auto m = model(card);
    watchDismissals(*m);
    api->card = card;
    // Differs from the "C-1" of the opened card, so the checks below can tell the answered card in
    // the report from the one the screen keeps.
    api->card.id = "C-NEW";
    // Lets the loader's first output arrive before any request, so that a report caused by it
    // would show up here.
    settle();
    EXPECT_TRUE(reported.empty()) << "the loader's empty first output is no success";
    m->currentDaily = 1500;
    std::vector<bool> loading;
    // The publisher hands over the current value on subscription, which accounts for the first
    // false in the expected sequence; true and false then frame the request.
    m->isLoading.publisher().sink([&](bool flag) { loading.push_back(flag); }).store(m->cancellables);
    m->changeLimits();
    settle();
    ASSERT_EQ(api->calls.size(), 1u);
    EXPECT_EQ(api->calls[0], (FakeCardsApi::Call{"changeCardLimits", {"C-1", "SIX", "1"}}));
    EXPECT_EQ(lastBody(), R"({"limits":[{"type":"DAILY","value":1500}]})");
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].cardId, "C-NEW");
    // Comparing with a one-element vector checks two things: there was one report, and the
    // dismissal came before it.
    EXPECT_EQ(dismissedBeforeReport, std::vector<bool>{true});
    EXPECT_EQ(loading, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(m->card.id, "C-1") << "the screen keeps the card it opened with";
}

TEST_F(LimitRequestTest, OnlyFailuresOtherThanOfflineAndServerErrorsGetTheBanner) {
    URLError offline;
    offline.code = URLError::Code::notConnectedToInternet;
    APIError serverError;
    serverError.status = 500;
    APIError badRequest;
    badRequest.status = 400;
    struct Case {
        Error failure;
        bool banner;
    };
    for (const auto& c : std::vector<Case>{
             {offline, false}, {serverError, false}, {badRequest, true}, {APIError::timeout(), true}}) {
        // Replaces the failure of the previous round; a plain insert would keep the old one under
        // the same key.
        api->failures.insert_or_assign("changeCardLimits", c.failure);
        auto m = model(card);
        m->currentMonthly = 6000;
        m->changeLimits();
        settle();
        // The error is kept for every failure; the cases differ in the banner alone.
        EXPECT_TRUE(m->error.peek().has_value()) << c.failure.description();
        ASSERT_EQ(m->errorBanner.peek().has_value(), c.banner) << c.failure.description();
        if (c.banner)
            EXPECT_EQ(*m->errorBanner.peek(),
                      (Base::ErrorBanner{
                          L10n::cards_limit_management_change_limit_general_error_banner_title(),
                          L10n::cards_limit_management_change_limit_general_error_banner_message()}));
        EXPECT_TRUE(reported.empty());
        EXPECT_EQ(m->card, card);
    }
}

TEST_F(LimitRequestTest, AnEarlierFailureDoesNotStandBesideANewAttemptOrItsSuccess) {
    APIError badRequest;
    badRequest.status = 400;
    api->failures.insert_or_assign("changeCardLimits", Error(badRequest));
    auto m = model(card);
    m->currentMonthly = 6000;
    m->changeLimits();
    settle();
    ASSERT_TRUE(m->errorBanner.peek());
    api->failures.clear();
    m->changeLimits();
    // Checked before settle(), so the banner has to go within changeLimits() itself and not when
    // the answer arrives.
    EXPECT_FALSE(m->errorBanner.peek()) << "cleared as the new request starts";
    settle();
    EXPECT_FALSE(m->error.peek());
    EXPECT_FALSE(m->errorBanner.peek());
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(LimitRequestTest, TapsWhileTheChangeRunsSendNothingMore) {
    // Makes the fake hold back its answer until the test sends one, which keeps the request
    // running across several taps.
    api->pendingLimitChange.emplace();
    auto m = model(card);
    m->currentMonthly = 6000;
    m->changeLimits();
    // One tap follows at once and another after settle(), so both a request just started and one
    // well under way must block a second.
    m->changeLimits();
    settle();
    m->changeLimits();
    settle();
    EXPECT_EQ(api->calls.size(), 1u);
    EXPECT_TRUE(m->isLoading.peek());
    api->pendingLimitChange->send(card);
    api->pendingLimitChange->send(Completion<Error>::finished());
    settle();
    EXPECT_FALSE(m->isLoading.peek());
    EXPECT_EQ(reported.size(), 1u);
    // The monthly value of 6000 still differs from the 4000 of the card the screen keeps, so there
    // is again an entry to send.
    m->changeLimits();
    settle();
    EXPECT_EQ(api->calls.size(), 2u) << "once answered, the user may send again";
}

TEST_F(LimitRequestTest, AnAnswerAfterTheScreenWentChangesNothing) {
    auto m = model(card);
    m->currentMonthly = 6000;
    m->changeLimits();
    // Drops the test's reference while the request is still open. If the request kept the model
    // alive, the report would still come.
    m.reset();
    settle();
    EXPECT_TRUE(reported.empty());
}

TEST_F(LimitRequestTest, DebitLimitsComeFromTheDebitPartElseTheBankPart) {
    auto debitAndBank = card;
    debitAndBank.limit->bank = Card::DebitLimit{.daily = chfLimit(10)};
    // The bank part holds 10 and the debit part 1000, so the result shows which one wins. The
    // temporary model lives until the end of the full expression, long enough for the chained
    // calls.
    EXPECT_EQ(model(debitAndBank)->debitLimit()->daily, chfLimit(1000));
    EXPECT_EQ(model(LimitCard{.daily = 300, .asBank = true}.make())->debitLimit()->daily, chfLimit(300));
    auto none = card;
    none.limit.reset();
    EXPECT_FALSE(model(none)->debitLimit());
}

// Overrides hasChanges() but leaves out setupCurrentLimits(), which make reaches while it sets up
// the model.
struct Incomplete final : Base {
    using Base::Base;
    bool hasChanges() const override { return false; }
};

TEST(LimitBaseDeathTest, AMissingMemberStopsTheProgramNamingIt) {
    // The statement runs in a child process, so the test program survives it. The text is a
    // regular expression, hence the escaped parentheses.
    EXPECT_DEATH(Base::make<Incomplete>(Card{}, nullptr),
                 "`setupCurrentLimits\\(\\)` was called but is not implemented");
}

} // namespace
} // namespace hvk
