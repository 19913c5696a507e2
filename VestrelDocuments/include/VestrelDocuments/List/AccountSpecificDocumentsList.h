#pragma once
// `AccountSpecificDocumentsList`: the documents of one account, grouped on the device by the month
// of their creation, newest first, without paging. The content of the documents list screen while
// it shows one account; reads the `DocumentsListViewModel` the screen puts in the environment.
#include "VestrelDocuments/Models/DocumentsResponse.h"
#include "ui/View.h"

#include <vector>

namespace hvk {

struct AccountSpecificDocumentsList {
    /// One month of documents: newest first, equal dates in the order of the answer.
    struct MonthSection {
        std::string id; // the first document's id
        std::string title;
        std::vector<DocumentsResponse::Document> documents;
        bool operator==(const MonthSection&) const = default;
    };
    /// The sections of `documents`, newest month first; empty for none.
    static std::vector<MonthSection> monthSections(const std::vector<DocumentsResponse::Document>& documents);

    bool operator==(const AccountSpecificDocumentsList&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
