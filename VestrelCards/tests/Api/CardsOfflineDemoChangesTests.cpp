// The offline demo follows what the user changes: a card's contactless switch, the accounts
// linked to a card and a card's regions answer later calls as the bank would, per card; anything
// the demo does not hold answers its file as before.
#include "VestrelCards/Api/VeslApiCards.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

using namespace std::chrono_literals;

class OfflineDemoChanges : public ::testing::Test {
protected:
    template <class T> T answerOf(const AnyPublisher<T, Error>& publisher) {
        std::optional<T> value;
        bool finished = false;
        auto subscription = publisher.sink([&](const Completion<Error>&) { finished = true; },
                                           [&](const T& v) { value = v; });
        EXPECT_TRUE(resttest::pumpUntil([&] { return scheduler->pendingCount() > 0 || finished; }));
        scheduler->advance(1s);
        EXPECT_TRUE(resttest::pumpUntil([&] { return finished; }));
        if (!value)
            throw std::runtime_error("the offline call answered nothing");
        return *value;
    }
    Card::ContactlessOption listed(const std::string& id) {
        for (const auto& card : answerOf(offline.getCards("ALL", false)).cards)
            if (card.id == id)
                return card.actions.contactless;
        throw std::runtime_error("no demo card " + id);
    }
    bool linked(const std::string& card, const std::string& account) {
        for (const auto& entry : answerOf(offline.getMultiAccounts(card, Card::Issuer::six)).data)
            if (entry.account.id == account)
                return entry.associatedWithCard;
        throw std::runtime_error("no demo account " + account);
    }

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    VeslOfflineMocksCards offline{std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
                                  VeslOfflineMocksCards::cardsBundle(), scheduler};
};

TEST_F(OfflineDemoChanges, ContactlessAnswersTheCardItselfAndTheListKeepsIt) {
    ASSERT_EQ(listed("CARD-5521"), Card::ContactlessOption::activatable);
    const auto activated = answerOf(offline.activateContactless("CARD-5521", Card::Issuer::six));
    EXPECT_EQ(activated.id, "CARD-5521");
    EXPECT_EQ(activated.actions.contactless, Card::ContactlessOption::deactivatable);
    EXPECT_EQ(listed("CARD-5521"), Card::ContactlessOption::deactivatable);
    EXPECT_EQ(answerOf(offline.deactivateContactless("CARD-5521", Card::Issuer::six)).actions.contactless,
              Card::ContactlessOption::activatable);
    EXPECT_EQ(listed("CARD-5521"), Card::ContactlessOption::activatable);
    EXPECT_EQ(listed("CARD-4021"), Card::ContactlessOption::deactivatable) << "other cards stay";
    EXPECT_FALSE(answerOf(offline.activateContactless("NO-SUCH-CARD", Card::Issuer::six)).id.empty())
        << "a card the demo does not hold gets the file's answer";
}

TEST_F(OfflineDemoChanges, EachLinkRequestSwitchesTheAccountForThatCardOnly) {
    const std::string account = "VST-0835-000100471002";
    ASSERT_FALSE(linked("CARD-4021", account));
    answerOf(offline.associateAccount("CARD-4021", Card::Issuer::six, account));
    EXPECT_TRUE(linked("CARD-4021", account));
    EXPECT_FALSE(linked("CARD-5521", account)) << "another card's accounts stay";
    answerOf(offline.associateAccount("CARD-4021", Card::Issuer::six, account));
    EXPECT_FALSE(linked("CARD-4021", account)) << "the same request unlinks again";

    const std::string main = "VST-0835-000100471001";
    answerOf(offline.associateAccount("CARD-4021", Card::Issuer::six, main));
    EXPECT_TRUE(linked("CARD-4021", main)) << "the main account stays linked";
}

TEST_F(OfflineDemoChanges, ASavedRegionAnswersItselfAndTheRegionsListShowsIt) {
    UpdateRegionBlockingStateRequestBody body;
    body.blockingState = Region::BlockingState::temporaryActive;
    body.regionName = "Asien";
    body.timeRange = TimeRange{Date::fromTimeIntervalSince1970(1'798'362'000),
                               Date::fromTimeIntervalSince1970(1'799'571'600)};
    const auto saved =
        answerOf(offline.updateRegionBlockingState("CARD-4021", Card::Issuer::six, "ASIA", body));
    EXPECT_EQ(saved.regionId, "ASIA");
    EXPECT_EQ(saved.blockingState, Region::BlockingState::temporaryActive);
    EXPECT_EQ(saved.timeRange, body.timeRange);
    ASSERT_TRUE(saved.countries) << "the demo region keeps its countries";

    const auto find = [](const CardRegionsResponse& response, const std::string& id) {
        return *std::find_if(response.regions.begin(), response.regions.end(),
                             [&](const Region& r) { return r.regionId == id; });
    };
    EXPECT_EQ(find(answerOf(offline.getRegions("CARD-4021", Card::Issuer::six)), "ASIA"), saved);
    EXPECT_EQ(find(answerOf(offline.getRegions("CARD-5521", Card::Issuer::six)), "ASIA").blockingState,
              Region::BlockingState::blocked);
    EXPECT_EQ(
        answerOf(offline.updateRegionBlockingState("CARD-4021", Card::Issuer::six, "NOWHERE", body)).regionId,
        "ASIA")
        << "a region the demo does not hold gets the file's answer";
}

} // namespace
} // namespace hvk
