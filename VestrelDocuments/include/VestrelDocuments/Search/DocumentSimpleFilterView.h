#pragma once
// `DocumentSimpleFilterView`: the list of document types or of categories that the document
// filter pushes: an all-options row, then one row per value with its number of documents. A tap
// moves the check mark; the list's own back button hands the choice to the filter and closes the
// list (the system back control is hidden, so leaving otherwise changes nothing).
#include "VestrelDocuments/Search/DocumentSimpleFilterViewModelProtocol.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string_view>

namespace hvk {

struct DocumentSimpleFilterView {
    std::shared_ptr<DocumentSimpleFilterViewModelProtocol> viewModel;
    /// Keeps the list pushed; the back button writes false.
    Binding<bool> simpleFilterViewActive;

    static constexpr std::string_view identifier = "documents_filter_options";

    /// The back button: the choice goes to the filter, then the list closes.
    void back() const;
    AnyView body(ViewContext& cx) const;
};

/// The pushed list over a view model made once, when the list is first shown, by `makeViewModel`.
struct DocumentSimpleFilterDestination {
    std::function<std::shared_ptr<DocumentSimpleFilterViewModelProtocol>()> makeViewModel;
    Binding<bool> simpleFilterViewActive;

    AnyView body(ViewContext& cx) const;
};

/// The all-options row of the option lists: its text, and the check mark while nothing is chosen.
AnyView documentFilterAllOptionsRow(const std::string& text, bool isChosen, std::function<void()> choose);

} // namespace hvk
