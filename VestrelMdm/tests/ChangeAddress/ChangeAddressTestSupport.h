/*
 * Lets a test play the server for the form models: fake APIs record each request in a shared
 * back-end and hand out a stream that stays open until the test answers it. The models get
 * factories for these fakes, a test scheduler and, for the address form, a fixed clock. A test
 * therefore runs in a set order: change the form, advance the scheduler so that the request goes
 * out, answer it, and advance again so that the model takes in the answer. Answering before the
 * request exists is not allowed, since there is no stream to answer yet.
 */
#pragma once
// The master-data back-end of the module's tests: every master-data and profile call is kept
// with its arguments and answers when the test says so; the form runs in virtual time.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Profile/tests/UnusedProfileApi.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "VestrelMdm/ChangeAddress/ChangeAddressFormViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::formtest {

/// Calls of one kind: every call is kept with its arguments; the latest one answers when told.
template <class Output, class Arguments = Void> struct FormCall {
    // Grows in step with arguments, so index i in both vectors belongs to the same call.
    std::vector<PassthroughSubject<Output, Error>> answers;
    std::vector<Arguments> arguments;
    // Opens a new stream for the call and returns it unanswered. The default argument lets calls
    // without parameters use plain next().
    AnyPublisher<Output, Error> next(Arguments args = {}) {
        arguments.push_back(std::move(args));
        answers.emplace_back();
        return answers.back();
    }
    // Counts calls made, whether or not they have been answered.
    std::size_t count() const { return answers.size(); }
    // Sends the value and then completes the stream, as a single network answer would. At least
    // one call must have been made, because back() on an empty vector is undefined. Earlier calls
    // cannot be answered once a newer one exists.
    void succeed(const Output& value) {
        answers.back().send(value);
        answers.back().send(Completion<Error>::finished());
    }
    void fail(const Error& error) { answers.back().send(Completion<Error>::failure(error)); }
};

// One recorder for each kind of request, held by shared_ptr so that the fixture and all fakes made
// from it see the same calls. The pairs keep the parameters in the order of the API method: for
// streets, first is the query and second the postcode.
struct FormBackend {
    FormCall<ContractResponse> contract;
    FormCall<PostalAddressesResponse, bool> postal;
    FormCall<DigitalAddressesResponse> digital;
    FormCall<AddressSettingsResponse> labels;
    FormCall<DigitalAddressesUpdateResponse, DigitalAddressesRequestBody> digitalUpdate;
    FormCall<DomicileCountriesResponse> countries;
    FormCall<CitiesResponse, std::pair<std::string, std::string>> cities;
    FormCall<StreetsResponse, std::pair<std::string, std::string>> streets;
    // The second member is the streetVerified flag, which travels beside the request and not
    // inside it.
    FormCall<CreateAddressChangeResponse, std::pair<CreateAddressChangeRequest, bool>> create;
    FormCall<UpdateAddressChangeResponse,
             std::pair<UpdateAddressChangeRequest, UpdatePostalAddressParameters>>
        update;
};

template <class T> AnyPublisher<T, Error> formUnused() {
    return Fail<T>(Error(APIError::general()));
}

// Holds no state of its own, so a model may ask its factory for a new instance each time without
// losing recorded calls. The const methods can still record, because constness of the shared_ptr
// does not extend to the back-end it points to.
struct FakeFormMdmApi final : VeslApiMdmProtocol {
    std::shared_ptr<FormBackend> backend;
    explicit FakeFormMdmApi(std::shared_ptr<FormBackend> b)
        : backend(std::move(b)) {}
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<PostalAddressesResponse, Error> getPostalAddresses(bool future) const override {
        return backend->postal.next(future);
    }
    AnyPublisher<DigitalAddressesResponse, Error> getDigitalAddresses() const override {
        return backend->digital.next();
    }
    AnyPublisher<DomicileCountriesResponse, Error> getDomicileCountries() const override {
        return backend->countries.next();
    }
    AnyPublisher<CitiesResponse, Error> searchCities(std::string query, std::string isoCode) const override {
        return backend->cities.next({std::move(query), std::move(isoCode)});
    }
    AnyPublisher<StreetsResponse, Error> searchStreets(std::string query,
                                                       std::string zipCode) const override {
        return backend->streets.next({std::move(query), std::move(zipCode)});
    }
    AnyPublisher<AddressSettingsResponse, Error> getPostOfficeBoxLabels() const override {
        return backend->labels.next();
    }
    AnyPublisher<DigitalAddressesUpdateResponse, Error>
    updateDigitalAddresses(DigitalAddressesRequestBody body) const override {
        return backend->digitalUpdate.next(std::move(body));
    }
    AnyPublisher<CreateAddressChangeResponse, Error> createAddressChange(CreateAddressChangeRequest request,
                                                                         bool streetVerified) const override {
        return backend->create.next({std::move(request), streetVerified});
    }
    AnyPublisher<UpdateAddressChangeResponse, Error>
    updateAddressChange(UpdateAddressChangeRequest request,
                        UpdatePostalAddressParameters parameters) const override {
        return backend->update.next({std::move(request), std::move(parameters)});
    }
};

// Answers the contract request alone; other profile calls keep the behaviour of the base class.
struct FakeFormProfileApi final : profiletest::UnusedProfileApi {
    std::shared_ptr<FormBackend> backend;
    explicit FakeFormProfileApi(std::shared_ptr<FormBackend> b)
        : backend(std::move(b)) {}
    AnyPublisher<ContractResponse, Error> getContract() const override { return backend->contract.next(); }
};

// These pairs of ISO code and name must agree with formCountries(), since the tests select them
// directly and compare them with the model's results.
inline const Country switzerland{"CH", "Schweiz"};
inline const Country germany{"DE", "Deutschland"};
inline const Country liechtenstein{"LI", "Liechtenstein"};

// The order here is id, name, ISO code, unlike the Country constants above, which start with the
// code.
inline DomicileCountriesResponse formCountries() {
    return {{{"1", "Schweiz", "CH"}, {"2", "Deutschland", "DE"}, {"3", "Liechtenstein", "LI"}}};
}

// The values "A1", "Muster" and "FP-CURRENT" are expected again in the address that follows a
// signature request, so changing them here breaks those checks.
inline PostalAddress formCurrentAddress() {
    PostalAddress address{.id = "A1", .addressType = "DOMICILE"};
    address.name = "Anna Muster";
    address.firstName = "Anna";
    address.lastName = "Muster";
    address.fingerprint = "FP-CURRENT";
    address.sanityValue = AddressSanityValue::dataComplete;
    return address;
}

// Without a code the error carries its status alone. That difference matters for 428, which means
// a signature request when the code says so.
inline APIError formApiError(std::int64_t status, std::optional<std::string> code = std::nullopt) {
    APIError error;
    error.status = status;
    error.code = std::move(code);
    return error;
}

/// A form over the fake back-end; its answers are delivered when the scheduler advances.
struct FormFixture {
    std::shared_ptr<FormBackend> backend = std::make_shared<FormBackend>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::unique_ptr<ChangeAddressFormViewModel> model;
    // Read through a callback, so a test that changes this field moves the model's clock as well.
    Date now = Date::fromTimeIntervalSince1970(1767225600); // 2026-01-01T00:00:00Z

    // Needs backend and scheduler to exist already, which their member initialisers ensure before
    // a constructor body runs. The login state set here is shared by the whole process and is not
    // reset afterwards.
    ChangeAddressFormViewModel::Services services() {
        // Loaders drop their input while nobody is logged in.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        ChangeAddressFormViewModel::Services s;
        s.mdmApi = [b = backend] { return std::make_shared<FakeFormMdmApi>(b); };
        s.profileApi = [b = backend] { return std::make_shared<FakeFormProfileApi>(b); };
        s.scheduler = scheduler;
        // Captures the fixture's address, so a fixture must stay where it was built for as long as
        // its model is used.
        s.now = [this] { return now; };
        return s;
    }

    /// A new change of `current`; the profile and the countries answer unless told otherwise.
    explicit FormFixture(std::optional<PostalAddress> current = formCurrentAddress(), bool answer = true) {
        model = std::make_unique<ChangeAddressFormViewModel>(std::move(current), services());
        // Lets the model send its first requests; answerLoads() has nothing to answer before that.
        settle();
        if (answer)
            answerLoads();
    }
    /// A correction of `future`.
    FormFixture(PostalAddress future, std::vector<DigitalAddress> digital, std::optional<Date> oldValidFrom,
                bool answer = true) {
        model = std::make_unique<ChangeAddressFormViewModel>(std::move(future), std::move(digital),
                                                             oldValidFrom, services());
        settle();
        if (answer)
            answerLoads();
    }

    void answerLoads(bool countryEditable = true) {
        // Both requests must be pending when this is called. The parameter decides whether the
        // profile allows the country to be edited.
        ContractResponse contract;
        contract.profileParameters.adrEditCountry = countryEditable;
        backend->contract.succeed(contract);
        backend->countries.succeed(formCountries());
        settle();
    }
    void settle() { scheduler->advance(); }

    /// Types `text` one character at a time, as the field reports each edit.
    void typeInto(Published<std::string>& field, const std::string& text) {
        // Starts from the text already in the field, so the new characters are appended. The loop
        // goes byte by byte: a "ü" in UTF-8 would arrive as two edits, so the text should be
        // ASCII.
        std::string typed = field.value();
        for (const char c : text) {
            typed += c;
            field = typed;
            settle();
        }
    }

    /// Fills a domestic form with town 8001 Zürich chosen from the suggestions.
    void fillZurich(bool streetFromSuggestions = true) {
        model->domesticCityInput = "8001";
        // The town search has to go out before it can be answered on the next line.
        settle();
        backend->cities.succeed({{{"Zürich", "8001", std::nullopt}}});
        settle();
        // Choosing a suggestion takes two steps, the value and the flag that it was selected.
        model->selectedCity = City{"Zürich", "8001", std::nullopt};
        model->cityIsSelected = true;
        // A partial name starts the street search, whose two suggestions both begin with it.
        model->street = "Bahnhof";
        settle();
        backend->streets.succeed({{"Bahnhofstrasse", "Bahnhofplatz"}});
        settle();
        // "Bahnhofweg" is deliberately missing from the suggestions, so it stands for a street
        // typed by hand.
        model->street = streetFromSuggestions ? "Bahnhofstrasse" : "Bahnhofweg";
        if (streetFromSuggestions)
            model->streetIsSelected = true;
        model->streetNo = "1";
        settle();
    }
};

} // namespace hvk::formtest
