/*
 * Builds the form and details view models over one fake back-end and a test scheduler, so that a
 * test decides when each answer arrives. The service factories hand out new API objects on each
 * call, but all of them lead to the same back-end, where the test answers. Constructing the
 * fixture also sets the shared locale and login state, so it has to exist before the models and
 * views that depend on them.
 */
#pragma once
// The screens' side of the module's fake back-end: the change-address pages' models over it in
// virtual time, and the demo-like answers the screen tests use.
#include "ChangeAddress/ChangeAddressTestSupport.h"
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

// The module's one fake of the master-data and profile calls.
using ScreensBackend = formtest::FormBackend;
using FakeScreensMdmApi = formtest::FakeFormMdmApi;
using FakeScreensProfileApi = formtest::FakeFormProfileApi;

// The first switch is optional, so a test can also leave it unset, which is a different case from
// false.
inline ContractResponse screensContract(std::optional<bool> postOfficeBoxLabels,
                                        bool countryEditable = true) {
    ContractResponse contract;
    contract.profileParameters.actPostOfficeBoxLbl = postOfficeBoxLabels;
    contract.profileParameters.adrEditCountry = countryEditable;
    return contract;
}

// The order is not alphabetical, since Chile comes last; a screen that lists it earlier has sorted
// the countries itself.
inline DomicileCountriesResponse screensCountries() {
    return DomicileCountriesResponse{{
        DomicileCountry{"1", "Schweiz", "CH"},
        DomicileCountry{"2", "Deutschland", "DE"},
        DomicileCountry{"3", "Liechtenstein", "LI"},
        DomicileCountry{"4", "Chile", "CL"},
    }};
}

// No valid-from date is set. Tests that need one, or an announced address, change their own copy,
// for instance to id "ADR-2" and street "Neugasse".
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
        // The locale is process-wide; fixing it keeps formatted text independent of the machine
        // that runs the tests.
        Locale::setCurrent(Locale("en_US"));
        // Loaders drop their input while nobody is logged in.
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
    }
    // This clears the override and does not bring back an earlier one, so two fixtures should not
    // be alive at once.
    ~ScreensFixture() { Locale::setCurrent(std::nullopt); }
    // A copy would clear the locale in its own destructor while the original is still in use.
    ScreensFixture(const ScreensFixture&) = delete;
    ScreensFixture& operator=(const ScreensFixture&) = delete;

    ChangeAddressFormViewModel::Services formServices() const {
        ChangeAddressFormViewModel::Services services;
        // Captures the shared pointer and not `this`, so a model that outlives the fixture still
        // has a valid back-end.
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
