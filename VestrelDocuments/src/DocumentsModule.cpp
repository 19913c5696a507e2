/*
 * Connects the documents feature to the app's routes, its dependency container and the global
 * search. A route passes through canHandle(), then screen() picks a destination from the path and
 * the route data, and response() builds the view and puts the login in front where required.
 * Feature switches from AppCore gate both routes and search. The API client, the search manager
 * and the fixed search entries are created on first use and then shared.
 */
#include "VestrelDocuments/DocumentsModule.h"

#include "DocumentsScreens.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelDocuments/Api/VeslApiDocuments.h"
#include "VestrelDocuments/Search/DocumentsGlobalSearchManager.h"
#include "di/Container.h"

#include <mutex>

namespace hvk {

namespace {

// A switch that has no value yet counts as off.
bool documentsSwitchOn(const Published<std::optional<bool>>& flag) {
    return flag.value() == std::optional<bool>(true);
}

// Route data of an account: the account screens hand their account over as the shared protocol.
std::shared_ptr<const AccountProtocol> documentsRouteAccount(const std::any& data) {
    // any_cast matches the exact stored type and doesn't convert, so pointers to const and
    // non-const accounts need a cast each. Other data, or none, gives null.
    if (const auto* account = std::any_cast<std::shared_ptr<const AccountProtocol>>(&data))
        return *account;
    if (const auto* account = std::any_cast<std::shared_ptr<AccountProtocol>>(&data))
        return *account;
    return nullptr;
}

// Null stands for missing data, data of another type and a stored null pointer alike; screen()
// treats them all as no filter.
std::shared_ptr<DocumentsFilterViewModel> documentsRouteFilter(const std::any& data) {
    if (const auto* filter = std::any_cast<std::shared_ptr<DocumentsFilterViewModel>>(&data))
        return *filter;
    return nullptr;
}

} // namespace

// registerDependencies() must run before the first call, because the client resolved then is kept
// for the rest of the process.
std::shared_ptr<VeslApiDocumentsProtocol> DocumentsModule::api() {
    static std::once_flag once;
    static std::shared_ptr<VeslApiDocumentsProtocol> client;
    std::call_once(once, [] { client = Container::shared().resolve<VeslApiDocumentsProtocol>(); });
    return client;
}

// prepareForSearch() and search() have to reach the same manager, so that the preparation benefits
// the later search.
DocumentsGlobalSearchManager& DocumentsModule::searchManager() {
    static DocumentsGlobalSearchManager manager;
    return manager;
}

bool DocumentsModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    if (!urlHost || *urlHost != host)
        return false;
    // Logged out, every route is taken, so the login can show in front of it.
    const auto& appCore = AppCore::shared();
    if (!appCore.isLoggedIn())
        return true;
    // The settings route has a switch of its own, so it can be open while the other document
    // routes are off, and the other way round.
    if (url.lastPathComponent() == "documentDeliverySettings")
        return documentsSwitchOn(appCore.eDocumentsSettingsEnabled);
    return documentsSwitchOn(appCore.eDocumentsFunctionalityEnabled);
}

// A destination is chosen only if the data it needs is present; otherwise the route ends at the
// list of all documents. A "detail" URL without a documentId, for example, opens that list.
// response() relies on these checks.
DocumentsModule::Screen DocumentsModule::screen(const URL& url, const std::any& data) {
    const auto component = url.lastPathComponent();
    if (component == "detail") {
        const auto query = queryParameters(url);
        if (query.contains("documentId"))
            return Screen::documentDetail;
    } else if (component == "searchFilter") {
        if (documentsRouteFilter(data))
            return Screen::filterSearch;
    } else if (component == "eDocumentsForAccount") {
        if (documentsRouteAccount(data))
            return Screen::accountDocuments;
    } else if (component == "eDocumentsForSearch") {
        if (searchAggregation(url))
            return Screen::searchDocuments;
    } else if (component == "documentDeliverySettings") {
        return Screen::deliverySettings;
    }
    return Screen::allDocuments;
}

std::optional<ModularResponse> DocumentsModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    const auto which = screen(url, data);
    // The switch has no default, so a new Screen value needs its own case here or the view stays
    // empty.
    AnyView view;
    switch (which) {
    case Screen::documentDetail:
        // find() and the dereference of searchAggregation() below need no check of their own, as
        // screen() returned these values after testing the same URL and data.
        view = documents_screens::documentDetail(queryParameters(url).find("documentId")->second);
        break;
    case Screen::filterSearch:
        view = documents_screens::filterSearch(documentsRouteFilter(data));
        break;
    case Screen::accountDocuments:
        view = documents_screens::accountDocuments(documentsRouteAccount(data));
        break;
    case Screen::searchDocuments:
        view = documents_screens::searchDocuments(*searchAggregation(url));
        break;
    case Screen::deliverySettings:
        view = documents_screens::deliverySettings();
        break;
    case Screen::allDocuments:
        view = documents_screens::allDocuments();
        break;
    }
    return ModularResponse::makeView(showsLoginFirst(which) ? loginRequired(view) : view);
}

void DocumentsModule::registerDependencies() {
    registerApiClient<VeslApiDocumentsProtocol, VeslApiDocuments, VeslOfflineMocksDocuments>();
}

void DocumentsModule::prepareForSearch() {
    if (documentsSwitchOn(AppCore::shared().eDocumentsFunctionalityEnabled))
        searchManager().prepareForSearch();
}

// The entries are built on the first call, so their texts are looked up once and don't follow a
// later change of language.
const std::vector<SearchModel::Result>& DocumentsModule::searchEntries() {
    using Result = SearchModel::Result;
    static const std::vector<Result> entries{Result::make({
        .title = L10n::generic_documents(),
        .summary = L10n::generic_documents(),
        .icon = "Icons/MainNavigation/Documents/Outlined-24",
        .tabBarIcon = "Icons/MainNavigation/Documents/Outlined-24",
        .selectedIcon = "Icons/MainNavigation/Documents/Inverted-24",
        .shortcutIcon = "Icons/Docs/Document/Outlined-30",
        .confidence = 1.0F,
        .provider = L10n::appsettings_notifications_overview_documents_label(),
        .url = urlFromStaticString("//e-documents"),
        .type = Result::ResultType::overview,
        .keywords = L10n::documents_module_documents_keywords(),
        .dismissible = false,
        .contexts = {Result::Context::tab(), Result::Context::shortcut(),
                     Result::Context::globalMenu(Result::GlobalMenuContext::drillDown)},
    })};
    return entries;
}

SearchPublisher DocumentsModule::search(std::string_view text,
                                        const std::optional<SearchModel::Result::Context>& context) {
    // The caller still receives a result, an empty one, when the feature is off.
    if (!documentsSwitchOn(AppCore::shared().eDocumentsFunctionalityEnabled))
        return Just(SearchResults{});
    auto entries = filterResults(text, context, searchEntries());
    // With a context the fixed entries are the whole answer. A search without one also asks the
    // manager, and as merge passes on both sources as they deliver, results can arrive in more
    // than one part.
    if (context)
        return entries;
    return entries.merge(searchManager().search(text));
}

} // namespace hvk
