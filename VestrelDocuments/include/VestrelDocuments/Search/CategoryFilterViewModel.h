#pragma once
// `CategoryFilterViewModel`: the list of document categories ("categories") of the document filter.
#include "VestrelDocuments/Search/DocumentSimpleFilterViewModel.h"

namespace hvk {

class CategoryFilterViewModel final : public DocumentSimpleFilterViewModel {
public:
    CategoryFilterViewModel(std::optional<std::vector<SearchAggregation>> allOptions,
                            Binding<std::optional<SearchAggregation>> selectedOption,
                            DocumentsSearchRequestBody currentlySetSearchParameters,
                            DocumentSimpleFilterServices services = {});
};

} // namespace hvk
