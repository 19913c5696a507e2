#pragma once
// `DocumentTypeFilterViewModel`: the list of document types ("name") of the document filter.
#include "VestrelDocuments/Search/DocumentSimpleFilterViewModel.h"

namespace hvk {

class DocumentTypeFilterViewModel final : public DocumentSimpleFilterViewModel {
public:
    DocumentTypeFilterViewModel(std::optional<std::vector<SearchAggregation>> allOptions,
                                Binding<std::optional<SearchAggregation>> selectedOption,
                                DocumentsSearchRequestBody currentlySetSearchParameters,
                                DocumentSimpleFilterServices services = {});
};

} // namespace hvk
