#include "VestrelDashboard/Shortcuts/ShortcutsViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "ui/Views.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace hvk {

namespace {

bool shortcutsIsContovista(const SearchModel::Result& result) {
    return std::find(result.contexts.begin(), result.contexts.end(),
                     SearchModel::Result::Context::contovista()) != result.contexts.end();
}

} // namespace

AnyView ShortcutPage::body(ViewContext&) const {
    // The tiles draw in their own colours and letters, whatever the screen around the page sets.
    return plainTextCase(
        HStack({.alignment = VAlign::center}, {AnyView(shortcut1), AnyView(shortcut2), AnyView(shortcut3)})
            .environment<ForegroundColorKey>(std::nullopt));
}

ShortcutsViewModel::ShortcutsViewModel(std::string contractId, ShortcutsServices services)
    : persistedSelectedShortcuts(services.selectionStore(contractId))
    , configurationProvider(services.configurationProvider())
    , contractId(std::move(contractId))
    , preferredDefaultShortcuts(
          services.resolvedAppCore().defaultShortcuts.value_or(fallbackDefaultShortcuts()))
    , services_(std::move(services))
    , lifetime_(std::make_shared<ShortcutsViewModel*>(this)) {
    persistDefaultsIfNeeded();
    observeFeatureFlags();
    observeConfiguration();
    observeConfigurationError();
    if (services_.contovistaConfigurationAvailable())
        configurationProvider->reload(false);
}

ShortcutsViewModel::~ShortcutsViewModel() {
    load_.cancel();
    cancellables.clear();
}

void ShortcutsViewModel::persistDefaultsIfNeeded() {
    // A stored list, also an empty one, is the user's choice; anything else is replaced.
    if (!persistedSelectedShortcuts.value())
        persistedSelectedShortcuts.setValue(preferredDefaultShortcuts);
}

void ShortcutsViewModel::observeFeatureFlags() {
    auto& appCore = services_.resolvedAppCore();
    std::weak_ptr<ShortcutsViewModel*> weak = lifetime_;
    appCore.tradingModuleEnabled.publisher()
        .merge(appCore.scannerPlusModuleEnabled.publisher(), appCore.eBillModuleEnabled.publisher())
        .receiveOn(services_.resolvedScheduler())
        .compactMap([](const std::optional<bool>& flag) { return flag; })
        .sink([weak](const bool&) {
            if (auto self = weak.lock())
                (*self)->loadShortcuts();
        })
        .store(cancellables);
}

void ShortcutsViewModel::observeConfiguration() {
    std::weak_ptr<ShortcutsViewModel*> weak = lifetime_;
    configurationProvider->output.publisher()
        .compactMap([](const std::optional<ContovistaConfigurationResponse>& output) { return output; })
        .sink([weak](const ContovistaConfigurationResponse& configuration) {
            auto self = weak.lock();
            if (!self)
                return;
            auto& model = **self;
            model.availableConfigurations = configuration;
            model.hasContovistaConfigurationError = false;
            model.loadShortcuts();
        })
        .store(cancellables);
}

void ShortcutsViewModel::observeConfigurationError() {
    std::weak_ptr<ShortcutsViewModel*> weak = lifetime_;
    configurationProvider->error.publisher()
        .compactMap([](const std::optional<Error>& error) { return error; })
        .sink([weak](const Error&) {
            auto self = weak.lock();
            if (!self)
                return;
            (*self)->hasContovistaConfigurationError = true;
            (*self)->loadShortcuts();
        })
        .store(cancellables);
}

void ShortcutsViewModel::loadShortcuts() {
    std::weak_ptr<ShortcutsViewModel*> weak = lifetime_;
    // Only the newest load stays subscribed: an older one would apply its stale collection again
    // on every later `shouldUpdate`, and the subscriptions would pile up for the strip's life.
    load_.cancel();
    load_ = services_.shortcutResults()
                .collect()
                .combineLatest(shouldUpdate.publisher())
                .sink([weak](const std::tuple<ResultLists, bool>& latest) {
                    auto self = weak.lock();
                    if (!self || !std::get<1>(latest))
                        return;
                    (*self)->applyResults(std::get<0>(latest));
                });
}

std::vector<Shortcut> ShortcutsViewModel::makeShortcuts(const ResultLists& results) const {
    const bool contovistaKnown = availableConfigurations->has_value() || hasContovistaConfigurationError;
    const auto context = contovistaKnown ? std::optional(services_.tileContext()) : std::nullopt;
    std::vector<Shortcut> tiles;
    for (const auto& list : results)
        for (const auto& result : list)
            tiles.push_back(context && shortcutsIsContovista(result)
                                ? Shortcut::makeContovista(result, availableConfigurations.value(),
                                                           hasContovistaConfigurationError, *context)
                                : Shortcut::makeForSearchResult(result));
    return tiles;
}

void ShortcutsViewModel::applyResults(const ResultLists& results) {
    shortcuts = std::vector<Shortcut>{};
    const auto candidates = uniqued(makeShortcuts(results));
    // URLs compare by their text, so after de-duplication every text names one tile.
    std::map<std::string, const Shortcut*> byLink;
    for (const auto& tile : candidates)
        if (const auto text = tile.linkText())
            byLink.emplace(*text, &tile);

    std::vector<Shortcut> selection;
    if (const auto stored = persistedSelectedShortcuts.value()) {
        std::set<std::string> seen;
        for (const auto& route : *stored) {
            if (!seen.insert(route).second)
                continue;
            if (const auto found = byLink.find(route); found != byLink.end())
                selection.push_back(*found->second);
        }
    }
    shortcuts = std::move(selection);
    auto withEdit = shortcuts.value();
    withEdit.push_back(
        Shortcut::makeEdit(*URL::parse(editShortcutsRoute), shouldUpdateBinding(), contractId));
    shortcuts = std::move(withEdit);
}

std::vector<ShortcutPage> ShortcutsViewModel::pages() const {
    std::vector<ShortcutPage> out;
    const auto& tiles = shortcuts.value();
    for (std::size_t start = 0; start < tiles.size(); start += 3) {
        const auto at = [&](std::size_t index) {
            return start + index < tiles.size() ? tiles[start + index] : Shortcut::makeBlank();
        };
        out.push_back(ShortcutPage{UUID::random(), at(0), at(1), at(2)});
    }
    return out;
}

Binding<bool> ShortcutsViewModel::shouldUpdateBinding() {
    std::weak_ptr<ShortcutsViewModel*> weak = lifetime_;
    return Binding<bool>(
        [weak] {
            auto self = weak.lock();
            return self && (*self)->shouldUpdate.value();
        },
        [weak](bool value) {
            if (auto self = weak.lock())
                (*self)->shouldUpdate = value;
        });
}

} // namespace hvk
