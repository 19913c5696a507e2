/*
 * Holds the recipient's address in two forms, a structured record and the loose lines of an
 * international payment, and tells whether the one in use is complete. Edits reach the records by
 * direct binding or by a commit when a field is left, and assigning a record or a field runs a
 * reaction that renews addressIsIncorrect. The country list is loaded at construction;
 * selectedCountry, the code in the address and countryId are then kept in step through
 * selectedCountryDidChange. A change of the address refills the street fields, so text not yet
 * committed has to be put back by whoever makes that change.
 */
#include "VestrelPayments/Recipients/RecipientFormAddressViewModel.h"

#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/Recipients/RecipientTexts.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

// The comparison is exact: "ch" does not find "CH". Callers therefore pass the code in upper case,
// and a code that is not listed gives no country.
std::optional<SepaCountry> countryOfCode(const CountriesResponse& list, const std::string& code) {
    const auto found = std::find_if(list.countries.begin(), list.countries.end(),
                                    [&](const SepaCountry& country) { return country.isoCode == code; });
    if (found == list.countries.end())
        return std::nullopt;
    return *found;
}

/// One line of the record set to `text` (present, also when empty), written back as a whole so
/// that the record's own reaction runs.
template <class Record>
void commitLine(Published<Record>& record, std::optional<std::string> Record::*line,
                const std::string& text) {
    Record changed = record.get();
    changed.*line = text;
    record = std::move(changed);
}

} // namespace

// The reactions are set before the list is requested, so a selection made from its answer already
// reaches the address.
RecipientFormAddressViewModel::RecipientFormAddressViewModel(RecipientLoaders loaders)
    : countriesProvider(std::make_shared<CountriesProvider>(
          loaders.configuration<CountriesProvider::Configuration>(), [loaders](const Void&) {
              // The client is asked for at each load, not once at construction. Without one the
              // load ends in an ordinary failure.
              const auto client = loaders.client();
              if (!client)
                  return AnyPublisher<CountriesResponse, Error>(Fail<CountriesResponse>(Error(APIError::general())));
              return client->getCountries();
          })) {
    address.setDidSet([this](const Address&) { addressDidChange(); });
    beneficiaryAddress.setDidSet([this](const BeneficiaryAddress&) { updateAddressIsIncorrect(); });
    beneficiaryName.setDidSet([this](const std::string&) { updateAddressIsIncorrect(); });
    beneficiaryStreet.setDidSet([this](const std::string&) { updateAddressIsIncorrect(); });
    beneficiaryLocation.setDidSet([this](const std::string&) { updateAddressIsIncorrect(); });
    selectedCountry.setDidSet([this](const std::optional<SepaCountry>&) { selectedCountryDidChange(); });
    countriesProvider->loadIfNeeded();
    countriesProvider->output.publisher()
        .sink([this, alive = lifetime()](const std::optional<CountriesResponse>& countries) {
            if (alive.lock())
                countriesDidLoad(countries);
        })
        .store(cancellables);
}

// The subscriptions end here, while the members their callbacks use still exist.
RecipientFormAddressViewModel::~RecipientFormAddressViewModel() { cancellables.clear(); }

// Street and house number are not required.
bool RecipientFormAddressViewModel::isStructuredAddressComplete() const {
    const Address& current = address.get();
    return !current.name.empty() && !current.zipCode.empty() && !current.city.empty() && !current.country.empty() &&
           !hasInvalidSwissPostcode();
}

bool RecipientFormAddressViewModel::hasInvalidSwissPostcode() const {
    const Address& current = address.get();
    const auto country = uppercasedAscii(current.country);
    // Other countries have their own formats and are not judged. An empty postcode is not called
    // invalid either; isStructuredAddressComplete already refuses it.
    if ((country != "CH" && country != "LI") || current.zipCode.empty())
        return false;
    const auto& zip = current.zipCode;
    // Exactly four ASCII digits pass: "8001" does, "80 01" has five characters and does not.
    return zip.size() != 4 || !std::all_of(zip.begin(), zip.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool RecipientFormAddressViewModel::isUnstructuredAddressComplete() const {
    return !beneficiaryName.get().empty() && !beneficiaryStreet.get().empty() && !beneficiaryLocation.get().empty();
}

// The record's own country comes first, then the one of the IBAN, so that an account starting with
// "DE" gives DE; CH is the last resort.
std::string RecipientFormAddressViewModel::addressCountryCode() const {
    if (!address->country.empty())
        return address->country;
    return isValidIban(accountNumber) ? accountNumber.substr(0, 2) : std::string("CH");
}

void RecipientFormAddressViewModel::updateAddressIsIncorrect() {
    addressIsIncorrect = !(isInternationalPayment ? isUnstructuredAddressComplete() : isStructuredAddressComplete());
}

// Absent lines become empty texts, and anything typed but not committed is overwritten. The
// supplement is left out because its field reads the record directly.
void RecipientFormAddressViewModel::fillUnstructuredFields() {
    const BeneficiaryAddress lines = beneficiaryAddress.get();
    beneficiaryName = lines.name.value_or("");
    updateAddressIsIncorrect();
    beneficiaryStreet = lines.street.value_or("");
    updateAddressIsIncorrect();
    beneficiaryLocation = lines.location.value_or("");
    updateAddressIsIncorrect();
}

// Runs after every assignment of the record and replaces both street fields with its values.
void RecipientFormAddressViewModel::addressDidChange() {
    streetNumber = address->streetNumber.value_or("");
    street = address->street.value_or("");
    updateAddressIsIncorrect();
}

void RecipientFormAddressViewModel::selectedCountryDidChange() {
    const std::optional<SepaCountry> country = selectedCountry.get();
    Address changed = address.get();
    changed.country = country ? country->isoCode : std::string();
    // Only the country changes here, often when the list arrives while the user is typing the
    // street: what is typed but not yet committed stays in its field.
    const std::string typedStreet = street.get();
    // Both texts must be read before the record is assigned, since that runs addressDidChange.
    // Example: the record has "Main", the field "Main St"; the assignment sets the field back to
    // "Main" and the saved text then restores "Main St".
    const std::string typedNumber = streetNumber.get();
    const bool streetTyped = typedStreet != changed.street.value_or("");
    const bool numberTyped = typedNumber != changed.streetNumber.value_or("");
    address = changed;
    if (streetTyped)
        street = typedStreet;
    if (numberTyped)
        streetNumber = typedNumber;
    // Without a country the identifier is cleared too, so none is left over from an earlier
    // choice.
    countryId = country ? std::optional<std::string>(country->id) : std::nullopt;
}

void RecipientFormAddressViewModel::countriesDidLoad(const std::optional<CountriesResponse>& countries) {
    // A country that is already selected wins over the default derived from address or IBAN.
    if (selectedCountry->has_value())
        return;
    if (!countries || countries->countries.empty())
        return;
    // The setter runs selectedCountryDidChange.
    selectedCountry = countryOfCode(*countries, uppercasedAscii(addressCountryCode()));
}

// Settles after one more round at most. "ch" selects CH, the record becomes "CH" and the next call
// returns early. An unlisted code selects nothing, which empties the record's country; the next
// call finds nothing again and the text no longer changes.
void RecipientFormAddressViewModel::followAddressCountry(const std::string& country) {
    const auto& countries = countriesProvider->output.get();
    if (!countries)
        return;
    if (selectedCountry->has_value() && selectedCountry.get()->isoCode == country)
        return;
    selectedCountry = countryOfCode(*countries, uppercasedAscii(country));
}

// Assigning the record also refills the house number from it, so a number still uncommitted at
// this moment would be lost; leaving its field commits it first.
void RecipientFormAddressViewModel::commitStreet() {
    commitLine(address, &Address::street, street.get());
}

void RecipientFormAddressViewModel::commitStreetNumber() {
    commitLine(address, &Address::streetNumber, streetNumber.get());
}

// Unlike the structured record, this one does not refill its fields when assigned, so the other
// lines keep what was typed.
void RecipientFormAddressViewModel::commitBeneficiaryName() {
    commitLine(beneficiaryAddress, &BeneficiaryAddress::name, beneficiaryName.get());
}

void RecipientFormAddressViewModel::commitBeneficiaryStreet() {
    commitLine(beneficiaryAddress, &BeneficiaryAddress::street, beneficiaryStreet.get());
}

void RecipientFormAddressViewModel::commitBeneficiaryLocation() {
    commitLine(beneficiaryAddress, &BeneficiaryAddress::location, beneficiaryLocation.get());
}

// Empty text is stored as an absent supplement, whereas commitLine stores an empty line as
// present.
void RecipientFormAddressViewModel::setSupplement(const std::string& text) {
    BeneficiaryAddress changed = beneficiaryAddress.get();
    changed.supplement = text.empty() ? std::nullopt : std::optional<std::string>(text);
    beneficiaryAddress = changed;
}

// For an international payment this is the text in the field, also before it is committed.
std::string RecipientFormAddressViewModel::recipientName() const {
    return isInternationalPayment ? beneficiaryName.get() : address->name;
}

} // namespace hvk
