/*
 * Pins the rules by which the recipient form judges its input: which payment kind an account text
 * implies, when account and reference fit together, when bank lines count as PostFinance, and when
 * the recipient as a whole can be used. Tables that need a form build a new one for each row, so
 * no row inherits state from the one before. Apart from the country list no look-up is answered
 * here, so bank lines and errors are set by hand where a verdict depends on them.
 */
#include "Recipients/RecipientTestSupport.h"
#include "VestrelPayments/Recipients/RecipientTexts.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;

class RecipientChecks : public ::testing::Test, public RecipientFixture {
protected:
    /// A form of `kind` whose account and reference are set as the form sets them.
    std::shared_ptr<RecipientFormViewModel> form(std::optional<PaymentType> kind, const std::string& account,
                                                 const std::string& reference = "") {
        auto model = std::make_shared<RecipientFormViewModel>(kind, loaders());
        // Account and reference go in together. Assigning accountNumber on an existing model runs
        // the account handler, which can clear the reference.
        model->beneficiaryAccountViewModel = model->makeBeneficiaryAccountViewModel(account, reference);
        return model;
    }
};

TEST_F(RecipientChecks, ThePaymentKindFollowsTheAccount) {
    // Blanks and letter case do not matter, but check digits do: 5 is the right one for 01-17900,
    // so the same number ending in 6 has no kind. A run of digits counts as a foreign account at
    // six digits, but not yet at two.
    const struct {
        const char* account;
        std::optional<PaymentType> kind;
    } cases[] = {
        {germanIban, PaymentType::international},
        {swissIban, PaymentType::domestic},
        {"ch93 0076 2011 6238 5295 7", PaymentType::domestic},
        {qrIban, PaymentType::domestic},
        {"123456", PaymentType::international},
        {"12", std::nullopt},
        {"01-17900-5", PaymentType::orangePaymentSlip},
        {"01-17900-6", std::nullopt},
        {"Anna Muster", std::nullopt},
    };
    for (const auto& c : cases) {
        // The form starts as domestic, so the rows without a kind show that an unrecognised text
        // removes the earlier kind.
        RecipientFormViewModel model(PaymentType::domestic, loaders());
        model.updatePaymentType(c.account);
        EXPECT_EQ(model.paymentType, c.kind) << c.account;
    }
}

// needsReference does not mean that the reference is missing: it stays true for a QR-IBAN that has
// its reference, and it is also true for an ordinary IBAN with a reference that does not fit.
// "1878583" has a correct check digit and still fails on a QR-IBAN, having 7 digits in place of
// 27. The creditor reference of 26 characters is one longer than ISO 11649 permits.
TEST_F(RecipientChecks, AccountAndReferenceValidity) {
    const struct {
        const char* name;
        std::optional<PaymentType> kind;
        std::string account;
        std::string reference;
        bool valid;
        bool needsReference;
    } cases[] = {
        {"domestic IBAN without reference", PaymentType::domestic, swissIban, "", true, false},
        {"creditor reference of 18", PaymentType::domestic, swissIban, "RF18 5390 0754 7034", true, false},
        {"creditor reference of 26", PaymentType::domestic, swissIban, "RF18000000000539007547034X", false, true},
        {"numeric reference on an IBAN", PaymentType::domestic, swissIban, qrReference, false, true},
        {"QR-IBAN without reference", PaymentType::domestic, qrIban, "", false, true},
        {"QR-IBAN with its reference", PaymentType::domestic, qrIban, qrReference, true, true},
        // The reference's check digit skips letters; a QR-IBAN takes 27 digits and nothing else.
        {"QR-IBAN with a letter in its reference", PaymentType::domestic, qrIban, "18 78A583", false, true},
        {"QR-IBAN with an ISR reference", PaymentType::domestic, qrIban, "1878583", false, true},
        {"QR-IBAN with wrong check digits", PaymentType::domestic, "CH4531999123000889012", qrReference, false, true},
        {"slip without reference", PaymentType::orangePaymentSlip, "01-17900-5", "", false, false},
        {"foreign IBAN", PaymentType::international, germanIban, "", true, false},
        {"half an IBAN", PaymentType::domestic, "CH93 0076", "", false, false},
    };
    for (const auto& c : cases) {
        auto model = form(c.kind, c.account, c.reference);
        EXPECT_EQ(model->isAccountAndReferenceValid(), c.valid) << c.name;
        EXPECT_EQ(model->needsReference(), c.needsReference) << c.name;
    }
}

// The two QR-IBANs differ only in their check digits, 44 and 45. The wrong one is still recognised
// as a QR-IBAN elsewhere, since the bank number 31999 marks it, but it is never complete.
TEST_F(RecipientChecks, AQrIbanIsCompleteOnlyWithCorrectCheckDigits) {
    EXPECT_TRUE(form(PaymentType::domestic, "CH93 0076")->beneficiaryAccountViewModel.get()->isAccountNumberComplete() ==
                false);
    auto good = form(PaymentType::domestic, qrIban);
    good->beneficiaryAccountViewModel.get()->accountNumber = qrIban;
    EXPECT_TRUE(good->beneficiaryAccountViewModel.get()->isAccountNumberComplete());
    auto wrong = form(PaymentType::domestic, "CH4531999123000889012");
    wrong->beneficiaryAccountViewModel.get()->accountNumber = "CH4531999123000889012";
    EXPECT_FALSE(wrong->beneficiaryAccountViewModel.get()->isAccountNumberComplete());
    EXPECT_TRUE(wrong->lacksBankData());
}

TEST_F(RecipientChecks, PostFinanceLinesCountOnlyForOrangeSlips) {
    // The text matches when "post" and "finance", in any letter case, are joined directly or by
    // white space alone; the comma in "Die Post, Finance AG" breaks the match.
    const struct {
        const char* line;
        bool matches;
    } lines[] = {{"PostFinance AG", true},
                 {"POST FINANCE", true},
                 {"post\t  finance", true},
                 {"Post\u00a0Finance AG", true},   // no-break space, as pasted from a document
                 {"Post\u2009Finance", true},      // thin space
                 {"Post\u3000Finance", true},      // ideographic space
                 {"Die Post, Finance AG", false},
                 {"Post\u200bFinance", false},     // zero-width space is no white space
                 {"Postfinanz", false},
                 {"UBS", false}};
    for (const auto& c : lines)
        EXPECT_EQ(containsPostFinance(c.line), c.matches) << c.line;

    auto slip = form(PaymentType::orangePaymentSlip, "01-17900-5");
    auto domestic = form(PaymentType::domestic, swissIban);
    // No bank lines have been set yet, so this is the case without a bank.
    EXPECT_TRUE(slip->isPostFinanceOrNoBank());
    // Both forms get the same lines, so the payment kind alone makes the difference.
    for (auto* model : {slip.get(), domestic.get()})
        model->intermediaryBank = std::vector<std::string>{"Post Finance AG", "Bern"};
    EXPECT_TRUE(slip->isPostFinanceOrNoBank());
    EXPECT_FALSE(domestic->isPostFinanceOrNoBank());
}

// Starts from a form that lacks only its bank and then breaks one condition at a time. The country
// list is never answered here: the country text in the address is enough.
TEST_F(RecipientChecks, ARecipientIsUsableOnlyWhenEveryPartIsThere) {
    auto model = form(PaymentType::domestic, swissIban);
    auto& address = *model->recipientAddressViewModel.get();
    address.address = Address("Anna Muster", std::nullopt, std::nullopt, "3600", "Thun", "CH", false);
    EXPECT_TRUE(model->isRecipientIncomplete()) << "no bank lines";
    model->intermediaryBank = std::vector<std::string>{"UBS Switzerland AG"};
    EXPECT_FALSE(model->isRecipientIncomplete());
    EXPECT_FALSE(model->isIncomplete());
    model->error = Error(APIError::general());
    EXPECT_TRUE(model->isRecipientIncomplete()) << "a failed look-up";
    // The error has to go first, or it alone would keep the recipient incomplete and the missing
    // country would prove nothing.
    model->error = std::nullopt;
    address.address = Address("Anna Muster", std::nullopt, std::nullopt, "3600", "Thun", "", false);
    EXPECT_TRUE(model->isRecipientIncomplete()) << "no country";

    // Account, reference, address and bank line are all filled in, so the kind is what holds this
    // recipient back.
    auto slip = form(PaymentType::orangePaymentSlip, "01-17900-5", "12 34567 89012 34567 89012 34562");
    slip->recipientAddressViewModel.get()->address =
        Address("Energie Thun AG", std::nullopt, std::nullopt, "3607", "Thun", "CH", false);
    slip->intermediaryBank = std::vector<std::string>{"PostFinance"};
    EXPECT_TRUE(slip->isRecipientIncomplete()) << "an orange slip is never usable from the form";
}

TEST_F(RecipientChecks, AnEmptyBicClearsTheSepaFlag) {
    RecipientFormViewModel model(PaymentType::international, loaders());
    model.isBicPartOfSepaPayment = true;
    model.bic = "AGRIFRPPXXX";
    EXPECT_TRUE(model.isBicPartOfSepaPayment.get());
    // oldBicValue is the BIC before the latest assignment: first the empty start value, then
    // AGRIFRPPXXX once the field is emptied.
    EXPECT_EQ(model.oldBicValue, "");
    model.bic = "";
    EXPECT_FALSE(model.isBicPartOfSepaPayment.get());
    EXPECT_EQ(model.oldBicValue, "AGRIFRPPXXX");
}

TEST_F(RecipientChecks, TheCountryIsMissingOnlyOnceTheListHasLoaded) {
    auto model = form(PaymentType::domestic, swissIban);
    // No country is reported as missing while there is no list to choose one from.
    EXPECT_FALSE(model->isRecipientCountryMissing());
    answerCountries();
    EXPECT_FALSE(model->isRecipientCountryMissing()) << "Switzerland is chosen by default";
    // With the list loaded, having no choice now counts as missing.
    model->recipientAddressViewModel.get()->selectedCountry = std::nullopt;
    EXPECT_TRUE(model->isRecipientCountryMissing());
}

// The whole text has to be one decimal number with at most one sign. Leading zeros are dropped, so
// "00762" gives 762; a leading blank is refused, though strtoll would skip it; and the 20 digits
// of the last row exceed the 64-bit range and give no value, not a clamped one.
TEST(RecipientTexts, ClearingNumbersAreWholeNumbersOnly) {
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {{"00762", 762}, {"+762", 762}, {"-5", -5}, {"7a62", std::nullopt}, {"", std::nullopt},
                 {" 762", std::nullopt}, {"+-5", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(clearingNumberValue(c.text), c.value) << c.text;
}

} // namespace
} // namespace hvk
