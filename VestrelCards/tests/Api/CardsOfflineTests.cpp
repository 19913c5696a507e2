// The offline cards calls: every call answers its shipped file one second later, whatever its
// arguments, decoded like a live answer; the demo files hold what a customer of the demo bank has.
#include "VestrelCards/Api/VeslApiCards.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using Issuer = Card::Issuer;

// Calls the offline cards object with real, unknown and empty arguments and checks both when the
// answers come and what they hold. The requests go through one helper, which steps a manual clock
// to just before the second and then over it. On top of that, the tests look at the demo data as a
// whole: whether the cards cover the needed cases, whether their faces and pictures exist, and
// whether their accounts are found in the accounts module. That last test reads a second bundle
// and is skipped when the bundle is absent.
class CardsOfflineTest : public ::testing::Test {
protected:
    /// The call's one value, checked to come exactly one second after the call.
    template <class T> std::optional<T> answered(const AnyPublisher<T, Error>& publisher) {
        std::optional<T> value;
        std::optional<Error> failure;
        bool finished = false;
        // The handlers write to the locals above by reference. The subscription is declared after
        // them, so it is destroyed first and no handler can outlive what it writes to.
        auto subscription = publisher.sink(
            [&](const Completion<Error>& completion) {
                if (completion.isFailure())
                    failure = completion.error();
                finished = true;
            },
            [&](const T& v) { value = v; });
        // The clock may move only once the delayed answer is queued, otherwise the two steps below
        // would pass before it is due. Completion ends the wait too, for a call that fails without
        // queuing anything.
        EXPECT_TRUE(resttest::pumpUntil([&] { return scheduler->pendingCount() > 0 || finished; }));
        // The second is split into 999 ms and 1 ms: after the first step no value may be there,
        // after the second it must be. One step of a full second could not tell an early answer
        // from a punctual one.
        scheduler->advance(999ms);
        EXPECT_FALSE(value.has_value()) << "answered before the second was over";
        scheduler->advance(1ms);
        // The message is built only when the check fails, so the error is read only when there is
        // one.
        EXPECT_FALSE(failure.has_value()) << failure->description();
        EXPECT_TRUE(finished);
        // Empty after a failure. The checks above do not stop the test, so callers test the result
        // before they read from it.
        return value;
    }

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    VeslOfflineMocksCards offline{std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"),
                                  VeslOfflineMocksCards::cardsBundle(), scheduler};
};

TEST_F(CardsOfflineTest, EveryCallAnswersItsFileWhateverItsArguments) {
    // Bodies with nothing filled in, to show that an answer does not depend on their content.
    const CardLimitChangeBody limits{};
    const ReplaceRequestBody replace{};
    const UpdateRegionBlockingStateRequestBody region{};
    EXPECT_TRUE(answered(offline.getCards("INACTIVE", true)));
    EXPECT_TRUE(answered(offline.getCardFaces(true)));
    EXPECT_TRUE(answered(offline.getCard("no such card")));
    // Empty id and unknown issuer together: neither may be turned down before the file is
    // answered.
    EXPECT_TRUE(answered(offline.getBlockReasons("", Issuer::unknown)));
    EXPECT_TRUE(answered(offline.submitBlock("x", Issuer::six, std::nullopt)));
    EXPECT_TRUE(answered(offline.getUnblockReasons("x", Issuer::six)));
    EXPECT_TRUE(answered(offline.submitUnblock("x", Issuer::six, 1)));
    EXPECT_TRUE(answered(offline.getReplacementInfo("x", Issuer::six)));
    EXPECT_TRUE(answered(offline.submitReplacement("x", Issuer::six, replace)));
    EXPECT_TRUE(answered(offline.changeCardLimits(limits, "x", Issuer::six)));
    EXPECT_TRUE(answered(offline.activateContactless("x", Issuer::six)));
    EXPECT_TRUE(answered(offline.deactivateContactless("x", Issuer::six)));
    EXPECT_TRUE(answered(offline.orderPinLetter("x", Issuer::six)));
    EXPECT_TRUE(answered(offline.getMultiAccounts("x", Issuer::six)));
    // The answer type carries no data, yet the optional is filled when the value arrives, so this
    // still tells an answer from silence.
    EXPECT_TRUE(answered(offline.associateAccount("x", Issuer::six, "")));
    EXPECT_TRUE(answered(offline.getRegions("x", Issuer::six)));
    // A region id that is only a path separator must not upset the choice of the answer.
    EXPECT_TRUE(answered(offline.updateRegionBlockingState("x", Issuer::six, "/", region)));
    EXPECT_TRUE(answered(offline.unmaskCardNumber("x", Issuer::six)));
}

// Gives false for an empty list, so a demo file without cards fails the checks that use it.
bool any(const std::vector<Card>& cards, auto predicate) {
    return std::any_of(cards.begin(), cards.end(), predicate);
}

TEST_F(CardsOfflineTest, TheDemoCardsCoverWhatACustomerHas) {
    auto list = answered(offline.getCards("ALL", false));
    ASSERT_TRUE(list);
    // Refers into the answer held by the optional above, which lives until the end of the test.
    const auto& cards = list->cards;
    std::set<std::string> ids, accounts, owners;
    for (const auto& card : cards) {
        ids.insert(card.id);
        accounts.insert(card.accountId);
        owners.insert(card.ownerName);
    }
    // A set drops repeats, so two cards with one id would leave it smaller than the list.
    EXPECT_EQ(ids.size(), cards.size()) << "card ids are unique";
    EXPECT_GE(accounts.size(), 3u);
    EXPECT_GE(owners.size(), 2u);
    // Read once from the real clock, so the expired card is judged by the day the test runs and
    // not by a fixed day.
    const Date today = Date::now();
    using enum Card::State;
    EXPECT_TRUE(any(cards, [](const Card& c) {
        return c.product.category == Card::Category::debit && c.state == active;
    }));
    EXPECT_TRUE(any(cards, [](const Card& c) {
        return c.product.category == Card::Category::credit && c.state == active;
    }));
    EXPECT_TRUE(any(cards, [](const Card& c) { return c.product.category == Card::Category::prepaid; }));
    // The three conditions have to hold for one and the same card: blocked, with a reason to show,
    // and open to unblocking.
    EXPECT_TRUE(any(cards, [](const Card& c) {
        return c.blocked && c.blockReason && c.actions.unblock == Card::Action::changeable;
    }));
    EXPECT_TRUE(any(cards, [](const Card& c) { return c.blocked && c.state == active; }))
        << "a blocked card among the active ones";
    EXPECT_TRUE(any(cards, [](const Card& c) { return c.blocked && c.state == inactive; }))
        << "a blocked card among the deactivated ones";
    EXPECT_TRUE(any(cards, [&](const Card& c) { return c.expiryDate < today; })) << "an expired card";
    EXPECT_TRUE(any(cards, [](const Card& c) { return c.state == inactive && !c.blocked; }))
        << "a card to activate";
    EXPECT_TRUE(
        any(cards, [](const Card& c) { return c.state == processingActive && c.processing == true; }));
    // The order of the conditions matters: each optional is tested before the next one is reached
    // through it, as many cards may lack a limit or its debit part.
    EXPECT_TRUE(any(cards, [](const Card& c) {
        return c.limit && c.limit->debit && c.limit->debit->dailyTemporary && c.limit->debit->monthly;
    })) << "a daily limit raised for a while";
    EXPECT_TRUE(any(
        cards, [](const Card& c) { return c.limit && c.limit->debit && c.limit->debit->monthlyTemporary; }));
    EXPECT_TRUE(
        any(cards, [](const Card& c) { return c.limit && c.limit->credit && c.limit->credit->global; }));
    // A card without a daily limit does not count as foreign, since the currency is compared only
    // when that limit is there.
    EXPECT_TRUE(any(cards, [](const Card& c) {
        return c.limit && c.limit->debit && c.limit->debit->daily && c.limit->debit->daily->currency != "CHF";
    })) << "a card in a foreign currency";
    // Issuer, account linking and number unmasking are needed on a single card, so that it can
    // serve both flows.
    EXPECT_TRUE(any(cards, [](const Card& c) {
        return c.product.issuer == Card::Issuer::six && c.actions.multiAccount == Card::Action::changeable &&
               c.actions.unmasking == Card::UnmaskingOption::enabled;
    }));
    EXPECT_TRUE(any(
        cards, [](const Card& c) { return c.actions.contactless == Card::ContactlessOption::activatable; }));

    auto faces = answered(offline.getCardFaces(false));
    ASSERT_TRUE(faces);
    // Cards and faces are joined by product id, not by card id, so several cards may share one
    // face.
    for (const auto& card : cards)
        EXPECT_TRUE(std::any_of(faces->cardFaces.begin(), faces->cardFaces.end(),
                                [&](const CardFace& f) { return f.cardProductId == card.product.id; }))
            << card.id << " has a face";
    // Every named picture ships with the app, so no demo card is drawn empty.
    const auto& images = Bundle::main().resourcePath() / "Images" / "PaymentCards";
    for (const auto& face : faces->cardFaces) {
        // A face may name no background. Only a name that is given is looked up, with ".svg" added
        // to it.
        if (face.cardBackgroundImage)
            EXPECT_TRUE(
                std::filesystem::exists(images / "CardVisuals" / (*face.cardBackgroundImage + ".svg")))
                << *face.cardBackgroundImage;
        // The normal and the blocked logo are handled alike, and either may be missing.
        for (const auto& logo : {face.schemeLogo, face.schemeLogoBlocked})
            if (logo)
                EXPECT_TRUE(std::filesystem::exists(images / "SchemeLogos" / (*logo + ".svg"))) << *logo;
    }
}

TEST_F(CardsOfflineTest, TheActionAnswersShowTheActionDone) {
    // The block and the unblock are sent in this order to one card, and both answers are kept as
    // separate values. The second call therefore does not alter what is checked for the first.
    auto blocked = answered(offline.submitBlock("CARD-4021", Issuer::six, 1));
    auto unblocked = answered(offline.submitUnblock("CARD-4021", Issuer::six, std::nullopt));
    // Both answers are read below, so the test has to stop here if one is missing.
    ASSERT_TRUE(blocked && unblocked);
    EXPECT_TRUE(blocked->blocked);
    EXPECT_TRUE(blocked->blockReason.has_value());
    EXPECT_FALSE(unblocked->blocked);
    EXPECT_EQ(blocked->id, unblocked->id);

    auto on = answered(offline.activateContactless("CARD-4021", Issuer::six));
    auto off = answered(offline.deactivateContactless("CARD-4021", Issuer::six));
    ASSERT_TRUE(on && off);
    // The option tells what can be done next: after activation it offers deactivation, and the
    // other way round.
    EXPECT_EQ(on->actions.contactless, Card::ContactlessOption::deactivatable);
    EXPECT_EQ(off->actions.contactless, Card::ContactlessOption::activatable);

    // The body lists no limits, so the temporary daily limit expected below has to come from the
    // demo data and not from the request.
    auto raised = answered(offline.changeCardLimits({}, "CARD-4021", Issuer::six));
    ASSERT_TRUE(raised && raised->limit && raised->limit->debit);
    EXPECT_TRUE(raised->limit->debit->dailyTemporary.has_value());

    // Both calls are finished, in the order written, before the loop looks at the first answer,
    // because the list is built in full beforehand.
    for (const auto& pending : {answered(offline.orderPinLetter("CARD-4021", Issuer::six)),
                                answered(offline.submitReplacement("CARD-4021", Issuer::six, {}))}) {
        ASSERT_TRUE(pending);
        EXPECT_EQ(pending->processing, true) << "the order is being processed";
    }

    auto reasons = answered(offline.getBlockReasons("CARD-4021", Issuer::six));
    ASSERT_TRUE(reasons);
    EXPECT_GE(reasons->reasons.size(), 3u);
    // Counts the options that carry a charge; shared by the block and the unblock reasons, which
    // have the same answer type.
    const auto charged = [](const CardBlockStateReasonResponse& answer) {
        return std::count_if(answer.reasons.begin(), answer.reasons.end(),
                             [](const CardProcessingOption& o) { return o.charge.has_value(); });
    };
    EXPECT_GT(charged(*reasons), 0) << "a block with a fee";
    // Together with the check above this demands a mix: of three reasons, one or two may have a
    // fee, but not none and not three. The cast is there because the count is signed and the size
    // is not.
    EXPECT_LT(charged(*reasons), static_cast<long>(reasons->reasons.size())) << "and one without";
    auto unblockReasons = answered(offline.getUnblockReasons("CARD-4021", Issuer::six));
    ASSERT_TRUE(unblockReasons);
    EXPECT_FALSE(unblockReasons->reasons.empty());
    EXPECT_GT(charged(*unblockReasons), 0) << "an unblocking with a fee";
    auto info = answered(offline.getReplacementInfo("CARD-4021", Issuer::six));
    ASSERT_TRUE(info);
    EXPECT_GE(info->orderOptions.size(), 2u);
    EXPECT_TRUE(std::any_of(info->orderOptions.begin(), info->orderOptions.end(),
                            [](const CardProcessingOption& o) { return o.charge.has_value(); }))
        << "a replacement with a fee";
    auto linked = answered(offline.getMultiAccounts("CARD-4021", Issuer::six));
    ASSERT_TRUE(linked);
    EXPECT_GE(linked->data.size(), 3u);
    // Exactly one, since two main accounts would be as wrong as none.
    EXPECT_EQ(std::count_if(linked->data.begin(), linked->data.end(),
                            [](const MultiAccount& a) { return a.mainAccount; }),
              1);
    // At least one account must start unlinked, so that the demo has something to link.
    EXPECT_TRUE(std::any_of(linked->data.begin(), linked->data.end(),
                            [](const MultiAccount& a) { return !a.associatedWithCard; }));
    auto regions = answered(offline.getRegions("CARD-4021", Issuer::six));
    ASSERT_TRUE(regions);
    std::set<Region::BlockingState> states;
    // Regions with equal states fall together in the set, so its size is the number of different
    // states and not of regions.
    for (const auto& r : regions->regions)
        states.insert(r.blockingState);
    EXPECT_EQ(states.size(), 3u) << "regions in every blocking state";
    // Neither the region id nor the empty body asks for a temporary release, so the state and its
    // time range come from the file.
    auto updated = answered(offline.updateRegionBlockingState("CARD-4021", Issuer::six, "x", {}));
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->blockingState, Region::BlockingState::temporaryActive);
    EXPECT_TRUE(updated->timeRange.has_value());
}

/// The ids of the accounts module's demo accounts.
struct DemoAccounts {
    // Only the id is mapped, as nothing else of an account is compared. The key table has to
    // follow the member it points to, because the class is not yet complete at that place.
    struct Entry {
        std::string id;
        static constexpr auto codingKeys = json::keys(json::key("id", &Entry::id));
    };
    std::vector<Entry> accounts;
    static constexpr auto codingKeys = json::keys(json::key("accounts", &DemoAccounts::accounts));
};

TEST_F(CardsOfflineTest, EveryDemoCardDebitsADemoAccount) {
    // The accounts belong to another module, whose bundle may not be there. The skip below leaves
    // the test at once, so the bundle is read only when it was found.
    auto bundle = Bundle::main().bundle("VestrelSDK_VestrelAccounts.bundle");
    if (!bundle)
        GTEST_SKIP() << "the accounts bundle is not among the resources";
    // Awaited directly and not through the fixture's helper, because this publisher is not given
    // the test scheduler and has no second to step through.
    auto accounts = resttest::await(mockPublisher<DemoAccounts>(*bundle, "accounts_response"));
    // The first value is read by index below, which needs exactly this one to have arrived.
    ASSERT_EQ(accounts.values.size(), 1u);
    std::set<std::string> ids;
    for (const auto& a : accounts.values[0].accounts)
        ids.insert(a.id);
    // The full list is used, so inactive and blocked cards need a known account as well.
    auto list = answered(offline.getCards("ALL", false));
    ASSERT_TRUE(list);
    for (const auto& card : list->cards)
        EXPECT_TRUE(ids.contains(card.accountId)) << card.id << " on " << card.accountId;
}

} // namespace
} // namespace hvk
