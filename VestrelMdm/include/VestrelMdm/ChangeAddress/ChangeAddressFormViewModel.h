#pragma once
// `ChangeAddressFormViewModel`: the state and rules of the form in which the customer enters a new
// postal address with the date from which it is valid (`init(currentAddress:)`), or corrects an
// announced address (`init(futureAddress:digitalAddresses:oldValidFrom:)`). It loads the contract's
// profile switch and the domicile countries, searches towns and streets as the customer types
// (domestic countries only), derives what goes into the request and decides whether the form can
// be sent; `submit()` sends a new change (POST) or the correction (PUT) and turns the answer into
// the summary, a signature request, a rejected form or a general error.
//
// Writing `domesticCityInput`, `selectedCity`, `street`, `selectedCountry`,
// `showPostcodeTownCityFieldWarning` or `showTownCityFieldNotAvailable` runs its reaction inside the
// write, whoever writes it. Everything runs on the main queue.
//
// Postcodes stay text in the form. A domestic postcode goes into the request as a number, so one
// that a number cannot carry exactly (a leading 0, letters, a sign) is refused with a message
// instead of sending another number; a foreign postcode goes as typed (01067, "SW1A 1AA"), never
// read as a number. Lines with control characters are refused likewise. One submission runs at a
// time.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/Country.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/Models/DigitalAddress.h"
#include "VestrelMdm/Models/MasterDataReferenceModels.h"
#include "VestrelMdm/Models/PostalAddress.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

class ChangeAddressFormViewModel : public ObservableObject {
public:
    /// Where the loaders get their clients and the time: the shared container, the main queue and
    /// the system clock unless given (tests).
    struct Services {
        std::function<std::shared_ptr<VeslApiMdmProtocol>()> mdmApi;
        std::function<std::shared_ptr<VeslApiProfileProtocol>()> profileApi;
        SchedulerPtr scheduler;
        std::function<Date()> now;
    };

    /// What keeps a filled form from being sent, besides the completeness rule.
    enum class InputProblem {
        /// A domestic postcode is not a whole number written exactly (a leading 0, letters, a sign).
        postcodeNotSendable,
        /// A line holds a tab, a line break or another control character.
        controlCharacters,
        /// A line holds "<" or ">": markup, not part of any address.
        markupCharacters,
        /// The house number is longer than `longestHouseNumber` characters.
        houseNumberTooLong,
    };

    using ProfileProvider = Provider<Void, ContractResponse::ProfileParameters>;
    using DomicileCountriesProvider = Provider<Void, DomicileCountriesResponse>;
    using SearchStreetsProvider = Provider<std::pair<std::string, std::string>, StreetsResponse>;
    using SearchCitiesProvider = Provider<std::pair<std::string, std::string>, CitiesResponse>;
    using ChangeAddressProvider =
        Provider<std::pair<CreateAddressChangeRequest, bool>, CreateAddressChangeResponse>;
    using UpdateAddressProvider =
        Provider<std::pair<UpdateAddressChangeRequest, UpdatePostalAddressParameters>,
                 UpdateAddressChangeResponse>;

    /// A new change of the current address.
    explicit ChangeAddressFormViewModel(std::optional<PostalAddress> currentAddress, Services services = {});
    /// The correction of an announced address; `oldValidFrom` is the start date the change had.
    ChangeAddressFormViewModel(PostalAddress futureAddress, std::vector<DigitalAddress> digitalAddresses,
                               std::optional<Date> oldValidFrom, Services services = {});
    ~ChangeAddressFormViewModel() override;

    // Published state, in the order the form reads it.
    Published<std::optional<std::string>> name{this, std::nullopt};
    /// The single postcode-and-town input of a domestic country.
    Published<std::string> domesticCityInput{this, ""};
    /// The postcode input of a foreign country, as typed; empty means none.
    Published<std::string> postcode{this, ""};
    /// The town input of a foreign country.
    Published<std::string> cityInput{this, ""};
    Published<std::optional<City>> selectedCity{this, std::nullopt};
    Published<std::vector<City>> searchCitiesResults{this, {}};
    Published<bool> cityIsSelected{this, false};
    Published<std::string> street{this, ""};
    Published<std::vector<std::string>> searchStreetsResults{this, {}};
    /// Sent as the street-verified flag.
    Published<bool> streetIsSelected{this, false};
    Published<std::string> streetNo{this, ""};
    Published<Date> validFromDate{this, Date()};
    /// The earliest date the screen offers; set once.
    Published<Date> firstPossibleValidFromDate{this, Date()};
    Published<bool> showPostcodeTownCityFieldWarning{this, false};
    Published<bool> showTownCityFieldNotAvailable{this, false};
    Published<bool> showTownCityFieldWarning{this, false};
    Published<std::vector<Country>> countries{this, {}};
    Published<std::optional<Country>> selectedCountry{this, std::nullopt};
    Published<bool> isCountryEditable{this, false};
    Published<bool> showCountryPicker{this, false};
    /// A failure shown as a general error: loading the profile or the countries, or a submission
    /// that failed otherwise than by a rejected form or a signature request.
    Published<std::optional<Error>> error{this, std::nullopt};
    /// A rejected submission (HTTP 400) whose messages the screen shows.
    Published<std::optional<Error>> changeAddressError{this, std::nullopt};
    Published<std::string> addressSupplement{this, ""};
    Published<std::optional<PostOfficeBoxLabels>> postOfficeSelection{this, std::nullopt};
    Published<std::string> postBoxNumber{this, ""};
    Published<bool> showAddressSummary{this, false};
    Published<std::optional<PostalAddress>> nextAddress{this, std::nullopt};
    /// A submission (new change or correction) is on its way.
    Published<bool> isLoading{this, false};
    Published<bool> isEditingAddress{this, false};
    Published<bool> signingRequired{this, false};

    // Derived values.
    /// "CH" or "LI" selected (exact).
    bool isDomesticAddress() const;
    bool showCitySuggestions() const;
    bool showStreetSuggestions() const;
    /// The postcode text that goes into a request: the selected town's, else the first word of the
    /// domestic input; for a foreign country `postcode`.
    std::string resolvedZipCodeText() const;
    /// The postcode the request carries: for a domestic country `resolvedZipCodeText` when it is
    /// a whole number written exactly (none for an empty text, a leading 0, letters, a sign, too
    /// large); for a foreign country the postcode without surrounding blanks, none when empty.
    std::optional<AddressChangeZipCode> resolvedZipCode() const;
    std::string resolvedCity() const;
    /// The first thing that keeps a filled form from being sent; none when nothing does.
    std::optional<InputProblem> inputProblem() const;
    /// The text that explains `inputProblem()`; none without a problem.
    std::optional<std::string> inputProblemMessage() const;
    /// True while the form is incomplete, while a submission runs, when no country is selected,
    /// for a correction without its earlier start date, and while `inputProblem()` holds.
    bool isChangeButtonDisabled() const;
    std::string changeButtonTitle() const;

    /// Sends the form: a correction (PUT) when `isEditingAddress`, else a new change (POST). Does
    /// nothing while the button is disabled (also while a submission runs).
    void submit();

    // The operations the reactions and initializers run.
    void searchCities();
    void searchStreets();
    void clearSelectedCityIfInputEmpty();
    void selectCityFromInput();
    void clearAddressFields();
    void prefill(const PostalAddress& address);
    void prefillCity(const PostalAddress& address);

    /// The request bodies and parameters as `submit()` builds them; none when they cannot be.
    std::optional<CreateAddressChangeRequest> makeCreateAddressChangeRequest() const;
    std::optional<UpdateAddressChangeRequest> makeUpdateAddressChangeRequest() const;
    std::optional<UpdatePostalAddressParameters> makeUpdatePostalAddressParameters() const;
    /// The address the summary shows after a signature request.
    std::optional<PostalAddress> makeNextAddress() const;
    void handleSubmitError(const Error& error);

    const std::optional<PostalAddress>& currentAddress() const { return currentAddress_; }
    const std::optional<PostalAddress>& futureAddress() const { return futureAddress_; }
    const std::optional<Date>& oldValidFrom() const { return oldValidFrom_; }
    const std::vector<DigitalAddress>& digitalAddresses() const { return digitalAddresses_; }

    // Loaders (the screen does not use them; tests read their inputs).
    const std::shared_ptr<ProfileProvider>& profileProvider() const { return profileProvider_; }
    const std::shared_ptr<DomicileCountriesProvider>& domicileCountriesProvider() const {
        return domicileCountriesProvider_;
    }
    const std::shared_ptr<SearchStreetsProvider>& searchStreetsProvider() const {
        return searchStreetsProvider_;
    }
    const std::shared_ptr<SearchCitiesProvider>& searchCitiesProvider() const {
        return searchCitiesProvider_;
    }
    const std::shared_ptr<ChangeAddressProvider>& changeAddressProvider() const {
        return changeAddressProvider_;
    }
    const std::shared_ptr<UpdateAddressProvider>& updateAddressProvider() const {
        return updateAddressProvider_;
    }

    static constexpr std::string_view isoCodeSwitzerland = "CH";
    static constexpr std::string_view isoCodeLiechtenstein = "LI";
    static constexpr std::size_t searchResultCount = 4;

private:
    explicit ChangeAddressFormViewModel(Services services);
    void makeLoaders();
    void setValidFromDate(Date date);
    void installReactions();
    void subscribeToLoaders();
    std::optional<std::string> fallbackFingerprint(const std::optional<std::string>& own) const;

    Services services_;
    std::optional<PostalAddress> currentAddress_;
    std::optional<PostalAddress> futureAddress_;
    std::optional<Date> oldValidFrom_;
    std::vector<DigitalAddress> digitalAddresses_;

    std::shared_ptr<ProfileProvider> profileProvider_;
    std::shared_ptr<DomicileCountriesProvider> domicileCountriesProvider_;
    std::shared_ptr<SearchStreetsProvider> searchStreetsProvider_;
    std::shared_ptr<SearchCitiesProvider> searchCitiesProvider_;
    std::shared_ptr<ChangeAddressProvider> changeAddressProvider_;
    std::shared_ptr<UpdateAddressProvider> updateAddressProvider_;

    CancellableSet cancellables;
    std::shared_ptr<ChangeAddressFormViewModel*> lifetime_;
};

/// The whole number `text` writes exactly in decimal ("8001"); none for an empty text, a leading
/// 0, a sign, any other character or a number beyond 64 bits.
std::optional<std::int64_t> exactPostcodeNumber(std::string_view text);
/// Whether `text` holds a C0 or C1 control character or DEL.
bool containsControlCharacters(std::string_view text);
/// Whether `text` holds "<" or ">".
bool containsMarkupCharacters(std::string_view text);
/// The longest house number sent, in characters: the building number of a structured address in
/// payment messages holds 16 ("12a", "12-14", "3 bis" all fit; a number of 20 digits is a typo).
constexpr std::size_t longestHouseNumber = 16;

} // namespace hvk
