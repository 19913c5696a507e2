#pragma once
// The change-address form in the test host: pushed in a navigation stack with the app core in
// its environment, the master-data module answering the summary route and a stand-in answering
// the signing route, which keeps the data it was opened with.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelMdm/Module/MasterDataMutationModule.h"
#include "VestrelMdm/Views/ChangeAddressFormView.h"
#include "Views/MdmScreensTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>

namespace hvk::mdmscreenstest {

/// Answers "//authentication/sign/transaction" with a plain screen and keeps the route's data.
struct SigningStandIn {
    // The static sits inside the function, so all test files that include this header share one
    // slot. It outlives every screen, which is why the screens reset it before they mount.
    static std::optional<TransactionSigningRouteData>& opened() {
        static std::optional<TransactionSigningRouteData> data;
        return data;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        // Host and last path component must both match: a URL on the authentication host with
        // another last component passes canHandle but gets no view here.
        if (url.host() != "authentication" || url.lastPathComponent() != "transaction")
            return std::nullopt;
        // The pointer form of any_cast gives null for another type instead of throwing, so a route
        // opened with different data yields no view and leaves the slot untouched.
        const auto* signing = std::any_cast<TransactionSigningRouteData>(&data);
        if (!signing)
            return std::nullopt;
        // Tests play the signing's outcome through this copy, by setting its signingValidated and
        // signingStarted.
        opened() = *signing;
        return ModularResponse::makeView(
            [] { return Text("signing stand-in").accessibilityIdentifier("signing_stand_in"); });
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "authentication"; }
    static void registerDependencies() {}
    static void prepareForSearch() {}
};

/// Registers `M` with the shared core for the life of the scope; leaves the container alone.
template <class M> struct ScopedRoutes {
    // Goes in at the front, ahead of the modules already registered; of two scopes, the one
    // constructed later stands first.
    ScopedRoutes() { AppCore::modules().insert(AppCore::modules().begin(), Modular::of<M>()); }
    ~ScopedRoutes() {
        auto& modules = AppCore::modules();
        // Matches by type and not by position, so every entry for `M` goes, whoever inserted it.
        // Two live scopes for the same `M` would both lose their routes with the first destructor.
        modules.erase(std::remove_if(modules.begin(), modules.end(),
                                     [](const Modular& m) { return m.type == typeid(M); }),
                      modules.end());
    }
};

// The identifier may sit on a wrapper around the field, so this searches depth first in child
// order and takes the first text field, the wrapper itself included.
inline ElementRef fieldIn(TestHost& host, const std::string& identifier) {
    const Element& wrapper = host.find(byIdentifier(identifier)).element();
    // A std::function and not a plain lambda, because the search has to call itself by name.
    std::function<const Element*(const Element&)> search = [&](const Element& e) -> const Element* {
        if (e.kind == ElementKind::textField)
            return &e;
        for (const auto& child : e.children)
            if (const auto* found = search(child))
                return found;
        return nullptr;
    };
    const auto* field = search(wrapper);
    if (!field)
        throw UiTestFailure("no text field in " + identifier);
    return ElementRef(host, field->id);
}

// Builds the error a fake call fails with. The contact form's tests show how the parts steer the
// screen: 428 with "SIGNATURE_REQUIRED" opens the signing, 400 with a title shows a rejection
// banner.
inline APIError screensRefusal(std::int64_t status, std::optional<std::string> code = std::nullopt,
                               std::optional<std::string> title = std::nullopt) {
    APIError error;
    error.status = status;
    error.code = std::move(code);
    error.title = std::move(title);
    return error;
}

// Member order matters: destruction runs bottom up, so the host goes first, while the flag, the
// model, the routes and the fixture it uses are still alive.
struct FormScreen {
    ScreensFixture fixture;
    ScopedRoutes<MasterDataMutationModule> mdmRoutes;
    ScopedRoutes<SigningStandIn> signingRoutes;
    std::shared_ptr<ChangeAddressFormViewModel> model;
    // Starts true, so the form is already pushed over the "owner" text when the host mounts;
    // closing the flow writes false here through the binding.
    bool flowOpen = true;
    std::unique_ptr<TestHost> host;

    explicit FormScreen(
        std::function<std::shared_ptr<ChangeAddressFormViewModel>(const ScreensFixture&)> make =
            [](const ScreensFixture& f) { return f.newChange(); }) {
        SigningStandIn::opened().reset();
        model = make(fixture);
        Binding<bool> link([this] { return flowOpen; }, [this](bool v) { flowOpen = v; });
        // The lambda below captures this local copy, so the view gets the very model the test
        // holds, however often it asks for one.
        auto made = model;
        ChangeAddressFormView form{.makeViewModel = [made] { return made; }, .activeChangeAddressLink = link};
        // Unlike the form's model, a details model is made anew on each call, though over the same
        // back-end and scheduler.
        form.makeAddressDetailsViewModel = [this] {
            return std::make_shared<AddressDetailsViewModel>(fixture.detailsServices());
        };
        // The environment gets the fixture's scheduler too, so that work the views schedule runs
        // in the same virtual time as the models' work.
        host = std::make_unique<TestHost>(
            NavigationStack(
                AnyView(Text("owner")).navigationDestination(link, [form] { return AnyView(form); }))
                .environmentObject(AppCore::sharedPointer())
                .environment<MainQueueSchedulerKey>(fixture.scheduler));
        settle();
    }
    void settle() {
        // One pass is not enough: a delivered value changes the view, and the updated view may
        // schedule more work. Four rounds let such a chain run out.
        for (int i = 0; i < 4; ++i) {
            fixture.scheduler->advance();
            host->runUntilIdle();
        }
    }
    /// The contract (country editable or not) and the countries arrive.
    void load(bool countryEditable = true) {
        // The post office box switch is fixed to true here; a test that needs it off or unset has
        // to answer the contract itself.
        fixture.backend->contract.succeed(screensContract(true, countryEditable));
        fixture.backend->countries.succeed(screensCountries());
        settle();
    }
    bool shows(const std::string& id) { return host->exists(byIdentifier(id)); }
    void type(const std::string& id, const std::string& text) {
        fieldIn(*host, id).type(text);
        settle();
    }
    void tap(const std::string& id) {
        host->find(byIdentifier(id)).interactiveAncestor().tap();
        settle();
    }
    /// The country row: a link while the country may be changed, else an area that takes taps.
    void tapCountry() {
        auto row = host->find(byIdentifier("mdm_change_address_country"));
        if (row.element().kind == ElementKind::navigationLink)
            row.tap();
        else
            row.tap(Point{10, 10});
        settle();
    }
    bool submitEnabled() { return host->find(byIdentifier("mdm_change_address_submit")).isEnabled(); }
    /// Town 8001 Zürich and Bahnhofstrasse from the suggestions, number 1.
    void fillDomestic() {
        // Each answer needs its request first, so typing settles before the back-end responds, and
        // the second settle brings up the suggestion that is then tapped. The row's text is zip
        // code, space and city, hence "8001 Zürich" for the typed "80".
        type("mdm_change_address_city", "80");
        fixture.backend->cities.succeed(CitiesResponse{{City{"Zürich", "8001", std::nullopt}}});
        settle();
        host->find(byText("8001 Zürich")).interactiveAncestor().tap();
        settle();
        type("mdm_change_address_street", "Bahn");
        fixture.backend->streets.succeed(StreetsResponse{{"Bahnhofstrasse"}});
        settle();
        host->find(byText("Bahnhofstrasse")).interactiveAncestor().tap();
        settle();
        type("mdm_change_address_street_no", "1");
    }
};

} // namespace hvk::mdmscreenstest
