/*
 * Turns a route for the scanner host into a pairing screen and offers the search entry that leads
 * there. A matching route fetches the pairing store, derives the starting state from the URL and
 * that store, and gives both to a new view model that the view then holds. registerDependencies()
 * has to run before the first route for screens to share one store. The search entry follows the
 * contract switch in AppCore.
 */
#include "VestrelScannerPlus/ScannerPlusModule.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/SharedConstants.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelScannerPlus/ScannerPlusView.h"
#include "VestrelScannerPlus/VeslApiScannerPlus.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <memory>
#include <vector>

namespace hvk {

namespace {

using Result = SearchModel::Result;

// Built on the first call and then kept, so the texts are the ones L10n returned at that moment.
const std::vector<Result>& searchResults() {
    static const std::vector<Result> results{Result::make({
        .title = L10n::generic_scanner_plus(),
        .summary = "",
        .icon = "Icons/MainNavigation/ScannerEbanking/Outlined-24",
        .shortcutIcon = "Icons/Docs/ScannerEbanking/Outlined-30",
        .confidence = 1.0F,
        .provider = L10n::generic_payment(),
        .url = urlFromStaticString("//scanner-plus"),
        .type = Result::ResultType::action,
        .keywords = L10n::scanner_plus_module_keywords(),
        .dismissible = false,
        .contexts = {Result::Context{Result::Context::Kind::globalMenu},
                     Result::Context::globalMenu(Result::GlobalMenuContext::drillDown)},
    })};
    return results;
}

// Without a registration each call returns a fresh, empty store: a pairing approved on one screen
// would be unknown to the next.
std::shared_ptr<ScannerPlusStorageProtocol> sharedStorage() {
    if (auto storage = Container::shared().optional<ScannerPlusStorageProtocol>())
        return storage;
    return std::make_shared<ScannerPlusInMemoryStorage>();
}

} // namespace

bool ScannerPlusModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    return urlHost && *urlHost == host;
}

// An identifier in the route wins over the stored one and is still unapproved. With "a" stored,
// "//scanner-plus?sessionUUID=b" starts as pairing("b"), while "//scanner-plus" starts as
// paired("a").
ScannerPlusViewModel::State ScannerPlusModule::initialState(const URL& url,
                                                            const ScannerPlusStorageProtocol& storage) {
    const auto query = queryParameters(url);
    if (auto given = query.find(DeepLinkParameters::sessionUUID); given != query.end())
        return ScannerPlusViewModel::State::pairing(given->second);
    if (const auto& paired = storage.sessionUUID())
        return ScannerPlusViewModel::State::paired(*paired);
    return ScannerPlusViewModel::State::pairing();
}

std::optional<ModularResponse> ScannerPlusModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    // The same store decides the starting state and goes to the model, so what the model writes is
    // what the next route reads.
    auto storage = sharedStorage();
    auto model = std::make_shared<ScannerPlusViewModel>(
        initialState(url, *storage), ScannerPlusViewModel::Dependencies{.storage = storage});
    // The presentation that shows the route brings the navigation stack that carries its title.
    return ModularResponse::makeView([model = std::move(model)] { return AnyView(ScannerPlusView{model}); });
}

void ScannerPlusModule::registerDependencies() {
    registerApiClient<VeslApiScannerPlusProtocol, VeslApiScannerPlus, VeslOfflineMocksScannerPlus>();
    Container::shared()
        .register_<ScannerPlusStorageProtocol>([] {
            // Application scope keeps this one instance, and with it the subscription that clears
            // it, across screens.
            auto storage = std::make_shared<ScannerPlusInMemoryStorage>();
            storage->clearAtEndOfSession(loading::authenticationStates());
            return storage;
        })
        .scope(Scope::application);
}

SearchPublisher ScannerPlusModule::search(std::string_view text,
                                          const std::optional<SearchModel::Result::Context>& context) {
    static const std::vector<Result> none;
    // A switch with no value yet counts as off, so the entry stays hidden until the contract is
    // known.
    const bool enabled = AppCore::shared().scannerPlusModuleEnabled.value().value_or(false);
    return filterResults(text, context, enabled ? searchResults() : none);
}

} // namespace hvk
