#pragma once
// `DocumentSimpleFilterViewModelProtocol`: what the list of one facet of the document filter
// (document types or categories) reads and changes. The choice made in the list stays in
// `currentlySelectedOption` until the list's back button writes it into `selectedOption`, the
// filter's value of that facet.
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

class DocumentSimpleFilterViewModelProtocol : public ObservableObject {
public:
    using SearchAggregation = DocumentsSearchResponse::SearchAggregation;

    ~DocumentSimpleFilterViewModelProtocol() override = default;

    /// The option rows; none: only the all-options row.
    Published<std::optional<std::vector<SearchAggregation>>> allOptions{this, std::nullopt};
    const std::string allOptionsText;
    const std::string navigationTitleText;
    /// The filter's value of this facet.
    Binding<std::optional<SearchAggregation>> selectedOption;
    /// The value chosen in the list, not yet handed to the filter.
    Published<std::optional<SearchAggregation>> currentlySelectedOption{this, std::nullopt};
    Published<bool> isLoading{this, false};

    /// The banner of a failed search; none without one.
    virtual std::optional<AnyView> errorBanner() const = 0;
    /// Each time the list shows.
    virtual void loadAllOptions() = 0;

protected:
    DocumentSimpleFilterViewModelProtocol(std::string allOptionsText, std::string navigationTitleText,
                                          Binding<std::optional<SearchAggregation>> selectedOption)
        : allOptionsText(std::move(allOptionsText))
        , navigationTitleText(std::move(navigationTitleText))
        , selectedOption(std::move(selectedOption)) {}
};

} // namespace hvk
