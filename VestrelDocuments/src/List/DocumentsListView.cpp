/*
 * Builds the documents screen: the list by month or by account, the filter cell, the banners, the
 * edit bar, the toolbar and the share sheet. The body gets the view model as a state object,
 * passes it through the free functions that turn its current state into views, then attaches the
 * handlers that feed events back into it. Actions reach the model through weak pointers, so a
 * button or handler that fires late does nothing once the model is gone. What to load, and when a
 * request is really sent, is decided by the model.
 */
#include "VestrelDocuments/List/DocumentsListView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/Dismissible.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/PlatformBridges.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/ShareSheets.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelDocuments/List/AccountSpecificDocumentsList.h"
#include "VestrelDocuments/List/DocumentsListItem.h"
#include "VestrelDocuments/List/DocumentsOptionsContextMenu.h"
#include "VestrelDocuments/List/SelectedFilterPillsView.h"
#include "VestrelDocuments/Search/DocumentsFilterView.h"
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace documents_list_view {

using ListModel = DocumentsListViewModel;
using WeakListModel = std::weak_ptr<ListModel>;

// Runs `action` on the model while it lives: the closures of the screen outlive no model.
template <class F> std::function<void()> onListModel(const WeakListModel& weak, F action) {
    // `weak` and `action` are copied into the closure, so it can be stored and called after the
    // builder function has returned. The lock keeps the model alive for the length of the call,
    // even if the action makes its last other owner let go.
    return [weak, action] {
        if (auto model = weak.lock())
            action(*model);
    };
}

// Collects up to three banners, from top to bottom: provider failure, share failure, too many
// filter matches. Each condition is tested by itself, so they can appear together. With none of
// them the section is still returned, empty, and the sections after it keep their position.
AnyView documentsBanners(const ListModel& model, const WeakListModel& weak) {
    std::vector<AnyView> banners;
    if (auto failure = model.providerError())
        banners.push_back(statusBannerView(*failure).accessibilityIdentifier("documents_error_banner"));
    // The dismiss action empties the same shareFailureText that is tested here, so closing the
    // banner and no longer building it are one change.
    if (model.shareFailureText->has_value())
        banners.push_back(
            AnyView(StatusBanner::initWithDismissAction(
                        status_banner::Warning{true}, std::nullopt, {}, model.shareFailureText.value(), false,
                        onListModel(weak, [](ListModel& m) { m.shareFailureText = std::nullopt; })))
                .accessibilityIdentifier("documents_share_failure_banner"));
    const auto filter = model.filterViewModel;
    const std::weak_ptr<DocumentsFilterViewModel> weakFilter = filter;
    if (filter->shouldShowTooManyResultsMessage.value()) {
        // A two-way link to the filter model's flag: closing the banner writes false there, and
        // the test above then leaves the banner out. It holds the filter model weakly and reads as
        // not presented once that model is gone.
        Binding<bool> presented(
            [weakFilter] {
                auto self = weakFilter.lock();
                return self && self->shouldShowTooManyResultsMessage.value();
            },
            [weakFilter](bool value) {
                if (auto self = weakFilter.lock())
                    self->shouldShowTooManyResultsMessage = value;
            });
        banners.push_back(
            AnyView(StatusBanner::initWithHtmlContent(status_banner::Information{true, false}, std::nullopt,
                                                      {}, L10n::documents_filter_too_many_matches_message(),
                                                      false, true, presented, 20, 5))
                .zIndex(1)
                .accessibilityIdentifier("documents_too_many_results_banner"));
    }
    return Section(std::move(banners));
}

// The cell and the filter view it opens share one binding to showFilterView, so either of them can
// change whether the filter is open. The pills are passed after an empty header and so become the
// footer of the section.
AnyView filterSection(const std::shared_ptr<ListModel>& viewModel, const State<bool>& showFilterView) {
    auto destination = AnyView(
        DocumentsFilterView{viewModel->filterViewModel, showFilterView.binding(), false, false, false});
    auto cell = AnyView(DestinationCell(assetImage("Icons/Navigation/Filter/Outlined-30"),
                                        ColorAssets::graphicsIconStandard(), L10n::documents_filter_title(),
                                        std::nullopt, destination, showFilterView.binding(),
                                        Typography::bodyRegularM()))
                    .listRowBackground(ColorAssets::backgroundSurface())
                    .accessibilityIdentifier("documents_filter_cell");
    // The outer padding of -30 lets the scroller reach 30 beyond its place on both sides, and the
    // inner 30 moves the pills back in: -30 + 30 = 0. They rest at the normal margin but slide
    // through to the edge when scrolled, so the two numbers must change together.
    auto pills = ScrollView({HStack({.alignment = VAlign::center, .spacing = 5},
                                    {AnyView(SelectedFilterPillsView{}).environmentObject(viewModel)})
                                 .padding(Edges::leading, 30)
                                 .padding(Edges::trailing, 30)},
                            Axis::horizontal, false)
                     .padding(Edges::leading, -30)
                     .padding(Edges::trailing, -30);
    return Section({cell}, AnyView(), pills);
}

AnyView loadMoreFooter(const WeakListModel& weak) {
    // A new identity at every rendering: each time the footer shows again it asks once more.
    static std::uint64_t loadMoreRendering = 0;
    // Appearing is what asks for the next month; no tap is needed. loadNextPage makes its own
    // checks, so an appearance with no further month sends no request. The counter is raised
    // before use and shared by all lists of the process, so the first id ends in 1.
    auto progress = ProgressView()
                        .padding(Edges::bottom, 4)
                        .onAppear(onListModel(weak, [](ListModel& m) { m.loadNextPage(); }))
                        .id("documents_load_more_" + std::to_string(++loadMoreRendering));
    return HStack({Spacer(),
                   VStack({.alignment = HAlign::center, .spacing = 0},
                          {progress, Text(L10n::my_documents_load_next_month_text())}),
                   Spacer()})
        .padding(Edges::top, 10)
        .padding(Edges::bottom, 10)
        .accessibilityIdentifier("documents_load_more");
}

// Sections are keyed by timeGroupId and rows by document id, so a reload can match them to those
// already on screen instead of treating them as new.
std::vector<AnyView> monthSections(const std::shared_ptr<ListModel>& viewModel, const ListModel& model) {
    std::vector<std::pair<std::string, AnyView>> sections;
    for (const auto& group : model.documentsGroup.value()) {
        AnyView header;
        // Tells three cases apart: a group with documents gets a header and rows, one whose list
        // is present but empty gets neither, and one whose list is absent gets a header without
        // rows.
        const bool emptyList = group.documents && group.documents->empty();
        // An id that yearMonthDate can't read leaves the header empty; the rows are still shown.
        if (!emptyList)
            if (auto month = yearMonthDate(group.timeGroupId))
                header = Text(monthYearText(*month)).foregroundColor(ColorAssets::typographyTextSecondary());
        std::vector<std::pair<std::string, AnyView>> rows;
        for (const auto& document : group.documents.value_or(std::vector<DocumentsResponse::Document>{}))
            rows.emplace_back(document.id, AnyView(DocumentsListItem{viewModel, document, 8, 30})
                                               .listRowBackground(ColorAssets::backgroundSurface()));
        sections.emplace_back(group.timeGroupId,
                              Section({ForEach(
                                          rows, [](const auto& keyed) { return keyed.first; },
                                          [](const auto& keyed) { return keyed.second; })},
                                      header)
                                  .accessibilityIdentifier("documents_month_" + group.timeGroupId));
    }
    // All months go in as one ForEach, so `content` holds one element, or two with the footer.
    std::vector<AnyView> content{ForEach(
        sections, [](const auto& keyed) { return keyed.first; },
        [](const auto& keyed) { return keyed.second; })};
    if (!model.isLoadMoreHidden())
        content.push_back(Section({loadMoreFooter(viewModel)}));
    return content;
}

// The menu actions work on the selection as it is when tapped, while the disabled flags are those
// of this rendering. Marking as read needs at least one document; sharing has an upper limit as
// well, kept by isSharingDisabled.
AnyView editBar(const ListModel& model, const WeakListModel& weak) {
    return HStack({.alignment = VAlign::center},
                  {
                      AnyView(DocumentsOptionsContextMenu{
                          .selectAllAction = onListModel(weak, [](ListModel& m) { m.selectAll(); }),
                          .markAsReadAction = onListModel(weak, [](ListModel& m) { m.markSelectedAsRead(); }),
                          .markAsReadDisabled = model.selectedDocumentIds->empty(),
                          .shareAction = onListModel(weak, [](ListModel& m) { m.downloadSelected(); }),
                          .sharingDisabled = model.isSharingDisabled(),
                      }),
                      Spacer(),
                      Text(model.selectionText())
                          .foregroundColor(ColorAssets::typographyTitle())
                          .padding(Edges::trailing, 30)
                          .accessibilityIdentifier("documents_selection_text"),
                  })
        .background(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("documents_edit_bar");
}

// Chooses one of three layouts in this order: the offline screen, the plain empty screen, the full
// list. The offline tests look at provider errors, not at documents already held, so an offline
// failure replaces a list that was loaded before.
AnyView documentsContent(const std::shared_ptr<ListModel>& viewModel, const ListModel& model,
                         const State<bool>& showFilterView) {
    const WeakListModel weak = viewModel;
    if (model.isDocumentsOffline() || model.isAccountDocumentsOffline())
        return AnyView(ErrorView::initWithText(
                           ErrorView::ErrorImage::originalImage(
                               "Illustrations/Exceptions/NoNetworkDocuments/375x180"),
                           L10n::general_data_cant_be_loaded_screen_title(),
                           L10n::general_data_cant_be_loaded_screen_description(),
                           ButtonConfiguration{L10n::offline_error_retry_button_text(),
                                               onListModel(weak, [](ListModel& m) { m.loadDocuments(); })}))
            .accessibilityIdentifier("documents_offline");
    // With a filter on, an empty result falls through to the full layout instead, so the user can
    // still reach the filter cell and change the filter that left nothing.
    if (model.isEmptyResult() && !model.isFilterEnabled.value()) {
        auto footer = Text(L10n::my_documents_no_documents_available_text())
                          .multilineTextAlignment(TextAlignment::center)
                          .font(Typography::bodyMediumM())
                          .foregroundColor(ColorAssets::typographyTextSecondary())
                          .padding(Edges::top, 100)
                          .accessibilityIdentifier("documents_empty");
        return themedListStyle(
            List({documentsBanners(model, weak),
                  Section({}, AnyView(), footer).listRowBackground(ColorAssets::backgroundSurface())}));
    }
    std::vector<AnyView> sections{documentsBanners(model, weak), filterSection(viewModel, showFilterView)};
    // Account mode shows one flat list, without month sections or a load-more footer. The child
    // view gets the model from the environment, not as an argument.
    if (model.loadDocumentsByAccountOnly.value())
        sections.push_back(AnyView(AccountSpecificDocumentsList{})
                               .environmentObject(viewModel)
                               .listRowBackground(ColorAssets::backgroundSurface()));
    else
        for (auto& section : monthSections(viewModel, model))
            sections.push_back(std::move(section));
    // The edit bar is a sibling of the list in a stack without spacing, so it stays in place below
    // while the list scrolls.
    std::vector<AnyView> stack{List(std::move(sections)).accessibilityIdentifier("documents_list_content")};
    if (model.isEditMode.value())
        stack.push_back(editBar(model, weak));
    return themedListStyle(VStack({.alignment = HAlign::center, .spacing = 0}, std::move(stack)));
}

// The leading place holds one button at most: select all while editing, otherwise cancel, and that
// only outside a details drill-down and if the environment offers it. While model.error is set
// both places are empty, since isEditButtonHidden tests the same error.
std::vector<ToolbarItem> documentsToolbar(const ListModel& model, const WeakListModel& weak,
                                          const EnvironmentDismissible& dismissible) {
    std::vector<ToolbarItem> items;
    if (!model.error->has_value()) {
        if (model.isEditMode.value())
            items.push_back(ToolbarItemAt(
                ToolbarPlacement::leading,
                Button(L10n::documents_select_all(), onListModel(weak, [](ListModel& m) { m.selectAll(); }))
                    .accessibilityIdentifier("documents_select_all")));
        else if (dismissible.drillDownContext() != DrillDownContext::details)
            if (auto cancel = dismissible.cancelButton())
                items.push_back(ToolbarItemAt(ToolbarPlacement::leading, *cancel));
    }
    // One button starts and ends editing; toggleEditMode flips the state and the label follows it.
    if (!model.isEditButtonHidden())
        items.push_back(ToolbarItemAt(
            ToolbarPlacement::trailing,
            Button(model.isEditMode.value() ? L10n::menu_done_button_text() : L10n::generic_edit(),
                   onListModel(weak, [](ListModel& m) { m.toggleEditMode(); }))
                .accessibilityIdentifier("documents_edit")));
    return items;
}

// What the share sheet offers: the one selected PDF as it is, else the archive file.
std::vector<ActivityItemValue> sharedDocumentItems(const ListModel& model) {
    // documentsData is filled for archives too, so the URL has to be tested first. archiveArrived
    // empties the URL when a single PDF is shared, which is what lets the bytes through below.
    if (model.sharedArchiveURL->has_value())
        return {model.sharedArchiveURL->value()};
    if (model.documentsData->has_value())
        return {model.documentsData->value()};
    return {};
}

} // namespace documents_list_view

using namespace documents_list_view;

AnyView DocumentsListView::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObjectToActOn<AppCore>();
    const EnvironmentDismissible dismissible(cx);
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = cx.observedObject(viewModel);
    auto& showFilterView = cx.state<bool>(false);
    const WeakListModel weak = viewModel;

    // While editing, the back button is hidden and the toolbar has no cancel button, so the way
    // out is Done, which also clears the selection.
    auto screen = VStack({.alignment = HAlign::center, .spacing = 0},
                         {documentsContent(viewModel, model, showFilterView)})
                      .navigationTitle(L10n::appsettings_notifications_overview_documents_label())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::large)
                      .navigationBarBackButtonHidden(model.isEditMode.value())
                      .toolbar(documentsToolbar(model, weak, dismissible));
    // Old errors are cleared first: a leftover offline error would keep the offline screen up in
    // place of the list. The load depends on requestDocumentsOnAppear, which an arriving answer
    // turns off and leaving the screen turns on again.
    screen = onUIKitWillAppear(screen, onListModel(weak, [](ListModel& m) {
                                   m.clearProviderErrors();
                                   if (m.requestDocumentsOnAppear.value())
                                       m.loadDocuments();
                               }));
    // The first value is dropped because it is the state at subscribing, not a change. Passed on,
    // an absent filter would start a load of its own beside the one made on appearance.
    screen = screen.onReceive(viewModel->filterViewModel->filterParameters.publisher().dropFirst(),
                              std::function<void(const std::optional<DocumentFilterParameters>&)>(
                                  [weak](const std::optional<DocumentFilterParameters>& parameters) {
                                      if (auto m = weak.lock())
                                          m->filterParametersChanged(parameters);
                                  }));
    // Account mode ends when the filter model reports its initial account selection. With no
    // filter on at that point, the month list has to be asked for here; with one on,
    // filterParametersChanged does the loading.
    screen = screen.onChange(
        model.loadDocumentsByAccountOnly.value(),
        std::function<void(const bool&, const bool&)>([weak](const bool&, const bool& byAccount) {
            auto m = weak.lock();
            if (m && !byAccount && !m->isFilterEnabled.value())
                m->loadDocuments();
        }));
    screen = screen.onDisappear(onListModel(weak, [](ListModel& m) { m.requestDocumentsOnAppear = true; }));
    // A close is passed on only while the model still counts the sheet as open.
    // shareSheetDismissed clears that flag first, so a second close does not clean up and reload
    // again. Writing true has no effect: opening is up to the model.
    Binding<bool> sharePresented(
        [weak] {
            auto m = weak.lock();
            return m && m->shareSheetPresented.value();
        },
        [weak](bool presented) {
            auto m = weak.lock();
            if (m && !presented && m->shareSheetPresented.value())
                m->shareSheetDismissed();
        });
    // The items are read when the sheet is built, so the model must have settled the URL and the
    // bytes before it raises shareSheetPresented.
    screen = screen.sheet(sharePresented, [weak, sharePresented] {
        auto m = weak.lock();
        if (!m)
            return AnyView();
        return drillDownContext(modalContext(AnyView(ShareSheetView{sharePresented, sharedDocumentItems(*m),
                                                                    std::vector<UIActivity>{}}),
                                             ModalContext::modal),
                                DrillDownContext::start);
    });
    // A login reloads whichever list applies at that moment. The state at subscribing is dropped
    // and states other than logged in are ignored.
    screen = screen.onReceive(appCore.authenticationState.publisher().dropFirst(),
                              std::function<void(const AuthState&)>([weak](const AuthState& state) {
                                  auto m = weak.lock();
                                  if (m && state.isLoggedInCase())
                                      m->loadDocuments();
                              }));
    screen = loadingOverlay(screen, {model.loadingOverlayActive.value()}, 0);
    // Gives the fallback read and write access to the model's error. Writing nullopt also lets the
    // toolbar buttons return, as both places depend on that error.
    Binding<std::optional<Error>> failure(
        [weak] {
            auto m = weak.lock();
            return m ? m->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto m = weak.lock())
                m->error = std::move(value);
        });
    screen = networkFallback(screen, failure, false, true, true, nullptr, nullptr);
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden()
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
