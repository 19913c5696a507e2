#pragma once
// `DocumentsFilterView`: the document filter screen: time range, amount range, and the lists of
// document types, categories and accounts; the number of matching documents on the show button,
// messages about the search, and a reset. Its state lives in the documents list's
// `DocumentsFilterViewModel`; the screen only binds to it. The magnifying glass presents the
// free-text search over the filter's values ("//e-documents/searchFilter").
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <string_view>

namespace hvk {

struct DocumentsFilterView {
    std::shared_ptr<DocumentsFilterViewModel> viewModel;
    /// True while the documents list keeps this screen pushed; the show button writes false.
    Binding<bool> filterViewActive;
    // The first values of the screen's flags of its three option lists.
    bool documentTypeViewActive = false;
    bool categoryViewActive = false;
    bool accountFilterViewActive = false;

    static constexpr std::string_view identifier = "documents_filter";

    /// The same screen while it keeps its view model and flags; the binding is not compared.
    bool operator==(const DocumentsFilterView& other) const {
        return viewModel == other.viewModel && documentTypeViewActive == other.documentTypeViewActive &&
               categoryViewActive == other.categoryViewActive &&
               accountFilterViewActive == other.accountFilterViewActive;
    }
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
