#pragma once
// `DocumentSimpleFilterViewModel`: the list of one facet of the document filter, shared by
// `DocumentTypeFilterViewModel` ("name") and `CategoryFilterViewModel` ("categories"). It
// starts with the options the filter found. When the filter already has a value of the facet,
// showing the list asks the back-end again with the filter's request minus that value, so that
// every value of the facet is offered.
#include "VestrelDocuments/Search/DocumentSimpleFilterServices.h"
#include "VestrelDocuments/Search/DocumentSimpleFilterViewModelProtocol.h"
#include "reactive/AnyCancellable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class DocumentSimpleFilterViewModel : public DocumentSimpleFilterViewModelProtocol {
public:
    ~DocumentSimpleFilterViewModel() override;

    const std::shared_ptr<DocumentFilterOptionsProvider> searchDocumentsProvider;
    /// The filter's request when the list was made.
    const DocumentsSearchRequestBody currentlySetSearchParameters;
    /// The facet: its aggregation key in answers and its field in requests.
    const DocumentSearchAggregationName facet;

    std::optional<AnyView> errorBanner() const override;
    void loadAllOptions() override;
    /// The request of `loadAllOptions`: the filter's request without this facet's value.
    DocumentsSearchRequestBody requestWithoutFacet() const;

protected:
    DocumentSimpleFilterViewModel(DocumentSearchAggregationName facet, std::string allOptionsText,
                                  std::string navigationTitleText,
                                  std::optional<std::vector<SearchAggregation>> allOptions,
                                  Binding<std::optional<SearchAggregation>> selectedOption,
                                  DocumentsSearchRequestBody currentlySetSearchParameters,
                                  DocumentSimpleFilterServices services);
    /// Called once by the constructor: answers replace the options, the loading flag follows.
    void observeSearchResults();

private:
    void receiveSearchResponse(const DocumentsSearchResponse& response);

    std::vector<AnyCancellable> cancellables_;
};

} // namespace hvk
