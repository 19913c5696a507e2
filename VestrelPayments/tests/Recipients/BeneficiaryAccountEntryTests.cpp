/*
 * Drives the account number and reference entry of the recipient form without a page. AccountField
 * plays the text field: it passes an edit to the model's hook, then stores the returned text, so
 * later edits build on what the model made of earlier ones. Two counters stand in for the
 * callbacks that forget the recipient and start a lookup. The tests go from typing and pasting
 * through completeness and reference formats to SWIFT mode, where part of a switch happens at once
 * and the rest only after settle.
 */
#include "Recipients/RecipientTestSupport.h"
#include "VestrelCore/Extensions/StringUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace paymentstest;

/// A field as the page drives it: each edit goes through the hook, the shown text is stored
/// upper-cased through the binding.
struct AccountField {
    // Held by reference, so the model has to outlive the field.
    RecipientFormBeneficiaryAccountViewModel& model;
    int caret = 0;

    // Position and length count UTF-16 units, as NSRange does, and refer to the shown text
    // including its blanks. A length of 0 inserts, an empty replacement deletes.
    void edit(std::size_t at, std::size_t length, const std::string& replacement, bool paste = false) {
        const auto result = model.accountNumberTextChange(model.accountNumber.get(), NSRange{at, length}, replacement,
                                                          paste);
        std::string stored = result.text;
        // Changes ASCII letters alone; the bytes of multi-byte UTF-8 characters lie outside a to z
        // and pass through untouched.
        for (auto& c : stored)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        model.accountNumber = stored;
        caret = result.cursorPosition;
    }
    void type(const std::string& text) {
        for (char c : text)
            edit(static_cast<std::size_t>(utf16Length(model.accountNumber.get())), 0, std::string(1, c));
    }
};

struct Counter {
    int calls = 0;
    std::function<void()> action() {
        // The action points back to this counter, which therefore has to outlive the models that
        // hold it.
        return [this] { ++calls; };
    }
};

class BeneficiaryAccountEntry : public ::testing::Test {
protected:
    Counter cleared, lookups;
    // Starting with a complete account starts no lookup by itself, so the tests can count lookups
    // from 0.
    std::shared_ptr<RecipientFormBeneficiaryAccountViewModel> model(std::optional<PaymentType> kind,
                                                                    const std::string& account = "") {
        return std::make_shared<RecipientFormBeneficiaryAccountViewModel>(account, "", false, kind, cleared.action(),
                                                                          lookups.action(), false, false);
    }
};

// A key is refused when the text could no longer become an IBAN: two letters, two check digits,
// then letters or digits. In "CH9X" the X stands where the second check digit belongs, so "CH9"
// remains; in "C1" the 1 stands where the second letter belongs.
TEST_F(BeneficiaryAccountEntry, TypingKeepsOnlyWhatCanBecomeAnIban) {
    const struct {
        const char* name;
        std::string typed;
        std::string shown;
    } cases[] = {
        {"a digit into the empty field", "1", ""},
        {"country code and check digits", "CH93", "CH93"},
        {"lower case", "ch93", "CH93"},
        {"a letter after one check digit", "CH9X", "CH9"},
        {"the whole IBAN key by key", "CH9300762011623852957", "CH93 0076 2011 6238 5295 7"},
        {"a sign after the check digits", "CH93007-", "CH93 007"},
        {"a digit after one letter", "C1", "C"},
    };
    for (const auto& c : cases) {
        auto account = model(PaymentType::domestic);
        AccountField field{*account};
        field.type(c.typed);
        EXPECT_EQ(account->accountNumber.get(), c.shown) << c.name;
    }
}

// The recipient is forgotten after an edit that leaves the field empty, even if it was empty
// before: the refused "1" counts as the first call, deleting "CH" as the second. Typing "CH" adds
// none.
TEST_F(BeneficiaryAccountEntry, AnEmptiedFieldForgetsTheRecipientAndADigitAloneStaysOut) {
    auto account = model(PaymentType::domestic);
    AccountField field{*account};
    field.type("1");
    EXPECT_EQ(account->accountNumber.get(), "");
    EXPECT_EQ(cleared.calls, 1);
    field.type("CH");
    field.edit(0, 2, "");
    EXPECT_EQ(account->accountNumber.get(), "");
    EXPECT_EQ(cleared.calls, 2);
}

TEST_F(BeneficiaryAccountEntry, PastedTextIsFormattedAndLookedUpOnce) {
    auto account = model(PaymentType::domestic);
    AccountField field{*account};
    field.edit(0, 0, "ch93 0076 2011 6238 5295 7", true);
    EXPECT_EQ(account->accountNumber.get(), "CH93 0076 2011 6238 5295 7");
    // 21 characters in groups of four get 5 blanks, so the caret stands at 26, behind the last
    // digit.
    EXPECT_EQ(field.caret, utf16Length(account->accountNumber.get()));
    EXPECT_TRUE(account->isAccountNumberComplete());
    EXPECT_EQ(lookups.calls, 1);

    // Eight digits pasted into a field that never held an accepted text stay, incomplete.
    auto digits = model(PaymentType::domestic);
    AccountField other{*digits};
    other.edit(0, 0, "12345678", true);
    EXPECT_EQ(digits->accountNumber.get(), "12345678");
    EXPECT_FALSE(digits->isAccountNumberComplete());
    // With no Swiss country code in front, the digits count as a foreign account for a domestic
    // payment.
    EXPECT_TRUE(digits->isForeignIbanForDomesticPayment());
}

TEST_F(BeneficiaryAccountEntry, BadPastesNeitherCrashNorCountAsComplete) {
    // The literals with marks are split because a hex escape in C++ takes in every hex digit that
    // follows: "\x8F" directly before "CH93" would swallow the C.
    const struct {
        const char* name;
        std::string pasted;
        std::string shown;
        bool complete;
    } cases[] = {
        {"tabs between the groups", "CH93\t0076\t2011\t6238\t5295\t7", "CH93 0076 2011 6238 5295 7", true},
        {"sixty characters", "CH93" + std::string(56, '1'),
         insertingSeparator("CH93" + std::string(56, '1'), 4, " "), false},
        {"a right-to-left mark before it",
         "\xE2\x80\x8F"
         "CH9300762011623852957",
         "CH93 0076 2011 6238 5295 7", true},
        {"lower case, marks, blanks and tabs",
         "\xE2\x80\x8F"
         "ch93 0076\t2011\xE2\x80\x8B"
         " 6238 5295 7\xEF\xBB\xBF",
         "CH93 0076 2011 6238 5295 7", true},
        {"letters where the check digits stand", "CHAB00762011623852957", "CHAB 0076 2011 6238 5295 7",
         false},
        {"a letter among the digits", "CH93007620116238529X7", "CH93 0076 2011 6238 529X 7", false},
    };
    // A paste is treated more leniently than typing: "CHAB" and the X among the digits stay
    // visible for the user to correct, and the text merely counts as incomplete. The sixty
    // characters are kept and grouped too.
    for (const auto& c : cases) {
        auto account = model(PaymentType::domestic);
        AccountField field{*account};
        field.edit(0, 0, c.pasted, true);
        if (!c.shown.empty())
            EXPECT_EQ(account->accountNumber.get(), c.shown) << c.name;
        EXPECT_EQ(account->isAccountNumberComplete(), c.complete) << c.name;
        // The caret has to fit the cleaned text and not the pasted one, which may be longer by its
        // marks and tabs; a position beyond the end would be invalid for the text field.
        EXPECT_GE(field.caret, 0) << c.name;
        EXPECT_LE(field.caret, utf16Length(account->accountNumber.get())) << c.name;
    }
}

TEST_F(BeneficiaryAccountEntry, TypingInTheMiddleRegroupsAndKeepsTheCaretAfterTheKey) {
    auto account = model(PaymentType::domestic);
    AccountField field{*account};
    field.type("CH93007");
    ASSERT_EQ(account->accountNumber.get(), "CH93 007");
    // Position 5 is behind the blank. The characters CH931007 are regrouped to "CH93 1007" and the
    // caret moves by the one key to 6, rather than jumping to the end at 9.
    field.edit(5, 0, "1"); // "CH93 |007" -> "CH93 1007"
    EXPECT_EQ(account->accountNumber.get(), "CH93 1007");
    EXPECT_EQ(field.caret, 6);
    field.edit(5, 1, ""); // deleting it again
    EXPECT_EQ(account->accountNumber.get(), "CH93 007");
}

TEST_F(BeneficiaryAccountEntry, CompletenessDependsOnTheKindsCountries) {
    // The domestic kind accepts Swiss accounts and refuses the German one, the international kind
    // the reverse. The last row is the Swiss IBAN ending in 8 instead of 7, so the country fits
    // but the check digits do not.
    const struct {
        std::optional<PaymentType> kind;
        const char* account;
        bool complete;
    } cases[] = {
        {PaymentType::domestic, swissIban, true},       {PaymentType::domestic, germanIban, false},
        {PaymentType::international, germanIban, true}, {PaymentType::international, swissIban, false},
        {std::nullopt, qrIban, true},                   {PaymentType::domestic, "CH9300762011623852958", false},
    };
    for (const auto& c : cases) {
        auto account = model(c.kind, c.account);
        EXPECT_EQ(account->isAccountNumberComplete(), c.complete) << c.account;
    }
    // An empty field counts as complete, so callers must test for emptiness separately.
    EXPECT_TRUE(model(PaymentType::domestic)->isAccountNumberComplete()) << "nothing typed yet";
}

// The format follows from kind and account together: both Swiss accounts are domestic, yet the
// ordinary one takes a creditor reference in groups of four and the QR-IBAN a QR reference. That
// one is filled with zeros on the left to 27 digits, then split into 2 and five times 5, so "123"
// gets 24 zeros. For the foreign account just the blank goes.
TEST_F(BeneficiaryAccountEntry, ReferencesAreFormattedForTheirKind) {
    const struct {
        const char* name;
        std::optional<PaymentType> kind;
        std::string account;
        std::string typed;
        std::string shown;
    } cases[] = {
        {"creditor reference", PaymentType::domestic, swissIban, "RF18539007547034", "RF18 5390 0754 7034"},
        {"short creditor reference", PaymentType::domestic, swissIban, "RF18", "RF18"},
        {"QR reference padded", PaymentType::domestic, qrIban, "123", "00 00000 00000 00000 00000 00123"},
        {"QR reference of 27", PaymentType::domestic, qrIban, qrReference, "21 00000 00003 13947 14300 09017"},
        {"nothing to format", PaymentType::international, germanIban, "abc 1", "abc1"},
    };
    for (const auto& c : cases) {
        auto account = model(c.kind, c.account);
        account->reference = c.typed;
        account->formatReference();
        EXPECT_EQ(account->reference.get(), c.shown) << c.name;
    }
}

TEST_F(BeneficiaryAccountEntry, AChangedValidSlipReferenceStartsTheLookupOnce) {
    auto account = model(PaymentType::orangePaymentSlip, "01-17900-5");
    account->reference = qrReference;
    account->formatReference();
    EXPECT_EQ(lookups.calls, 1);
    // The reference is already formatted, so this second pass changes nothing and must not repeat
    // the request.
    account->formatReference();
    EXPECT_EQ(lookups.calls, 1);
}

TEST_F(BeneficiaryAccountEntry, SwiftModeTakesAnyTextAndSwitchingBackRegroups) {
    RecipientFixture fixture;
    RecipientFormViewModel form(std::string(), PaymentType::international, fixture.loaders());
    auto& account = *form.beneficiaryAccountViewModel.get();
    // Bank and BIC are filled first so that the switch has something to clear.
    form.intermediaryBank = std::vector<std::string>{"Bank"};
    form.bic = "AGRIFRPP";
    account.toggleSwiftPayment(form);
    EXPECT_TRUE(form.intermediaryBank.get().empty());
    EXPECT_EQ(form.bic.get(), "");
    // Set after the switch but before settle: the text stays as entered until the queued part of
    // the switch runs, which then removes the blanks from the text it finds.
    account.accountNumber = "123 456 x";
    EXPECT_EQ(account.accountNumber.get(), "123 456 x");
    fixture.settle();
    EXPECT_EQ(form.firstResponderIndex.get(), RecipientTextFieldTag::swiftAccountNumberField);
    EXPECT_EQ(account.accountNumber.get(), "123456x");

    // Lower case and without blanks, so the result shows that switching back both upper-cases and
    // regroups.
    account.accountNumber = "de89370400440532013000";
    account.toggleSwiftPayment(form);
    fixture.settle();
    EXPECT_EQ(form.firstResponderIndex.get(), RecipientTextFieldTag::accountNumberField);
    EXPECT_EQ(account.accountNumber.get(), "DE89 3704 0044 0532 0130 00");
}

TEST_F(BeneficiaryAccountEntry, SwitchingBackFromSwiftModeLooksUpAtOnceAndAgainAfterRegrouping) {
    RecipientFixture fixture;
    RecipientFormViewModel form(std::string(), PaymentType::international, fixture.loaders());
    // This model is separate from the form's own, because its callbacks are the counters; the form
    // lends it the focus and the bank fields.
    auto account = model(PaymentType::international, germanIban);
    account->toggleSwiftPayment(form); // on: the account loses its blanks
    fixture.settle();
    ASSERT_EQ(lookups.calls, 0);
    // Moves the focus away from the account field, so the later changes of focus can be told
    // apart.
    form.firstResponderIndex = RecipientTextFieldTag::nameField;
    account->toggleSwiftPayment(form); // off, with a complete IBAN
    EXPECT_EQ(lookups.calls, 1);
    EXPECT_EQ(form.firstResponderIndex.get(), RecipientTextFieldTag::streetField) << "moved on at once";
    // The queued part now regroups the text and takes the focus back to the account field. The new
    // text is validated like any other, which brings the second lookup.
    fixture.settle();
    EXPECT_EQ(form.firstResponderIndex.get(), RecipientTextFieldTag::accountNumberField);
    EXPECT_EQ(account->accountNumber.get(), "DE89 3704 0044 0532 0130 00");
    EXPECT_EQ(lookups.calls, 2) << "the regrouped text is validated again";

    // Back from SWIFT mode with a text that can be no IBAN: an edited field is emptied.
    auto swift = model(PaymentType::international);
    AccountField field{*swift};
    // Typed through the hook so that the model has seen an accepted edit; the text set directly
    // below does not pass through it.
    field.type("DE89");
    swift->toggleSwiftPayment(form);
    swift->accountNumber = "123-45";
    swift->toggleSwiftPayment(form);
    fixture.settle();
    EXPECT_EQ(swift->accountNumber.get(), "");
}

} // namespace
} // namespace hvk
