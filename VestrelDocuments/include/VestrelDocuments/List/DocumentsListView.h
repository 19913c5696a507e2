#pragma once
// `DocumentsListView`: the customer's electronic documents by month, with the filter entry, the
// selected filter pills, status banners, the edit mode with its bulk actions (select all, mark as
// read, share as one file) and the loading, offline and empty states. Shows every mode of its view
// model; needs the `AppCore` and `NavigationModel` environment objects.
#include "VestrelDocuments/List/DocumentsListViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct DocumentsListView {
    /// Called once, when the screen first shows, for example
    /// `[account] { return std::make_shared<DocumentsListViewModel>(account); }`.
    StateObjectFactory<DocumentsListViewModel> makeViewModel;

    /// The screen's accessibility identifier.
    static constexpr std::string_view identifier = "documents_list";

    bool operator==(const DocumentsListView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
