/*
 * Loads the options of one filter through a document search and keeps the user's draft choice. The
 * constructor seeds options and draft from the caller and then subscribes to the search provider;
 * a request sent by loadAllOptions comes back through receiveSearchResponse into allOptions. The
 * constructors for document type and category at the end just choose the facet and the texts.
 */
#include "VestrelDocuments/Search/DocumentSimpleFilterViewModel.h"

#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDocuments/Search/CategoryFilterViewModel.h"
#include "VestrelDocuments/Search/DocumentTypeFilterViewModel.h"

#include <utility>

namespace hvk {

DocumentSimpleFilterViewModel::DocumentSimpleFilterViewModel(
    DocumentSearchAggregationName facet, std::string allOptionsText, std::string navigationTitleText,
    std::optional<std::vector<SearchAggregation>> allOptions,
    Binding<std::optional<SearchAggregation>> selectedOption,
    DocumentsSearchRequestBody currentlySetSearchParameters, DocumentSimpleFilterServices services)
    : DocumentSimpleFilterViewModelProtocol(std::move(allOptionsText), std::move(navigationTitleText),
                                            std::move(selectedOption))
    , searchDocumentsProvider(makeDocumentFilterOptionsProvider(std::move(services)))
    , currentlySetSearchParameters(std::move(currentlySetSearchParameters))
    , facet(facet) {
    this->allOptions = std::move(allOptions);
    currentlySelectedOption = this->selectedOption.get();
    // Comes last, so that the seeded options are in place before a subscription can deliver a
    // value: an answer replaces the seed and is not overwritten by it.
    observeSearchResults();
}

DocumentSimpleFilterViewModel::~DocumentSimpleFilterViewModel() {
    // The sinks hold a plain this, so no subscription may outlive the members it writes to.
    cancellables_.clear();
}

void DocumentSimpleFilterViewModel::observeSearchResults() {
    // The subscriptions live in `cancellables_`, cleared first by the destructor.
    searchDocumentsProvider->output.publisher()
        .sink([this](const std::optional<DocumentsSearchResponse>& response) {
            // An output of nullopt is passed over, so the options of the last answer, or the seed,
            // stay.
            if (response)
                receiveSearchResponse(*response);
        })
        .store(cancellables_);
    searchDocumentsProvider->isLoading.publisher()
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables_);
}

void DocumentSimpleFilterViewModel::receiveSearchResponse(const DocumentsSearchResponse& response) {
    const auto key = std::string(rawValue(facet));
    // A missing key gives nullopt instead of an empty vector, and the view then draws no section
    // of options.
    if (response.aggregations.find(key) == response.aggregations.end()) {
        allOptions = std::nullopt;
        return;
    }
    allOptions = std::optional(response.entries(key));
}

// Copies the current request and drops just this filter's own condition, so the search asks for
// the values of this facet under the other filters. With categories as the facet, name and
// accountDescription stay as they were and categories becomes nullopt.
DocumentsSearchRequestBody DocumentSimpleFilterViewModel::requestWithoutFacet() const {
    auto body = currentlySetSearchParameters;
    switch (facet) {
    case DocumentSearchAggregationName::name:
        body.name = std::nullopt;
        break;
    case DocumentSearchAggregationName::categories:
        body.categories = std::nullopt;
        break;
    case DocumentSearchAggregationName::accountDescription:
        body.accountDescription = std::nullopt;
        break;
    }
    return body;
}

void DocumentSimpleFilterViewModel::loadAllOptions() {
    // Without a committed selection nothing is searched and the options given to the constructor
    // stay. The test reads the binding selectedOption, not the draft, so a tap on a row doesn't
    // change its outcome.
    if (!selectedOption.get())
        return;
    // The outer optional says that there is an input; the inner one is the optional body that the
    // search function takes.
    searchDocumentsProvider->input =
        std::optional<std::optional<DocumentsSearchRequestBody>>(std::optional(requestWithoutFacet()));
}

std::optional<AnyView> DocumentSimpleFilterViewModel::errorBanner() const {
    if (const auto& error = searchDocumentsProvider->error.value())
        return statusBannerView(*error);
    return std::nullopt;
}

DocumentTypeFilterViewModel::DocumentTypeFilterViewModel(
    std::optional<std::vector<SearchAggregation>> allOptions,
    Binding<std::optional<SearchAggregation>> selectedOption,
    DocumentsSearchRequestBody currentlySetSearchParameters, DocumentSimpleFilterServices services)
    : DocumentSimpleFilterViewModel(DocumentSearchAggregationName::name, L10n::documents_filter_type_all(),
                                    L10n::documents_filter_document_type(), std::move(allOptions),
                                    std::move(selectedOption), std::move(currentlySetSearchParameters),
                                    std::move(services)) {}

CategoryFilterViewModel::CategoryFilterViewModel(std::optional<std::vector<SearchAggregation>> allOptions,
                                                 Binding<std::optional<SearchAggregation>> selectedOption,
                                                 DocumentsSearchRequestBody currentlySetSearchParameters,
                                                 DocumentSimpleFilterServices services)
    : DocumentSimpleFilterViewModel(DocumentSearchAggregationName::categories,
                                    L10n::documents_filter_category_all(), L10n::documents_filter_category(),
                                    std::move(allOptions), std::move(selectedOption),
                                    std::move(currentlySetSearchParameters), std::move(services)) {}

} // namespace hvk
