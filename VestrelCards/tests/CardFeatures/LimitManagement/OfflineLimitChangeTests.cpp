// The offline demo answers a limit change with the demo card itself and the limits sent: a new
// daily or monthly limit, a temporary limit for its period, a temporary limit ended by a zero;
// a card the demo does not hold gets the answer file's card.
#include "VestrelCards/Api/VeslApiCards.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace hvk {
namespace {

using namespace std::chrono_literals;

// Runs the offline cards API on a test scheduler, so the delay before its answer passes in virtual
// time. Each test sends limits through changed() and compares the card that comes back.
class OfflineLimitChange : public ::testing::Test {
protected:
    // Sends the limits and blocks until the answer is complete. The completion is only noted, not
    // inspected, so a failure shows up as a missing card and ends in the exception below.
    Card changed(const std::string& id, std::vector<LimitEntry> entries) {
        std::optional<Card> value;
        bool finished = false;
        // Declared after value and finished, so it is destroyed before them; the sink closures
        // hold both by reference.
        auto subscription =
            offline.changeCardLimits(CardLimitChangeBody{std::move(entries)}, id, Card::Issuer::viseca)
                .sink([&](const Completion<Error>&) { finished = true; }, [&](const Card& c) { value = c; });
        // Time may only move once the answer is waiting on the scheduler, otherwise the advance
        // would pass before there is anything to fire. The check on finished covers a request that
        // ends without scheduling.
        EXPECT_TRUE(resttest::pumpUntil([&] { return scheduler->pendingCount() > 0 || finished; }));
        scheduler->advance(1s);
        EXPECT_TRUE(resttest::pumpUntil([&] { return finished; }));
        // The EXPECT checks above do not stop the function, and reading an empty optional would be
        // undefined, so this throws instead.
        if (!value)
            throw std::runtime_error("the offline change answered nothing");
        return *value;
    }

    // Must stay above offline, whose initializer takes this pointer; members are initialized in
    // declaration order.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    VeslOfflineMocksCards offline{std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
                                  VeslOfflineMocksCards::cardsBundle(), scheduler};
};

TEST_F(OfflineLimitChange, AnswersTheDemoCardWithTheLimitsSent) {
    const Date from = Date::fromTimeIntervalSince1970(1798416000);
    const Date to = from.addingTimeInterval(7 * 24 * 3600);
    const auto card =
        changed("CARD-6604",
                {{.type = CardLimitType::daily, .value = Decimal(2500)},
                 {.type = CardLimitType::dailyTemporary, .value = Decimal(4000), .from = from, .to = to}});
    EXPECT_EQ(card.id, "CARD-6604");
    ASSERT_TRUE(card.limit && card.limit->debit);
    const auto& limits = *card.limit->debit;
    EXPECT_EQ(limits.daily, Amount(Decimal(2500), "CHF"));
    EXPECT_EQ(limits.monthly, Amount(Decimal(6000), "CHF")) << "what was not sent stays";
    ASSERT_TRUE(limits.dailyTemporary);
    EXPECT_EQ(*limits.dailyTemporary, (Card::TemporaryLimit{from, to, Amount(Decimal(4000), "CHF")}));

    const auto euro = changed("CARD-2210", {{.type = CardLimitType::monthly, .value = Decimal(4500)}});
    EXPECT_EQ(euro.limit->debit->monthly, Amount(Decimal(4500), "EUR")) << "in the card's currency";
}

TEST_F(OfflineLimitChange, AZeroEndsTheTemporaryLimitAndAnUnknownCardGetsTheFile) {
    // The zero alone asks for the end of the temporary limit, although a period is sent with it.
    const auto ended = changed("CARD-4021", {{.type = CardLimitType::dailyTemporary,
                                              .value = Decimal(0),
                                              .from = Date::now(),
                                              .to = Date::now()}});
    ASSERT_TRUE(ended.limit && ended.limit->debit);
    EXPECT_FALSE(ended.limit->debit->dailyTemporary);
    // An id outside the demo with no limits at all: the id that comes back is the file's card, not
    // the one asked for.
    EXPECT_EQ(changed("CARD-NONE", {}).id, "CARD-4021");
}

} // namespace
} // namespace hvk
