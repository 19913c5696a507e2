/*
 * Renders account rows and overview items in a TestHost and checks the texts, labels, fonts and
 * colours that come out. The tests with a table build a fresh host for each row of flags and
 * compare the texts of the combined column as an ordered list, so a part in the wrong place fails
 * just like a missing one. The fixture sets the fonts and the en_US locale before a test builds
 * its expected texts, and drops the locale afterwards. Accounts are fakes whose balance and IBAN
 * can be left out one by one.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AccountListItem.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/OverviewAccountItem.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "foundation/Locale.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::FakeAccount;
using Owner = AccountListItem::AccountOwnerAlignment;

// The balance is negative on purpose of the colour check: the test of the combined label expects
// the amount in semanticNegative500.
const Amount accountBalance(Decimal(-1250), "CHF");
const char* const accountIban = "CH93 0076 2011 6238 5295 7";

// Takes the expected text from AmountView itself, so the tests check where the balance stands and
// not how it is formatted. Call it inside a test body, after SetUp has set the locale.
std::string shownBalance() {
    return AmountView(accountBalance.value, accountBalance.currency, false, false, false, false, {}, {}).shownAmount(2);
}

class AccountItemsTest : public ::testing::Test {
protected:
    // Fonts and locale are set before any view is built, because the hosts in the test bodies
    // render as soon as they are used.
    void SetUp() override {
        fixtures::useDesignFonts();
        Locale::setCurrent(Locale("en_US"));
    }
    // Gives up the en_US setting, which would otherwise stay current for whichever test runs next
    // in the same process.
    void TearDown() override { Locale::setCurrent(std::nullopt); }

    // The defaults describe a complete account. Pass std::nullopt to take away the IBAN or the
    // balance; the account number differs from the IBAN, so showing one in place of the other is
    // noticed.
    static std::shared_ptr<const AccountProtocol> account(std::optional<std::string> iban = accountIban,
                                                          std::optional<Amount> balance = accountBalance,
                                                          std::string number = "1234-5678") {
        return FakeAccount::make("a1", "Anna Muster", "Private account", std::move(iban), std::move(balance),
                                 std::move(number));
    }
    // Returns the visible texts of the combined column in their order. The pointer is dereferenced
    // right after the null check, so this relies on host.fail not returning.
    static std::vector<std::string> rowTexts(TestHost& host) {
        const auto* column = fixtures::combinedElement(host.tree());
        if (!column)
            host.fail("no combined text column");
        return fixtures::visibleTexts(*column);
    }
};

TEST_F(AccountItemsTest, TheBalanceStandsUnderTheNameOrAtTheBottomOnlyWhenThereIsOneToShow) {
    // With a balance and showAmount set, prominent puts the amount second, right under the name,
    // and otherwise it comes last, after the IBAN. Without either of the two the same two texts
    // remain, whatever prominent says.
    struct Row {
        bool hasBalance, prominent, showAmount;
        std::vector<std::string> expected;
    };
    const auto amount = shownBalance();
    const Row rows[] = {
        {true, true, true, {"Private account", amount, accountIban}},
        {true, false, true, {"Private account", accountIban, amount}},
        {true, true, false, {"Private account", accountIban}},
        {true, false, false, {"Private account", accountIban}},
        {false, true, true, {"Private account", accountIban}},
        {false, false, true, {"Private account", accountIban}},
    };
    for (const auto& row : rows) {
        // The balance is wrapped in std::optional so that both branches of the conditional have a
        // common type; a bare Amount and std::nullopt have none.
        TestHost host(AccountListItem(account(accountIban, row.hasBalance ? std::optional(accountBalance) : std::nullopt),
                                      false, row.prominent, true, row.showAmount, std::nullopt, std::nullopt,
                                      Owner::vertical));
        // The three flags in the message tell which row of the table failed.
        EXPECT_EQ(rowTexts(host), row.expected) << row.hasBalance << row.prominent << row.showAmount;
    }
}

TEST_F(AccountItemsTest, TheNumberLineIsTheIbanOrTheAccountNumberNeverTheOtherInstead) {
    // ibanPreferred alone picks the source. When it is true and the IBAN is missing or empty, no
    // number line appears although "1234" is there; when it is false and the number is empty, the
    // IBAN does not step in either.
    struct Row {
        bool ibanPreferred;
        std::optional<std::string> iban;
        std::string number;
        // spoken is the number with a blank between its characters, as in "C H 9 3 0 0" for
        // CH9300, wrapped in the phrase for an IBAN or for an account number. Both fields are none
        // when no line is expected.
        std::optional<std::string> shown, spoken;
    };
    const Row rows[] = {
        {true, "CH9300", "1234", "CH9300", L10n::generic_iban_voice("C H 9 3 0 0")},
        {true, std::nullopt, "1234", std::nullopt, std::nullopt},
        {true, "", "1234", std::nullopt, std::nullopt},
        // The IBAN's own blanks count as characters: wider pauses.
        {true, "CH 93", "1234", "CH 93", L10n::generic_iban_voice("C H   9 3")},
        {false, "CH9300", "1234", "1234", L10n::accounts_financial_overview_account_number_voice("1 2 3 4")},
        {false, "CH9300", "", std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        // No balance and no owner are shown, so the column holds the name and at most the number
        // line.
        TestHost host(AccountListItem(account(row.iban, std::nullopt, row.number), false, false, row.ibanPreferred,
                                      true, std::nullopt, std::nullopt, Owner::vertical));
        auto texts = rowTexts(host);
        // Without the name, the list is either the number line or empty, which is what the next
        // check compares.
        texts.erase(texts.begin()); // the name
        EXPECT_EQ(texts, row.shown ? std::vector{*row.shown} : std::vector<std::string>{}) << row.number;
        // A spoken number is looked for inside the label, which also holds the name. Without a
        // number the label must equal the name's phrase exactly, so a leftover separator would
        // fail.
        const auto label = fixtures::combinedElement(host.tree())->accessibilityLabel;
        if (row.spoken)
            EXPECT_NE(label.find(*row.spoken), std::string::npos) << label;
        else
            EXPECT_EQ(label, L10n::generic_account_name_voice("Private account"));
    }
}

TEST_F(AccountItemsTest, TheOwnerStandsAboveTheNameOrFollowsItOnItsLine) {
    // A vertical owner gets a text of its own before the name; a horizontal one comes after the
    // name with "- " in front. When showing is false the alignment makes no difference.
    struct Row {
        bool showing;
        Owner alignment;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {true, Owner::vertical, {"Anna Muster", "Private account", accountIban}},
        {true, Owner::horizontal, {"Private account", "- Anna Muster", accountIban}},
        {false, Owner::vertical, {"Private account", accountIban}},
        {false, Owner::horizontal, {"Private account", accountIban}},
    };
    for (const auto& row : rows) {
        // The account has no balance, so the lists hold just the name, the IBAN and, where it
        // shows, the owner.
        TestHost host(AccountListItem(account(accountIban, std::nullopt), row.showing, false, true, true,
                                      std::nullopt, std::nullopt, row.alignment));
        EXPECT_EQ(rowTexts(host), row.expected);
    }
}

TEST_F(AccountItemsTest, TheRowIsReadAsOneElementWithEachPartsOwnLabelAndASilentPicture) {
    TestHost host(AccountListItem(account(), true, true, true, true, Typography::bodyMediumL(),
                                  Typography::bodyRegularXS(), Owner::horizontal));
    const auto amountLabel = L10n::generic_amount_voice(shownBalance());
    // The parts follow the order name, owner, prominent amount, IBAN, joined by a comma and a
    // blank. Between the IBAN's groups stand three blanks, the group's own one and a joining blank
    // on either side: "93 00" becomes "9 3   0 0".
    const auto expected = L10n::generic_account_name_voice("Private account") + ", " +
                          L10n::generic_account_owner_voice("Anna Muster") + ", " + amountLabel + ", " +
                          L10n::generic_iban_voice("C H 9 3   0 0 7 6   2 0 1 1   6 2 3 8   5 2 9 5   7");
    EXPECT_EQ(fixtures::combinedElement(host.tree())->accessibilityLabel, expected);
    // The picture is hidden from the reader, so it adds nothing to the combined label.
    EXPECT_TRUE(host.find(byKind(ElementKind::image)).element().accessibilityHidden);
    // The prominent amount takes the caller's font, the name the category font.
    EXPECT_EQ(host.find(byText("Private account")).font(), Typography::bodyRegularXS());
    EXPECT_EQ(host.find(byText(shownBalance())).font(), Typography::bodyMediumL());
    EXPECT_EQ(host.find(byText(shownBalance())).foregroundColor(), ColorAssets::semanticNegative500());
}

TEST_F(AccountItemsTest, APlaceholderListShowsAFaintCircleInsteadOfTheIllustration) {
    // Both checks run for both values, so a row that draws the circle and the picture together
    // fails too.
    for (bool placeholder : {false, true}) {
        auto row = AnyView(AccountListItem(account(), false, false, true, true, std::nullopt, std::nullopt,
                                           Owner::vertical));
        // The redaction is put on the finished row from outside; the row gets no parameter for it
        // and has to react to its surroundings.
        TestHost host(placeholder ? row.redacted(RedactionReasons::placeholder) : row);
        EXPECT_EQ(host.exists(byKind(ElementKind::image)), !placeholder);
        EXPECT_EQ(host.exists(byKind(ElementKind::shape)), placeholder);
    }
}

TEST_F(AccountItemsTest, TheOverviewModelFallsBackToTheEmptyAmountWithoutABalance) {
    using Model = OverviewAccountItemViewModel;
    // amount() gives an Amount even without a balance, namely zero with an empty currency, so its
    // callers have no missing value to handle.
    Model withoutBalance(account(accountIban, std::nullopt), Model::AmountAlignment::trailing, false, false, true);
    EXPECT_EQ(withoutBalance.amount(), Amount(Decimal(0), ""));
    Model withBalance(account(), Model::AmountAlignment::trailing, false, false, true);
    EXPECT_EQ(withBalance.amount(), accountBalance);
}

TEST_F(AccountItemsTest, TheOverviewItemShowsTheTrailingAmountAlwaysAndTheBottomOneOnlyWhenAsked) {
    using Model = OverviewAccountItemViewModel;
    // Here showAmount matters for the bottom position only: a trailing amount stands second with
    // the flag on or off, while a bottom amount comes last and disappears when the flag is off.
    struct Row {
        Model::AmountAlignment alignment;
        bool showAmount;
        std::vector<std::string> expected;
    };
    const auto amount = shownBalance();
    const Row rows[] = {
        {Model::AmountAlignment::trailing, false, {"Private account", amount, accountIban}},
        {Model::AmountAlignment::trailing, true, {"Private account", amount, accountIban}},
        {Model::AmountAlignment::bottom, true, {"Private account", accountIban, amount}},
        {Model::AmountAlignment::bottom, false, {"Private account", accountIban}},
    };
    for (const auto& row : rows) {
        TestHost host(OverviewAccountItem{std::make_shared<Model>(account(), row.alignment, false, false, row.showAmount)});
        EXPECT_EQ(rowTexts(host), row.expected);
    }
    // The two flags that are false throughout the table are true here. The owner then comes first,
    // the account name is grey and the amount is bold.
    TestHost host(OverviewAccountItem{std::make_shared<Model>(account(), Model::AmountAlignment::trailing, true, true, true)});
    EXPECT_EQ(rowTexts(host).front(), "Anna Muster");
    EXPECT_EQ(host.find(byText("Private account")).foregroundColor(), ColorAssets::standardGrey500());
    EXPECT_EQ(host.find(byText(amount)).font(), Typography::bodyMediumM().bold());
    // The balance phrase is built from the amount's description, not from the shown text, and is
    // searched for because the label holds the other parts as well.
    const auto balanceLabel = L10n::generic_account_balance_voice(accountBalance.description(), "");
    EXPECT_NE(fixtures::combinedElement(host.tree())->accessibilityLabel.find(balanceLabel), std::string::npos);
}

TEST_F(AccountItemsTest, TheOverviewItemWithoutAnAccountShowsTheEmptyAmountAndNoPicture) {
    using Model = OverviewAccountItemViewModel;
    // The model accepts a null account. The item then has neither name, number nor picture, and
    // the amount is the one text left.
    TestHost host(OverviewAccountItem{std::make_shared<Model>(nullptr, Model::AmountAlignment::trailing, false, false, true)});
    EXPECT_FALSE(host.exists(byKind(ElementKind::image)));
    // The second of the four flags is on here, unlike in shownBalance, so that helper cannot
    // supply this text.
    const auto emptyAmount = AmountView(Decimal(0), "", false, true, false, false, {}, {}).shownAmount(2);
    EXPECT_EQ(rowTexts(host), std::vector<std::string>{emptyAmount});
}

} // namespace
} // namespace hvk
