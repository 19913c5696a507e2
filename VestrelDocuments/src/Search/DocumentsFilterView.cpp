#include "VestrelDocuments/Search/DocumentsFilterView.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "ui/Views.h"

namespace hvk {

AnyView DocumentsFilterView::body(ViewContext& cx) const {
    if (!viewModel)
        return EmptyView();
    auto& model = cx.observedObject(viewModel);
    std::vector<AnyView> rows;
    for (const auto& pill : model.selectedFilters.value())
        rows.push_back(AnyView(Text(pill.name)).accessibilityIdentifier("documents_filter_pill"));
    if (model.shouldShowSearchIndexInactiveBanner.value())
        rows.push_back(Text(L10n::documents_filter_index_not_ready_message()));
    if (model.showNoResultsBanner.value())
        rows.push_back(Text(L10n::documents_filter_no_matches_message()));
    if (model.shouldShowTooManyResultsMessage.value())
        rows.push_back(Text(L10n::documents_filter_too_many_matches_message()));
    rows.push_back(Button(L10n::documents_filter_reset(), [weak = std::weak_ptr(viewModel)] {
        if (auto strong = weak.lock())
            strong->resetFilters();
    }));
    rows.push_back(
        AnyView(Button(L10n::documents_filter_show_documents(std::to_string(model.numberOfDocuments.value())),
                       [active = filterViewActive] { active.set(false); }))
            .disabled(model.shouldDisableShowButton.value()));
    LoadingOverlay overlay{.isLoading = model.isLoading.value()};
    return AnyView(List(std::move(rows)))
        .onAppear([weak = std::weak_ptr(viewModel)] {
            if (auto strong = weak.lock())
                strong->onAppear();
        })
        .modifier(overlay)
        .navigationTitle(L10n::documents_filter_title())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier(std::string(identifier));
}

DocumentsFilterSearchViewModel::DocumentsFilterSearchViewModel(
    std::shared_ptr<DocumentsFilterViewModel> filterViewModel)
    : filterViewModel(std::move(filterViewModel)) {}

std::vector<DocumentsSearchResponse::SearchAggregation> DocumentsFilterSearchViewModel::results() const {
    if (!filterViewModel)
        return {};
    return filterViewModel->searchAggregations(searchText.value())
        .value_or(std::vector<DocumentsSearchResponse::SearchAggregation>{});
}

void DocumentsFilterSearchViewModel::select(const DocumentsSearchResponse::SearchAggregation& aggregation) {
    if (!filterViewModel)
        return;
    switch (aggregation.aggregationName) {
    case DocumentSearchAggregationName::name:
        filterViewModel->selectedDocumentType = std::optional(aggregation);
        filterViewModel->documentTypeDidChange();
        break;
    case DocumentSearchAggregationName::categories:
        filterViewModel->selectedCategory = std::optional(aggregation);
        filterViewModel->categoryDidChange();
        break;
    case DocumentSearchAggregationName::accountDescription:
        filterViewModel->selectedAccount = std::optional(
            AccountSearchAggregation{aggregation, std::nullopt, std::nullopt, std::nullopt,
                                     AccountSearchAggregation::accountNumberOf(aggregation).value_or("")});
        filterViewModel->accountDidChange();
        break;
    }
}

AnyView DocumentsFilterSearchView::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<DocumentsFilterSearchViewModel>();
    std::weak_ptr<DocumentsFilterSearchViewModel> weak =
        cx.environmentValues().object<DocumentsFilterSearchViewModel>();
    std::vector<AnyView> rows;
    rows.push_back(TextField(L10n::generic_search(), Binding<std::string>(
                                                         [weak] {
                                                             auto strong = weak.lock();
                                                             return strong ? strong->searchText.value()
                                                                           : std::string();
                                                         },
                                                         [weak](std::string text) {
                                                             if (auto strong = weak.lock())
                                                                 strong->searchText = std::move(text);
                                                         })));
    for (const auto& result : model.results())
        rows.push_back(Button(result.phrase + " (" + std::to_string(result.docCount) + ")", [weak, result] {
            if (auto strong = weak.lock())
                strong->select(result);
        }));
    return AnyView(List(std::move(rows)))
        .navigationTitle(L10n::documents_filter_title())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
