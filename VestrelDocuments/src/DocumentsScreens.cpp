#include "DocumentsScreens.h"

#include "VestrelDocuments/Search/DocumentsFilterView.h"
#include "ui/Views.h"

namespace hvk::documents_screens {

namespace {

// Until the list, viewer and delivery screens join the module, their routes show what they would.
AnyView documentsScreenNotBuilt(std::string what) {
    return AnyView(List({Text(std::move(what))})).accessibilityIdentifier("documents_screen_not_built");
}

} // namespace

AnyView documentDetail(std::string documentId) {
    return documentsScreenNotBuilt("document " + documentId);
}

AnyView filterSearch(std::shared_ptr<DocumentsFilterViewModel> filterViewModel) {
    return AnyView(DocumentsFilterSearchView{})
        .environmentObject(std::make_shared<DocumentsFilterSearchViewModel>(std::move(filterViewModel)));
}

AnyView accountDocuments(std::shared_ptr<const AccountProtocol> account) {
    return documentsScreenNotBuilt("documents of " + account->accountNumber());
}

AnyView searchDocuments(DocumentsSearchResponse::SearchAggregation aggregation) {
    return documentsScreenNotBuilt("documents of " + aggregation.phrase);
}

AnyView deliverySettings() {
    return documentsScreenNotBuilt("delivery settings");
}

AnyView allDocuments() {
    return documentsScreenNotBuilt("documents");
}

} // namespace hvk::documents_screens
