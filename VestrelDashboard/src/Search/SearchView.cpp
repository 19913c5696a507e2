#include "VestrelDashboard/Search/SearchView.h"

#include "VestrelCore/App/AppCore.h"
#include "ui/Views.h"

namespace hvk {

void SearchView::commitSearch(AppCore& appCore) {
    appCore.addRecentSearch();
}

void SearchView::prepareSearch(AppCore& appCore) {
    appCore.prepareModulesForSearch();
}

void SearchView::resetSearch(AppCore& appCore) {
    appCore.searchText = "";
    appCore.isSearching = false;
}

AnyView SearchView::body(ViewContext& cx) const {
    cx.environmentObject<AppCore>();
    return AnyView();
}

} // namespace hvk
