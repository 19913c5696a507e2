/*
 * Answers internal URLs by asking the registered modules one after another until one responds.
 * response() does the central work and follows redirects, and view() turns its result into a
 * screen. canHandle() merely asks whether a module would serve a route, and the availability
 * checks rest on it. The module list is static and so common to all AppCore instances; a module
 * has to be registered before its routes are answered.
 */
#include "VestrelCore/App/AppCore.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/ListTheme.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Scanner/CodeScanner.h"
#include "VestrelCore/UI/GeneralErrorView.h"
#include "ui/Views.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace hvk {

// --- Routing ---

std::vector<Modular>& AppCore::modules() {
    static std::vector<Modular> list;
    return list;
}

void AppCore::register_(const Modular& module) {
    // Inserted at the front, so the module registered last is asked first: after registering A and
    // then B, a route that both serve goes to B.
    modules().insert(modules().begin(), module);
    module.registerDependencies();
}

void AppCore::endModulesWork() {
    for (const auto& module : modules())
        if (module.endWork)
            module.endWork();
}

std::optional<ModularResponse> AppCore::response(const URL& url, const std::any& data) {
    URL current = url;
    std::any currentData = data;
    std::set<std::string> seen;
    // A chain deeper than the guard, or one that comes back to a route it passed, counts as
    // unanswered: modules must not redirect in a cycle.
    for (int depth = 0; depth <= maximumRedirects; ++depth) {
        // If A redirects to B and B back to A, the third round finds A already seen and ends. The
        // whole URL counts, query included, but the data does not.
        if (!seen.insert(current.absoluteString()).second)
            return std::nullopt;
        std::optional<ModularResponse> answer;
        for (const auto& module : modules()) {
            answer = module.response(current, currentData);
            if (answer)
                break;
        }
        if (!answer)
            return std::nullopt;
        auto* redirect = answer->as<ModularResponse::redirect>();
        if (!redirect)
            return answer;
        current = redirect->url;
        currentData = redirect->data;
    }
    return std::nullopt;
}

AnyView AppCore::view(const URL& url, const std::any& data) {
    auto& core = shared();
    auto answer = core.response(url, data);
    // An unanswered route and bare data both lack a screen, so they show the error view. Redirects
    // are resolved inside response(), which leaves the view case for the unchecked as() below.
    if (!answer || answer->is<ModularResponse::data>())
        return GeneralErrorView{};
    if (answer->is<ModularResponse::confirm>())
        return EmptyView();
    const auto& screen = answer->as<ModularResponse::view>()->content;
    const bool inset = ListTheme::from(core.themes.get()).inset;
    return screen.environmentObject(sharedPointer())
        .listStyle(inset ? ListStyleKind::insetGrouped : ListStyleKind::grouped)
        .dynamicTypeSize(DynamicTypeSize::xxxLarge);
}

bool AppCore::canHandle(const URL& url, const std::any& data) {
    return std::any_of(modules().begin(), modules().end(),
                       [&](const Modular& module) { return module.canHandle(url, data); });
}

std::optional<ModularResponse> AppCore::sharedResponse(const URL& url, const std::any& data) {
    return shared().response(url, data);
}

AnyView AppCore::sharedView(const URL& url, const std::any& data) {
    return shared().view(url, data);
}

bool AppCore::isContovistaConfigurationAvailable() const {
    const auto& type = financialOverviewType.value();
    // Any type other than basic passes here, whereas isLeftToSpendAvailable() demands advanced.
    if (type == ContractResponse::FinancialOverviewType::basic)
        return false;
    return canHandle(DataURL::Contovista::configuration());
}

bool AppCore::isLeftToSpendAvailable() const {
    if (financialOverviewType.value() != ContractResponse::FinancialOverviewType::advanced)
        return false;
    return canHandle(DataURL::Contovista::leftToSpend());
}

bool AppCore::isQRWizardAvailable() const {
    return canHandle(urlFromStaticString("//qrwizard?fileURL=url"));
}

bool AppCore::isSupportedFile(const URL& fileURL) {
    auto extension = fileURL.pathExtension();
    // Lower-cased so that "scan.PNG" is compared as "png". The parameter is an unsigned char
    // because std::tolower is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto& kinds = allSupportedFileExtensions();
    return std::any_of(kinds.begin(), kinds.end(),
                       [&extension](SupportedFileExtensions kind) { return rawValue(kind) == extension; });
}

void AppCore::openQRWizard(const URL& fileURL) {
    auto base = URL::parse("//qrwizard");
    if (!base)
        return;
    auto route = appendingQueryParameters(*base, {{"fileURL", fileURL.absoluteString()}});
    auto root = navigationModel;
    auto present = [root, route] { root->present(route, {}, NavigationModel::NavigationType::fullScreen); };
    // While a screen is up, presenting is handed to dismiss() instead of being done at once. The
    // closure owns copies of root and route, so it can run after this method has returned.
    if (root->isPresenting.value())
        root->dismiss(present);
    else
        present();
}

} // namespace hvk
