#pragma once
// `DocumentsListItem`: one document in a documents list: the unread marker, its name and amount,
// the account and IBAN, the creation date. A tap opens the document viewer; in edit mode a check
// mark adds the document to the list's selection or takes it out.
#include "VestrelDocuments/Models/DocumentsResponse.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

class DocumentsListViewModel;

struct DocumentsListItem {
    std::shared_ptr<DocumentsListViewModel> viewModel;
    DocumentsResponse::Document document;
    double spacing = 8;
    double checkMarkButtonSize = 30;

    bool operator==(const DocumentsListItem&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
