/*
 * Runs the address form: it turns typed text into a country, town, postcode and street, fetches
 * suggestions, and sends a new address or the correction of an announced one. Writing an input
 * triggers a reaction that may feed a search loader, and the loaders' deliveries write
 * suggestions, warnings and errors back into published properties. `submit` builds the request
 * from the inputs and feeds one of two loaders. Its answer, or a demand for a signature, fills
 * `nextAddress` before the flag for the next screen is raised. Reactions, loaders, prefilled
 * values, subscriptions and first loads are set up in an order that matters.
 */
#include "VestrelMdm/ChangeAddress/ChangeAddressFormViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/IbanInputPatterns.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/Calendar.h"
#include "foundation/KillPoint.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace hvk {

namespace {

// Each service falls back on its own, so a caller can replace just the clock or one client and
// keep the defaults for the rest.
ChangeAddressFormViewModel::Services formServices(ChangeAddressFormViewModel::Services services) {
    if (!services.mdmApi)
        services.mdmApi = [] { return mdmApi(); };
    if (!services.profileApi)
        services.profileApi = [] { return profileApi(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    if (!services.now)
        services.now = [] { return Date::now(); };
    return services;
}

template <class P>
std::shared_ptr<P> formLoader(const SchedulerPtr& scheduler, typename P::Processor processor) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    // No retries: these loaders also carry the submissions, and a repeated POST could announce the
    // same change twice.
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return std::make_shared<P>(configuration, std::move(processor));
}

/// A load whose client is missing fails as the loader's time-out would.
template <class T> AnyPublisher<T, Error> formMissingClient() {
    return Fail<T>(Error(APIError::timeout()));
}

/// The words of `text` split at blanks; runs of blanks are one separator.
std::vector<std::string> formWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        // Only the blank separates; a tab stays inside its word. "8001  Zürich " gives "8001" and
        // "Zürich".
        if (c == ' ') {
            if (!word.empty())
                words.push_back(std::move(word));
            // After the move the string's content is unspecified, so it has to be emptied before
            // the next word is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no blank behind it to push it.
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// The one spelling of a town in the domestic field, such as "8001 Zürich". Suggestions are
// compared with the input in this form, and `resolvedZipCodeText` and `resolvedCity` cut the text
// at its first blank, so the format and those cuts must change together.
std::string formCityText(const City& city) {
    return city.zipCode + " " + city.name;
}

} // namespace

std::optional<std::int64_t> exactPostcodeNumber(std::string_view text) {
    return AddressChangeZipCode(std::string(text)).number();
}

bool containsControlCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // `char` may be signed. Without the cast each byte of a non-ASCII letter would be negative
        // and count as below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return true;
        // C1 controls U+0080...U+009F are 0xC2 0x80...0x9F in UTF-8.
        if (c == 0xC2 && i + 1 < text.size()) {
            // U+0085 (0xC2 0x85) is caught, while the no-break space U+00A0 (0xC2 0xA0) lies above
            // the range and passes. An "é" starts with 0xC3 and never gets here.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F)
                return true;
        }
    }
    return false;
}

// One such character anywhere is enough; it need not form a tag, so "a < b" counts too.
bool containsMarkupCharacters(std::string_view text) {
    return text.find_first_of("<>") != std::string_view::npos;
}

namespace {

/// Characters, not bytes: each UTF-8 lead byte starts one.
std::size_t formCharacterCount(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a character and are skipped: "12ä" has four bytes and
    // counts as three. A separate combining accent counts as a character of its own.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

// Construction.

ChangeAddressFormViewModel::ChangeAddressFormViewModel(Services services)
    : services_(formServices(std::move(services)))
    , lifetime_(std::make_shared<ChangeAddressFormViewModel*>(this)) {}

// The form for a new address. Without a current address the screen still loads, but
// `isChangeButtonDisabled` stays true, since the request takes its id and address type from that
// address.
ChangeAddressFormViewModel::ChangeAddressFormViewModel(std::optional<PostalAddress> currentAddress,
                                                       Services services)
    : ChangeAddressFormViewModel(std::move(services)) {
    name = currentAddress ? currentAddress->name : std::nullopt;
    installReactions();
    makeLoaders();
    currentAddress_ = std::move(currentAddress);
    const auto now = services_.now();
    // The date starts one calendar day after now, and at now itself if the calendar yields no
    // date.
    setValidFromDate(Calendar::current().date(CalendarComponent::day, 1, now).value_or(now));
    // The sinks are in place before the first loads start, so no delivery can come ahead of them.
    subscribeToLoaders();
    profileProvider_->reload(false);
    domicileCountriesProvider_->reload(false);
}

// The form correcting an announced address. `oldValidFrom` may be none; the form then opens but
// cannot be sent, because the update needs that date as a parameter.
ChangeAddressFormViewModel::ChangeAddressFormViewModel(PostalAddress futureAddress,
                                                       std::vector<DigitalAddress> digitalAddresses,
                                                       std::optional<Date> oldValidFrom, Services services)
    : ChangeAddressFormViewModel(std::move(services)) {
    isEditingAddress = true;
    installReactions();
    // The loaders must exist before `prefill`: writing a domestic street there already starts a
    // street search through `searchStreetsProvider_`.
    makeLoaders();
    name = futureAddress.name;
    futureAddress_ = futureAddress;
    digitalAddresses_ = std::move(digitalAddresses);
    oldValidFrom_ = oldValidFrom;
    // The earliest possible date becomes the announced start date as well, not tomorrow as for a
    // new address.
    setValidFromDate(futureAddress.validFrom.value_or(services_.now()));
    prefill(futureAddress);
    subscribeToLoaders();
    profileProvider_->reload(false);
    domicileCountriesProvider_->reload(false);
}

ChangeAddressFormViewModel::~ChangeAddressFormViewModel() {
    // Ends the subscriptions while the members they write to still exist; those are destroyed only
    // after this body.
    cancellables.clear();
}

void ChangeAddressFormViewModel::setValidFromDate(Date date) {
    validFromDate = date;
    firstPossibleValidFromDate = date;
}

void ChangeAddressFormViewModel::makeLoaders() {
    const auto& scheduler = services_.scheduler;
    // The loaders capture copies of the factories instead of `this`, so a running load does not
    // depend on the model. The client is fetched anew for each load.
    auto mdm = services_.mdmApi;
    auto profile = services_.profileApi;
    profileProvider_ = formLoader<ProfileProvider>(scheduler, [profile](const Void&) {
        auto api = profile();
        if (!api)
            return formMissingClient<ContractResponse::ProfileParameters>();
        return api->getContract().map(
            [](const ContractResponse& contract) { return contract.profileParameters; });
    });
    domicileCountriesProvider_ = formLoader<DomicileCountriesProvider>(scheduler, [mdm](const Void&) {
        auto api = mdm();
        return api ? api->getDomicileCountries() : formMissingClient<DomicileCountriesResponse>();
    });
    // The pair is the typed text, then the postcode. The city search below takes the text, then
    // the ISO code. Both are pairs of strings, so a swapped order would still compile.
    searchStreetsProvider_ =
        formLoader<SearchStreetsProvider>(scheduler, [mdm](const std::pair<std::string, std::string>& input) {
            auto api = mdm();
            return api ? api->searchStreets(input.first, input.second) : formMissingClient<StreetsResponse>();
        });
    searchCitiesProvider_ =
        formLoader<SearchCitiesProvider>(scheduler, [mdm](const std::pair<std::string, std::string>& input) {
            auto api = mdm();
            return api ? api->searchCities(input.first, input.second) : formMissingClient<CitiesResponse>();
        });
    // The second member of the pair becomes the `streetVerified` query parameter.
    changeAddressProvider_ = formLoader<ChangeAddressProvider>(
        scheduler, [mdm](const std::pair<CreateAddressChangeRequest, bool>& input) {
            auto api = mdm();
            return api ? api->createAddressChange(input.first, input.second)
                       : formMissingClient<CreateAddressChangeResponse>();
        });
    updateAddressProvider_ = formLoader<UpdateAddressProvider>(
        scheduler, [mdm](const std::pair<UpdateAddressChangeRequest, UpdatePostalAddressParameters>& input) {
            auto api = mdm();
            return api ? api->updateAddressChange(input.first, input.second)
                       : formMissingClient<UpdateAddressChangeResponse>();
        });
}

// Reactions to the inputs: they run inside the write, so nested writes finish before it returns.

void ChangeAddressFormViewModel::installReactions() {
    domesticCityInput.setDidSet([this](const std::string&) {
        const auto& input = domesticCityInput.peek();
        const auto& results = searchCitiesResults.peek();
        // This must come first: `searchCities` skips a town that is already selected, and
        // `selectCityFromInput` acts only on a selected one. With "8001 Zürich" among the results,
        // typing exactly that text starts no further search and sets `selectedCity`.
        cityIsSelected = std::any_of(results.begin(), results.end(),
                                     [&input](const City& city) { return formCityText(city) == input; });
        searchCities();
        selectCityFromInput();
        clearSelectedCityIfInputEmpty();
    });
    selectedCity.setDidSet([this](const std::optional<City>&) {
        // Writes the chosen town back as text, which runs the reaction above once more. That ends
        // there, because `selectCityFromInput` returns when a city is set. Clearing the city
        // writes nothing, so emptying the field does not loop either.
        if (const auto& city = selectedCity.peek())
            domesticCityInput = formCityText(*city);
    });
    street.setDidSet([this](const std::string&) {
        const auto& results = searchStreetsResults.peek();
        // The text must equal a suggestion exactly, case included. The result is more than a
        // display state: it is sent as `streetVerified` on submission.
        streetIsSelected = std::find(results.begin(), results.end(), street.peek()) != results.end();
        searchStreets();
    });
    // Town and street belong to the country chosen before, so they go when it is written. Whoever
    // sets a country together with an address must therefore write the country first.
    selectedCountry.setDidSet([this](const std::optional<Country>&) {
        showPostcodeTownCityFieldWarning = false;
        clearAddressFields();
    });
    // The visible warning is the "or" of two causes, recomputed when either is written. Clearing
    // one cause leaves the warning up while the other still holds.
    const auto updateWarning = [this](const bool&) {
        showTownCityFieldWarning =
            showTownCityFieldNotAvailable.peek() || showPostcodeTownCityFieldWarning.peek();
    };
    showPostcodeTownCityFieldWarning.setDidSet(updateWarning);
    showTownCityFieldNotAvailable.setDidSet(updateWarning);
    // The change went through, by its answer or by the signature the back-end asked for (the
    // signing screen sets this itself); the summary is not shown yet.
    showAddressSummary.setDidSet([this](const bool&) {
        if (showAddressSummary.peek())
            killPoint("address.answered");
    });
}

// Reactions to the loaders: each holds the view model weakly.

void ChangeAddressFormViewModel::subscribeToLoaders() {
    // `shared_from_this` cannot be used inside a constructor, where this runs. `lifetime_` is a
    // shared cell holding `this` instead; it goes with the model, and later deliveries then find
    // the weak pointer expired.
    std::weak_ptr<ChangeAddressFormViewModel*> weak = lifetime_;
    const auto with = [weak](auto body) {
        return [weak, body](const auto& value) {
            // The lock keeps the pointer cell alive, not the model. It therefore relies on
            // deliveries and the model's destruction taking place on the same queue.
            if (auto self = weak.lock())
                body(**self, value);
        };
    };

    profileProvider_->output.publisher()
        .sink(with([](ChangeAddressFormViewModel& self,
                      const std::optional<ContractResponse::ProfileParameters>& parameters) {
            if (parameters)
                self.isCountryEditable = parameters->adrEditCountry;
        }))
        .store(cancellables);

    domicileCountriesProvider_->output.publisher()
        .sink(with(
            [](ChangeAddressFormViewModel& self, const std::optional<DomicileCountriesResponse>& response) {
                if (!response)
                    return;
                std::vector<Country> list;
                list.reserve(response->countries.size());
                for (const auto& country : response->countries)
                    list.push_back(Country{country.isoCode, country.description.value_or("")});
                self.countries = list;
                // The first country is only a default. Overwriting a prefilled or picked country
                // would also wipe the town and street through the reaction of `selectedCountry`.
                if (!self.selectedCountry.peek())
                    self.selectedCountry = list.empty() ? std::nullopt : std::optional<Country>(list.front());
            }))
        .store(cancellables);

    // The first present error of the two, whenever either changes (the publishers deliver before
    // the loader stores the value, so the new one is taken from the delivery).
    profileProvider_->error.publisher()
        .sink(with([](ChangeAddressFormViewModel& self, const std::optional<Error>& profileError) {
            // The profile's error wins when both loads failed. Once it is cleared, an error of the
            // countries that still stands takes its place.
            self.error = profileError ? profileError : self.domicileCountriesProvider_->error.peek();
        }))
        .store(cancellables);
    domicileCountriesProvider_->error.publisher()
        .sink(with([](ChangeAddressFormViewModel& self, const std::optional<Error>& countriesError) {
            const auto& profileError = self.profileProvider_->error.peek();
            self.error = profileError ? profileError : countriesError;
        }))
        .store(cancellables);

    searchCitiesProvider_->output.publisher()
        .sink(with([](ChangeAddressFormViewModel& self, const std::optional<CitiesResponse>& response) {
            if (!response)
                return;
            // Capping at the smaller of the two keeps the end iterator inside the list when there
            // are fewer hits than `searchResultCount`.
            const auto count = std::min(response->cities.size(), searchResultCount);
            self.searchCitiesResults = std::vector<City>(response->cities.begin(),
                                                         response->cities.begin() + static_cast<long>(count));
            // An answer proves the search reachable, so that warning goes. An empty answer means
            // no town fits the text and raises the other one.
            self.showTownCityFieldNotAvailable = false;
            self.showPostcodeTownCityFieldWarning = response->cities.empty();
        }))
        .store(cancellables);
    searchCitiesProvider_->error.publisher()
        .sink(with([](ChangeAddressFormViewModel& self, const std::optional<Error>& failure) {
            // A cleared error arrives here as none. It leaves the warnings as they are, and so
            // does a failure that is not an `APIError`.
            const auto* apiError = failure ? failure->as<APIError>() : nullptr;
            if (!apiError)
                return;
            self.showTownCityFieldNotAvailable = false;
            // Only a server error marks the search as not available. Another API status, such as
            // 404, leaves the flag cleared by the line above.
            if (HttpStatusCode::isServerError(apiError->status))
                self.showTownCityFieldNotAvailable = true;
        }))
        .store(cancellables);

    searchStreetsProvider_->output.publisher()
        .sink(with([](ChangeAddressFormViewModel& self, const std::optional<StreetsResponse>& response) {
            if (!response)
                return;
            // Unlike the towns, an empty list raises no warning: a street may be typed freely and
            // is then sent as not verified.
            const auto count = std::min(response->streets.size(), searchResultCount);
            self.searchStreetsResults = std::vector<std::string>(
                response->streets.begin(), response->streets.begin() + static_cast<long>(count));
        }))
        .store(cancellables);

    changeAddressProvider_->output.publisher()
        .sink(with(
            [](ChangeAddressFormViewModel& self, const std::optional<CreateAddressChangeResponse>& response) {
                if (!response)
                    return;
                // The address is stored first, because raising the flag runs its reaction at once
                // and the summary shows this address.
                self.nextAddress = response->address;
                self.showAddressSummary = true;
            }))
        .store(cancellables);
    updateAddressProvider_->output.publisher()
        .sink(with(
            [](ChangeAddressFormViewModel& self, const std::optional<UpdateAddressChangeResponse>& response) {
                if (!response)
                    return;
                // The update answers with another address type than the creation, so it is
                // converted to the plain postal address the summary takes.
                self.nextAddress = PostalAddress::fromAddressWithDigitalAddresses(response->address);
                self.showAddressSummary = true;
            }))
        .store(cancellables);
    const auto onSubmitError =
        with([](ChangeAddressFormViewModel& self, const std::optional<Error>& failure) {
            if (failure)
                self.handleSubmitError(*failure);
        });
    changeAddressProvider_->error.publisher().sink(onSubmitError).store(cancellables);
    updateAddressProvider_->error.publisher().sink(onSubmitError).store(cancellables);
    // The button is free again once the loader stops, whatever ended the load (also a load
    // cancelled when the session ends).
    const auto onLoaderState = with([](ChangeAddressFormViewModel& self, bool loading) {
        // Writes only when there is something to release, so an idle loader reporting false causes
        // no needless change.
        if (!loading && self.isLoading.peek())
            self.isLoading = false;
    });
    changeAddressProvider_->isLoading.publisher().sink(onLoaderState).store(cancellables);
    updateAddressProvider_->isLoading.publisher().sink(onLoaderState).store(cancellables);
}

// Operations.

void ChangeAddressFormViewModel::searchCities() {
    // Towns are searched for Switzerland and Liechtenstein only, and not for a text that already
    // equals a suggestion. Past this check a country is always set, so the empty ISO code below is
    // never sent.
    if (!isDomesticAddress() || domesticCityInput.peek().empty() || cityIsSelected.peek())
        return;
    const auto& country = selectedCountry.peek();
    searchCitiesProvider_->input =
        std::optional(std::pair(domesticCityInput.peek(), country ? country->isoCode : std::string()));
}

void ChangeAddressFormViewModel::searchStreets() {
    if (!isDomesticAddress() || street.peek().empty() || streetIsSelected.peek())
        return;
    const auto& city = selectedCity.peek();
    // Writing the input starts the load. The chosen town's postcode goes along with the text;
    // without a chosen town it is empty, as during `prefill`, which writes the street before the
    // town.
    searchStreetsProvider_->input =
        std::optional(std::pair(street.peek(), city ? city->zipCode : std::string()));
}

void ChangeAddressFormViewModel::clearSelectedCityIfInputEmpty() {
    if (domesticCityInput.peek().empty())
        selectedCity = std::nullopt;
}

void ChangeAddressFormViewModel::selectCityFromInput() {
    // An existing choice is kept. This check also ends the round trip between the town text and
    // `selectedCity`.
    if (selectedCity.peek() || !cityIsSelected.peek())
        return;
    const auto words = formWords(domesticCityInput.peek());
    // Only a one-word town can be taken apart here: "8001 Zürich" gives the name "Zürich" and the
    // postcode "8001". For "8400 Winterthur Nord" no city is set, but `cityIsSelected` stays true
    // and `resolvedCity` cuts the name from the text.
    if (words.size() == 2)
        selectedCity = City{words[1], words[0], std::nullopt};
}

void ChangeAddressFormViewModel::clearAddressFields() {
    // Emptying the text also clears `selectedCity` through the field's reaction. The box number
    // and the address supplement are kept.
    domesticCityInput = std::string();
    street = std::string();
    streetNo = std::string();
    cityInput = std::string();
    postcode = std::string();
}

void ChangeAddressFormViewModel::prefill(const PostalAddress& address) {
    // The country has to be first: its reaction empties the town, postcode, street and house
    // number, and would erase them if it were written later.
    selectedCountry = address.country;
    street = address.street.value_or("");
    streetNo = address.streetNumber.value_or("");
    postBoxNumber = address.postOfficeBox.value_or("");
    addressSupplement = address.addressSupplement.value_or("");
    prefillCity(address);
}

void ChangeAddressFormViewModel::prefillCity(const PostalAddress& address) {
    if (address.city && address.zipCode) {
        if (isDomesticAddress()) {
            selectedCity = City{*address.city, *address.zipCode, std::nullopt};
            domesticCityInput = formCityText(*selectedCity.peek());
            // This must be the last write. The two above run the reaction of the town text, which
            // finds no match among the still empty search results and sets the flag to false.
            cityIsSelected = true;
        } else {
            // The foreign form has inputs of its own: fill them, so nothing must be typed again.
            postcode = *address.zipCode;
            cityInput = *address.city;
        }
        return;
    }
    // Reached only when the postcode or the town is missing, so at most one part has text and no
    // separator is needed: a lone "8001" stays "8001".
    domesticCityInput = address.zipCode.value_or("") + address.city.value_or("");
}

// Derived values.

bool ChangeAddressFormViewModel::isDomesticAddress() const {
    const auto& country = selectedCountry.value();
    // Without a country this is false, so the rules for foreign addresses apply until one is set.
    return country && (country->isoCode == isoCodeSwitzerland || country->isoCode == isoCodeLiechtenstein);
}

bool ChangeAddressFormViewModel::showCitySuggestions() const {
    return isDomesticAddress() && !domesticCityInput.value().empty() && !cityIsSelected.value();
}

bool ChangeAddressFormViewModel::showStreetSuggestions() const {
    return isDomesticAddress() && !street.value().empty() && !streetIsSelected.value();
}

std::string ChangeAddressFormViewModel::resolvedZipCodeText() const {
    if (!isDomesticAddress())
        return postcode.value();
    if (const auto& city = selectedCity.value(); city && !city->zipCode.empty())
        return city->zipCode;
    const auto& input = domesticCityInput.value();
    // "8001 Zürich" gives "8001". Without a blank `find` returns `npos` and the whole text is
    // taken, so a lone "8001" works too.
    return input.substr(0, input.find(' '));
}

std::optional<AddressChangeZipCode> ChangeAddressFormViewModel::resolvedZipCode() const {
    if (!isDomesticAddress()) {
        // Abroad a postcode is text: a leading 0 and letters are part of it.
        auto text = trimmingWhitespaceAndNewlines(postcode.value());
        // " 01234 " is sent as "01234"; text of blanks alone counts as no postcode.
        return text.empty() ? std::nullopt : std::optional(AddressChangeZipCode(std::move(text)));
    }
    // A domestic postcode must be a number. If it is not, there is none, and neither request can
    // be built.
    if (const auto number = exactPostcodeNumber(resolvedZipCodeText()))
        return AddressChangeZipCode(*number);
    return std::nullopt;
}

std::string ChangeAddressFormViewModel::resolvedCity() const {
    if (!isDomesticAddress())
        return cityInput.value();
    if (const auto& city = selectedCity.value())
        return city->name;
    // Cut at every single blank, drop the first piece, join the rest with single blanks.
    const auto& input = domesticCityInput.value();
    const auto blank = input.find(' ');
    // "8400 Winterthur Nord" gives "Winterthur Nord"; a text without a blank has no town.
    return blank == std::string::npos ? std::string() : input.substr(blank + 1);
}

std::optional<ChangeAddressFormViewModel::InputProblem> ChangeAddressFormViewModel::inputProblem() const {
    const bool domestic = isDomesticAddress();
    // Only the fields of the form in use are checked. For a domestic address the second entry is
    // empty, and text left in the foreign postcode or town does not block the change.
    const std::string_view lines[] = {domestic ? domesticCityInput.value() : postcode.value(),
                                      domestic ? std::string_view() : std::string_view(cityInput.value()),
                                      street.value(),
                                      streetNo.value(),
                                      addressSupplement.value(),
                                      postBoxNumber.value()};
    if (std::any_of(std::begin(lines), std::end(lines), containsControlCharacters))
        return InputProblem::controlCharacters;
    if (std::any_of(std::begin(lines), std::end(lines), containsMarkupCharacters))
        return InputProblem::markupCharacters;
    // Counted in characters, so an umlaut does not use up two places. A number of exactly
    // `longestHouseNumber` characters is accepted.
    if (formCharacterCount(streetNo.value()) > longestHouseNumber)
        return InputProblem::houseNumberTooLong;
    // A domestic postcode is judged once the town line is complete, not while it is being typed.
    const bool townComplete =
        selectedCity.value() || cityIsSelected.value() || isZipAndTownLine(domesticCityInput.value());
    // Abroad this is skipped, since a postcode there may hold letters.
    if (domestic && townComplete && !exactPostcodeNumber(resolvedZipCodeText()))
        return InputProblem::postcodeNotSendable;
    return std::nullopt;
}

std::optional<std::string> ChangeAddressFormViewModel::inputProblemMessage() const {
    const auto problem = inputProblem();
    if (!problem)
        return std::nullopt;
    // There is no default branch, so compilers can warn when a new problem is added without a
    // message. The return at the end serves only a value outside the enumeration.
    switch (*problem) {
    case InputProblem::postcodeNotSendable:
        return L10n::mdm_change_address_postcode_not_sendable();
    case InputProblem::controlCharacters:
    case InputProblem::markupCharacters:
    case InputProblem::houseNumberTooLong:
        return L10n::mdm_change_address_control_characters();
    }
    return std::nullopt;
}

// Both the state of the button and the gate of `submit`, so a rule added here also stops the
// sending itself.
bool ChangeAddressFormViewModel::isChangeButtonDisabled() const {
    if (!currentAddress_ && !futureAddress_)
        return true;
    if (isLoading.value() || !selectedCountry.value())
        return true;
    if (isEditingAddress.value() && !oldValidFrom_)
        return true;
    if (isDomesticAddress()) {
        // A domestic town is accepted in three ways: as a chosen city, as text equal to a
        // suggestion, or as a typed line of postcode and town. The last keeps the form usable when
        // the town search fails.
        const bool townSelected = selectedCity.value() || cityIsSelected.value();
        if (!townSelected && !isZipAndTownLine(domesticCityInput.value()))
            return true;
    } else if (!resolvedZipCode() || cityInput.value().empty()) {
        return true;
    }
    if (street.value().empty() || streetNo.value().empty())
        return true;
    return inputProblem().has_value();
}

std::string ChangeAddressFormViewModel::changeButtonTitle() const {
    if (isEditingAddress.value())
        return L10n::mdm_update_address_button_text();
    return L10n::mdm_change_address_button_text(dayMonthYearText(validFromDate.value()));
}

// Submission.

std::optional<std::string>
ChangeAddressFormViewModel::fallbackFingerprint(const std::optional<std::string>& own) const {
    // The address's own fingerprint comes first, then that of the first digital address; later
    // entries are not looked at. The result always holds a value, so callers never see none.
    if (own)
        return own;
    if (!digitalAddresses_.empty() && digitalAddresses_.front().fingerprint)
        return digitalAddresses_.front().fingerprint;
    return std::string();
}

std::optional<CreateAddressChangeRequest> ChangeAddressFormViewModel::makeCreateAddressChangeRequest() const {
    const auto& country = selectedCountry.peek();
    const auto zipCode = resolvedZipCode();
    // `submit` treats none as nothing to send. Country and postcode are checked again here because
    // the request cannot be filled without them.
    if (!currentAddress_ || !country || !zipCode)
        return std::nullopt;
    const auto& selection = postOfficeSelection.peek();
    // Fields left blank are sent as empty texts, not omitted. Only the label key is absent when no
    // label was picked.
    return CreateAddressChangeRequest{
        .id = currentAddress_->id,
        .addressType = currentAddress_->addressType,
        .validFrom = validFromDate.peek(),
        .validTill = std::nullopt,
        .street = street.peek(),
        .streetNumber = streetNo.peek(),
        .postOfficeBox = postBoxNumber.peek(),
        .postOfficeBoxLabelKey = selection ? selection->key : std::nullopt,
        .zipCode = *zipCode,
        .city = resolvedCity(),
        .countryIsoCode = country->isoCode,
        .countryDescription = country->description,
        .addressSupplement = addressSupplement.peek(),
    };
}

std::optional<UpdateAddressChangeRequest> ChangeAddressFormViewModel::makeUpdateAddressChangeRequest() const {
    const auto& country = selectedCountry.peek();
    const auto zipCode = resolvedZipCode();
    if (!futureAddress_ || !country || !zipCode)
        return std::nullopt;
    const auto& selection = postOfficeSelection.peek();
    // The end date of the announced address is kept, whereas a new address is sent without one.
    // The digital addresses are not sent; they serve only as a source for the fingerprint.
    return UpdateAddressChangeRequest{
        .addressType = futureAddress_->addressType,
        .validFrom = validFromDate.peek(),
        .validTill = futureAddress_->validTill,
        .street = street.peek(),
        .streetNumber = streetNo.peek(),
        .postOfficeBox = postBoxNumber.peek(),
        .postOfficeBoxLabelKey = selection ? selection->key : std::nullopt,
        .zipCode = *zipCode,
        .city = resolvedCity(),
        .countryIsoCode = country->isoCode,
        .countryDescription = country->description,
        .addressSupplement = addressSupplement.peek(),
        .digitalAddresses = std::nullopt,
        .fingerprint = fallbackFingerprint(futureAddress_->fingerprint).value_or(""),
    };
}

std::optional<UpdatePostalAddressParameters>
ChangeAddressFormViewModel::makeUpdatePostalAddressParameters() const {
    if (!futureAddress_ || !oldValidFrom_)
        return std::nullopt;
    // The old start date comes from the opening screen, not from the form's date field, which may
    // have been changed since.
    return UpdatePostalAddressParameters{futureAddress_->id, streetIsSelected.peek(), *oldValidFrom_};
}

std::optional<PostalAddress> ChangeAddressFormViewModel::makeNextAddress() const {
    // Each public constructor sets one of the two, so this picks the address the form was opened
    // with.
    const auto& base = currentAddress_ ? currentAddress_ : futureAddress_;
    if (!base)
        return std::nullopt;
    PostalAddress next;
    next.id = base->id;
    next.addressType = base->addressType;
    next.firstName = base->firstName;
    next.lastName = base->lastName;
    next.name = base->name;
    next.sanityValue = base->sanityValue;
    next.validFrom = validFromDate.peek();
    next.street = street.peek();
    next.streetNumber = streetNo.peek();
    next.postOfficeBox = postBoxNumber.peek();
    // The postcode the request carried.
    const auto zipCode = resolvedZipCode();
    next.zipCode = zipCode ? zipCode->text : resolvedZipCodeText();
    next.city = resolvedCity();
    next.fingerprint = fallbackFingerprint(base->fingerprint);
    next.country = selectedCountry.peek();
    next.addressSupplement = addressSupplement.peek();
    return next;
}

void ChangeAddressFormViewModel::submit() {
    // One submission at a time, and nothing while the form cannot be sent as it stands.
    if (isChangeButtonDisabled())
        return;
    if (isEditingAddress.peek()) {
        auto request = makeUpdateAddressChangeRequest();
        auto parameters = makeUpdatePostalAddressParameters();
        // Returning before `isLoading` is set matters: no loader would run, so nothing would
        // release the button again.
        if (!request || !parameters)
            return;
        // Set before the loader gets its input, so a second tap is already refused by
        // `isChangeButtonDisabled`. The loader's own state sets it back to false when the load
        // ends.
        isLoading = true;
        killPoint("address.submitting");
        updateAddressProvider_->input = std::optional(std::pair(std::move(*request), std::move(*parameters)));
        return;
    }
    auto request = makeCreateAddressChangeRequest();
    if (!request)
        return;
    isLoading = true;
    killPoint("address.submitting");
    changeAddressProvider_->input = std::optional(std::pair(std::move(*request), streetIsSelected.peek()));
}

void ChangeAddressFormViewModel::handleSubmitError(const Error& failure) {
    // A demand for a signature arrives as an error but is the next step of the change. It is
    // tested first so that the branches below cannot show it as a failure. No address comes with
    // it, so the summary's address is built from the form before the flag is raised.
    if (isSignatureRequired(failure)) {
        nextAddress = makeNextAddress();
        signingRequired = true;
        return;
    }
    const auto* apiError = failure.as<APIError>();
    // A 400 goes into a property of its own, apart from the general `error`. The inputs stay as
    // they are, so they can be corrected and sent again.
    if (apiError && apiError->status == 400) {
        changeAddressError = failure;
        return;
    }
    // An expired session ends through the loader; the login replaces the form.
    if (AppCore::isSessionExpiredError(failure))
        return;
    // Everything else (no connection, a time-out, 404, 409, a server error) is a general error.
    error = failure;
}

} // namespace hvk
