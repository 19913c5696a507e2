/*
 * Hosts the search screen: a search bar in the toolbar above the results list, both working on the
 * state in AppCore. The bar writes the text through a binding and gets the results count and
 * search state from AppCore, while SearchResultsList reads the same object on its own. Modules are
 * prepared when the view appears, and the text and search flag are reset when it disappears, so
 * that the next visit starts with an empty field.
 */
#include "VestrelDashboard/Search/SearchView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/SearchBar.h"
#include "VestrelDashboard/Search/SearchResultsList.h"
#include "ui/Views.h"

#include <memory>

namespace hvk {

namespace {

/// The search text of `AppCore`, held weakly: typing writes it, which starts a search there.
Binding<std::string> searchTextBinding(const std::weak_ptr<AppCore>& core) {
    // Once AppCore is gone, reading gives an empty string and writing is dropped.
    return Binding<std::string>(
        [core] {
            auto appCore = core.lock();
            return appCore ? appCore->searchText.value() : std::string();
        },
        [core](std::string text) {
            if (auto appCore = core.lock())
                appCore->searchText = std::move(text);
        });
}

} // namespace

void SearchView::commitSearch(AppCore& appCore) {
    // Passes no title, unlike the tap on a result, and so leaves the choice of the recorded text
    // to AppCore.
    appCore.addRecentSearch();
}

void SearchView::prepareSearch(AppCore& appCore) {
    appCore.prepareModulesForSearch();
}

void SearchView::resetSearch(AppCore& appCore) {
    // The flag is cleared after the text, so it ends up false even if writing the text has set it.
    appCore.searchText = "";
    appCore.isSearching = false;
}

AnyView SearchView::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    const std::weak_ptr<AppCore> core = appCore.weak_from_this();

    // The bar gets the count and the flag as plain values of this pass, while the text is a
    // binding that works in both directions.
    auto searchBar = SearchBar{.text = searchTextBinding(core),
                               .resultsCount = static_cast<int>(appCore.searchResults->size()),
                               .isSearching = appCore.isSearching.value(),
                               .onCommit =
                                   [core] {
                                       if (auto appCore = core.lock())
                                           commitSearch(*appCore);
                                   },
                               .autofocus = true,
                               .padding = 10};
    // One container for the results: a reader visits its rows one by one.
    auto content = resignKeyboardOnDragGesture(
        AnyView(SearchResultsList{}).accessibilityElement(AccessibilityChildBehavior::contain));
    return dynamicToolbar(content.navigationTitle(L10n::generic_search())
                              .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                              .toolbar({ToolbarItemAt(ToolbarPlacement::principal, AnyView(searchBar).padding())}))
        .onAppear([core] {
            if (auto appCore = core.lock())
                prepareSearch(*appCore);
        })
        .onDisappear([core] {
            if (auto appCore = core.lock())
                resetSearch(*appCore);
        })
        .accessibilityIdentifier("search_view");
}

} // namespace hvk
