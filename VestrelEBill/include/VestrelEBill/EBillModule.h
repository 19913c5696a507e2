#pragma once
// The module of the host "ebill": every e-bill screen and e-bill call of the app is reached
// through its routes. The route is chosen by the last path component alone (exact), so
// "//ebill/settings/id" is answered like "//ebill/id"; anything else opens the e-bill screen.
//
//   route                                    data                                answer
//   "//ebill/id"                             ignored                             publisher of String (the
//   e-bill id)
//   "//ebill/menu-item"                      String e-bill id (else none)        view: the payments hub's
//   e-bill row
//   "//ebill/registration"                   ignored                             view: registration and terms
//   "//ebill/accounts"                       Bool: true from the settings        view: account selection;
//   else empty view
//   "//ebill/deregistration-success-banner"  ignored                             view: the deregistration
//   banners
//   "//ebill/registration-status"            String e-bill id                    publisher of Bool; else no
//   answer
//   "//ebill/settings-item"                  ignored                             view: the settings row
//   "//ebill/subscription-data"              SubscriptionDataRouteData           publisher of
//   SubscriptionData; else no answer
//   "//ebill/subscribe"                      SubscribeRouteData                  publisher of
//   BillerDataResponse; else no answer
//   "//ebill" (anything else)                ignored                             view: the e-bill screen,
//   flow started
//   "//ebill?dismissed=true"                                                     the registration to-do is
//   hidden; no answer
//
// The views that take the shared `EBillViewModel` get it as an environment object. Every route is
// answered whatever the contract's e-bill switch; the switch (`AppCore.eBillModuleEnabled`) only
// hides the entry points: `canHandle` and the search.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/App/Searchable.h"
#include "VestrelCore/Models/EBillSubscription.h"
#include "ui/View.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct VeslApiEBillProtocol;
class EBillViewModel;

struct EBillModule {
    static constexpr std::string_view host = "ebill";
    /// Data of "//ebill" from a requester that shows the screen it already resolved (a render of
    /// the pushing row): the screen is built again without starting the flow again.
    struct AlreadyShown {};
    using SubscriptionDataRouteData = std::pair<GetSubscriptionDataRequestBody, std::string>;
    using SubscribeRouteData = std::pair<SubscribeToBillerRequestBody, std::string>;

    /// The rows of the route table, in the order they are matched.
    enum class Route {
        id,
        menuItem,
        registration,
        accounts,
        deregistrationSuccessBanner,
        registrationStatus,
        settingsItem,
        subscriptionData,
        subscribe,
        main,
    };
    /// The row of a URL of the host (by its last path component).
    static Route route(const URL& url);

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);

    /// The e-bill client of the dependency container, resolved once.
    static std::shared_ptr<VeslApiEBillProtocol> api();
    /// The one e-bill state of the process, made on first use.
    static const std::shared_ptr<EBillViewModel>& eBillViewModel();
    /// The module's one entry for the search, shortcuts, tabs and the menu.
    static const std::vector<SearchModel::Result>& searchEntries();
    /// Hides the registration to-do for the logged-in contract.
    static void hideRegistrationToDo();

    /// The screens of the rows registration, accounts, deregistrationSuccessBanner and
    /// settingsItem, with the shared view model in their environment.
    static AnyView screenView(Route route, const std::any& data);
};

} // namespace hvk
