// The overview's account row: the name (category or group), the amount (balance or the empty
// amount), IBAN or account number as shown and as read aloud, and the debit-card line.
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/FinancialOverview/AssetsAccountItem.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hvk::accountstest {
namespace {

class AssetsAccountItemTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::useDesignFonts(); }

    static std::vector<std::string> texts(const AccountFields& fields, bool hasDebitCard = false) {
        TestHost host(AssetsAccountItem{makeAccount(fields), hasDebitCard, Amount(Decimal(0), ""), std::nullopt});
        return fixtures::visibleTexts(host.tree());
    }
    static bool contains(const std::vector<std::string>& all, const std::string& text) {
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

TEST_F(AssetsAccountItemTest, TheNameIsTheCategoryElseTheGroupName) {
    struct Case {
        std::optional<std::string> category;
        const char* name;
    };
    for (const auto& c : {Case{std::nullopt, "Private accounts"}, Case{std::string("Holidays"), "Holidays"}}) {
        const auto what = "category " + c.category.value_or("(none)");
        TestHost host(AssetsAccountItem{makeAccount({.category = c.category}), false, Amount(Decimal(0), ""), false});
        EXPECT_TRUE(host.exists(byText(c.name))) << what;
        EXPECT_TRUE(host.exists(byLabel(L10n::generic_account_name_voice(c.name)))) << what;
        EXPECT_FALSE(host.exists(byLabel(L10n::generic_account_name_voice("")))) << what;
    }
    EXPECT_FALSE(contains(texts({.category = std::string("Holidays")}), "Private accounts"));

    // A category set to an empty text leaves the name out; the amount still shows.
    TestHost empty(AssetsAccountItem{makeAccount({.balance = "null", .category = std::string("")}), false,
                                     Amount(Decimal(0), "CHF"), false});
    EXPECT_FALSE(empty.exists(byText("Private accounts")));
    EXPECT_FALSE(empty.exists(byLabel(L10n::generic_account_name_voice(""))));
    EXPECT_FALSE(empty.exists(byLabel(L10n::generic_account_name_voice("Private accounts"))));
    EXPECT_TRUE(empty.exists(byLabel(L10n::generic_account_balance_voice(Amount(Decimal(0), "CHF").description(), ""))));
}

TEST_F(AssetsAccountItemTest, IbanOrAccountNumberAreShownAndReadAloud) {
    TestHost withIban(AssetsAccountItem{makeAccount({.iban = std::string("CH93")}), false, Amount(Decimal(0), ""), false});
    EXPECT_TRUE(withIban.exists(byText("CH93")));
    EXPECT_EQ(withIban.find(byText("CH93")).accessibilityLabel(), L10n::generic_iban_voice("C H 9 3"));

    TestHost withoutIban(AssetsAccountItem{makeAccount({.iban = std::nullopt, .accountNumber = "16.238"}), false,
                                           Amount(Decimal(0), ""), false});
    EXPECT_TRUE(withoutIban.exists(byText("16.238")));
    EXPECT_EQ(withoutIban.find(byText("16.238")).accessibilityLabel(),
              L10n::accounts_financial_overview_account_number_voice("16.238"));
}

TEST_F(AssetsAccountItemTest, WithoutABalanceTheEmptyAmountIsShownAndRead) {
    const Amount empty(Decimal(0), "");
    TestHost host(AssetsAccountItem{makeAccount({.balance = "null"}), false, empty, false});
    EXPECT_TRUE(host.exists(byLabel(L10n::generic_account_balance_voice(empty.description(), ""))));

    const Amount balance(*Decimal::parse("1250.5"), "CHF");
    TestHost withBalance(AssetsAccountItem{makeAccount({}), false, empty, false});
    EXPECT_TRUE(withBalance.exists(byLabel(L10n::generic_account_balance_voice(balance.description(), ""))));
}

TEST_F(AssetsAccountItemTest, TheCardLineIsThereOnlyForADebitCard) {
    EXPECT_FALSE(contains(texts({}, false), L10n::generic_cards()));
    EXPECT_TRUE(contains(texts({}, true), L10n::generic_cards()));
    TestHost host(AssetsAccountItem{makeAccount({}), true, Amount(Decimal(0), ""), false});
    EXPECT_EQ(host.find(byIdentifier("assets_account_item_debit_card")).accessibilityLabel(),
              L10n::accounts_financial_overview_account_has_debit_card_voice());
}

} // namespace
} // namespace hvk::accountstest
