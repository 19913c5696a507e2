/*
 * Hosts an AccountPicker over groups of fake accounts and checks its sections, headers, checkmarks
 * and tap targets. The choice lives in one shared slot: a test fills it before building the
 * picker, the binding reads and writes it, and the test reads it again after a tap. Rows are found
 * as zstack elements by a text they contain; the first child is the tap target and the second
 * holds the visible content, so the helpers and the opacity checks depend on that layout. The last
 * test reads the overview item's view model directly, without a host.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AccountPicker.h"
#include "VestrelCore/UI/OverviewAccountItem.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "di/Container.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::FakeAccount;
using PickerAccount = AccountPicker::Account;

class AccountPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared container outlives a single test, so the provider is registered only when
        // none is there yet.
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    }
    // Starts with a null account, which means that nothing is chosen.
    std::shared_ptr<PickerAccount> chosen = std::make_shared<PickerAccount>();
    // The lambdas hold their own copies of the shared pointer, so the binding does not depend on
    // the fixture object, and a write through it shows up in chosen.
    Binding<PickerAccount> selection() {
        return Binding<PickerAccount>([c = chosen] { return *c; }, [c = chosen](PickerAccount a) { *c = std::move(a); });
    }
    // The current choice is read here as well as through the binding, so set *chosen before
    // calling this.
    AccountPicker picker(std::vector<std::vector<PickerAccount>> groups, PickerAccount disabled = nullptr,
                         bool defaultDebit = false) {
        return AccountPicker{std::move(groups), selection(), *chosen, std::move(disabled), defaultDebit};
    }

    // Two owners with two accounts each. Only annaPrivate has an IBAN, and no display name is part
    // of another, which the lookup by text relies on.
    PickerAccount annaPrivate = FakeAccount::make("a1", "Anna Muster", "Anna private", "CH93 0076 2011 6238 5295 7");
    PickerAccount annaSavings = FakeAccount::make("a2", "Anna Muster", "Anna savings");
    PickerAccount benPrivate = FakeAccount::make("b1", "Ben Beispiel", "Ben private");
    PickerAccount benSavings = FakeAccount::make("b2", "Ben Beispiel", "Ben savings");
};

// Headers are read from the backgrounds of a section, not from its children. A section without a
// header adds nothing, so an empty result means that no section has one.
std::vector<std::string> sectionHeaders(TestHost& host) {
    std::vector<std::string> texts;
    for (const auto& section : host.findAll(byKind(ElementKind::section)))
        for (const auto& header : section.element().backgrounds)
            texts.push_back(header.allText());
    return texts;
}

/// The invisible tap target under the row that shows `name`.
ElementRef rowButton(TestHost& host, const std::string& name) {
    // The first row whose text contains the name wins, so pass a name that fits one row only.
    // Child 0 is the tap target.
    for (const auto& row : host.findAll(byKind(ElementKind::zstack)))
        if (row.element().allText().find(name) != std::string::npos)
            return ElementRef(host, row.element().children.at(0).id);
    // No return follows, so host.fail has to leave the function by itself.
    host.fail("no row of " + name);
}

std::size_t checkmarks(TestHost& host) {
    std::size_t count = 0;
    // The comparison yields 0 or 1, so count grows only for images named "checkmark"; other
    // pictures in the rows are passed over.
    for (const auto& image : host.findAll(byKind(ElementKind::image)))
        count += image.element().image->name == "checkmark";
    return count;
}

// Searches the dump of the row's whole tree, because the checkmark is an image name and not a
// text. An unknown name also gives false, so the result is meaningful for a row known to be
// listed.
bool hasCheckmark(TestHost& host, const std::string& name) {
    for (const auto& row : host.findAll(byKind(ElementKind::zstack)))
        if (row.element().allText().find(name) != std::string::npos)
            return dump(row.element()).find("checkmark") != std::string::npos;
    return false;
}

TEST_F(AccountPickerTest, EachGroupIsASectionHeadedByItsFirstOwnerAndOnlyTheChosenRowIsChecked) {
    *chosen = annaSavings;
    TestHost host(picker({{annaPrivate, annaSavings}, {benPrivate, benSavings}}));
    EXPECT_EQ(host.findAll(byKind(ElementKind::section)).size(), 2u);
    EXPECT_EQ(sectionHeaders(host), (std::vector<std::string>{"Anna Muster", "Ben Beispiel"}));
    // The count and the lookup belong together: one checkmark in all, and it is in the row of the
    // chosen account.
    EXPECT_EQ(checkmarks(host), 1u);
    EXPECT_TRUE(hasCheckmark(host, "Anna savings"));
    EXPECT_EQ(host.find(byKind(ElementKind::list)).element().background, ColorAssets::backgroundDefault());
}

TEST_F(AccountPickerTest, ATapWritesTheBindingAndTheCheckmarkFollowsIt) {
    TestHost host(picker({{annaPrivate, annaSavings}, {benPrivate}}));
    EXPECT_EQ(checkmarks(host), 0u) << "no account chosen";
    rowButton(host, "Ben private").tap();
    // The slot was null before the tap, so the test must stop here if nothing was written; the
    // next line dereferences it.
    ASSERT_TRUE(*chosen);
    EXPECT_EQ((*chosen)->id(), "b1");
}

TEST_F(AccountPickerTest, TheReaderCallsEachRowsTapTargetByItsAccount) {
    TestHost host(picker({{annaPrivate, annaSavings}}));
    // One account with an IBAN and one without, so the label is checked for different kinds of
    // number text.
    for (const auto& account : {annaPrivate, annaSavings}) {
        SCOPED_TRACE(account->displayCategory());
        auto label = L10n::generic_account_name_voice(account->displayCategory());
        // The number part comes with its own comma, so an account with nothing to read out leaves
        // no dangling separator in the label.
        if (!account->numberVoiceOverText().empty())
            label += ", " + account->numberVoiceOverText();
        EXPECT_EQ(rowButton(host, account->displayCategory()).accessibilityLabel(), label);
    }
}

TEST_F(AccountPickerTest, AnAccountIsKnownByItsIdNotByTheValue) {
    *chosen = FakeAccount::make("a1", "someone else", "another copy");
    // Both copies are separate objects that share just the id with a listed account: "a1" checks
    // Anna private and "a2" disables Anna savings, although owner and name differ.
    TestHost host(picker({{annaPrivate, annaSavings}}, FakeAccount::make("a2", "", "copy")));
    EXPECT_TRUE(hasCheckmark(host, "Anna private"));
    // The disabled copy dims and locks the listed account of the same id.
    auto row = host.findAll(byKind(ElementKind::zstack)).at(1);
    // Child 1 is the visible content, and its first child carries the opacity. Child 0, the tap
    // target, is checked for being locked on the next line.
    EXPECT_EQ(row.element().children.at(1).children.at(0).opacity, 0.25);
    EXPECT_FALSE(ElementRef(host, row.element().children.at(0).id).isEnabled());
}

TEST_F(AccountPickerTest, TheDisabledAccountIsDimmedAndIgnoresTapsWhileTheOthersReact) {
    *chosen = annaPrivate;
    TestHost host(picker({{annaPrivate, annaSavings}}, annaSavings));
    auto rows = host.findAll(byKind(ElementKind::zstack));
    // The rows are indexed below, so a wrong number of them has to end the test here.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].element().children.at(1).children.at(0).opacity, 1);
    EXPECT_EQ(rows[1].element().children.at(1).children.at(0).opacity, 0.25);
    // A tap on a disabled element raises UiTestFailure in the host, and the choice must still be
    // a1 afterwards.
    EXPECT_THROW(rowButton(host, "Anna savings").tap(), UiTestFailure);
    EXPECT_EQ((*chosen)->id(), "a1");
}

TEST_F(AccountPickerTest, AChoiceOutsideTheListChecksNothingAndATwiceListedAccountIsCheckedTwice) {
    *chosen = FakeAccount::make("zz", "Nobody");
    // The id "zz" is in neither group, so the picker shows no checkmark and does not fall back to
    // a first row.
    TestHost outside(picker({{annaPrivate}, {benPrivate}}));
    EXPECT_EQ(checkmarks(outside), 0u);

    *chosen = benPrivate;
    // The same account stands in both groups and is both chosen and disabled. Each of its rows is
    // checked and dimmed, so neither state hides the other and neither stops at the first match.
    TestHost twice(picker({{benPrivate, annaPrivate}, {annaSavings, benPrivate}}, benPrivate));
    EXPECT_EQ(checkmarks(twice), 2u);
    for (const auto& row : twice.findAll(byKind(ElementKind::zstack)))
        if (row.element().allText().find("Ben private") != std::string::npos)
            EXPECT_EQ(row.element().children.at(1).children.at(0).opacity, 0.25);
}

TEST_F(AccountPickerTest, EmptyOwnerNamesEmptyGroupsAndNoGroupsGiveNoHeaders) {
    // The first account has no owner name, and the header is not taken from annaPrivate behind it.
    // The empty second group still counts as a section.
    TestHost host(picker({{FakeAccount::make("c1", "", "Club account"), annaPrivate}, {}}));
    EXPECT_EQ(host.findAll(byKind(ElementKind::section)).size(), 2u);
    EXPECT_TRUE(sectionHeaders(host).empty());
    // Without groups the list element itself remains, with no sections and no text.
    TestHost none(picker({}));
    EXPECT_TRUE(none.findAll(byKind(ElementKind::section)).empty());
    EXPECT_EQ(none.find(byKind(ElementKind::list)).element().allText(), "");
}

TEST_F(AccountPickerTest, ChoosingADefaultDebitAccountShowsNoHeadersAndAsksTheRowsForNameWithoutAmount) {
    // This account has a balance, and the normal picker is checked first: it proves that the
    // amount's description appears in the list, so its absence in the debit picker means
    // something.
    PickerAccount rich = FakeAccount::make("r1", "Carla Reich", "Carla private", std::nullopt, Amount(Decimal(1250), "CHF"));
    TestHost normal(picker({{rich}}));
    EXPECT_EQ(sectionHeaders(normal), (std::vector<std::string>{"Carla Reich"}));
    EXPECT_NE(normal.find(byKind(ElementKind::list)).element().allText().find(Amount(Decimal(1250), "CHF").description()),
              std::string::npos);

    TestHost debit(picker({{rich}}, nullptr, true));
    EXPECT_TRUE(sectionHeaders(debit).empty());
    const auto text = debit.find(byKind(ElementKind::list)).element().allText();
    EXPECT_EQ(text.find(Amount(Decimal(1250), "CHF").description()), std::string::npos);
    // With the headers gone, the owner's name can only come from the row itself.
    EXPECT_NE(text.find("Carla Reich"), std::string::npos) << "the row names the owner";
}

TEST(OverviewAccountItemViewModelTest, TheAmountAndTheNumberTextFollowTheAccount) {
    using Model = OverviewAccountItemViewModel;
    Model none(nullptr, Model::AmountAlignment::trailing, false, false, true);
    EXPECT_EQ(none.amount(), Amount(Decimal(0), ""));
    EXPECT_FALSE(none.accountNumberText());
    // An IBAN that is present but empty is kept as it is; only a missing one gives way to the
    // account number. The list row that prefers the IBAN differs here, as it shows no number line
    // in either case.
    Model emptyIban(fixtures::FakeAccount::make("x", "X", "X", ""), Model::AmountAlignment::bottom, false, false, true);
    EXPECT_EQ(emptyIban.accountNumberText(), "") << "an empty IBAN is not replaced by the number";
    Model noIban(fixtures::FakeAccount::make("x", "X"), Model::AmountAlignment::bottom, false, false, true);
    // This is the number the fake account has by default for the id "x".
    EXPECT_EQ(noIban.accountNumberText(), "number-x");
}

} // namespace
} // namespace hvk
