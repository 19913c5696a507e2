/*
 * Answers the app's e-bill addresses with data, with views or with nothing, and supplies the
 * module's search results. A request is matched by host, reduced to a route by its last path
 * component, and then served by the API client, by screenView or by the main flow. The client, the
 * view model and the search entries are created once and shared by later calls, so the views built
 * here work on the same e-bill state. Dependencies must be registered before the first data route
 * is answered, because that is when the client is resolved.
 */
#include "VestrelEBill/EBillModule.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/VeslApiEBill.h"
#include "VestrelEBill/Flow/EBillView.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "VestrelEBill/MenuItem/EBillMenuItem.h"
#include "VestrelEBill/Todo/EBillTodoItemsProvider.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <mutex>

namespace hvk {

namespace {

std::vector<URL> ebillModuleAllowList() {
    // Without a registered ServerConfig the list is empty, and the flow's web content gets no
    // extra addresses from here.
    if (auto config = Container::shared().optional<ServerConfig>())
        return config->urlWhiteList();
    return {};
}

} // namespace

// The client is resolved on the first call and kept, so a registration made after that call does
// not change what this returns.
std::shared_ptr<VeslApiEBillProtocol> EBillModule::api() {
    static std::once_flag once;
    static std::shared_ptr<VeslApiEBillProtocol> client;
    std::call_once(once, [] { client = Container::shared().resolve<VeslApiEBillProtocol>(); });
    return client;
}

// One instance for the whole process: a flag set by one screen is seen by the others, and it
// outlasts the screens that use it.
const std::shared_ptr<EBillViewModel>& EBillModule::eBillViewModel() {
    static const auto viewModel = std::make_shared<EBillViewModel>();
    return viewModel;
}

// Only the last path component counts, compared exactly: "//ebill/accounts" gives accounts, while
// an unknown or missing component falls through to the main flow.
EBillModule::Route EBillModule::route(const URL& url) {
    const auto last = url.lastPathComponent();
    if (last == "id")
        return Route::id;
    if (last == "menu-item")
        return Route::menuItem;
    if (last == "registration")
        return Route::registration;
    if (last == "accounts")
        return Route::accounts;
    if (last == "deregistration-success-banner")
        return Route::deregistrationSuccessBanner;
    if (last == "registration-status")
        return Route::registrationStatus;
    if (last == "settings-item")
        return Route::settingsItem;
    if (last == "subscription-data")
        return Route::subscriptionData;
    if (last == "subscribe")
        return Route::subscribe;
    return Route::main;
}

bool EBillModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    // The host is tested for presence before it is dereferenced. The module flag must hold true;
    // an unset flag counts as disabled, just like false.
    return urlHost && *urlHost == host &&
           AppCore::shared().eBillModuleEnabled.value() == std::optional<bool>(true);
}

// The type inside data depends on the route. The pointer form of any_cast gives null for an empty
// or differently typed value instead of throwing, so a wrong payload ends in nullopt on the data
// routes.
std::optional<ModularResponse> EBillModule::response(const URL& url, const std::any& data) {
    const auto urlHost = url.host();
    if (!urlHost || *urlHost != host)
        return std::nullopt;
    switch (const auto row = route(url)) {
    case Route::id:
        return ModularResponse::makeData(
            api()->getEBillId(false).map([](const EBillIdResponse& answer) { return answer.ebillId; }));
    case Route::registrationStatus: {
        // The match is on the exact type: a string literal stored in the any is a const char*, not
        // a std::string, and is refused.
        const auto* id = std::any_cast<std::string>(&data);
        if (!id)
            return std::nullopt;
        return ModularResponse::makeData(api()->getRegistrationStatus(*id).map(
            [](const RegistrationStatusResponse& answer) { return answer.isRegistrationCompleted; }));
    }
    case Route::subscriptionData: {
        const auto* pair = std::any_cast<SubscriptionDataRouteData>(&data);
        if (!pair)
            return std::nullopt;
        return ModularResponse::makeData(api()->getSubscriptionData(pair->first, pair->second));
    }
    case Route::subscribe: {
        const auto* pair = std::any_cast<SubscribeRouteData>(&data);
        if (!pair)
            return std::nullopt;
        return ModularResponse::makeData(api()->subscribeToBiller(pair->first, pair->second));
    }
    case Route::menuItem: {
        // Here the id is optional: without one the menu item is still built, with nullopt in its
        // place.
        const auto* id = std::any_cast<std::string>(&data);
        return ModularResponse::makeView(
            AnyView(EBillMenuItem{id ? std::optional<std::string>(*id) : std::nullopt})
                .environmentObject(eBillViewModel()));
    }
    case Route::registration:
    case Route::accounts:
    case Route::deregistrationSuccessBanner:
    case Route::settingsItem:
        // The payload is passed on unchecked; screenView inspects it where a route needs it.
        return ModularResponse::makeView(screenView(row, data));
    case Route::main:
        break;
    }
    const auto query = queryParameters(url);
    // An address ending in "?dismissed=true" is a command, not a screen: it hides the registration
    // to-do and yields no response. Another value, such as "dismissed=1", opens the flow as usual.
    if (const auto dismissed = query.find("dismissed");
        dismissed != query.end() && dismissed->second == "true") {
        hideRegistrationToDo();
        return std::nullopt;
    }
    const auto& viewModel = eBillViewModel();
    EBillView view{viewModel, ebillModuleAllowList()};
    // The flow starts unless the caller passes the AlreadyShown marker, which lets it rebuild the
    // view without restarting the shared model's flow.
    if (!std::any_cast<AlreadyShown>(&data))
        viewModel->startEBillFlow();
    return ModularResponse::makeView(AnyView(std::move(view)));
}

void EBillModule::registerDependencies() {
    // Registers under the protocol type, the same key that api() resolves.
    registerApiClient<VeslApiEBillProtocol, VeslApiEBill, VeslOfflineMocksEBill>();
}

const std::vector<SearchModel::Result>& EBillModule::searchEntries() {
    using Result = SearchModel::Result;
    // Built on the first call and reused, so the localized texts stay those of that moment.
    static const std::vector<Result> entries{Result::make({
        .title = L10n::ebill_module_title(),
        .summary = "",
        .icon = "Icons/MainNavigation/eBill/Outlined-24",
        .selectedIcon = "Icons/MainNavigation/eBill/Inverted-24",
        .shortcutIcon = "Icons/TransactionType/eBill/Outlined-30",
        .confidence = 1.0F,
        .provider = L10n::ebill_module_title(),
        .url = DataURL::EBill::main(),
        .type = Result::ResultType::action,
        .keywords = L10n::ebill_module_title(),
        .dismissible = false,
        .contexts = {Result::Context::tab(), Result::Context::shortcut(),
                     Result::Context::globalMenu(Result::GlobalMenuContext::drillDown)},
    })};
    return entries;
}

SearchPublisher EBillModule::search(std::string_view text,
                                    const std::optional<SearchModel::Result::Context>& context) {
    // To-do queries ignore the text. The two streams are merged, not combined, so an emission
    // carries either the unpaid items or the registration items, never both.
    if (context && context->kind == SearchModel::Result::Context::Kind::todoItem) {
        auto& todos = EBillTodoItemsProvider::shared();
        todos.contractProvider->reload(false);
        // The closures outlive this call; they refer to the shared provider, not to a local
        // object.
        auto unpaid = todos.countOfUnpaidEBills.publisher().map(
            [&todos](std::int64_t count) { return todos.unpaidToDoItems(count); });
        auto registration =
            todos.isRegistrationCompleted.publisher().map([&todos](const std::optional<bool>& completed) {
                return todos.registrationToDoItems(completed);
            });
        return unpaid.merge(registration);
    }
    // An unset or false flag gives a single empty result, so the caller still receives an answer.
    if (AppCore::shared().eBillModuleEnabled.value() != std::optional<bool>(true))
        return Just(SearchResults{});
    return filterResults(text, context, searchEntries());
}

void EBillModule::hideRegistrationToDo() {
    EBillTodoItemsProvider::shared().hideRegistrationToDo();
}

} // namespace hvk
