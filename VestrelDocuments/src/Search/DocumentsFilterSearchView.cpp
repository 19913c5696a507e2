/*
 * Draws the screen that searches document types, categories and accounts in one place, with a
 * search bar in the toolbar and the matches in a list. Typing goes through the bar's binding into
 * the model's searchText; the list watches that value and calls search, and the sections are built
 * from searchResults. A tap passes the row's value to the matching select method and then
 * dismisses the screen. Bar and list read the same DocumentsFilterSearchViewModel from the
 * environment, so it has to be there before this screen is shown.
 */
#include "VestrelDocuments/Search/DocumentsFilterSearchView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/Dismissible.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/SearchBar.h"
#include "VestrelDocuments/Search/DocumentFilterOptionRow.h"
#include "VestrelDocuments/Search/DocumentsFilterSearchViewModel.h"
#include "ui/Views.h"

#include <memory>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using FilterSearchModel = DocumentsFilterSearchViewModel;

// Takes the entries of one kind out of the mixed results and keeps their order. No results and no
// match both give an empty vector, which the list turns into no section.
std::vector<DocumentsSearchResponse::SearchAggregation> filterSearchResultsNamed(
    const std::optional<std::vector<DocumentsSearchResponse::SearchAggregation>>& results,
    DocumentSearchAggregationName name) {
    std::vector<DocumentsSearchResponse::SearchAggregation> found;
    if (results)
        for (const auto& result : *results)
            if (result.aggregationName == name)
                found.push_back(result);
    return found;
}

void closeFilterSearch(const std::weak_ptr<NavigationModel>& navigation) {
    if (auto strong = navigation.lock())
        strong->dismiss();
}

// Serves document types and categories alike: isDocumentType picks the select method and the
// prefix of the accessibility identifier. It must fit the kind of the rows, because the select
// methods ignore an aggregation of another kind, and the tap would then close the screen without a
// choice.
AnyView filterSearchValueSection(const std::string& header,
                                 const std::vector<DocumentsSearchResponse::SearchAggregation>& rows,
                                 const FilterSearchModel& model, const std::weak_ptr<FilterSearchModel>& weak,
                                 const std::weak_ptr<NavigationModel>& navigation, bool isDocumentType) {
    return Section(
        header, {ForEach(
                    rows, [](const DocumentsSearchResponse::SearchAggregation& row) { return row.phrase; },
                    [&model, weak, navigation,
                     isDocumentType](const DocumentsSearchResponse::SearchAggregation& row) {
                        return AnyView(DocumentsFilterItem{
                                           .documentFilter = row,
                                           .updateSelectedOption =
                                               [weak, navigation, isDocumentType](
                                                   const DocumentsSearchResponse::SearchAggregation& picked) {
                                                   if (auto strong = weak.lock()) {
                                                       if (isDocumentType)
                                                           strong->selectDocumentType(picked);
                                                       else
                                                           strong->selectCategory(picked);
                                                   }
                                                   // Stands outside the test above: the tap closes the
                                                   // screen even when the model is gone, and otherwise
                                                   // the choice is made before the screen leaves.
                                                   closeFilterSearch(navigation);
                                               },
                                           .isSelected = model.isSelected(row),
                                           .changeForegroundColorOnSelect = false,
                                           .onSelectdColor = ColorAssets::standardMain500(),
                                       })
                            .listRowBackground(ColorAssets::backgroundSurface())
                            .accessibilityIdentifier(std::string(isDocumentType
                                                                     ? "documents_filter_search_type_"
                                                                     : "documents_filter_search_category_") +
                                                     row.phrase);
                    })});
}

} // namespace

AnyView DocumentsFilterSearchBar::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<FilterSearchModel>();
    const std::weak_ptr<FilterSearchModel> weak = cx.environmentValues().object<FilterSearchModel>();
    // The typed text is kept twice, in this view's own state, which the field reads back, and in
    // the model's searchText, which the list watches.
    auto& searchText = cx.state<std::string>("");
    const auto& results = model.searchResults.get();
    auto text = Binding<std::string>([searchText] { return searchText.get(); },
                                     [searchText, weak](std::string edited) {
                                         // Comes before the move below, after which the content of
                                         // edited can no longer be relied on.
                                         searchText.set(edited);
                                         if (auto strong = weak.lock())
                                             strong->searchText = std::move(edited);
                                     });
    // The number handed over counts the whole mixed result, with types, categories and accounts
    // together, and is 0 while searchResults is nullopt.
    auto bar = SearchBar::fullInit(std::move(text), results ? static_cast<int>(results->size()) : 0,
                                   model.isSearching.get(), true, [] {});
    bar.padding = 10;
    return AnyView(bar)
        .font(Typography::bodyRegularM())
        .accessibilityIdentifier("documents_filter_search_bar");
}

AnyView DocumentsFilterSearchList::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<FilterSearchModel>();
    const std::weak_ptr<FilterSearchModel> weak = cx.environmentValues().object<FilterSearchModel>();
    const std::weak_ptr<NavigationModel> navigation = cx.environmentValues().object<NavigationModel>();
    const auto& results = model.searchResults.get();

    // Each section in a slot of its own: the types or the categories that come or go with the
    // answer to what is typed leave the identity of the sections after them alone, so a row tapped
    // at that moment still takes the tap.
    std::vector<std::pair<std::string, AnyView>> sections;
    if (auto types = filterSearchResultsNamed(results, DocumentSearchAggregationName::name); !types.empty())
        sections.emplace_back("types", filterSearchValueSection(L10n::documents_filter_document_type(), types,
                                                                model, weak, navigation, true));
    if (auto categories = filterSearchResultsNamed(results, DocumentSearchAggregationName::categories);
        !categories.empty())
        sections.emplace_back("categories",
                              filterSearchValueSection(L10n::documents_filter_category(), categories, model,
                                                       weak, navigation, false));
    // The account section needs two sources: the search results, which hold phrases, and the
    // filter model's account list. One arm of the conditional is a fresh optional, so the
    // expression yields a copy, and the reference keeps that copy alive until the function ends.
    const auto& accounts = model.documentsFilterViewModel ? model.documentsFilterViewModel->accounts.get()
                                                          : std::optional<AccountFilterAccounts>();
    if (accounts) {
        // No results give nullopt, and results without a matching account give no rows; in neither
        // case is a header drawn.
        if (auto rows = model.accountFilters(*accounts); rows && !rows->empty()) {
            sections.emplace_back(
                "accounts",
                Section(L10n::documents_filter_account_depot(),
                        {ForEach(
                            *rows, [](const AccountFilter& row) { return row.accountNumber; },
                            [&model, weak, navigation](const AccountFilter& row) {
                                // A row doesn't carry its search value, so the matching
                                // aggregation is looked up here for the mark and once more at the
                                // tap, which then works with the results of that moment.
                                const auto chosen = model.accountSearchAggregation(row);
                                return AnyView(AccountFilterItem{
                                                   .accountFilter = row,
                                                   .updateSelectedOption =
                                                       [weak, navigation](
                                                           const std::optional<AccountFilter>& tapped) {
                                                           // A lookup that finds no aggregation gives nullopt,
                                                           // which selectAccount ignores.
                                                           if (auto strong = weak.lock(); strong && tapped)
                                                               strong->selectAccount(
                                                                   strong->accountSearchAggregation(*tapped));
                                                           closeFilterSearch(navigation);
                                                       },
                                                   .isSelected = chosen && model.isSelected(chosen->account),
                                                   .changeForegroundColorOnSelect = false,
                                                   .onSelectedColor = ColorAssets::standardMain500(),
                                               })
                                    .listRowBackground(ColorAssets::backgroundSurface())
                                    .accessibilityIdentifier("documents_filter_search_account_" +
                                                             row.accountNumber);
                            })}));
        }
    }

    // A routed screen takes the app's list style, as the other lists of the filter.
    auto list = backport(themedListStyle(List({detail::forEach(std::move(sections))}))
                             .background(ColorAssets::backgroundDefault(), Edges::all))
                    .listBackgroundHidden()
                    .accessibilityIdentifier("documents_filter_search_list");
    // The text lies over the list instead of replacing it, so the list stays in place together
    // with its onChange handler.
    if (model.showEmptyResultsInfo.get())
        list = list.overlay(Text(L10n::generic_search_result_empty())
                                .foregroundColor(ColorAssets::typographyTextSecondary())
                                .accessibilityIdentifier("documents_filter_search_empty"));
    // This joins the two halves of the screen: the bar writes searchText and the list answers with
    // a search, without either view knowing the other. The old text plays no part, as search works
    // from the new one alone.
    return list.onChange(model.searchText.get(), std::function<void(const std::string&, const std::string&)>(
                                                     [weak](const std::string&, const std::string& text) {
                                                         if (auto strong = weak.lock())
                                                             strong->search(text);
                                                     }));
}

AnyView DocumentsFilterSearchView::body(ViewContext& cx) const {
    EnvironmentDismissible screen(cx);
    std::vector<ToolbarItem> toolbar{ToolbarItemAt(
        ToolbarPlacement::leading, AnyView(DocumentsFilterSearchBar{}).frame(FrameSpec{.width = 250}))};
    // There may be no cancel button for the current way of presentation; the trailing toolbar item
    // is then left out.
    if (auto cancel = screen.cancelButton())
        toolbar.push_back(ToolbarItemAt(
            ToolbarPlacement::trailing,
            AnyView(std::move(*cancel)).accessibilityIdentifier("documents_filter_search_cancel")));
    return AnyView(DocumentsFilterSearchList{})
        .navigationTitle("")
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .toolbar(std::move(toolbar))
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
