#pragma once
// The name and postal address of a payment's recipient: the structured address of domestic and
// orange-slip payments, the four loose lines of international ones with their edit texts, the
// country list with the chosen country, and whether the shape the payment needs is complete.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/Address.h"
#include "VestrelPayments/Models/Reference/CountriesResponse.h"
#include "VestrelPayments/Recipients/RecipientLoaders.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class RecipientFormAddressViewModel : public ObservableObject {
public:
    using CountriesProvider = Provider<Void, CountriesResponse>;

    /// Asks for the country list at once.
    explicit RecipientFormAddressViewModel(RecipientLoaders loaders = {});
    ~RecipientFormAddressViewModel() override;

    const std::shared_ptr<CountriesProvider> countriesProvider;
    Published<Address> address{this, Address::empty};
    Published<BeneficiaryAddress> beneficiaryAddress{this, BeneficiaryAddress::empty};
    Published<std::string> beneficiaryName{this, ""};
    Published<std::string> beneficiaryStreet{this, ""};
    Published<std::string> beneficiaryLocation{this, ""};
    /// Edit texts of the domestic street and house number, written to `address` on focus-out.
    Published<std::string> street{this, ""};
    Published<std::string> streetNumber{this, ""};
    Published<bool> addressIsIncorrect{this, false};
    Published<std::optional<SepaCountry>> selectedCountry{this, std::nullopt};
    Published<std::optional<std::string>> countryId{this, std::nullopt};
    /// Filled from a scanned bill with a combined address, which the user has to check.
    Published<bool> showUnstructuredAddressError{this, false};
    CancellableSet cancellables;
    bool isInternationalPayment = false;
    /// The recipient's account; its IBAN country is the default country.
    std::string accountNumber;
    static constexpr int defaultMaxLength = 35;
    static constexpr int shortMaxLength = 10;

    /// Name, postcode, town and country are not empty (street and number are optional), and a
    /// Swiss or Liechtenstein postcode is one of theirs.
    bool isStructuredAddressComplete() const;
    /// The address is in Switzerland or Liechtenstein and its postcode is not four digits (an
    /// empty postcode is merely missing).
    bool hasInvalidSwissPostcode() const;
    /// The name, street and postcode-and-town edit texts are not empty.
    bool isUnstructuredAddressComplete() const;
    /// The address's country; else the country of a valid IBAN account; else "CH".
    std::string addressCountryCode() const;
    /// Copies name, street and location of `beneficiaryAddress` into their edit texts.
    void fillUnstructuredFields();
    void updateAddressIsIncorrect();

    /// The shown address follows its country text: the list's country of that code (upper-cased)
    /// is selected, an unknown code is cleared. Nothing before the list has loaded.
    void followAddressCountry(const std::string& country);
    /// Focus-out of the domestic street and house number fields.
    void commitStreet();
    void commitStreetNumber();
    /// Focus-out of the international name, street and postcode-and-town fields.
    void commitBeneficiaryName();
    void commitBeneficiaryStreet();
    void commitBeneficiaryLocation();
    /// The international supplement is written at once; empty makes it absent.
    void setSupplement(const std::string& text);

    /// The name the wizard shows for the recipient.
    std::string recipientName() const;

private:
    void addressDidChange();
    void selectedCountryDidChange();
    void countriesDidLoad(const std::optional<CountriesResponse>& countries);
};

} // namespace hvk
