// The key facts of an account, an account at another bank and a position: which rows each shows,
// the number as shown, copied and shared, the performance badge, and the product icon's address,
// fetched only from the finance manager's own host.
#include "Custody/PositionTestSupport.h"
#include "VestrelAccounts/Custody/FinanceAssetDetailsItem.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/Pasteboard.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hvk::accountstest {
namespace {

// The navigation model is put into the environment here so that each test doesn't have to supply
// it. The caller must keep the returned host for as long as it looks up elements.
std::unique_ptr<TestHost> show(FinanceAssetDetailsItemViewModel model) {
    fixtures::useDesignFonts();
    return std::make_unique<TestHost>(AnyView(FinanceAssetDetailsItem{false, 8, std::move(model)})
                                          .environmentObject(std::make_shared<NavigationModel>()));
}

/// `iban` as JSON writes it.
MultiBankingAccount otherBankAccount(const std::string& iban = "CH56 04835012 3456 7800 9") {
    return JSONDecoder::shared().decode<MultiBankingAccount>(R"({"id": "MB-1", "fullName": "Beat Brunner",
        "balance": {"value": 1520.4, "currency": "CHF"}, "balanceInContractCurrency": {"value": 1520.4, "currency": "CHF"},
        "iban": ")" + iban + R"(", "product": {"name": "Sparkonto", "icon": "icons/bank.png"},
        "action": "//accounts/detail"})");
}

TEST(FinanceAssetDetailsItemTest, AnAccountAtAnotherBankShowsItsIbanInFoursAndSharesItAsStored) {
    auto host = show(FinanceAssetDetailsItemViewModel(otherBankAccount()));
    // The stored IBAN is grouped unevenly, with 04835012 in one piece, so matching this text takes
    // a real regrouping into fours.
    EXPECT_EQ(host->find(byIdentifier("finance_asset_number")).text(), "CH56 0483 5012 3456 7800 9");
    EXPECT_EQ(host->find(byIdentifier("finance_asset_owner")).text(), "Beat Brunner");
    // The pasteboard is shared, so text left by an earlier test could otherwise pass for the copy.
    Pasteboard::general().clear();
    host->find(byIdentifier("finance_asset_copy")).tap();
    EXPECT_EQ(Pasteboard::general().string(), "CH56 0483 5012 3456 7800 9")
        << "the copy is what the row shows";
    EXPECT_FALSE(host->exists(byIdentifier("finance_asset_performance")));
}

TEST(FinanceAssetDetailsItemTest, VoiceOverSpellsAnIbanCharacterByCharacterAlsoBeyondAscii) {
    // Another bank may send its IBAN grouped by no-break spaces: each is one character to spell.
    auto host = show(FinanceAssetDetailsItemViewModel(otherBankAccount(R"(CH56\u00a00483)")));
    const auto label = host->find(byIdentifier("finance_asset_number")).accessibilityLabel();
    EXPECT_TRUE(isValidUtf8(label)) << label;
    // A no-break space takes two bytes in UTF-8. Putting a blank after each byte would tear it
    // apart and make the label invalid, so the spelling has to step by whole characters: CH56, the
    // space, then 0483 give nine parts.
    EXPECT_EQ(label, L10n::generic_iban_voice("C H 5 6 \u00A0 0 4 8 3"));
}

bool holds(const Element& element, const std::string& identifier) {
    if (element.accessibilityIdentifier == identifier)
        return true;
    return std::any_of(element.children.begin(), element.children.end(),
                       [&](const Element& child) { return holds(child, identifier); });
}

/// The innermost row that holds both the number and its share button.
const Element* numberRowOf(const Element& element) {
    // Children are searched before the element itself, so an outer stack that also holds both
    // parts never wins over an inner one. The result points into the tree passed in and is valid
    // only as long as that tree.
    for (const auto& child : element.children)
        if (const auto* inner = numberRowOf(child))
            return inner;
    if (element.kind == ElementKind::hstack && holds(element, "finance_asset_number") &&
        holds(element, "finance_asset_share"))
        return &element;
    return nullptr;
}

TEST(FinanceAssetDetailsItemTest, TheShareButtonStandsBesideTheNumberInsideTheBorderedRow) {
    // Covers a number that is an IBAN and one that is an account number, since both have to lead
    // to the same layout. The trace names the model when a check fails.
    for (const auto& model : {FinanceAssetDetailsItemViewModel(otherBankAccount()),
                              FinanceAssetDetailsItemViewModel(custodyAccount(), "Depot", std::nullopt, std::nullopt)}) {
        SCOPED_TRACE(model.asset.name);
        auto host = show(model);
        const auto* row = numberRowOf(host->tree());
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(std::none_of(row->children.begin(), row->children.end(),
                                 [](const Element& part) { return part.kind == ElementKind::spacer; }))
            << "no space pushes the button away from the number";
        // A frame as such is fine; what must not be there is a maximum width, with which the row
        // could grow beyond its content.
        EXPECT_FALSE(row->frame && row->frame->maxWidth) << "the row hugs the number and the button";
    }
}

TEST(FinanceAssetDetailsItemTest, AnAccountWithoutIbanShowsItsNumberAndNeverAPerformanceAmount) {
    auto account = custodyAccount();
    // An amount of 40 CHF is handed over although it must not show, so the check at the end is not
    // met by missing data. The decimal is parsed from text because 1.005 has no exact binary form
    // and lies slightly below it as a double.
    auto host = show(FinanceAssetDetailsItemViewModel(account, "Depot", *Decimal::parse("1.005"),
                                                      Amount(Decimal(40), "CHF")));
    EXPECT_EQ(host->find(byIdentifier("finance_asset_number")).text(), account.accountNumber());
    EXPECT_EQ(host->find(byIdentifier("finance_asset_number")).accessibilityLabel(),
              L10n::accounts_financial_overview_account_number_voice(account.accountNumber()));
    // 1.005 is a tie at two places: rounding to even would give 1.00. A gain carries its plus
    // sign.
    EXPECT_EQ(host->find(byIdentifier("finance_asset_performance")).text(), "+1.01 %")
        << "rounded half away from zero";
    EXPECT_FALSE(host->exists(byIdentifier("finance_asset_performance_amount")));
    EXPECT_TRUE(host->exists(byIdentifier("finance_asset_owner")));
}

TEST(FinanceAssetDetailsItemTest, APositionShowsItsPerformanceAmountButNoNumberAndNoOwner) {
    auto performing = show(FinanceAssetDetailsItemViewModel(makePosition(
        "",
        R"(, "performance": {"performanceAmount": {"value": -40, "currency": "CHF"}, "performanceInPercent": -2.5})")));
    // Only the number is compared, filled up to two places from -2.5; the unit after it is cut
    // off.
    EXPECT_EQ(performing->find(byIdentifier("finance_asset_performance")).text().substr(0, 5), "-2.50");
    EXPECT_TRUE(performing->exists(byIdentifier("finance_asset_performance_amount")));
    EXPECT_TRUE(performing->exists(byIdentifier("finance_asset_performance_info")));
    EXPECT_FALSE(performing->exists(byIdentifier("finance_asset_number")));
    EXPECT_FALSE(performing->exists(byIdentifier("finance_asset_owner")));

    // The model turns a missing performance into 0, and the badge is then hidden by the same rule
    // that hides a real zero.
    const FinanceAssetDetailsItemViewModel flat(makePosition());
    EXPECT_EQ(flat.asset.performance, Decimal(0)) << "no performance counts as 0";
    EXPECT_FALSE(show(flat)->exists(byIdentifier("finance_asset_performance")));
}

TEST(FinanceAssetDetailsItemTest, ProductIconsComeOnlyFromTheFinanceManagersHostOverHttps) {
    const auto base = URL::parse("https://fm.vestrel.example/api/");
    struct Case {
        std::string icon;
        std::optional<std::string> url;
    };
    // A relative path is resolved below /api/, and one with a leading slash replaces the whole
    // path. The form with two slashes takes https from the base but names another host, so the
    // host has to be checked after resolving. The right host is still refused over http or on port
    // 8443.
    for (const auto& c :
         std::vector<Case>{{"icons/bank.png", "https://fm.vestrel.example/api/icons/bank.png"},
                           {"/static/bank.png", "https://fm.vestrel.example/static/bank.png"},
                           {"https://elsewhere.example/bank.png", std::nullopt},
                           {"//elsewhere.example/bank.png", std::nullopt},
                           {"http://fm.vestrel.example/bank.png", std::nullopt},
                           {"https://fm.vestrel.example:8443/bank.png", std::nullopt},
                           {"", std::nullopt}}) {
        const auto url = FinanceAssetDetailsItemViewModel::productIconUrl(c.icon, base);
        EXPECT_EQ(url ? std::optional<std::string>(url->absoluteString()) : std::nullopt, c.url) << c.icon;
    }
    // Without a base address there is no host to compare with, so even a harmless relative path
    // gives no address.
    EXPECT_FALSE(FinanceAssetDetailsItemViewModel::productIconUrl("icons/bank.png", std::nullopt));
}

} // namespace
} // namespace hvk::accountstest
