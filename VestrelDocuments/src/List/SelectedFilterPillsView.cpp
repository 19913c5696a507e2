/*
 * Shows the filters in force on the document list as pills. While the list is limited to an
 * account, a single account pill takes the place of all the others; otherwise there is one pill
 * for each selected filter. The callback given to a pill changes a view model, either the list's
 * flag or the filter's selection, and not the pill itself.
 */
#include "VestrelDocuments/List/SelectedFilterPillsView.h"

#include "VestrelCore/UI/FilterPillView.h"
#include "VestrelDocuments/List/DocumentsListViewModel.h"
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"
#include "ui/Views.h"

namespace hvk {

AnyView SelectedFilterPillsView::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<DocumentsListViewModel>();
    // The callbacks hold weak pointers, so a pill doesn't keep a view model alive, and a callback
    // that runs after the model is gone does nothing.
    const std::weak_ptr<DocumentsListViewModel> weak =
        cx.environmentValues().object<DocumentsListViewModel>();
    // This early return hides the other pills even when filters are selected.
    if (model.loadDocumentsByAccountOnly.value())
        return AnyView(FilterPillView{model.accountPillText(),
                                      [weak] {
                                          if (auto self = weak.lock())
                                              self->loadDocumentsByAccountOnly = false;
                                      }})
            .fixedSize(true, false)
            .accessibilityIdentifier("documents_filter_pill_account");
    // The list's mirror of the pills is what this view observes; the pills come from the filter.
    (void)model.userSelectedFilterPills.value();
    std::vector<std::pair<std::string, AnyView>> pills;
    const std::weak_ptr<DocumentsFilterViewModel> filter = model.filterViewModel;
    for (const auto& pill : model.filterViewModel->selectedFilters.peek()) {
        // Copied because the callback runs after the loop, when the reference `pill` can no longer
        // be used.
        const auto kind = pill.id;
        // The number of the kind serves as both row identity and identifier suffix, so each kind
        // may appear only once. A kind with value 2 gets "documents_filter_pill_2".
        auto key = std::to_string(static_cast<int>(kind));
        pills.emplace_back(key, AnyView(FilterPillView{pill.name,
                                                       [filter, kind] {
                                                           if (auto self = filter.lock())
                                                               self->removeFilter(kind);
                                                       }})
                                    // A pill keeps its text on one line; the row scrolls sideways.
                                    .fixedSize(true, false)
                                    .accessibilityIdentifier("documents_filter_pill_" + key));
    }
    return ForEach(
        pills, [](const auto& keyed) { return keyed.first; }, [](const auto& keyed) { return keyed.second; });
}

} // namespace hvk
