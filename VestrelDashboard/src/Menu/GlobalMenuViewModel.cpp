/*
 * Builds the sections of the global menu by joining two sources: the search entries offered for
 * the menu, and a configuration that sets which of them appear and in what order. The make
 * function creates the model and starts load, which runs two searches and passes their combined
 * answer to applySearchResults on the main queue; buildSections then matches configured items to
 * entries by address. Searches, configuration, requests and the scheduler come in through
 * Dependencies.
 */
#include "VestrelDashboard/Menu/GlobalMenuViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "dispatch/MainQueue.h"

#include <algorithm>

namespace hvk {

namespace {

using MenuContext = SearchModel::Result::Context;
using MenuPlace = SearchModel::Result::GlobalMenuContext;

// True when the drill-down context is among the entry's contexts; an entry with both menu contexts
// therefore counts as a drill-down, and one with only the item context does not.
bool menuEntryPushes(const SearchModel::Result& entry) {
    return std::ranges::find(entry.contexts, MenuContext::globalMenu(MenuPlace::drillDown)) != entry.contexts.end();
}

} // namespace

GlobalMenuViewModel::Dependencies GlobalMenuViewModel::Dependencies::live() {
    return Dependencies{
        .search = [](std::string_view text, const std::optional<Context>& context) { return AppCore::search(text, context); },
        .configuration = [] { return AppCore::shared().globalMenuConfig; },
        .request = [](const URL& url) { (void)AppCore::sharedResponse(url); },
        .scheduler = MainQueue::scheduler(),
    };
}

GlobalMenuViewModel::GlobalMenuViewModel(Dependencies dependencies)
    : analyticsUrl(DataURL::Contovista::analytics())
    , transactionsUrl(DataURL::Contovista::transactions())
    , dependencies_(std::move(dependencies)) {}

std::shared_ptr<GlobalMenuViewModel> GlobalMenuViewModel::make(std::shared_ptr<ProfileViewModel> profileViewModel,
                                                               Dependencies dependencies) {
    auto model = std::make_shared<GlobalMenuViewModel>(std::move(dependencies));
    model->profileViewModel = std::move(profileViewModel);
    // Loading has to wait until a shared_ptr owns the model: load takes weak_from_this, which is
    // empty inside the constructor, and the sink would then drop the results.
    model->load();
    return model;
}

void GlobalMenuViewModel::load() {
    auto drillDowns = dependencies_.search("", Context::globalMenu(MenuPlace::drillDown));
    auto rows = dependencies_.search("", Context::globalMenu(MenuPlace::item));
    std::weak_ptr<GlobalMenuViewModel> weak = weak_from_this();
    // The sections are view state: they are set on the main queue, wherever the modules finish.
    drillDowns.merge(rows)
        .collect()
        .receiveOn(dependencies_.scheduler)
        .sink([weak](const std::vector<SearchResults>& results) {
            // The subscription is stored in the model itself, so a strong capture would form a
            // cycle and keep the model alive.
            if (auto self = weak.lock())
                self->applySearchResults(results);
        })
        .store(cancellables);
}

void GlobalMenuViewModel::applySearchResults(const std::vector<SearchResults>& results) {
    const auto configuration = dependencies_.configuration();
    // Without a configuration the sections keep their previous value rather than being emptied.
    if (!configuration)
        return;
    SearchResults entries;
    for (const auto& batch : results)
        entries.insert(entries.end(), batch.begin(), batch.end());
    sections = buildSections(*configuration, entries);
}

std::vector<GlobalMenuSection> GlobalMenuViewModel::buildSections(const GlobalMenuConfigModel& configuration,
                                                                  const SearchResults& entries) const {
    std::vector<GlobalMenuSection> built;
    built.reserve(configuration.globalMenuSections.size());
    for (const auto& configured : configuration.globalMenuSections) {
        GlobalMenuSection section{configured.header, configured.footer, {}};
        for (const auto& item : configured.items) {
            // The first entry whose full address equals the configured destination wins, compared
            // as text: an entry for //contact does not match a destination of //contact-menu.
            // Unmatched items are skipped, yet their section is still added, even with no items.
            const auto entry = std::ranges::find_if(
                entries, [&](const SearchModel::Result& e) { return e.url.absoluteString() == item.destination; });
            if (entry == entries.end())
                continue;
            // The comparison uses the entry's plain address; the opensInModal parameter goes only
            // into the copy stored in the menu item.
            const bool isWebPage = entry->url == analyticsUrl || entry->url == transactionsUrl;
            section.items.push_back(GlobalMenuItem{
                .icon = entry->icon.value_or(""),
                .text = entry->title,
                .destination = isWebPage ? appendingQueryParameters(entry->url, {{"opensInModal", "true"}}) : entry->url,
                .isDrillDown = menuEntryPushes(*entry),
                .showSheet = isWebPage,
                .authState = item.authState,
            });
        }
        built.push_back(std::move(section));
    }
    return built;
}

void GlobalMenuViewModel::logout() {
    loading = true;
    dependencies_.request(DataURL::logout());
}

} // namespace hvk
