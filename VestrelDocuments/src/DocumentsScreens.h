#pragma once
// The screens the documents routes open, made here so the module's route table stays about
// routes. Each function builds a new view model.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace hvk::documents_screens {

AnyView documentDetail(std::string documentId);
AnyView filterSearch(std::shared_ptr<DocumentsFilterViewModel> filterViewModel);
AnyView accountDocuments(std::shared_ptr<const AccountProtocol> account);
AnyView searchDocuments(DocumentsSearchResponse::SearchAggregation aggregation);
AnyView deliverySettings();
AnyView allDocuments();

} // namespace hvk::documents_screens
