#include "VestrelDashboard/Shortcuts/ShortcutsEditorViewModel.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace hvk {

namespace {

bool shortcutsEditorIsContovista(const SearchModel::Result& result) {
    return std::find(result.contexts.begin(), result.contexts.end(), SearchModel::Result::Context::contovista()) !=
           result.contexts.end();
}

} // namespace

ShortcutsEditorViewModel::ShortcutsEditorViewModel(std::optional<ContovistaConfigurationResponse> configurations,
                                                   const std::string& contractId, ShortcutsServices services)
    : persistedSelectedShortcuts(services.selectionStore(contractId))
    , services_(std::move(services))
    , lifetime_(std::make_shared<ShortcutsEditorViewModel*>(this)) {
    availableConfigurations = std::move(configurations);
    loadShortcuts();
}

ShortcutsEditorViewModel::~ShortcutsEditorViewModel() {
    cancellables.clear();
}

void ShortcutsEditorViewModel::loadShortcuts() {
    std::weak_ptr<ShortcutsEditorViewModel*> weak = lifetime_;
    services_.shortcutResults()
        .collect()
        .sink([weak](const std::vector<std::vector<SearchModel::Result>>& results) {
            if (auto self = weak.lock())
                (*self)->applyAvailableShortcuts(results);
        })
        .store(cancellables);
}

std::vector<Shortcut>
ShortcutsEditorViewModel::shortcuts(const std::vector<std::vector<SearchModel::Result>>& results) const {
    // Without a configuration a finance-manager entry is blank here: the editor lists only what
    // the strip can show once the configuration is known.
    const auto context = services_.tileContext();
    std::vector<Shortcut> out;
    for (const auto& list : results)
        for (const auto& result : list)
            out.push_back(shortcutsEditorIsContovista(result)
                              ? Shortcut::makeContovista(result, availableConfigurations.value(), false, context)
                              : Shortcut::makeForSearchResult(result));
    return out;
}

void ShortcutsEditorViewModel::applyAvailableShortcuts(const std::vector<std::vector<SearchModel::Result>>& results) {
    const auto available = uniqued(shortcuts(results));
    // URLs compare by their text, so after de-duplication every text names one shortcut.
    std::map<std::string, const Shortcut*> byLink;
    for (const auto& shortcut : available)
        if (const auto text = shortcut.linkText())
            byLink.emplace(*text, &shortcut);

    const auto stored = persistedSelectedShortcuts.value();
    if (!stored)
        return;
    std::vector<Shortcut> chosen;
    std::set<std::string> storedTexts;
    for (const auto& text : *stored) {
        if (!storedTexts.insert(text).second)
            continue;
        if (const auto found = byLink.find(text); found != byLink.end())
            chosen.push_back(*found->second);
    }
    std::vector<Shortcut> rest;
    for (const auto& shortcut : available)
        if (const auto text = shortcut.linkText(); text && !storedTexts.contains(*text))
            rest.push_back(shortcut);

    auto newSelected = selected.value();
    newSelected.insert(newSelected.end(), chosen.begin(), chosen.end());
    auto newUnselected = unselected.value();
    newUnselected.insert(newUnselected.end(), rest.begin(), rest.end());
    selected = std::move(newSelected);
    unselected = std::move(newUnselected);
}

bool ShortcutsEditorViewModel::hasSameLink(const Shortcut& a, const Shortcut& b) {
    return a.link == b.link;
}

void ShortcutsEditorViewModel::select(const Shortcut& shortcut) {
    if (!shortcut.link)
        return;
    auto rest = unselected.value();
    rest.erase(std::remove_if(rest.begin(), rest.end(),
                              [&](const Shortcut& other) { return hasSameLink(other, shortcut); }),
               rest.end());
    auto chosen = selected.value();
    chosen.push_back(shortcut);
    unselected = std::move(rest);
    selected = std::move(chosen);
}

void ShortcutsEditorViewModel::unselect(std::size_t index) {
    auto chosen = selected.value();
    if (index >= chosen.size())
        return;
    auto rest = unselected.value();
    rest.push_back(chosen[index]);
    chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(index));
    selected = std::move(chosen);
    unselected = std::move(rest);
}

void ShortcutsEditorViewModel::save() {
    persistedSelectedShortcuts.setValue(linkTexts(selected.value()));
}

} // namespace hvk
