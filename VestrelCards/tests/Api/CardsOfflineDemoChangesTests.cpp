// The offline demo follows what the user changes: a card's contactless switch, its limits, its
// blocking and replacement, the accounts linked to a card and a card's regions answer later calls as the bank
// would, per card; a card's details and its enciphered number are that card's; anything the demo
// does not hold answers its file as before.
#include "VestrelCards/Api/CardPANDecryptor.h"
#include "VestrelCards/Api/VeslApiCards.h"
#include "VestrelCore/Models/SessionValidationResponse.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Bundle.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace hvk {
namespace {

using namespace std::chrono_literals;

// Drives one offline cards object through change-then-read sequences and compares what it answers
// before and after. A test first pins the starting state, sends a change, then reads the card,
// region or account list again, so the result depends on the order of its calls. The calls run
// against a manual clock held by the fixture, which the answer helper moves on by one second, and
// the lookup helpers are built on that same helper. The last test goes further and deciphers the
// card numbers with the secret of the demo login.
class OfflineDemoChanges : public ::testing::Test {
protected:
    // Turns one publisher into a plain value: subscribe, wait until the delayed answer is queued
    // on the scheduler, then move the clock. Moving it earlier would pass the second with nothing
    // due, and the answer queued later would stay in the queue. The wait also ends on completion,
    // so a call that fails without queuing anything does not hang here.
    template <class T> T answerOf(const AnyPublisher<T, Error>& publisher) {
        std::optional<T> value;
        bool finished = false;
        auto subscription = publisher.sink([&](const Completion<Error>&) { finished = true; },
                                           [&](const T& v) { value = v; });
        EXPECT_TRUE(resttest::pumpUntil([&] { return scheduler->pendingCount() > 0 || finished; }));
        scheduler->advance(1s);
        EXPECT_TRUE(resttest::pumpUntil([&] { return finished; }));
        // The completion handler drops the error itself, so a failed call shows up here as a
        // missing value and ends the test with an exception.
        if (!value)
            throw std::runtime_error("the offline call answered nothing");
        return *value;
    }
    // Asks for the list again on each use, so the result reflects the changes sent before it. An
    // unknown id throws instead of giving a default, which could be mistaken for a real switch
    // state.
    Card::ContactlessOption listed(const std::string& id) {
        for (const auto& card : answerOf(offline.getCards("ALL", false)).cards)
            if (card.id == id)
                return card.actions.contactless;
        throw std::runtime_error("no demo card " + id);
    }
    // Reads the link flag from the account list of the given card, so the same account can be
    // linked for one card and not for another.
    bool linked(const std::string& card, const std::string& account) {
        for (const auto& entry : answerOf(offline.getMultiAccounts(card, Card::Issuer::six)).data)
            if (entry.account.id == account)
                return entry.associatedWithCard;
        throw std::runtime_error("no demo account " + account);
    }

    Card listedCard(const std::string& id) {
        for (const auto& card : answerOf(offline.getCards("ALL", false)).cards)
            if (card.id == id)
                return card;
        throw std::runtime_error("no demo card " + id);
    }

    // Declared ahead of the offline object because members are initialised in this order and that
    // object takes the scheduler. A new fixture is built for each test, so no test shares its
    // clock with another.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    VeslOfflineMocksCards offline{std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
                                  VeslOfflineMocksCards::cardsBundle(), scheduler};
};

TEST_F(OfflineDemoChanges, ContactlessAnswersTheCardItselfAndTheListKeepsIt) {
    // The option names the step still open to the user: activatable means the switch is off now.
    // Activating has to turn it into deactivatable, and without this starting state the checks
    // below would show no change.
    ASSERT_EQ(listed("CARD-5521"), Card::ContactlessOption::activatable);
    const auto activated = answerOf(offline.activateContactless("CARD-5521", Card::Issuer::six));
    EXPECT_EQ(activated.id, "CARD-5521");
    EXPECT_EQ(activated.actions.contactless, Card::ContactlessOption::deactivatable);
    EXPECT_EQ(listed("CARD-5521"), Card::ContactlessOption::deactivatable);
    // Checked in the answer first and then in a new list, since the two could disagree if the
    // answer were made without storing the change.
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
    // The answer carries no data, but the call still has to be run to its end before the list is
    // read.
    answerOf(offline.associateAccount("CARD-4021", Card::Issuer::six, account));
    EXPECT_TRUE(linked("CARD-4021", account));
    EXPECT_FALSE(linked("CARD-5521", account)) << "another card's accounts stay";
    // The request has no field for on or off, only the card, its issuer and the account. Sending
    // it twice therefore goes from unlinked to linked and back to unlinked.
    answerOf(offline.associateAccount("CARD-4021", Card::Issuer::six, account));
    EXPECT_FALSE(linked("CARD-4021", account)) << "the same request unlinks again";

    const std::string main = "VST-0835-000100471001";
    // A plain toggle would turn a linked main account off here, so one request is enough to tell
    // the exception apart.
    answerOf(offline.associateAccount("CARD-4021", Card::Issuer::six, main));
    EXPECT_TRUE(linked("CARD-4021", main)) << "the main account stays linked";
}

TEST_F(OfflineDemoChanges, ASavedRegionAnswersItselfAndTheRegionsListShowsIt) {
    UpdateRegionBlockingStateRequestBody body;
    body.blockingState = Region::BlockingState::temporaryActive;
    body.regionName = "Asien";
    // The two instants lie 1,209,600 seconds apart, which is exactly 14 days.
    body.timeRange = TimeRange{Date::fromTimeIntervalSince1970(1'798'362'000),
                               Date::fromTimeIntervalSince1970(1'799'571'600)};
    const auto saved =
        answerOf(offline.updateRegionBlockingState("CARD-4021", Card::Issuer::six, "ASIA", body));
    EXPECT_EQ(saved.regionId, "ASIA");
    EXPECT_EQ(saved.blockingState, Region::BlockingState::temporaryActive);
    EXPECT_EQ(saved.timeRange, body.timeRange);
    // None of the three fields set in the body holds countries, so the list has to come from the
    // stored region.
    ASSERT_TRUE(saved.countries) << "the demo region keeps its countries";

    // Returns a copy of the region, because the response passed in below is a temporary that is
    // gone after the statement.
    const auto find = [](const CardRegionsResponse& response, const std::string& id) {
        return *std::find_if(response.regions.begin(), response.regions.end(),
                             [&](const Region& r) { return r.regionId == id; });
    };
    // Compares the whole region, so a field that the answer shows but the list does not keep fails
    // as well.
    EXPECT_EQ(find(answerOf(offline.getRegions("CARD-4021", Card::Issuer::six)), "ASIA"), saved);
    // The same region id is stored per card: the second card still shows the state it had before
    // the change.
    EXPECT_EQ(find(answerOf(offline.getRegions("CARD-5521", Card::Issuer::six)), "ASIA").blockingState,
              Region::BlockingState::blocked);
    // The card is known here and only the region is not. The id that comes back is that of the
    // file's region, not the one asked for.
    EXPECT_EQ(
        answerOf(offline.updateRegionBlockingState("CARD-4021", Card::Issuer::six, "NOWHERE", body)).regionId,
        "ASIA")
        << "a region the demo does not hold gets the file's answer";
}

TEST_F(OfflineDemoChanges, DetailsAnswerTheCardAskedFor) {
    for (const std::string id : {"CARD-4021", "CARD-0098", "CARD-6604"}) {
        // Whole cards are compared for three different ids, so a fixed answer for all of them
        // could match one at most.
        const auto card = answerOf(offline.getCard(id));
        EXPECT_EQ(card, listedCard(id)) << id;
    }
    EXPECT_FALSE(answerOf(offline.getCard("NO-SUCH-CARD")).id.empty())
        << "a card the demo does not hold gets the file's answer";
}

TEST_F(OfflineDemoChanges, BlockingAndUnblockingAnswerThatCardAndTheListAndDetailsKeepIt) {
    // Kept as the reference for the way back: after unblocking, the card has to equal this copy in
    // full, including its actions and block reason.
    const auto before = listedCard("CARD-0098");
    ASSERT_FALSE(before.blocked);

    const auto blocked = answerOf(offline.submitBlock("CARD-0098", Card::Issuer::viseca, std::nullopt));
    EXPECT_EQ(blocked.id, "CARD-0098");
    EXPECT_EQ(blocked.number, before.number);
    EXPECT_TRUE(blocked.blocked);
    // The two actions swap with the state: a blocked card hides blocking and offers unblocking. A
    // screen that reads only the actions would otherwise offer the wrong step.
    EXPECT_EQ(blocked.actions.block, Card::Action::invisible);
    EXPECT_EQ(blocked.actions.unblock, Card::Action::changeable);
    EXPECT_EQ(listedCard("CARD-0098"), blocked);
    EXPECT_EQ(answerOf(offline.getCard("CARD-0098")), blocked);
    EXPECT_FALSE(listedCard("CARD-4021").blocked) << "other cards stay";

    const auto unblocked = answerOf(offline.submitUnblock("CARD-0098", Card::Issuer::viseca, std::nullopt));
    EXPECT_EQ(unblocked, before);
    EXPECT_EQ(listedCard("CARD-0098"), before);
    EXPECT_EQ(answerOf(offline.getCard("CARD-0098")), before);

    // A card blocked in the demo's file unblocks too; a reason given on blocking is the card's
    // block reason.
    EXPECT_FALSE(answerOf(offline.submitUnblock("CARD-7735", Card::Issuer::six, std::nullopt)).blocked);
    EXPECT_FALSE(listedCard("CARD-7735").blocked);
    const auto reasons = answerOf(offline.getBlockReasons("CARD-4021", Card::Issuer::six)).reasons;
    // The last reason is read below, which needs a list that is not empty, so the test stops here
    // if it is.
    ASSERT_FALSE(reasons.empty());
    // The request carries the code of the reason while the card shows its description, so the text
    // has to be looked up by code on the way.
    const auto withReason =
        answerOf(offline.submitBlock("CARD-4021", Card::Issuer::six, reasons.back().code));
    EXPECT_EQ(withReason.blockReason, reasons.back().description);
    EXPECT_EQ(listedCard("CARD-4021").blockReason, reasons.back().description);
}

TEST_F(OfflineDemoChanges, AReplacementBlocksThatCardAndTheListAndDetailsKeepIt) {
    ASSERT_FALSE(listedCard("CARD-5512").blocked);
    ReplaceRequestBody body;
    body.replaceReasonCode = 23;
    const auto replaced = answerOf(offline.submitReplacement("CARD-5512", Card::Issuer::six, body));
    EXPECT_EQ(replaced.id, "CARD-5512");
    EXPECT_EQ(replaced.number, "5413 **** **** 5512");
    EXPECT_TRUE(replaced.blocked);
    EXPECT_TRUE(replaced.processing) << "the order is being processed";
    EXPECT_EQ(replaced.actions.block, Card::Action::invisible) << "no second block offered";
    // Blocking alone is checked elsewhere with other actions; an order for a new card additionally
    // hides the replacement action, so both must be gone together.
    EXPECT_EQ(replaced.actions.replace, Card::Action::invisible) << "no second replacement offered";
    EXPECT_EQ(listedCard("CARD-5512"), replaced);
    EXPECT_EQ(answerOf(offline.getCard("CARD-5512")), replaced);
    EXPECT_FALSE(listedCard("CARD-4021").blocked) << "a like card of the same owner stays";
    EXPECT_FALSE(answerOf(offline.submitReplacement("NO-SUCH-CARD", Card::Issuer::six, body)).id.empty())
        << "a card the demo does not hold gets the file's answer";
}

TEST_F(OfflineDemoChanges, ALimitChangeStaysWithTheCard) {
    CardLimitChangeBody body;
    body.limits.push_back(LimitEntry{CardLimitType::daily, Decimal(1800), std::nullopt, std::nullopt});
    // The answer is left unused on purpose of the check: the new limit is read back through the
    // list and the details, which shows that it was stored.
    answerOf(offline.changeCardLimits(body, "CARD-6604", Card::Issuer::viseca));
    const auto daily = listedCard("CARD-6604").limit->debit->daily;
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->value, Decimal(1800));
    EXPECT_EQ(answerOf(offline.getCard("CARD-6604")).limit->debit->daily, daily);
    // The list and the details must also agree on the limit of a card that was not changed.
    EXPECT_EQ(listedCard("CARD-0098").limit, answerOf(offline.getCard("CARD-0098")).limit);
}

TEST_F(OfflineDemoChanges, EachCardsNumberDeciphersToThatCardsNumber) {
    const auto login = Bundle::main().contents("session_validation_response", "json");
    ASSERT_TRUE(login);
    const auto secret = JSONDecoder::shared().decode<SessionValidationResponse>(*login).secret;
    // Both inputs are handed over as callables. The first holds its own copy of the secret, the
    // second reads the settings from the app's resources when it is called.
    const CardPANDecryptor decryptor(
        [secret] { return secret; },
        [] { return CardPANDecryptionSettings::read(Bundle::main().resourcePath(), nullptr); });
    std::set<std::string> numbers;
    for (const auto& card : answerOf(offline.getCards("ALL", false)).cards) {
        // The issuer is taken from the card itself, since the demo cards do not share a single
        // one.
        auto number =
            decryptor.decrypt(answerOf(offline.unmaskCardNumber(card.id, card.product.issuer)).cardNumber);
        ASSERT_TRUE(number) << card.id;
        const auto masked = card.number;
        // The masked number's first and last four digits, the rest one digit each.
        ASSERT_EQ(number->size(), masked.size()) << card.id;
        // Safe to index both strings because their sizes were found equal. For "5413 **** ****
        // 5512", positions 0 to 3 and 15 to 18 must match, so must the spaces at 4, 9 and 14, and
        // the eight starred places may hold any digit.
        for (std::size_t i = 0; i < masked.size(); ++i)
            if (masked[i] == '*')
                EXPECT_TRUE((*number)[i] >= '0' && (*number)[i] <= '9') << card.id << ": " << *number;
            else
                EXPECT_EQ((*number)[i], masked[i]) << card.id << ": " << *number;
        numbers.insert(*number);
    }
    EXPECT_GT(numbers.size(), 3u);
    // A number that two cards share is stored once in the set and makes it smaller than the list.
    // The check above rules out an empty list, where 0 would equal 0.
    EXPECT_EQ(numbers.size(), answerOf(offline.getCards("ALL", false)).cards.size()) << "one number per card";
}

} // namespace
} // namespace hvk
