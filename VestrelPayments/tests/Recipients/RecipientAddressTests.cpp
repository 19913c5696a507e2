/*
 * Checks the address part of the recipient form, first as a model of its own and then inside the
 * whole form that holds it. The tests write observable fields and read the derived ones straight
 * afterwards, so they rely on the handlers running within the assignment. The country list is the
 * one input that comes later: answerCountries() delivers it, and what was set before that call is
 * the state the list meets. Two address shapes live side by side in the model, a structured one
 * and one of free lines, and isInternationalPayment picks the one that is judged.
 */
#include "Recipients/RecipientTestSupport.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;

class RecipientAddress : public ::testing::Test, public RecipientFixture {
protected:
    // Googletest builds a new fixture for each test, so the model starts without a country list
    // every time.
    std::shared_ptr<RecipientFormAddressViewModel> model = std::make_shared<RecipientFormAddressViewModel>(loaders());

    // Leaves street and street number absent, which is not the same as empty; a complete address
    // does not need them.
    static Address postal(std::string name, std::string zip, std::string city, std::string country) {
        return Address(std::move(name), std::nullopt, std::nullopt, std::move(zip), std::move(city), std::move(country),
                       false);
    }
};

TEST_F(RecipientAddress, CompletenessOfBothShapes) {
    EXPECT_FALSE(model->addressIsIncorrect.get()) << "a new address is not yet judged";
    const struct {
        const char* name;
        Address address;
        bool complete;
    } structured[] = {
        {"all four", postal("Anna", "3600", "Thun", "CH"), true},
        {"no country", postal("Anna", "3600", "Thun", ""), false},
        {"no name", postal("", "3600", "Thun", "CH"), false},
    };
    // The rows share one model, so the flag has to be worked out anew at each assignment: it goes
    // false, true, true.
    for (const auto& c : structured) {
        model->address = c.address;
        EXPECT_EQ(model->isStructuredAddressComplete(), c.complete) << c.name;
        EXPECT_EQ(model->addressIsIncorrect.get(), !c.complete) << c.name;
    }

    // From here the free lines are judged. Name and location are there but the street is not, so
    // the address still counts as incorrect.
    model->isInternationalPayment = true;
    model->beneficiaryName = "Klaus";
    model->beneficiaryLocation = "10115 Berlin";
    EXPECT_TRUE(model->addressIsIncorrect.get());
    // Assigning the lines does not carry their street over into beneficiaryStreet, unlike the
    // structured address, whose assignment replaces the edit texts.
    model->beneficiaryAddress = BeneficiaryAddress(std::string("Klaus"), std::string("Hauptstr. 1"), std::nullopt,
                                                   std::string("10115 Berlin"));
    EXPECT_TRUE(model->addressIsIncorrect.get()) << "the edit texts count, not the lines";
    model->beneficiaryStreet = "Hauptstr. 1";
    EXPECT_FALSE(model->addressIsIncorrect.get()) << "the supplement is optional";
}

// A postcode is invalid only if it is present, the country is CH or LI in either letter case, and
// it is not exactly four ASCII digits. "36 0" has four characters but one is a blank, and the
// full-width digits are digits only to a Unicode-aware test.
TEST_F(RecipientAddress, ASwissOrLiechtensteinPostcodeHasFourDigits) {
    const struct {
        const char* zip;
        const char* country;
        bool invalid;
    } cases[] = {
        {"3600", "CH", false},  {"9490", "LI", false}, {"ABCD", "CH", true},  {"ABCD", "LI", true},
        {"360", "CH", true},    {"36000", "CH", true}, {"36 0", "CH", true},  {"3600 ", "CH", true},
        {"CH-3600", "CH", true}, {"３６００", "CH", true}, {"3600", "ch", false}, {"abcd", "ch", true},
        // Other countries write their postcodes their own way; a missing one is only missing.
        {"ABCD", "DE", false},  {"SW1A 1AA", "GB", false}, {"", "CH", false},
    };
    for (const auto& c : cases) {
        model->address = postal("Anna", c.zip, "Thun", c.country);
        EXPECT_EQ(model->hasInvalidSwissPostcode(), c.invalid) << c.zip << " in " << c.country;
        // An invalid postcode and a missing one both make the address incorrect. For an empty one
        // in CH the first check gives false, yet the address is expected to be incorrect because
        // it is incomplete.
        EXPECT_EQ(model->addressIsIncorrect.get(), c.invalid || std::string(c.zip).empty())
            << c.zip << " in " << c.country << ": the address cannot be used";
    }
}

TEST_F(RecipientAddress, TheDefaultCountryIsTheAddressesElseTheIbansElseSwitzerland) {
    answerCountries();
    EXPECT_EQ(model->selectedCountry.get()->isoCode, "CH");
    EXPECT_EQ(model->address->country, "CH");
    EXPECT_EQ(model->countryId.get(), "CTY-CH");

    auto german = std::make_shared<RecipientFormAddressViewModel>(loaders());
    // The default is chosen when the list arrives, so the account has to be set before
    // answerCountries().
    german->accountNumber = germanIban;
    answerCountries();
    EXPECT_EQ(german->address->country, "DE");

    auto french = std::make_shared<RecipientFormAddressViewModel>(loaders());
    // A country that the IBAN names but the list lacks gives no country at all; it does not fall
    // back to Switzerland.
    french->accountNumber = "FR7630006000011234567890189";
    answerCountries();
    EXPECT_FALSE(french->selectedCountry.get()) << "France is not in the list";
    EXPECT_EQ(french->address->country, "");

    auto chosen = std::make_shared<RecipientFormAddressViewModel>(loaders());
    chosen->selectedCountry = SepaCountry{"CTY-AT", "AT", "Österreich", true};
    answerCountries();
    EXPECT_EQ(chosen->address->country, "AT") << "a country chosen before the list stays";
}

TEST_F(RecipientAddress, TheCountryTextFollowsTheList) {
    model->followAddressCountry("de");
    EXPECT_FALSE(model->selectedCountry.get()) << "nothing before the list";
    answerCountries();
    model->followAddressCountry("de");
    EXPECT_EQ(model->address->country, "DE");
    EXPECT_EQ(model->countryId.get(), "CTY-DE");
    // An unknown code clears the choice, the text and the id together. Otherwise CTY-DE would stay
    // behind from the step before.
    model->followAddressCountry("XX");
    EXPECT_FALSE(model->selectedCountry.get());
    EXPECT_EQ(model->address->country, "");
    EXPECT_FALSE(model->countryId.get());
}

TEST_F(RecipientAddress, EditTextsAreCommittedOnFocusOutAndReplacedBeforeThat) {
    // Only the edit text is set here; address->street changes when commitStreet() is called.
    model->street = "Seestrasse";
    Address fromOutside = postal("Anna", "3600", "Thun", "CH");
    fromOutside.street = "Bahnhofweg";
    model->address = fromOutside;
    EXPECT_EQ(model->street.get(), "Bahnhofweg") << "an uncommitted street gives way";
    model->street = "Seestrasse";
    model->streetNumber = "";
    model->commitStreet();
    model->commitStreetNumber();
    EXPECT_EQ(model->address->street, "Seestrasse");
    EXPECT_EQ(model->address->streetNumber, std::string()) << "committed empty is present";

    model->setSupplement("c/o Meier");
    EXPECT_EQ(model->beneficiaryAddress->supplement, "c/o Meier");
    // An empty supplement is removed, whereas an empty name that is committed stays present as an
    // empty text.
    model->setSupplement("");
    EXPECT_FALSE(model->beneficiaryAddress->supplement);
    model->beneficiaryName = "";
    model->commitBeneficiaryName();
    EXPECT_EQ(model->beneficiaryAddress->name, std::string());
}

TEST_F(RecipientAddress, TheCountryListArrivingWhileTheStreetIsTypedKeepsWhatIsTyped) {
    model->street = "Bahnhofst";
    model->streetNumber = "12";
    // The arriving list writes the country into address, whose street is still absent. Reloading
    // the edit texts from it, as an address from outside does, would wipe "Bahnhofst".
    answerCountries();
    EXPECT_EQ(model->address->country, "CH");
    EXPECT_EQ(model->street.get(), "Bahnhofst") << "the typed street stays";
    EXPECT_EQ(model->streetNumber.get(), "12") << "the typed number stays";
    model->commitStreet();
    EXPECT_EQ(model->address->street, "Bahnhofst");

    // The committed street is now "Bahnhofst" and the typed one "Seestr", so a reload from the
    // address would show up as the older text.
    model->street = "Seestr";
    model->followAddressCountry("de");
    EXPECT_EQ(model->address->country, "DE");
    EXPECT_EQ(model->street.get(), "Seestr") << "a country taken from the text keeps it too";
}

class RecipientFormObservation : public ::testing::Test, public RecipientFixture {};

// The reaction to an account change lags one change behind, because the handler reads the account
// as it was before. Going from the IBAN to "" it sees the IBAN and keeps the reference; going from
// "" to "CH" it sees "" and clears it.
TEST_F(RecipientFormObservation, TheAccountHandlerSeesTheAccountAsItWasBeforeTheChange) {
    RecipientFormViewModel model(std::string(swissIban), PaymentType::domestic, loaders());
    auto& account = *model.beneficiaryAccountViewModel.get();
    account.reference = "RF18";
    account.accountNumber = "";
    EXPECT_EQ(account.reference.get(), "RF18") << "the handler still saw the account";
    account.accountNumber = "CH";
    EXPECT_EQ(account.reference.get(), "") << "now it saw the empty account";

    // The flag is lowered just before the change so that its rise can only come from this one,
    // whose previous account is "CH".
    model.shouldUpdateAddress = false;
    account.accountNumber = "CH9";
    EXPECT_TRUE(model.shouldUpdateAddress.get()) << "the account before was incomplete";
}

TEST_F(RecipientFormObservation, AnEmptyCountryTakesTheChosenOneAtTheNextAccountChange) {
    RecipientFormViewModel model(std::string("Anna"), PaymentType::domestic, loaders());
    answerCountries();
    auto& address = *model.recipientAddressViewModel.get();
    Address without = address.address.get();
    without.country = "";
    // This empties the country text but leaves selectedCountry at Switzerland, and the next
    // account change copies it back.
    address.address = without;
    model.beneficiaryAccountViewModel.get()->accountNumber = "C";
    EXPECT_EQ(address.address->country, "CH");
}

TEST_F(RecipientFormObservation, ChangesOfTheSubModelsAreAnnouncedByTheForm) {
    RecipientFormViewModel model(std::string(), PaymentType::domestic, loaders());
    int announcements = 0;
    auto subscription = model.objectWillChange().sink([&](const Void&) { ++announcements; });
    model.beneficiaryAccountViewModel.get()->reference = "RF18";
    EXPECT_EQ(announcements, 1);
    model.recipientAddressViewModel.get()->beneficiaryName = "Anna";
    // Only a lower bound: the name has to cause at least one more announcement, and may cause
    // several.
    EXPECT_GE(announcements, 2);
}

TEST_F(RecipientFormObservation, SwitchingTheModeResetsNoBankDataAndNoBankClearsTheClearingNumber) {
    RecipientFormViewModel model(std::string(), PaymentType::international, loaders());
    model.bankClearingNumber = 762;
    model.noBankData = false;
    EXPECT_EQ(model.bankClearingNumber.get(), 762);
    model.noBankData = true;
    EXPECT_FALSE(model.bankClearingNumber.get());
    // The account model is handed the form because the switch changes fields of the form, here
    // noBankData.
    model.beneficiaryAccountViewModel.get()->toggleSwiftPayment(model);
    EXPECT_FALSE(model.noBankData.get());
    model.isScannedQRBill = true;
    EXPECT_TRUE(model.showDataPrefilledFromScannedQRBanner.get());
    model.isScannedQRBill = false;
    EXPECT_FALSE(model.showDataPrefilledFromScannedQRBanner.get());
}

} // namespace
} // namespace hvk
