#pragma once
// `DocumentsFilterView`: the document filter screen. This build shows the filter's chosen values
// and the number of documents found, with a button that clears them; the full filter with its
// ranges and option screens comes with the document search.
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct DocumentsFilterView {
    std::shared_ptr<DocumentsFilterViewModel> viewModel;
    /// True while the screen is shown.
    Binding<bool> filterViewActive;
    bool documentTypeFilterActive = false;
    bool categoryFilterActive = false;
    bool accountFilterActive = false;

    static constexpr std::string_view identifier = "documents_filter";

    /// The same screen while it keeps its view model and flags; the binding is not compared.
    bool operator==(const DocumentsFilterView& other) const {
        return viewModel == other.viewModel && documentTypeFilterActive == other.documentTypeFilterActive &&
               categoryFilterActive == other.categoryFilterActive &&
               accountFilterActive == other.accountFilterActive;
    }
    AnyView body(ViewContext& cx) const;
};

/// `DocumentsFilterSearchViewModel`: the free-text search over the filter's values.
class DocumentsFilterSearchViewModel : public ObservableObject {
public:
    explicit DocumentsFilterSearchViewModel(std::shared_ptr<DocumentsFilterViewModel> filterViewModel);

    const std::shared_ptr<DocumentsFilterViewModel> filterViewModel;
    Published<std::string> searchText{this, ""};

    /// The values whose phrase holds the text; all values for an empty text.
    std::vector<DocumentsSearchResponse::SearchAggregation> results() const;
    /// Takes a value as the filter's choice of its kind.
    void select(const DocumentsSearchResponse::SearchAggregation& aggregation);
};

/// `DocumentsFilterSearchView`: the free-text search over the filter's values; reads its view
/// model from the environment.
struct DocumentsFilterSearchView {
    static constexpr std::string_view identifier = "documents_filter_search";

    bool operator==(const DocumentsFilterSearchView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
