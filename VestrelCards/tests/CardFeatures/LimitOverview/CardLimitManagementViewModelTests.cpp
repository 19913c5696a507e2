// The overview of a card's limits: the rows per card kind, issuer and limit option, temporary
// limits in force, the change action from the contract's profile, the linked account, loading and
// errors, and a reported change.
#include "CardFeatures/LimitOverview/CardLimitManagementViewModel.h"
#include "Support/CardsRoutes.h"
#include "Testing/FakeProfileApi.h"
#include "Testing/LimitCards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;
using Overview = CardLimitManagementViewModel;
using Row = Overview::LimitRowType;

// In seconds, the unit of addingTimeInterval; the day offsets in the tests below are multiplied by
// it.
constexpr double oneDay = 24 * 3600;

// Builds overview models against a fake profile, served accounts and a fixed clock. A model reads
// its rows from the card at once, while the contract and the linked account arrive only after
// reload() and settle().
class LimitOverviewTest : public LimitScreenTest {
protected:
    // The factory hands out the same fake each time, so a test can still change the contract or
    // its failure after the model was made, and the next reload sees it.
    void SetUp() override {
        LimitScreenTest::SetUp();
        Container::shared().register_<VeslApiProfileProtocol>([shared = profile] { return shared; });
    }
    // The opener's callback records only the id of the changed card. The clock closure reads now
    // whenever it is called, so no test depends on the real time.
    std::shared_ptr<Overview> overview(Card card) {
        return std::make_shared<Overview>(
            std::move(card), [this](const Card& changed) { changes.push_back(changed.id); },
            [this] { return now; });
    }
    // A nullopt leaves that part of the credit limit unset, which is different from a limit of
    // zero: the row is then missing.
    Card creditCard(std::optional<Decimal> cardAmount, std::optional<Decimal> global) const {
        Card card = decodedCard({{"product", productJSON("VISECA", "CREDIT")}});
        Card::CreditLimit credit;
        if (cardAmount)
            credit.card = chfLimit(*cardAmount);
        if (global)
            credit.global = chfLimit(*global);
        card.limit = Card::Limit{.credit = credit};
        return card;
    }
    void contractAllowsChanges(bool allowed) {
        profile->contract.profileParameters.actCardLimitEnabled = allowed;
    }

    // Noon UTC, as the value is 43200 seconds past a multiple of 86400. The temporary limits are
    // placed relative to it.
    Date now = Date::fromTimeIntervalSince1970(1767268800);
    std::shared_ptr<FakeProfileApi> profile = std::make_shared<FakeProfileApi>();
    // The account that does not belong to the card comes first, so a model that simply took the
    // first account would fail the linked account test.
    ServedAccounts accounts{CardsAccountList{std::make_shared<FakeAccount>("A-0", "other"),
                                             std::make_shared<FakeAccount>("A-1", "100.471.001")}};
    std::vector<std::string> changes;
};

TEST_F(LimitOverviewTest, ACreditCardShowsItsCardAndGlobalLimit) {
    EXPECT_EQ(overview(creditCard(3000, 10000))->limitRows.peek(),
              (std::vector<Row>{{Row::cardLimit{chfLimit(3000)}}, {Row::globalLimit{chfLimit(10000)}}}));
    EXPECT_EQ(overview(creditCard(std::nullopt, 10000))->limitRows.peek(),
              (std::vector<Row>{{Row::globalLimit{chfLimit(10000)}}}));
    // The category says credit, but the card carries only debit limits. The rows must follow the
    // limits that are there, which gives two of them instead of none.
    auto debitPartOnly = LimitCard{.daily = 500, .monthly = 2000}.make();
    debitPartOnly.product.category = Card::Category::credit;
    EXPECT_EQ(overview(debitPartOnly)->limitRows.peek().size(), 2u) << "monthly and daily like a debit card";
}

TEST_F(LimitOverviewTest, RowsAndTheChangeActionFollowIssuerOptionAndContract) {
    struct Case {
        Card::Issuer issuer;
        Card::LimitOption option;
        bool contract;
        bool editable, enabled;
        Card::Action action;
    };
    using enum Card::LimitOption;
    const auto six = Card::Issuer::six, viseca = Card::Issuer::viseca;
    // The issuer decides editable: true for viseca, false for six. Only readOnly turns enabled
    // off. The action needs both six and a contract that allows changes; with these, readOnly
    // gives a read-only action and the two changeable options a changeable one.
    for (const auto& c : std::vector<Case>{
             {viseca, changeable, true, true, true, Card::Action::invisible},
             {viseca, readOnly, true, true, false, Card::Action::invisible},
             {six, changeable, true, false, true, Card::Action::changeable},
             {six, temporaryChangeable, true, false, true, Card::Action::changeable},
             {six, readOnly, true, false, false, Card::Action::readOnly},
             {six, changeable, false, false, true, Card::Action::invisible},
         }) {
        // Set before the model exists, yet the model learns of it only through reload(), which is
        // why the action is still invisible in the first check.
        contractAllowsChanges(c.contract);
        auto m =
            overview(LimitCard{.daily = 500, .monthly = 2000, .option = c.option, .issuer = c.issuer}.make());
        EXPECT_EQ(m->changeLimitsAction(), Card::Action::invisible) << "before the contract arrives";
        m->reload();
        settle();
        EXPECT_EQ(m->limitRows.peek(),
                  (std::vector<Row>{{Row::monthly{c.editable, c.enabled, chfLimit(2000), false}},
                                    {Row::daily{c.editable, c.enabled, chfLimit(500), false}}}));
        EXPECT_EQ(m->changeLimitsAction(), c.action);
    }
}

TEST_F(LimitOverviewTest, ATemporaryLimitTakesTheRowsPlaceOnlyWhileInForce) {
    struct Case {
        // Negative values lie in the past, so -1 and 1 describe a limit that began yesterday and
        // ends tomorrow.
        double from, to; // days from now
        bool inForce;
    };
    // The last case ends exactly at now and still counts as in force, so the end of the period is
    // inclusive. The second is over and the third has not begun; both fall back to the regular
    // limit.
    for (const auto& c : std::vector<Case>{{-1, 1, true}, {-3, -1, false}, {1, 3, false}, {-1, 0, true}}) {
        auto m = overview(
            LimitCard{.daily = 500,
                      .monthly = 2000,
                      .issuer = Card::Issuer::viseca,
                      .monthlyTemporary = temporaryLimit(now.addingTimeInterval(c.from * oneDay),
                                                         now.addingTimeInterval(c.to * oneDay), 5000)}
                .make());
        // The last field marks a temporary amount: 5000 with true while in force, otherwise the
        // regular 2000 with false. The monthly row comes first, so front() is the one to compare.
        const Row expected = c.inForce ? Row{Row::monthly{true, true, chfLimit(5000), true}}
                                       : Row{Row::monthly{true, true, chfLimit(2000), false}};
        EXPECT_EQ(m->limitRows.peek().front(), expected) << c.from << " " << c.to;
    }
    // Without a regular monthly limit there is nothing to fall back to before the temporary one
    // starts tomorrow. The monthly row is left out rather than showing the coming 5000 early.
    auto withoutRegular =
        overview(LimitCard{.daily = 500,
                           .monthlyTemporary = temporaryLimit(now.addingTimeInterval(oneDay),
                                                              now.addingTimeInterval(2 * oneDay), 5000)}
                     .make());
    EXPECT_EQ(withoutRegular->limitRows.peek(),
              (std::vector<Row>{{Row::daily{false, true, chfLimit(500), false}}}));
}

TEST_F(LimitOverviewTest, ACardWithoutLimitsHasNoRowsAndNoAction) {
    auto card = LimitCard{}.make();
    card.limit.reset();
    // The contract allows changes here, so the invisible action can only come from the missing
    // limits.
    contractAllowsChanges(true);
    auto m = overview(card);
    m->reload();
    settle();
    EXPECT_TRUE(m->limitRows.peek().empty());
    EXPECT_FALSE(m->debitLimit());
    EXPECT_EQ(m->changeLimitsAction(), Card::Action::invisible);
}

TEST_F(LimitOverviewTest, FindsTheLinkedAccountOfADebitOrBankCard) {
    auto m = overview(LimitCard{.daily = 500, .monthly = 2000}.make());
    EXPECT_TRUE(m->isDebitOrBankCard());
    m->reload();
    settle();
    ASSERT_TRUE(m->linkedAccount.peek());
    EXPECT_EQ(m->linkedAccount.peek()->accountNumber(), "100.471.001");

    auto elsewhere = LimitCard{.daily = 500, .monthly = 2000}.make();
    // No served account has this id, so the accounts load successfully but none matches.
    elsewhere.accountId = "A-9";
    auto lonely = overview(elsewhere);
    lonely->reload();
    settle();
    EXPECT_FALSE(lonely->linkedAccount.peek());
    EXPECT_FALSE(lonely->error.peek()) << "a missing account is no error of the screen";

    auto prepaid = LimitCard{}.make();
    prepaid.product.category = Card::Category::prepaid;
    EXPECT_FALSE(overview(prepaid)->isDebitOrBankCard());
}

TEST_F(LimitOverviewTest, LoadsOnlyWhenReloadedAndShowsLoadingUntilBothArrive) {
    auto m = overview(LimitCard{.daily = 500, .monthly = 2000}.make());
    // Gives anything started by the constructor the chance to run, so the zero counts below prove
    // that making the model requests nothing.
    settle();
    EXPECT_EQ(profile->contractCalls, 0);
    EXPECT_EQ(AccountsRoute::requests(), 0);
    std::vector<bool> loading;
    m->isLoading.publisher().sink([&](bool flag) { loading.push_back(flag); }).store(m->cancellables);
    m->reload();
    settle();
    EXPECT_EQ(profile->contractCalls, 1);
    EXPECT_EQ(AccountsRoute::requests(), 1);
    // Expects at least three values with a true among them and false at the end. The number is a
    // lower bound, so further changes in between are allowed.
    EXPECT_TRUE(loading.size() >= 3u && loading.back() == false);
    EXPECT_NE(std::find(loading.begin(), loading.end(), true), loading.end());
}

TEST_F(LimitOverviewTest, AFailedContractIsTheScreensErrorAndKeepsTheActionHidden) {
    APIError serverError;
    serverError.status = 500;
    profile->contractFailure = Error(serverError);
    auto m = overview(LimitCard{.daily = 500, .monthly = 2000}.make());
    m->reload();
    settle();
    ASSERT_TRUE(m->error.peek());
    EXPECT_EQ(m->changeLimitsAction(), Card::Action::invisible);
    // Resetting the failure lets the same model succeed on its next reload, which must both clear
    // the error and bring the action back.
    profile->contractFailure.reset();
    contractAllowsChanges(true);
    m->reload();
    settle();
    EXPECT_FALSE(m->error.peek()) << "a later success clears it";
    EXPECT_EQ(m->changeLimitsAction(), Card::Action::changeable);
}

TEST_F(LimitOverviewTest, AReportedChangeReplacesTheCardRebuildsTheRowsAndTellsTheOpener) {
    auto m = overview(LimitCard{.daily = 500, .monthly = 2000}.make());
    auto updated = LimitCard{.daily = 800, .monthly = 3000}.make();
    // A different id shows that the opener is told about the new card and not the one the screen
    // was opened with.
    updated.id = "C-1b";
    // Everything is checked without settle(), so the card, the rows, the banner and the callback
    // must all be done when this call returns.
    m->applyLimitChange(updated, "Limits changed", "Your new limits apply.");
    EXPECT_EQ(m->card, updated);
    EXPECT_EQ(m->limitRows.peek(), (std::vector<Row>{{Row::monthly{false, true, chfLimit(3000), false}},
                                                     {Row::daily{false, true, chfLimit(800), false}}}));
    EXPECT_EQ(m->limitAdjustmentSuccessBanner.peek(),
              (Overview::SuccessBanner{"Limits changed", "Your new limits apply."}));
    EXPECT_EQ(changes, std::vector<std::string>{"C-1b"});
}

TEST_F(LimitOverviewTest, RowIdentitiesTellRowsApart) {
    // Neighbouring rows differ in a single respect where possible: the temporary flag, the kind of
    // limit or, in the last two, only the currency. An identity that ignored one of these would
    // make two rows collide.
    const std::vector<Row> rows{{Row::daily{true, true, chfLimit(500), false}},
                                {Row::daily{true, true, chfLimit(500), true}},
                                {Row::monthly{true, true, chfLimit(500), false}},
                                {Row::cardLimit{chfLimit(500)}},
                                {Row::globalLimit{chfLimit(500)}},
                                {Row::globalLimit{Amount(Decimal(500), "EUR")}}};
    // Starting j after i compares each pair once: 6 rows give 15 pairs.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_NE(rows[i].id(), rows[j].id()) << i << " " << j;
}

} // namespace
} // namespace hvk
