/*
 * Fills the recipient form from a search text, a scanned bill, an earlier recipient, a loaded
 * payment and bank answers, and checks what reaches its account, bank and address parts. Requests
 * are collected by the fixture's api and answered by hand, after settle() or wait() has given them
 * time to go out. Where new data meets data already in the form, the winner depends on the state
 * of the form, such as shouldUpdateAddress, isScannedQRBill and whether the address is complete.
 */
#include "Recipients/RecipientTestSupport.h"
#include "VestrelCore/Models/Payment.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;
using Tag = RecipientTextFieldTag;

class RecipientFormFilling : public ::testing::Test, public RecipientFixture {};

// The constructor decides whether the text is an account or a name and puts the focus on the field
// to be filled next. A whole IBAN leads to the name, half of one back to the account, and a
// QR-IBAN to its reference. IBANs are shown in capitals and in groups of four, so "ch93 00"
// becomes "CH93 00".
TEST_F(RecipientFormFilling, ASearchTextBecomesTheAccountOrTheName) {
    const struct {
        const char* text;
        std::optional<PaymentType> kind;
        Tag focus;
        const char* account;
        const char* name;
    } cases[] = {
        {"CH93 0076 2011 6238 5295 7", PaymentType::domestic, Tag::nameField, "CH93 0076 2011 6238 5295 7", ""},
        {"ch93 00", PaymentType::domestic, Tag::accountNumberField, "CH93 00", ""},
        {"123456", PaymentType::international, Tag::swiftAccountNumberField, "123456", ""},
        {qrIban, PaymentType::domestic, Tag::referenceField, "CH44 3199 9123 0008 8901 2", ""},
        {"Anna Muster", PaymentType::domestic, Tag::nameField, "", "Anna Muster"},
    };
    for (const auto& c : cases) {
        RecipientFormViewModel model(c.text, c.kind, loaders());
        EXPECT_EQ(model.firstResponderIndex.get(), c.focus) << c.text;
        EXPECT_EQ(model.beneficiaryAccountViewModel.get()->accountNumber.get(), c.account) << c.text;
        const auto& address = *model.recipientAddressViewModel.get();
        EXPECT_EQ(address.address->name, c.name) << c.text;
        // The name goes into both address shapes, whichever of them the kind uses.
        EXPECT_EQ(address.beneficiaryName.get(), c.name) << c.text;
        EXPECT_EQ(address.isInternationalPayment, c.kind == PaymentType::international) << c.text;
    }
    // Without a given kind the form derives it from the text.
    RecipientFormViewModel kindless(germanIban, std::nullopt, loaders());
    EXPECT_EQ(kindless.paymentType, PaymentType::international);
}

TEST_F(RecipientFormFilling, AScannedBillFillsTheFormAndShowsItsBanner) {
    ScannedPayslip bill;
    bill.accountNumber = qrIban;
    bill.reference = qrReference;
    bill.clearingNumber = "00762";
    bill.recipientAddress = Address("Robert Schneider AG", std::string("Rue du Lac"), std::string("1268"), "2501",
                                    "Biel", "CH", false);
    RecipientFormViewModel model(bill, loaders());
    EXPECT_TRUE(model.isScannedQRBill.get());
    EXPECT_TRUE(model.showDataPrefilledFromScannedQRBanner.get());
    // The bill carries the clearing number as text; its leading zeros are lost in the conversion.
    EXPECT_EQ(model.bankClearingNumber.get(), 762);
    EXPECT_EQ(model.paymentType, PaymentType::domestic);
    EXPECT_EQ(model.recipientAddressViewModel.get()->address->city, "Biel");
    EXPECT_EQ(model.beneficiaryAccountViewModel.get()->reference.get(), qrReference);

    // The same account again, with blanks: only the reference changes.
    ScannedPayslip again = bill;
    again.accountNumber = "CH44 3199 9123 0008 8901 2";
    again.reference = "11";
    // The clearing number and the city differ from the first bill so that the checks below can
    // tell ignored values from equal ones.
    again.clearingNumber = "4835";
    again.recipientAddress.city = "Bern";
    model.payslip = again;
    EXPECT_EQ(model.beneficiaryAccountViewModel.get()->reference.get(), "11");
    EXPECT_EQ(model.recipientAddressViewModel.get()->address->city, "Biel");
    EXPECT_EQ(model.bankClearingNumber.get(), 762);

    // Another account replaces the address. "7a" is no number, and the 762 already in the form is
    // kept, not cleared.
    ScannedPayslip other = bill;
    other.accountNumber = swissIban;
    other.clearingNumber = "7a";
    other.recipientAddress.city = "Thun";
    model.payslip = other;
    EXPECT_EQ(model.recipientAddressViewModel.get()->address->city, "Thun");
    EXPECT_EQ(model.bankClearingNumber.get(), 762) << "a clearing number with a letter is ignored";
}

TEST_F(RecipientFormFilling, AnEarlierRecipientFillsAccountBankAndAddress) {
    Recipient stored = recipientOf(swissIban, PaymentType::domestic);
    stored.bankClearingNumber = 762;
    // The empty line is dropped on the way into the form, so two lines become one.
    stored.intermediaryBank = {"UBS Switzerland AG", ""};
    stored.beneficiaryAddress = Address("Immobilien Seeblick AG", std::string("Seestrasse"), std::string("40"), "3600",
                                        "Thun", "CH", false);
    RecipientFormViewModel model(stored, loaders());
    EXPECT_EQ(model.recipient, stored);
    EXPECT_EQ(model.paymentType, PaymentType::domestic);
    EXPECT_EQ(model.intermediaryBank.get(), std::vector<std::string>{"UBS Switzerland AG"});
    EXPECT_EQ(model.beneficiaryAccountViewModel.get()->accountNumber.get(), "CH93 0076 2011 6238 5295 7");
    EXPECT_EQ(model.recipientAddressViewModel.get()->address->name, "Immobilien Seeblick AG");
    EXPECT_EQ(model.recipientAddressViewModel.get()->street.get(), "Seestrasse");
    // The stored address is taken as final: with this flag down, a later answer does not replace
    // it while it is complete.
    EXPECT_FALSE(model.shouldUpdateAddress.get());
    EXPECT_TRUE(api->recipientRequests.empty()) << "the first lookup after a stored recipient is skipped";
    answerCountries();
    EXPECT_FALSE(model.isRecipientIncomplete());

    // Emptying the account forgets the recipient.
    model.beneficiaryAccountViewModel.get()->accountNumber = "";
    EXPECT_FALSE(model.recipient);
}

// fillDomesticAddress replaces an address if shouldUpdateAddress is set or the address is still
// incomplete. Parts that are empty in the recipient do not overwrite what the form holds.
TEST_F(RecipientFormFilling, ADomesticAddressIsMergedAndAnIncompleteOneAlwaysCompleted) {
    RecipientFormViewModel model(std::string("Anna"), PaymentType::domestic, loaders());
    // The flag is down, so the first fill goes through only because the form has no postcode or
    // city yet.
    model.shouldUpdateAddress = false;
    Recipient chosen = recipientOf(swissIban, PaymentType::domestic);
    chosen.beneficiaryAddress = Address("Anna Muster", std::string(""), std::nullopt, "3600", "Thun", "CH", true);
    auto& address = *model.recipientAddressViewModel.get();
    Address typed = address.address.get();
    typed.street = "Weg";
    address.address = typed;
    model.fillDomesticAddress(chosen);
    EXPECT_EQ(address.address->name, "Anna Muster");
    EXPECT_EQ(address.address->street, "Weg") << "an empty street keeps the one in the form";
    EXPECT_TRUE(address.address->needsValidation);

    // The first fill made the address complete and the flag is still down, so the new name is not
    // taken.
    Recipient later = chosen;
    later.beneficiaryAddress->name = "Berta";
    model.fillDomesticAddress(later);
    EXPECT_EQ(address.address->name, "Anna Muster") << "complete and not to be replaced";
}

TEST_F(RecipientFormFilling, ALoadedPaymentGivesItsRecipientOrNone) {
    Payment transfer;
    transfer.accountTransferPayment = AccountTransferPayment{};
    // A transfer between accounts has no recipient to fill a form with, so the result is empty.
    EXPECT_FALSE(RecipientFormViewModel::fromPayment(transfer, loaders()));

    Payment international;
    InternationalPayment detail;
    detail.beneficiaryAccount = germanIban;
    detail.beneficiaryAddress = BeneficiaryAddress(std::string("Klaus"), std::string("Hauptstr. 1"), std::nullopt,
                                                   std::string("10115 Berlin"));
    // The empty middle line is left out, so three lines become two.
    detail.bankAddress = {"Commerzbank", "", "Berlin"};
    detail.bankBic = "COBADEFFXXX";
    detail.country = "CTY-DE";
    international.internationalPayment = detail;
    const auto model = RecipientFormViewModel::fromPayment(international, loaders());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->paymentType, PaymentType::international);
    EXPECT_EQ(model->intermediaryBank.get(), (std::vector<std::string>{"Commerzbank", "Berlin"}));
    EXPECT_EQ(model->recipientAddressViewModel.get()->beneficiaryLocation.get(), "10115 Berlin");
    EXPECT_FALSE(model->shouldFetchBankInfo);
    EXPECT_FALSE(model->bankClearingNumber.get());
    // A request may be sent with a delay, so the check for none means something only after this
    // wait.
    wait(400);
    EXPECT_TRUE(api->subscriberRequests.empty());
}

TEST_F(RecipientFormFilling, ALoadedDomesticPaymentWithoutBankLinesLooksItsBankUpAndCanBeUsedAgain) {
    // Builds a payment that differs only in its bank lines: absent, present but empty, or filled.
    const auto loaded = [](std::optional<std::vector<std::string>> bankLines) {
        DomesticPayment detail;
        detail.beneficiaryAccount = "CH93 0076 2011 6238 5295 7";
        detail.beneficiaryAddress =
            Address("Hans Tester", std::string("Weg"), std::string("1"), "3000", "Bern", "CH", false);
        detail.bankClearingNumber = 762;
        detail.bankAddress = std::move(bankLines);
        Payment payment;
        payment.domesticPayment = detail;
        return payment;
    };
    // What counts is whether any line has text: {"", ""} is looked up just like absent lines, even
    // though a clearing number is there.
    const struct {
        const char* name;
        std::optional<std::vector<std::string>> bankLines;
        bool looksUp;
    } cases[] = {
        {"no bank lines, as a standing order comes back", std::nullopt, true},
        {"only empty bank lines", std::vector<std::string>{"", ""}, true},
        {"bank lines of its own", std::vector<std::string>{"UBS Switzerland AG", "Zurich"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the api, so requests of an earlier row would spoil the count.
        api->recipientRequests.clear();
        const auto model = RecipientFormViewModel::fromPayment(loaded(c.bankLines), loaders());
        ASSERT_TRUE(model);
        settle();
        // Kept from the loaded payment: a change sent without it would go to clearing number 0.
        EXPECT_EQ(model->bankClearingNumber.get(), 762);
        if (!c.looksUp) {
            EXPECT_TRUE(api->recipientRequests.empty());
            EXPECT_FALSE(model->isRecipientIncomplete());
            continue;
        }
        ASSERT_EQ(api->recipientRequests.size(), 1u);
        EXPECT_EQ(api->recipientRequests[0].query, "CH93 0076 2011 6238 5295 7");
        EXPECT_EQ(api->recipientRequests[0].paymentType, PaymentType::domestic);
        // The clearing number alone does not make the recipient usable; the bank lines have to
        // arrive first.
        EXPECT_TRUE(model->isRecipientIncomplete()) << "no bank yet";
        Recipient bank = recipientOf(swissIban, PaymentType::domestic);
        bank.bankClearingNumber = 762;
        bank.intermediaryBank = {"UBS Switzerland AG", "Zurich"};
        api->recipients.answer(RecipientsResponse{{bank}});
        settle();
        EXPECT_EQ(model->intermediaryBank.get(), bank.intermediaryBank);
        EXPECT_EQ(model->bankClearingNumber.get(), 762);
        EXPECT_FALSE(model->isRecipientIncomplete());
        // The look-up for a loaded payment is separate from the one that the account starts, so it
        // does not use up the skip.
        EXPECT_FALSE(model->shouldFetchBankInfo) << "the account's own first request is still skipped";
    }
}

TEST_F(RecipientFormFilling, TheFocusFollowsTheFieldsOfTheKind) {
    RecipientFormViewModel domestic(std::string(), PaymentType::domestic, loaders());
    std::vector<Tag> chain;
    domestic.firstResponderIndex = Tag::accountNumberField;
    // The loop ends only when moveToNextField() reaches Tag::invalid; a chain that ran in a circle
    // would never finish.
    while (domestic.firstResponderIndex.get() != Tag::invalid) {
        domestic.moveToNextField();
        chain.push_back(domestic.firstResponderIndex.get());
    }
    // Domestic forms pass over the reference and the street on this way; international ones stop
    // at the BIC and at the street.
    EXPECT_EQ(chain, (std::vector<Tag>{Tag::nameField, Tag::zipCodeField, Tag::locationField, Tag::invalid}));

    RecipientFormViewModel international(std::string(), PaymentType::international, loaders());
    international.firstResponderIndex = Tag::swiftAccountNumberField;
    chain.clear();
    while (international.firstResponderIndex.get() != Tag::invalid) {
        international.moveToNextField();
        chain.push_back(international.firstResponderIndex.get());
    }
    EXPECT_EQ(chain, (std::vector<Tag>{Tag::swiftBICField, Tag::nameField, Tag::streetField, Tag::zipCodeField,
                                       Tag::locationField, Tag::invalid}));
    // A number that stands for no field gives no tag.
    EXPECT_EQ(recipientTextFieldTag(9), std::nullopt);
    EXPECT_EQ(recipientTextFieldTag(4), Tag::referenceField);
}

// The form is destroyed while a look-up is still open, which shows that the pending request does
// not keep it alive.
TEST_F(RecipientFormFilling, TheFormIsReleasedWithItsLastOwner) {
    std::weak_ptr<RecipientFormViewModel> gone;
    {
        auto model = std::make_shared<RecipientFormViewModel>(std::string(swissIban), PaymentType::domestic, loaders());
        gone = model;
        settle();
        // Makes sure that a request really is waiting; without one, the release would say nothing
        // about open look-ups.
        ASSERT_EQ(api->recipients.count(), 1u);
    }
    EXPECT_TRUE(gone.expired());
    // An answer that comes after the form is gone reaches nobody.
    api->recipients.answer(RecipientsResponse{{recipientOf(swissIban, PaymentType::domestic)}});
    // Gives the late answer time to be delivered, so that a callback into the destroyed form would
    // run within this test.
    wait(400);
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

using namespace paymentstest;

class RecipientFormEdges : public ::testing::Test, public RecipientFixture {};

// Taking the bill away clears the account, the reference and the address it brought, but
// isScannedQRBill stays set.
TEST_F(RecipientFormEdges, ARemovedBillEmptiesTheAccountAndKeepsTheScannedFlag) {
    ScannedPayslip bill;
    bill.accountNumber = qrIban;
    bill.reference = qrReference;
    bill.recipientAddress = Address("Robert Schneider AG", std::nullopt, std::nullopt, "2501", "Biel", "CH", false);
    RecipientFormViewModel model(bill, loaders());
    model.payslip = std::nullopt;
    EXPECT_EQ(model.beneficiaryAccountViewModel.get()->accountNumber.get(), "");
    EXPECT_EQ(model.beneficiaryAccountViewModel.get()->reference.get(), "");
    EXPECT_EQ(model.recipientAddressViewModel.get()->address->name, "");
    EXPECT_TRUE(model.isScannedQRBill.get());
}

// On a scanned form the address of the bill outranks that of the chosen recipient, so only bank
// lines and clearing number are taken over.
TEST_F(RecipientFormEdges, ChoosingARecipientOnAScannedFormTakesOnlyTheBank) {
    ScannedPayslip bill;
    bill.accountNumber = swissIban;
    bill.recipientAddress = Address("Robert Schneider AG", std::nullopt, std::nullopt, "2501", "Biel", "CH", false);
    RecipientFormViewModel model(bill, loaders());
    // Set by hand so that its fall can be seen: the chosen recipient has no BIC.
    model.isBicPartOfSepaPayment = true;
    Recipient chosen = recipientOf(swissIban, PaymentType::domestic);
    chosen.intermediaryBank = {"UBS Switzerland AG"};
    chosen.bankClearingNumber = 762;
    chosen.beneficiaryAddress = Address("Other AG", std::nullopt, std::nullopt, "3600", "Thun", "CH", false);
    model.fillFromRecipient(chosen);
    EXPECT_EQ(model.intermediaryBank.get(), std::vector<std::string>{"UBS Switzerland AG"});
    EXPECT_EQ(model.bankClearingNumber.get(), 762);
    EXPECT_FALSE(model.isBicPartOfSepaPayment.get()) << "no BIC: the flag goes";
    EXPECT_EQ(model.recipientAddressViewModel.get()->address->name, "Robert Schneider AG");
    // A stored recipient given to the constructor lowers this flag; here it stays up, as the
    // address was not taken from the recipient.
    EXPECT_TRUE(model.shouldUpdateAddress.get());
}

TEST_F(RecipientFormEdges, EmptyInternationalLinesLeaveTheAddressAlone) {
    RecipientFormViewModel model(std::string("Klaus"), PaymentType::international, loaders());
    Recipient chosen = recipientOf(germanIban, PaymentType::international);
    // Name and supplement are empty, street and location absent; neither sort may overwrite
    // "Klaus".
    chosen.beneficiary = BeneficiaryAddress(std::string(""), std::nullopt, std::string(""), std::nullopt);
    model.fillInternationalAddress(chosen);
    EXPECT_EQ(model.recipientAddressViewModel.get()->beneficiaryName.get(), "Klaus");
}

TEST_F(RecipientFormEdges, BankAnswersAndTheBicLength) {
    RecipientFormViewModel model(std::string(germanIban), PaymentType::international, loaders());
    // Lets the form send its bank request first, so that there is one to answer.
    settle();
    model.noBankData = true;
    // The two empty lines end up as no lines at all, while the BIC of the same answer is still
    // taken.
    api->subscribers.answer(SwiftSubscriberResponse{SwiftSubscriberData{{"", ""}, "COBADEFFXXX", false}});
    settle();
    EXPECT_TRUE(model.noBankData.get()) << "a bank answer does not reset it";
    EXPECT_TRUE(model.intermediaryBank.get().empty()) << "empty lines count as lines, then go";
    EXPECT_EQ(model.bic.get(), "COBADEFFXXX");

    // A BIC has 8 or 11 characters. "ABC" has 3, so the bank lines go, and an empty BIC removes
    // them too.
    const struct {
        const char* bic;
        bool keeps;
    } lengths[] = {{"ABC", false}, {"COBADEFF", true}, {"COBADEFFXXX", true}, {"", false}};
    for (const auto& c : lengths) {
        // Filled again for each row, because the row before may have emptied the lines.
        model.intermediaryBank = std::vector<std::string>{"Commerzbank"};
        model.bic = c.bic;
        model.resetIntermediaryBankForBicLength();
        EXPECT_EQ(model.intermediaryBank.get().empty(), !c.keeps) << c.bic;
    }
}

} // namespace
} // namespace hvk
