/*
 * Draws the document filter form: switches with date and amount ranges, links to the lists for
 * type, category and account, and buttons to show the documents or reset the filters. The filter
 * values live in the shared DocumentsFilterViewModel; the controls write to it through
 * documentsFilterBinding, and a new build reads them from there. The sub-screens get the options
 * and the request of the current build, plus a binding for their selection. Messages about the
 * matches sit inside the list, while failures of the index or the search come above it.
 */
#include "VestrelDocuments/Search/DocumentsFilterView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountFilterItem.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/OptionalDatePicker.h"
#include "VestrelCore/UI/Spinner.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelDocuments/Search/AccountFilterView.h"
#include "VestrelDocuments/Search/CategoryFilterViewModel.h"
#include "VestrelDocuments/Search/DocumentSimpleFilterView.h"
#include "VestrelDocuments/Search/DocumentTypeFilterViewModel.h"
#include "foundation/URL.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

using FilterModel = DocumentsFilterViewModel;

// Writing through a binding runs the property's change handler (the model's did-set).
template <class T>
Binding<T> documentsFilterBinding(const std::shared_ptr<FilterModel>& model,
                                  Published<T> FilterModel::*member) {
    // Both closures hold the model strongly, so a control that has the binding keeps the model
    // alive. The pointer to member picks the property, which lets one function serve dates,
    // amounts, flags and selections.
    return Binding<T>([model, member] { return ((*model).*member).get(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

AnyView documentsFilterRow(AnyView row) {
    return row.listRowBackground(ColorAssets::backgroundSurface());
}

AnyView documentsFilterSwitch(AnyView label, Binding<bool> isOn, const std::string& identifier) {
    return documentsFilterRow(
        Toggle(std::move(isOn), std::move(label))
            .toggleStyle(ToggleStyle::switch_)
            .tint(ColorAssets::standardMain500())
            .accessibilityIdentifier(identifier));
}

// Both banners are put in unconditionally, and whether they show hangs on their isPresented
// bindings. These work in both directions, so a dismissal can be written back to the model.
AnyView documentsFilterMessages(const std::shared_ptr<FilterModel>& model) {
    std::vector<AnyView> rows;
    StatusBanner noMatches{.kind = status_banner::Warning{.autoDismiss = false},
                           .title = L10n::documents_filter_no_matches_message(),
                           .useSystemPadding = true,
                           .horizontalPadding = 20,
                           .verticalPadding = 5,
                           .isPresented = documentsFilterBinding(model, &FilterModel::showNoResultsBanner)};
    rows.push_back(AnyView(std::move(noMatches)).accessibilityIdentifier("documents_filter_no_matches"));
    rows.push_back(
        AnyView(StatusBanner::initWithHtmlContent(
                    status_banner::Information{.dismissible = true, .autoDismiss = false}, std::nullopt, {},
                    L10n::documents_filter_too_many_matches_message(), false, true,
                    documentsFilterBinding(model, &FilterModel::shouldShowTooManyResultsMessage), 20, 5))
            .accessibilityIdentifier("documents_filter_too_many"));
    return Section(std::move(rows));
}

AnyView documentsFilterTimeRange(const std::shared_ptr<FilterModel>& model) {
    std::vector<AnyView> rows{documentsFilterSwitch(
        Text(L10n::documents_filter_timerange()).foregroundColor(ColorAssets::typographyText()),
        documentsFilterBinding(model, &FilterModel::isTimeRangeEnabled),
        "documents_filter_time_range_switch")};
    // The pickers exist only while the switch is on. The start date has no lower limit and ends at
    // the end date, or at now if none is set; the end date lies between the start date, if there
    // is one, and now. With an end of 10 May and no start, the start picker gets 10 May as its
    // upper limit and the end picker has no lower one.
    if (model->isTimeRangeEnabled.get()) {
        // Taken once, so that both pickers work with the same upper limit within a build.
        const auto now = Date::now();
        const auto& start = model->timeRangeStartDate.get();
        const auto& end = model->timeRangeEndDate.get();
        rows.push_back(documentsFilterRow(
            AnyView(OptionalDatePicker(documentsFilterBinding(model, &FilterModel::timeRangeStartDate),
                                       L10n::documents_filter_timerange_start(),
                                       L10n::documents_filter_timerange_start_not_set(), std::nullopt,
                                       end.value_or(now)))
                .accessibilityIdentifier("documents_filter_start_date")));
        rows.push_back(documentsFilterRow(
            AnyView(OptionalDatePicker(documentsFilterBinding(model, &FilterModel::timeRangeEndDate),
                                       L10n::documents_filter_timerange_end(),
                                       L10n::documents_filter_timerange_end_not_set(), start, now))
                .accessibilityIdentifier("documents_filter_end_date")));
    }
    return Section(std::move(rows), Spacer(0));
}

// Makes the callback through which an amount field reports a bool, to be kept in the given flag of
// the model. A value equal to the stored one isn't written, because a write runs the property's
// change handler even though nothing is new.
std::function<void(bool)> documentsFilterUnreadable(const std::shared_ptr<FilterModel>& model,
                                                    Published<bool> FilterModel::*flag) {
    // Unlike the bindings, this callback holds the model weakly; a report that comes after the
    // model is gone is dropped.
    return [weak = std::weak_ptr<FilterModel>(model), flag](bool now) {
        if (auto self = weak.lock(); self && ((*self).*flag).value() != now)
            (*self).*flag = now;
    };
}

AnyView documentsFilterAmountRange(const std::shared_ptr<FilterModel>& model) {
    std::vector<AnyView> rows{documentsFilterSwitch(
        Text(L10n::generic_amount()), documentsFilterBinding(model, &FilterModel::isAmountRangeEnabled),
        "documents_filter_amount_switch")};
    // Switching the range off hides the fields here and does not touch the amounts kept in the
    // model.
    if (model->isAmountRangeEnabled.get()) {
        rows.push_back(documentsFilterRow(
            AnyView(AmountFilterItem{
                        .amount = documentsFilterBinding(model, &FilterModel::amountRangeMinimum),
                        .title = L10n::documents_filter_amount_min(),
                        .onUnreadableText =
                            documentsFilterUnreadable(model, &FilterModel::amountRangeMinimumUnreadable)})
                .accessibilityIdentifier("documents_filter_amount_min")));
        // The field for the maximum is the content of the warning banner and appears nowhere else.
        // That makes keepContentOnDismiss essential: the field has to stay when the warning isn't
        // shown, or a maximum could no longer be entered.
        StatusBanner mismatch{
            .kind = status_banner::Warning{.autoDismiss = false},
            .title = L10n::documents_filter_amount_range_limit_missmatch_message_title(),
            .description = L10n::documents_filter_amount_range_limit_missmatch_message(),
            .useSystemPadding = false,
            .horizontalPadding = 20,
            .verticalPadding = 5,
            .keepContentOnDismiss = true,
            .isPresented = documentsFilterBinding(model, &FilterModel::shouldShowAmountRangeMismatchMessage),
            .content =
                [model] {
                    // The field sets its own text colour, so it doesn't take over one from the
                    // banner around it.
                    return AnyView(AmountFilterItem{.amount = documentsFilterBinding(
                                                        model, &FilterModel::amountRangeMaximum),
                                                    .title = L10n::documents_filter_amount_max(),
                                                    .onUnreadableText = documentsFilterUnreadable(
                                                        model, &FilterModel::amountRangeMaximumUnreadable)})
                        .foregroundColor(ColorAssets::typographyText())
                        .accessibilityIdentifier("documents_filter_amount_max");
                },
        };
        rows.push_back(documentsFilterRow(
            AnyView(std::move(mismatch)).accessibilityIdentifier("documents_filter_amount_banner")));
    }
    return Section(std::move(rows));
}

// The title keeps its full width, while a long value is held to one line and cut at its tail.
// Without a value the title stands alone.
AnyView documentsFilterOptionLabel(const std::string& title, const std::optional<std::string>& value) {
    // In the text colour as a list row's label, not in the link's tint.
    std::vector<AnyView> parts{Text(title).fixedSize().foregroundColor(ColorAssets::typographyText()),
                               Spacer()};
    if (value)
        parts.push_back(Text(*value)
                            .lineLimit(1)
                            .truncationMode(TruncationMode::tail)
                            .foregroundColor(ColorAssets::typographyTextSecondary()));
    return HStack({.alignment = VAlign::center, .spacing = 2}, std::move(parts));
}

std::optional<std::string>
documentsFilterAccountValue(const std::optional<AccountSearchAggregation>& account) {
    if (!account)
        return std::nullopt;
    // The category goes before the group, the same order as in pillName. An account with neither
    // gives nullopt, and its row shows the title alone.
    return account->categoryName ? account->categoryName : account->groupName;
}

// Builds the three links to the sub-screens. The binding that opens a screen is also handed to it,
// so the screen can close itself by setting it to false. The choice comes back by another way,
// through documentsFilterBinding, which runs the model's change handler.
AnyView documentsFilterOptions(const std::shared_ptr<FilterModel>& model, State<bool>& documentTypeActive,
                               State<bool>& categoryActive, State<bool>& accountActive) {
    const auto& type = model->selectedDocumentType.get();
    const auto& category = model->selectedCategory.get();
    // The lists start from the answer and the request of this build.
    const auto names = model->nameAggregations();
    const auto categories = model->categoryAggregations();
    const auto accountValues = model->accountDescriptionAggregations();
    // Like the options above, the request is copied into the closures below, as these run later,
    // when the locals of this function are gone.
    const auto request = model->searchRequestBody();
    const auto accounts = model->accounts.get();

    auto typeBinding = documentTypeActive.binding();
    auto typeRow = NavigationLink(
        typeBinding,
        [model, names, request, typeBinding] {
            // Two closures are nested here: the outer one makes the screen and the inner one its
            // view model. Building the row therefore creates neither, and the work waits until the
            // link and the destination ask for it.
            return AnyView(DocumentSimpleFilterDestination{
                [model, names, request] {
                    return std::shared_ptr<DocumentSimpleFilterViewModelProtocol>(
                        std::make_shared<DocumentTypeFilterViewModel>(
                            names, documentsFilterBinding(model, &FilterModel::selectedDocumentType),
                            request));
                },
                typeBinding});
        },
        documentsFilterOptionLabel(L10n::documents_filter_document_type(),
                                   type ? std::optional(type->phrase) : std::nullopt));
    auto categoryBinding = categoryActive.binding();
    auto categoryRow = NavigationLink(
        categoryBinding,
        [model, categories, request, categoryBinding] {
            return AnyView(DocumentSimpleFilterDestination{
                [model, categories, request] {
                    return std::shared_ptr<DocumentSimpleFilterViewModelProtocol>(
                        std::make_shared<CategoryFilterViewModel>(
                            categories, documentsFilterBinding(model, &FilterModel::selectedCategory),
                            request));
                },
                categoryBinding});
        },
        documentsFilterOptionLabel(L10n::documents_filter_category(),
                                   category ? std::optional(category->phrase) : std::nullopt));
    auto accountBinding = accountActive.binding();
    auto accountRow = NavigationLink(
        accountBinding,
        [model, accountValues, request, accounts, accountBinding] {
            // The account screen is a view of its own and takes the accounts in addition to the
            // options and the request, as a search value by itself holds just a phrase.
            return drillDownContext(AnyView(AccountFilterView{
                                        [model, accountValues, request, accounts] {
                                            return std::make_shared<AccountFilterViewModel>(
                                                accountValues,
                                                documentsFilterBinding(model, &FilterModel::selectedAccount),
                                                request, accounts);
                                        },
                                        accountBinding}),
                                    DrillDownContext::details);
        },
        documentsFilterOptionLabel(L10n::documents_filter_account_depot(),
                                   documentsFilterAccountValue(model->selectedAccount.get())));
    // The account link is disabled while the accounts load and as long as there are none. The
    // closure above has captured the accounts of this build, so a screen opened too early would
    // start without them. The other two links don't use the accounts and need no such wait.
    const bool accountsMissing = model->accountsProvider->isLoading.get() || !accounts.has_value();
    return Section({
        documentsFilterRow(typeRow.accessibilityIdentifier("documents_filter_document_type")),
        documentsFilterRow(categoryRow.accessibilityIdentifier("documents_filter_category")),
        documentsFilterRow(
            accountRow.disabled(accountsMissing).accessibilityIdentifier("documents_filter_account")),
    });
}

AnyView documentsFilterShowButtonLabel(const FilterModel& model) {
    std::vector<AnyView> parts;
    if (model.isLoading.get())
        parts.push_back(AnyView(Spinner{.lineWidth = 3}).frame(20, 20).padding(Edge::trailing, 12));
    // Without filterParameters the count is an empty text and not 0, which would read as a search
    // that found nothing.
    const auto count =
        model.filterParameters.get() ? std::to_string(model.numberOfDocuments.get()) : std::string();
    parts.push_back(Text(L10n::documents_filter_show_documents(count)));
    return HStack({.alignment = VAlign::center}, std::move(parts));
}

const URL& documentsFilterSearchRoute() {
    // Parsed at the first call and then kept, so the returned reference stays valid for later
    // callers.
    static const URL route = URL::parse("//e-documents/searchFilter").value();
    return route;
}

} // namespace

AnyView DocumentsFilterView::body(ViewContext& cx) const {
    // The helpers below dereference the model without a test of their own, so a missing one has to
    // be caught here.
    if (!viewModel)
        return EmptyView();
    // The helpers take the plain shared pointer; it is this call that ties the view to changes of
    // the model, so that the form is built again with new values.
    auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<NavigationModel> navigation = cx.environmentValues().object<NavigationModel>();
    // The view's members give these states their starting values, so a caller can open the form
    // with one of the sub-screens already showing.
    auto& documentTypeActive = cx.state<bool>(documentTypeViewActive);
    auto& categoryActive = cx.state<bool>(categoryViewActive);
    auto& accountActive = cx.state<bool>(accountFilterViewActive);
    const std::weak_ptr<FilterModel> weak = viewModel;

    // The animation is tied to the two range switches, whose rows come and go; a change of another
    // value doesn't set it off.
    auto list =
        themedListStyle(
            List({documentsFilterMessages(viewModel), documentsFilterTimeRange(viewModel),
                  documentsFilterAmountRange(viewModel),
                  documentsFilterOptions(viewModel, documentTypeActive, categoryActive, accountActive)}))
            .animation(Animation::defaultAnimation(),
                       std::pair{model.isAmountRangeEnabled.get(), model.isTimeRangeEnabled.get()});
    // Show hands nothing over, as the filters are already in the model; it just closes the form by
    // setting filterViewActive to false. Reset changes the model and leaves the form open.
    auto buttons =
        VStack(
            {.alignment = HAlign::center, .spacing = 8},
            {
                AnyView(GeneralButton::initWithLabelView(ButtonScheme::primary, ButtonSize::medium(),
                                                         documentsFilterShowButtonLabel(model),
                                                         [active = filterViewActive] { active.set(false); }))
                    .disabled(model.shouldDisableShowButton.get())
                    .accessibilityIdentifier("documents_filter_show"),
                AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                     L10n::documents_filter_reset(),
                                                     [weak] {
                                                         if (auto strong = weak.lock())
                                                             strong->resetFilters();
                                                     }))
                    .accessibilityIdentifier("documents_filter_reset"),
            })
            .padding();

    // Each part in a slot of its own: a failure of the index or of the search that comes above the
    // list leaves the identity of its switches and of the buttons alone, so the one touched at that
    // moment still takes the touch.
    std::vector<std::pair<std::string, AnyView>> stack;
    // The slots can be present together and keep a fixed order: index failure, index not ready,
    // search failure, content. With zIndex(1) a message is drawn over the content where the two
    // overlap.
    if (const auto& error = viewModel->searchIndexStateProvider->error.get())
        stack.emplace_back("index_error", statusBannerView(*error).zIndex(1).accessibilityIdentifier(
                                              "documents_filter_index_error"));
    if (model.shouldShowSearchIndexInactiveBanner.get())
        stack.emplace_back("index_not_ready",
                           AnyView(ErrorCell{.image = Image::system("exclamationmark.triangle.fill"),
                                             .title = L10n::general_data_cant_be_loaded_screen_title(),
                                             .description = L10n::documents_filter_index_not_ready_message(),
                                             .action =
                                                 [weak] {
                                                     if (auto strong = weak.lock())
                                                         strong->searchIndexStateProvider->reload(false);
                                                 }})
                               .zIndex(1)
                               .accessibilityIdentifier("documents_filter_index_not_ready"));
    // A failed search says so, with a retry, instead of loading for good.
    if (model.shouldShowSearchErrorBanner.get()) {
        const auto& error = viewModel->searchDocumentsProvider->error.get();
        // Texts can be lacking for two reasons: there is no error object, or errorBannerTexts has
        // none for it. The title then falls back to the general one and the description is left
        // out.
        const auto texts = error ? errorBannerTexts(*error) : std::nullopt;
        stack.emplace_back(
            "search_error",
            AnyView(
                ErrorCell{.image = Image::system("exclamationmark.triangle.fill"),
                          .title = texts ? texts->title : L10n::general_data_cant_be_loaded_screen_title(),
                          .description = texts ? texts->message : std::nullopt,
                          .action =
                              [weak] {
                                  if (auto strong = weak.lock())
                                      strong->retrySearch();
                              }})
                .zIndex(1)
                .accessibilityIdentifier("documents_filter_search_error"));
    }
    // The list is given all the height that is left and is held to the top, so the buttons stay
    // below it at the lower edge even when the list is short.
    stack.emplace_back(
        "content",
        VStack(
            {.alignment = HAlign::center, .spacing = 0},
            {AnyView(VStack({.alignment = HAlign::center, .spacing = 0}, {list}))
                 .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top}),
             buttons}));

    auto search = AnyView(Button(
                              [navigation, weak] {
                                  // The filter model travels as a std::any that holds a
                                  // shared_ptr<DocumentsFilterViewModel>, and the receiver must
                                  // cast to exactly that type. If the model is gone by then, the
                                  // std::any is not empty but holds a null pointer, so the
                                  // receiver has to test both.
                                  auto strong = navigation.lock();
                                  if (strong)
                                      strong->present(documentsFilterSearchRoute(), std::any(weak.lock()),
                                                      NavigationModel::NavigationType::fullScreen);
                              },
                              Image::system("magnifyingglass")))
                      .accessibilityIdentifier("documents_filter_search_button");
    // The model learns here that the screen has appeared. The handler holds it weakly, like the
    // button actions, so handlers kept by the views don't prolong its life.
    auto screen = VStack({.alignment = HAlign::center, .spacing = 0}, {detail::forEach(std::move(stack))})
                      .padding(Edge::top, -10)
                      .onAppear([weak] {
                          if (auto strong = weak.lock())
                              strong->onAppear();
                      })
                      .navigationTitle(L10n::documents_filter_title())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                      .toolbar({ToolbarItemAt(ToolbarPlacement::trailing, search)});
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    // Wrapped around the finished screen, so that a drag over the list or the buttons alike puts
    // away the keyboard of the amount fields.
    return resignKeyboardOnDragGesture(screen).accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
