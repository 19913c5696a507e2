/*
 * Pairs the documents views with their view models for the routes. The list variants differ only
 * in the arguments for their model, which decide what the list shows.
 */
#include "DocumentsScreens.h"

#include "VestrelDocuments/Delivery/DocumentDeliverySettingsView.h"
#include "VestrelDocuments/List/DocumentsListView.h"
#include "VestrelDocuments/List/DocumentsListViewModel.h"
#include "VestrelDocuments/Search/DocumentsFilterSearchView.h"
#include "VestrelDocuments/Search/DocumentsFilterSearchViewModel.h"
#include "VestrelDocuments/Viewer/DocumentContentView.h"
#include "ui/Views.h"

namespace hvk::documents_screens {

AnyView documentDetail(std::string documentId) {
    return DocumentContentView::fromRoute(std::move(documentId));
}

AnyView filterSearch(std::shared_ptr<DocumentsFilterViewModel> filterViewModel) {
    // The filter model is shared with the caller, so the search screen works on the caller's
    // filter and not on a copy.
    return AnyView(DocumentsFilterSearchView{})
        .environmentObject(std::make_shared<DocumentsFilterSearchViewModel>(std::move(filterViewModel)));
}

AnyView accountDocuments(std::shared_ptr<const AccountProtocol> account) {
    // The view receives a factory instead of a finished model. The factory captures the account by
    // value, since it can run after this function has returned.
    return DocumentsListView{[account] { return std::make_shared<DocumentsListViewModel>(account); }};
}

AnyView searchDocuments(DocumentsSearchResponse::SearchAggregation aggregation) {
    return DocumentsListView{[aggregation] { return std::make_shared<DocumentsListViewModel>(aggregation); }};
}

AnyView deliverySettings() {
    return DocumentDeliverySettingsView{};
}

AnyView allDocuments() {
    return DocumentsListView{[] { return std::make_shared<DocumentsListViewModel>(); }};
}

} // namespace hvk::documents_screens
