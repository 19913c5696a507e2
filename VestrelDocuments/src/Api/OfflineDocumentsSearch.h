#pragma once
// The document search of the offline demo: the request evaluated over the demo's documents, so
// that a filter's count and the list it shows follow the choices. Only the account values' texts
// come from the fixed answer (they name the account's category and owner, which a document lacks).
#include "VestrelDocuments/Models/DocumentsResponse.h"
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"

#include <optional>

namespace hvk::offline_documents_search {

/// The ids of the documents of `documents` that match `body` (a type by the first word of the
/// document's name, a category, an account by the number at the head of its info, an amount
/// window on the amount's size, both bounds included, a time window on the creation date), in the
/// order `body` sorts them and at most `limit`; the aggregations count the matching documents.
/// No body matches every document.
DocumentsSearchResponse answer(const DocumentsResponse& documents,
                               const std::optional<DocumentsSearchRequestBody>& body,
                               const DocumentsSearchResponse& fixedAnswer);

} // namespace hvk::offline_documents_search
