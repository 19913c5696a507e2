#pragma once
// The screens' back-end: the master-data and profile calls of the change-address pages, each
// answering when the test says so, and a form model over them in virtual time.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "VestrelMdm/ChangeAddress/ChangeAddressFormViewModel.h"
#include "VestrelMdm/Views/AddressDetailsViewModel.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Locale.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::mdmscreenstest {

/// Calls of one kind: every request is kept, the latest one answers when told.
template <class Output> struct ScreensCall {
    std::vector<PassthroughSubject<Output, Error>> answers;
    AnyPublisher<Output, Error> next() {
        answers.emplace_back();
        return answers.back();
    }
    std::size_t count() const { return answers.size(); }
    void succeed(const Output& value) {
        answers.back().send(value);
        answers.back().send(Completion<Error>::finished());
    }
    void fail(const Error& error) { answers.back().send(Completion<Error>::failure(error)); }
};

struct ScreensBackend {
    ScreensCall<ContractResponse> contract;
    ScreensCall<DomicileCountriesResponse> countries;
    ScreensCall<CitiesResponse> cities;
    ScreensCall<StreetsResponse> streets;
    ScreensCall<AddressSettingsResponse> labels;
    ScreensCall<CreateAddressChangeResponse> create;
    ScreensCall<UpdateAddressChangeResponse> update;
    std::vector<std::pair<CreateAddressChangeRequest, bool>> created;
    std::vector<std::string> citySearches;
};

template <class T> AnyPublisher<T, Error> screensUnused() {
    return Fail<T>(Error(APIError::general()));
}

struct FakeScreensMdmApi final : VeslApiMdmProtocol {
    std::shared_ptr<ScreensBackend> backend;
    explicit FakeScreensMdmApi(std::shared_ptr<ScreensBackend> b)
        : backend(std::move(b)) {}
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<PostalAddressesResponse, Error> getPostalAddresses(bool) const override {
        return screensUnused<PostalAddressesResponse>();
    }
    AnyPublisher<DigitalAddressesResponse, Error> getDigitalAddresses() const override {
        return screensUnused<DigitalAddressesResponse>();
    }
    AnyPublisher<DomicileCountriesResponse, Error> getDomicileCountries() const override {
        return backend->countries.next();
    }
    AnyPublisher<CitiesResponse, Error> searchCities(std::string query, std::string) const override {
        backend->citySearches.push_back(std::move(query));
        return backend->cities.next();
    }
    AnyPublisher<StreetsResponse, Error> searchStreets(std::string, std::string) const override {
        return backend->streets.next();
    }
    AnyPublisher<AddressSettingsResponse, Error> getPostOfficeBoxLabels() const override {
        return backend->labels.next();
    }
    AnyPublisher<DigitalAddressesUpdateResponse, Error> updateDigitalAddresses(DigitalAddressesRequestBody) const override {
        return screensUnused<DigitalAddressesUpdateResponse>();
    }
    AnyPublisher<CreateAddressChangeResponse, Error> createAddressChange(CreateAddressChangeRequest request,
                                                                         bool streetVerified) const override {
        backend->created.emplace_back(std::move(request), streetVerified);
        return backend->create.next();
    }
    AnyPublisher<UpdateAddressChangeResponse, Error> updateAddressChange(UpdateAddressChangeRequest,
                                                                         UpdatePostalAddressParameters) const override {
        return backend->update.next();
    }
};

struct FakeScreensProfileApi final : VeslApiProfileProtocol {
    std::shared_ptr<ScreensBackend> backend;
    explicit FakeScreensProfileApi(std::shared_ptr<ScreensBackend> b)
        : backend(std::move(b)) {}
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<ContractResponse, Error> getContract() const override { return backend->contract.next(); }
    AnyPublisher<CustomersResponse, Error> getCustomers() const override { return screensUnused<CustomersResponse>(); }
    AnyPublisher<ContractTermsResponse, Error> getContractTerms(ContractTermsCode) const override {
        return screensUnused<ContractTermsResponse>();
    }
    AnyPublisher<ContractTermsAcceptanceResponse, Error> getContractTermsAcceptance(ContractTermsCode) const override {
        return screensUnused<ContractTermsAcceptanceResponse>();
    }
    AnyPublisher<ContractTermsAcceptanceDateResponse, Error> acceptContractTerms(ContractTermsCode) const override {
        return screensUnused<ContractTermsAcceptanceDateResponse>();
    }
    AnyPublisher<DefaultAccountsResponse, Error> getDefaultAccounts() const override {
        return screensUnused<DefaultAccountsResponse>();
    }
    AnyPublisher<Void, Error> setDefaultAccount(PaymentType, const std::string&) const override {
        return screensUnused<Void>();
    }
    AnyPublisher<std::string, Error> getContractOwnerName() const override { return screensUnused<std::string>(); }
};

inline ContractResponse screensContract(std::optional<bool> postOfficeBoxLabels, bool countryEditable = true) {
    ContractResponse contract;
    contract.profileParameters.actPostOfficeBoxLbl = postOfficeBoxLabels;
    contract.profileParameters.adrEditCountry = countryEditable;
    return contract;
}

inline DomicileCountriesResponse screensCountries() {
    return DomicileCountriesResponse{{
        DomicileCountry{"1", "Schweiz", "CH"},
        DomicileCountry{"2", "Deutschland", "DE"},
        DomicileCountry{"3", "Liechtenstein", "LI"},
        DomicileCountry{"4", "Chile", "CL"},
    }};
}

inline PostalAddress screensCurrentAddress() {
    PostalAddress address;
    address.id = "ADR-1";
    address.addressType = "DOMICILE";
    address.name = "Anna Demo";
    address.street = "Seestrasse";
    address.streetNumber = "12";
    address.zipCode = "8002";
    address.city = "Zürich";
    address.country = Country{"CH", "Schweiz"};
    return address;
}

/// Both kinds of model over one fake back-end, their answers delivered when the scheduler advances.
struct ScreensFixture {
    std::shared_ptr<ScreensBackend> backend = std::make_shared<ScreensBackend>();
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();

    ScreensFixture() {
        fixtures::useDesignFonts();
        Locale::setCurrent(Locale("en_US"));
        // Loaders drop their input while nobody is logged in.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
    }
    ~ScreensFixture() { Locale::setCurrent(std::nullopt); }
    ScreensFixture(const ScreensFixture&) = delete;
    ScreensFixture& operator=(const ScreensFixture&) = delete;

    ChangeAddressFormViewModel::Services formServices() const {
        ChangeAddressFormViewModel::Services services;
        services.mdmApi = [b = backend] { return std::make_shared<FakeScreensMdmApi>(b); };
        services.profileApi = [b = backend] { return std::make_shared<FakeScreensProfileApi>(b); };
        services.scheduler = scheduler;
        return services;
    }
    AddressDetailsViewModel::Services detailsServices() const {
        AddressDetailsViewModel::Services services;
        services.mdmApi = [b = backend] { return std::make_shared<FakeScreensMdmApi>(b); };
        services.profileApi = [b = backend] { return std::make_shared<FakeScreensProfileApi>(b); };
        services.scheduler = scheduler;
        return services;
    }
    std::shared_ptr<ChangeAddressFormViewModel> newChange() const {
        return std::make_shared<ChangeAddressFormViewModel>(screensCurrentAddress(), formServices());
    }
};

} // namespace hvk::mdmscreenstest
