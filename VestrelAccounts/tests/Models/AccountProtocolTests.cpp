/*
 * Checks what an account answers about itself, both directly and through the interfaces it
 * implements. Most tests start from one complete JSON account, change a field or two, decode the
 * result and compare the answers, so a difference can be traced to the edited field. Pictures and
 * the savings question depend on the configured group ids, which the fixture overrides for the
 * length of each of its tests; tests without the fixture install their own configuration. The
 * later tests cover copying with another portfolio, equality and hashing, the slider's ids and
 * row, and the built-in samples.
 */
#include "VestrelAccounts/Models/Account.h"

#include "AccountFixtures.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

using fixtures::allKindsConfigured;
using fixtures::decoded;
using fixtures::editedJSON;
using fixtures::fullAccountJSON;

// The value is raw JSON text, so a string has to bring its own quotes, as in R"("CH93")", while
// numbers and booleans are written bare. The tests pass nullopt for a field that is absent and
// "null" for one that is present but null.
Account accountWith(std::string_view path, std::optional<std::string_view> value) {
    return decoded<Account>(editedJSON(fullAccountJSON, path, value));
}

Account withGroupId(std::int64_t id) {
    return accountWith("group.id", std::to_string(id));
}

class AccountProtocolTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the override is in place before the
    // test body runs and ends with the object afterwards. Accounts decoded in the body can
    // therefore rely on group ids 1 to 9 being configured.
    ConfiguredAccountGroupIdsOverride ids_{allKindsConfigured()};
};

TEST_F(AccountProtocolTest, PlainAnswersComeFromTheirOwnFields) {
    const auto account = decoded<Account>(fullAccountJSON);
    // Asking through the interface makes sure that the virtual functions reach the account's own
    // answers.
    const AccountProtocol& shared = account;
    EXPECT_EQ(shared.id(), "A1");
    EXPECT_EQ(shared.balance(), account.balance());
    EXPECT_EQ(shared.groupName(), "Savings accounts");
    EXPECT_EQ(shared.groupId(), 2);
    EXPECT_EQ(shared.category(), "Holidays");
    EXPECT_EQ(shared.accountOwnerName(), "Anna Muster");
    EXPECT_EQ(shared.accountNumber(), "100-1");
    EXPECT_EQ(shared.iban(), "CH9300762011623852957");
    EXPECT_EQ(shared.linkedAccountId(), "A9");
    EXPECT_EQ(shared.accountOwnerId(), "O1");
    EXPECT_EQ(shared.type(), AccountType::account);
    EXPECT_EQ(shared.typeVoiceOverText(),
              L10n::lookup("accounts_financial_overview_account_type_account_voice"));
    EXPECT_EQ(shared.portfolio(), account.portfolio());
    EXPECT_TRUE(shared.isPillar3aAccount());
    EXPECT_EQ(accountWith("isPillar3aAccount", "false").isPillar3aAccount(), false);
}

TEST_F(AccountProtocolTest, EachPermissionAnswersItsOwnQuestion) {
    // Pairs a permission's JSON key with the one question it is meant to decide.
    struct Case {
        const char* permission;
        std::function<bool(const AccountProtocol&)> answer;
    };
    const Case cases[] = {
        {"accountTransferDebit", [](const AccountProtocol& a) { return a.canDebitAccountTransfer(); }},
        {"accountTransferCredit", [](const AccountProtocol& a) { return a.canCreditAccountTransfer(); }},
        {"paymentDebit", [](const AccountProtocol& a) { return a.canDebitPayment(); }},
        {"stockExchange", [](const AccountProtocol& a) { return a.stockExchangeAllowed(); }},
        {"useEBills", [](const AccountProtocol& a) { return a.useEBills(); }},
        {"viewSalaryBooking", [](const AccountProtocol& a) { return a.viewSalaryBooking(); }},
        {"eligibleForPaymentApproval",
         [](const AccountProtocol& a) { return a.eligibleForPaymentApproval(); }},
    };
    // Lists two more keys than the cases above: viewAccountStatement and categoryChangeable have
    // no question of their own here, but they are still switched to show that they don't influence
    // the others.
    const char* const all[] = {"paymentDebit",
                               "accountTransferCredit",
                               "accountTransferDebit",
                               "viewAccountStatement",
                               "useEBills",
                               "viewSalaryBooking",
                               "stockExchange",
                               "categoryChangeable",
                               "eligibleForPaymentApproval"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permission);
        // Only this permission granted, then only this one refused.
        std::string onlyThis = fullAccountJSON, allButThis = fullAccountJSON;
        for (const char* p : all) {
            // Wrapping p in a string_view compares the characters. Comparing the two pointers
            // would depend on whether equal literals share storage.
            const bool same = std::string_view(p) == c.permission;
            // Each pass edits the text left by the previous one, so after the loop all nine flags
            // have been set explicitly and none keeps the value it had in the starting JSON.
            onlyThis = editedJSON(onlyThis, std::string("permissions.") + p, same ? "true" : "false");
            allButThis = editedJSON(allButThis, std::string("permissions.") + p, same ? "false" : "true");
        }
        // With a single flag granted, the answer fails if it reads a different flag or needs a
        // second one as well.
        EXPECT_TRUE(c.answer(decoded<Account>(onlyThis)));
        // With a single flag refused, the answer fails if any other flag can grant it instead. For
        // useEBills, this text has the other eight set to true and useEBills set to false.
        EXPECT_FALSE(c.answer(decoded<Account>(allButThis)));
    }
}

TEST_F(AccountProtocolTest, TypeQuestions) {
    struct Case {
        const char* type;
        bool custody, custodyAccount, retirementCustody, timeDeposit;
    };
    // isCustody covers both custody types, while the two narrower questions each pick one of them.
    // TIMEDEPOSIT_SUMMARY is deliberately listed as not being a time deposit, so a match on the
    // common prefix would fail.
    const Case cases[] = {
        {"ACCOUNT", false, false, false, false},
        {"CUSTODY_ACCOUNT", true, true, false, false},
        {"RETIREMENT_CUSTODY_ACCOUNT", true, false, true, false},
        {"TIMEDEPOSIT", false, false, false, true},
        {"TIMEDEPOSIT_SUMMARY", false, false, false, false},
        {"MORTGAGE", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto account = accountWith("type", std::string("\"") + c.type + "\"");
        EXPECT_EQ(account.isCustody(), c.custody);
        EXPECT_EQ(account.isCustodyAccount(), c.custodyAccount);
        EXPECT_EQ(account.isRetirementCustody(), c.retirementCustody);
        EXPECT_EQ(account.isTimeDeposit(), c.timeDeposit);
        // Ties the spoken text to the decoded type, so the answer must follow whatever type the
        // JSON gave.
        EXPECT_EQ(account.typeVoiceOverText(), voiceOverLabel(account.type()));
    }
}

TEST_F(AccountProtocolTest, NumberVoiceOverSpellsTheIbanOrReadsTheAccountNumber) {
    // The characters are separated by spaces, "CH93" becoming "C H 9 3", and then put into the
    // localized IBAN sentence. The account number below goes into its sentence unchanged.
    EXPECT_EQ(accountWith("iban", R"("CH93")").numberVoiceOverText(), L10n::generic_iban_voice("C H 9 3"));
    const auto withoutIban = accountWith("iban", std::nullopt);
    EXPECT_EQ(withoutIban.numberVoiceOverText(),
              L10n::accounts_financial_overview_account_number_voice("100-1"));
    // Guards the expectations above: if both sentences came out the same for the same input, they
    // could not show which of the two had been chosen.
    EXPECT_NE(L10n::generic_iban_voice("C H 9 3"),
              L10n::accounts_financial_overview_account_number_voice("C H 9 3"));
}

TEST_F(AccountProtocolTest, DisplayCategoryIsTheCategoryEvenWhenEmptyElseTheGroupName) {
    EXPECT_EQ(accountWith("category", R"("Holidays")").displayCategory(), "Holidays");
    // An empty category is still a category. A fallback that tested for empty text instead of
    // absence would show the group name here.
    EXPECT_EQ(accountWith("category", R"("")").displayCategory(), "");
    EXPECT_EQ(accountWith("category", std::nullopt).displayCategory(), "Savings accounts");
    EXPECT_EQ(accountWith("category", "null").displayCategory(), "Savings accounts");
}

// One row of expectations: a group id and the two asset paths an account in that group must show.
struct ImageCase {
    std::int64_t groupId;
    const char* icon;
    const char* illustration;
};

// Ids 1 to 9 follow the fixture's configuration. The two investment kinds, 4 and 5, share the
// custody pictures, and other (9) shares the payment pictures with 42, which no kind is configured
// for. The foreign currency illustration lies under TransactionType rather than Assets, so paths
// can't be built from one common pattern.
const ImageCase imageCases[] = {
    {1, "Icons/Assets/AccountPayment/Outlined-30", "Illustrations/Assets/AccountPayment/48x48"},
    {2, "Icons/Assets/AccountSavings/Outlined-30", "Illustrations/Assets/AccountSavings/48x48"},
    {3, "Icons/Assets/AccountLoan/Outlined-30", "Illustrations/Assets/AccountLoan/48x48"},
    {4, "Icons/Assets/AccountCustody/Outlined-30", "Illustrations/Assets/AccountCustody/48x48"},
    {5, "Icons/Assets/AccountCustody/Outlined-30", "Illustrations/Assets/AccountCustody/48x48"},
    {6, "Icons/Assets/AccountRetirement/Outlined-30", "Illustrations/Assets/AccountRetirement/48x48"},
    {7, "Icons/Assets/Insurance/Outlined-30", "Illustrations/Assets/Insurance/48x48"},
    {8, "Icons/Assets/ForeignCurrency/Outlined-30", "Illustrations/TransactionType/ForeignCurrency/48x48"},
    {9, "Icons/Assets/AccountPayment/Outlined-30", "Illustrations/Assets/AccountPayment/48x48"},
    {42, "Icons/Assets/AccountPayment/Outlined-30", "Illustrations/Assets/AccountPayment/48x48"},
};

TEST_F(AccountProtocolTest, IconAndIllustrationByGroupKind) {
    for (const auto& c : imageCases) {
        SCOPED_TRACE(c.groupId);
        const auto account = withGroupId(c.groupId);
        EXPECT_EQ(account.icon(), c.icon);
        EXPECT_EQ(account.illustration(), c.illustration);
        // Repeats the question through the interface, where a caller holding only the base type
        // must get the same picture.
        EXPECT_EQ(static_cast<const AccountProtocol&>(account).illustration(), c.illustration);
    }
}

// Doesn't use the fixture, because that would configure the ids. With no configuration the group
// id finds no kind, so even ids such as 4 or 7, which have other pictures in the table, fall back
// to payment.
TEST(AccountImages, WithoutConfigurationEveryAccountShowsThePaymentPictures) {
    ConfiguredAccountGroupIdsOverride none(std::nullopt);
    for (const auto& c : imageCases) {
        const auto account = withGroupId(c.groupId);
        EXPECT_EQ(account.icon(), "Icons/Assets/AccountPayment/Outlined-30") << c.groupId;
        EXPECT_EQ(account.illustration(), "Illustrations/Assets/AccountPayment/48x48") << c.groupId;
    }
}

// Only investment2 is configured, with id 70. That id now gives the custody icon, while 5, which
// stands for investment2 in the fixture's configuration, is unknown and gets the payment icon.
TEST(AccountImages, TheKindFollowsTheConfiguredIdNotTheNumberItself) {
    AccountGroupIds ids;
    ids.investment2 = 70;
    ConfiguredAccountGroupIdsOverride scope(ids);
    EXPECT_EQ(withGroupId(70).icon(), "Icons/Assets/AccountCustody/Outlined-30");
    EXPECT_EQ(withGroupId(5).icon(), "Icons/Assets/AccountPayment/Outlined-30");
}

TEST(AccountSavingsGroup, IsTheGroupConfiguredForSavings) {
    {
        // Each override has a block of its own, so the first one has ended before the second is
        // installed.
        ConfiguredAccountGroupIdsOverride scope(fixtures::allKindsConfigured());
        EXPECT_TRUE(withGroupId(2).isSavingsGroup());
        EXPECT_FALSE(withGroupId(1).isSavingsGroup());
        // While savings has a real id, 2 here, the value -1 is just another group id that doesn't
        // match.
        EXPECT_FALSE(withGroupId(-1).isSavingsGroup());
    }
    {
        // Without a savings id only the stand-in -1 matches.
        ConfiguredAccountGroupIdsOverride scope(std::nullopt);
        EXPECT_FALSE(withGroupId(2).isSavingsGroup());
        EXPECT_TRUE(withGroupId(-1).isSavingsGroup());
    }
}

TEST_F(AccountProtocolTest, WithPortfolioReplacesOnlyThePortfolio) {
    const auto account = decoded<Account>(fullAccountJSON);
    // The starting account must have a portfolio, otherwise the removal below would prove nothing.
    ASSERT_TRUE(account.portfolio());

    const auto removed = account.withPortfolio(std::nullopt);
    EXPECT_FALSE(removed->portfolio());
    EXPECT_TRUE(account.portfolio()); // the original keeps its own

    Portfolio other;
    other.id = "P2";
    // Goes through the interface this time, so both ways of calling are covered, once to remove a
    // portfolio and once to replace it.
    const auto replaced = static_cast<const AccountProtocol&>(account).withPortfolio(other);
    ASSERT_TRUE(replaced->portfolio());
    EXPECT_EQ(replaced->portfolio()->id, "P2");

    // The braced list needs one element type, so both calls have to return the same pointer type,
    // and it has to be copyable. A field forgotten when the copy is built shows up in the
    // comparisons below, so a new account field should be added to them too.
    for (const auto& copy : {removed, replaced}) {
        EXPECT_EQ(copy->id(), account.id());
        EXPECT_EQ(copy->balance(), account.balance());
        EXPECT_EQ(copy->groupName(), account.groupName());
        EXPECT_EQ(copy->groupId(), account.groupId());
        EXPECT_EQ(copy->category(), account.category());
        EXPECT_EQ(copy->accountOwnerName(), account.accountOwnerName());
        EXPECT_EQ(copy->accountNumber(), account.accountNumber());
        EXPECT_EQ(copy->iban(), account.iban());
        EXPECT_EQ(copy->linkedAccountId(), account.linkedAccountId());
        EXPECT_EQ(copy->canDebitAccountTransfer(), account.canDebitAccountTransfer());
        EXPECT_EQ(copy->canCreditAccountTransfer(), account.canCreditAccountTransfer());
        EXPECT_EQ(copy->canDebitPayment(), account.canDebitPayment());
        EXPECT_EQ(copy->stockExchangeAllowed(), account.stockExchangeAllowed());
        EXPECT_EQ(copy->accountOwnerId(), account.accountOwnerId());
        EXPECT_EQ(copy->illustration(), account.illustration());
        EXPECT_EQ(copy->type(), account.type());
        EXPECT_EQ(copy->numberVoiceOverText(), account.numberVoiceOverText());
        EXPECT_EQ(copy->displayCategory(), account.displayCategory());
        EXPECT_EQ(copy->isSavingsGroup(), account.isSavingsGroup());
        EXPECT_EQ(copy->isPillar3aAccount(), account.isPillar3aAccount());
        // The cast reaches members that are checked on the concrete type, and it also proves that
        // the copy is still an Account. The raw pointer is only borrowed; copy keeps the object
        // alive for the rest of the pass.
        const auto* concrete = dynamic_cast<const Account*>(copy.get());
        ASSERT_NE(concrete, nullptr);
        EXPECT_EQ(concrete->qrIban(), account.qrIban());
        EXPECT_EQ(concrete->nowAvailable(), account.nowAvailable());
        EXPECT_EQ(concrete->permissions(), account.permissions());
        EXPECT_EQ(concrete->accountNumberInternal(), account.accountNumberInternal());
        EXPECT_EQ(concrete->thirdPartyProductDescription(), account.thirdPartyProductDescription());
        EXPECT_EQ(concrete->isRetirementAccount(), account.isRetirementAccount());
    }
}

TEST_F(AccountProtocolTest, EqualAccountsHaveTheSameIbanAndAccountNumber) {
    const auto base = decoded<Account>(fullAccountJSON);
    // The id differs but the IBAN and account number don't, so the accounts are equal. Equal
    // values must also hash alike, or unordered containers would treat them as different keys.
    const auto otherId = accountWith("id", R"("Z9")");
    EXPECT_TRUE(base == otherId);
    EXPECT_EQ(std::hash<Account>{}(base), std::hash<Account>{}(otherId));

    EXPECT_FALSE(base == accountWith("iban", R"("CH5604835012345678009")"));
    EXPECT_FALSE(base == accountWith("iban", std::nullopt));
    EXPECT_FALSE(base == accountWith("accountNumber", R"("100-2")"));

    const auto noIban = accountWith("iban", std::nullopt);
    // Differs from noIban in id and also lacks a balance, yet both have no IBAN and the same
    // account number, which makes them equal.
    const auto noIbanOther = decoded<Account>(
        editedJSON(editedJSON(editedJSON(fullAccountJSON, "iban", std::nullopt), "id", R"("B7")"), "balance",
                   std::nullopt));
    EXPECT_TRUE(noIban == noIbanOther);
    EXPECT_EQ(std::hash<Account>{}(noIban), std::hash<Account>{}(noIbanOther));
    // An empty IBAN is an IBAN, not its absence.
    EXPECT_FALSE(noIban == accountWith("iban", R"("")"));
    // Unequal values may share a hash in general. This expectation is stricter and requires that
    // the hash, too, tells an empty IBAN from a missing one.
    EXPECT_NE(std::hash<Account>{}(noIban), std::hash<Account>{}(accountWith("iban", R"("")")));
}

// The slider's stored selection keys on these texts, so their form must not change.
TEST_F(AccountProtocolTest, SliderElementIdIsTheDigestOfTheIbanElseOfTheAccountNumber) {
    // The expected text is a fixed prefix followed by the SHA-256 of the three bytes "abc" in
    // lowercase hex. Both the prefix and the letter case are part of the id.
    const char* const abc = "SHA256 digest: ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(accountWith("iban", R"("abc")").sliderElementId(), abc);
    // With the IBAN removed, the same "abc" as account number gives the same id, so the id doesn't
    // reveal which of the two fields it came from.
    const auto numberOnly = decoded<Account>(
        editedJSON(editedJSON(fullAccountJSON, "iban", std::nullopt), "accountNumber", R"("abc")"));
    EXPECT_EQ(numberOnly.sliderElementId(), abc);
    EXPECT_NE(accountWith("iban", R"("abd")").sliderElementId(), abc);

    // An IBAN that cannot be digested (not UTF-8) gives way to the account number.
    const Account broken("A1", "abc", std::string("\xFF\xFE"), std::nullopt, AccountType::account, {}, "O1",
                         "Anna", std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, false,
                         std::nullopt, std::nullopt, false, std::nullopt, std::nullopt);
    EXPECT_EQ(broken.sliderElementId(), abc);
    // There is no IBAN, and the account number is a single invalid byte, so neither source can be
    // digested and the account has no element id at all.
    const Account nothing("A1", "\xFF", std::nullopt, std::nullopt, AccountType::account, {}, "O1", "Anna",
                          std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, false, std::nullopt,
                          std::nullopt, false, std::nullopt, std::nullopt);
    EXPECT_FALSE(nothing.sliderElementId());
}

TEST_F(AccountProtocolTest, SliderSectionIsTheOwner) {
    const auto account = decoded<Account>(fullAccountJSON);
    // The section answers are read through the slider's interface, which gets the owner's id as
    // the section key and the owner's name as its title.
    const AccountSliderSelectable& element = account;
    EXPECT_EQ(element.sectionId(), "O1");
    EXPECT_EQ(element.sectionTitle(), "Anna Muster");
}

TEST_F(AccountProtocolTest, SliderRowShowsTheAccountWithItsIbanAndWithoutTheOwner) {
    // The fonts are set up before the host is created with the row.
    fixtures::useDesignFonts();
    const auto account = decoded<Account>(fullAccountJSON);
    TestHost host(account.rowContent());
    const auto texts = fixtures::visibleTexts(host.tree());
    // The search compares whole texts, so a label that merely contained the category or the IBAN
    // would not count.
    EXPECT_NE(std::ranges::find(texts, "Holidays"), texts.end()) << host.dump();
    EXPECT_NE(std::ranges::find(texts, "CH9300762011623852957"), texts.end()) << host.dump();
    EXPECT_EQ(std::ranges::find(texts, "100-1"), texts.end()) << host.dump();       // the IBAN is preferred
    EXPECT_EQ(std::ranges::find(texts, "Anna Muster"), texts.end()) << host.dump(); // no owner
}

TEST(AccountSamples, APaymentAndACustodyAccount) {
    ConfiguredAccountGroupIdsOverride scope(fixtures::allKindsConfigured());
    const auto& payment = Account::samplePaymentAccount();
    const auto& custody = Account::sampleCustodyAccount();
    // Comparing addresses shows that repeated calls return the same object, so holding a reference
    // to a sample is fine.
    EXPECT_EQ(&payment, &Account::samplePaymentAccount());
    EXPECT_EQ(payment.type(), AccountType::account);
    EXPECT_EQ(payment.group(), (Account::Group{100, "Savings", 0, true}));
    EXPECT_FALSE(payment.permissions().accountTransferDebit);
    // All permissions except accountTransferDebit, refused just above, must be granted. They are
    // joined into one expression, so a failure doesn't tell which flag was missing.
    EXPECT_TRUE(payment.permissions().paymentDebit && payment.permissions().accountTransferCredit &&
                payment.permissions().viewAccountStatement && payment.permissions().useEBills &&
                payment.permissions().viewSalaryBooking && payment.permissions().stockExchange &&
                payment.permissions().categoryChangeable && payment.permissions().eligibleForPaymentApproval);
    EXPECT_TRUE(payment.iban());
    EXPECT_EQ(custody.type(), AccountType::custodyAccount);
    EXPECT_FALSE(custody.iban());
    EXPECT_EQ(custody.group(), (Account::Group{200, "Investments", 0, true}));
    // Flags not named here keep their default values, so comparing the whole struct checks the
    // omitted ones as well as the four that are set.
    const Account::Permissions custodyPermissions{.viewAccountStatement = true,
                                                  .stockExchange = true,
                                                  .categoryChangeable = true,
                                                  .eligibleForPaymentApproval = true};
    EXPECT_EQ(custody.permissions(), custodyPermissions);
    // Both samples carry a balance in CHF and a contract balance in EUR, so they can stand for an
    // account whose contract currency differs from the displayed one.
    for (const Account* sample : {&payment, &custody}) {
        EXPECT_EQ(sample->balance()->currency, "CHF");
        EXPECT_EQ(sample->balanceInContractCurrency()->currency, "EUR");
        EXPECT_EQ(sample->nowAvailable()->currency, "CHF");
        EXPECT_TRUE(sample->category());
        EXPECT_FALSE(sample->portfolio());
    }
}

} // namespace
} // namespace hvk
