#include "VestrelAccounts/Transactions/TransactionsListView.h"

#include "VestrelAccounts/Transactions/TransactionFilterPillsView.h"
#include "VestrelAccounts/Transactions/TransactionIdentities.h"
#include "VestrelAccounts/Transactions/TransactionMonthRows.h"
#include "VestrelAccounts/Transactions/TransactionsFilterView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ListTheme.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SearchBar.h"
#include "VestrelCore/UI/Spinner.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/HiddenOnPage.h"
#include "ui/Views.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using Model = TransactionsListViewModel;

constexpr const char* connectionErrorImage = "Illustrations/Exceptions/NoNetworkTransactions/375x180";
constexpr const char* filterIcon = "Icons/Navigation/Filter/Outlined-30";

/// A two-way binding to a published property of the model, holding the model weakly.
template <class T> Binding<T> modelBinding(const std::shared_ptr<Model>& model, Published<T> Model::*member) {
    const std::weak_ptr<Model> weak = model;
    return Binding<T>(
        [weak, member, fallback = ((*model).*member).peek()] {
            auto self = weak.lock();
            return self ? ((*self).*member).value() : fallback;
        },
        [weak, member](T value) {
            if (auto self = weak.lock())
                (*self).*member = std::move(value);
        });
}

template <class Provider> Binding<std::optional<Error>> errorBinding(const std::shared_ptr<Provider>& provider) {
    const std::weak_ptr<Provider> weak = provider;
    return Binding<std::optional<Error>>(
        [weak]() -> std::optional<Error> {
            auto self = weak.lock();
            return self ? self->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto self = weak.lock())
                self->error = std::move(value);
        });
}

TransactionRowOrder rowOrder(const Model& model) {
    return [&model](const Transaction& a, const Transaction& b) { return model.sortsBefore(a, b); };
}

/// A section's rows as they stand. The identities keep a row's transaction while its content
/// stays, so a section with the very same transactions shows what it showed: it is not made again.
struct SectionRows {
    std::string title;
    SharedTransactionRows rows;
    TransactionsStatus status = TransactionsStatus::PROCESSED;
    bool showBalance = false;

    friend bool operator==(const SectionRows& a, const SectionRows& b) {
        return a.status == b.status && a.showBalance == b.showBalance && a.title == b.title &&
               (a.rows == b.rows ||
                std::ranges::equal(*a.rows, *b.rows,
                                   [](const auto& x, const auto& y) { return x.transaction == y.transaction; }));
    }
};

/// The section of `rows`, made and built again only when its rows changed. Its rows' views are
/// made as it is built, while the identities they point into stand.
AnyView rowsSection(const Model& model, std::string title, SharedTransactionRows rows, bool showBalance) {
    SectionRows input{std::move(title), std::move(rows), model.transactionStatus, showBalance};
    return Memoised(std::move(input), [](const SectionRows& section) {
        auto rows = ForEach(
            *section.rows, [](const IdentifiedTransaction& row) { return *row.id; },
            [&section](const IdentifiedTransaction& row) {
                return AnyView(TransactionListItem{row.transaction, section.status, section.showBalance})
                    .listRowBackground(ColorAssets::backgroundSurface());
            });
        return Section({rows}, Text(section.title));
    });
}

std::vector<RowSource> pointersTo(const std::vector<Transaction>& transactions) {
    std::vector<RowSource> pointers;
    pointers.reserve(transactions.size());
    for (const auto& transaction : transactions)
        pointers.push_back({&transaction});
    return pointers;
}

AnyView emptyStateView(const Model& model) {
    if (model.isLoading.value())
        return AnyView();
    return Text(model.emptyStateText())
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .font(Typography::bodyRegularM())
        .multilineTextAlignment(TextAlignment::center)
        .padding(Edges::horizontal)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center})
        .accessibilityIdentifier("transactions_empty");
}

/// The error and index banners; a banner that shows nothing leaves no empty row behind.
AnyView bannersSection(const std::shared_ptr<Model>& model) {
    std::vector<AnyView> rows;
    if (const auto& failure = model->error.value(); failure && errorBannerTexts(*failure))
        rows.push_back(statusBannerView(*failure).accessibilityIdentifier("transactions_error_banner"));
    if (model->showIndexNotReadyBanner.value())
        rows.push_back(AnyView(StatusBanner::initWithHtmlContent(
                                   status_banner::Information{.dismissible = false, .autoDismiss = false},
                                   L10n::transactions_filter_indexing_not_completed(), {}, std::nullopt, false, true,
                                   modelBinding(model, &Model::showIndexNotReadyBanner), 20, 5))
                           .accessibilityIdentifier("transactions_index_banner"));
    if (rows.empty())
        return AnyView();
    return Section(std::move(rows)).id("banners");
}

AnyView filterScreen(const std::shared_ptr<Model>& model) {
    return AnyView(TransactionsFilterView(model->filterViewModel, modelBinding(model, &Model::showFilterView)));
}

AnyView filterPills(const std::shared_ptr<Model>& model) {
    return AnyView(SelectedTransactionFilterPillsView{}).environmentObject(model);
}

AnyView filterSection(const std::shared_ptr<Model>& model) {
    const auto& current = *model;
    auto cell = AnyView(DestinationCell(Image::asset(filterIcon).foregroundColor(ColorAssets::graphicsIconStandard()),
                                        ColorAssets::graphicsIconStandard(), L10n::documents_filter_title(),
                                        "(" + std::to_string(current.totalMatches.value()) + ")", filterScreen(model),
                                        modelBinding(model, &Model::showFilterView), Typography::bodyRegularM()))
                    .listRowBackground(ColorAssets::backgroundSurface())
                    .accessibilityIdentifier("transactions_filter_entry");
    std::vector<AnyView> footer{
        ScrollView({HStack({.alignment = VAlign::center, .spacing = 5}, {filterPills(model)})
                        .padding(Edges::leading | Edges::trailing, 30)},
                   Axis::horizontal, false)
            // Held to the row's width, so that the pills scroll inside it from their first one.
            .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
    };
    if (current.showEmptyState())
        footer.push_back(emptyStateView(current));
    auto footerView = VStack({.alignment = HAlign::center, .spacing = 150}, std::move(footer))
                          .padding(Edges::leading | Edges::trailing, -30);
    // Until the server's index is ready nothing here can be used.
    return Section({cell}, AnyView(), footerView).disabled(!current.isSearchIndexReady.value()).id("filter");
}

/// The spinner at the end of a list; it asks for the next page each time it enters the list.
AnyView loadingRow(const std::shared_ptr<Model>& model) {
    const std::weak_ptr<Model> weak = model;
    const auto& current = *model;
    // The page has no notion of what is on screen: the row is made anew for each page loaded,
    // so it comes into the list once per page. A page asked for counts once its answer is in:
    // by the page asked for, each ask would bring the row in again and ask for the next.
    const auto page = current.showSearchedTransactions.value()
                          ? "search-" + std::to_string(current.searchedTransactions->size())
                          : "groups-" + std::to_string(current.loadedTransactionsCount()) + "-" +
                                std::to_string(current.groupsAnsweredForPage);
    return Section({HStack({.alignment = VAlign::center},
                           {Spacer(), ActivityIndicator{Binding<bool>::constant(true), ActivityIndicatorStyle::medium},
                            Spacer()})
                        .accessibilityIdentifier("transactions_loading_row")
                        .onAppear([weak] {
                            auto self = weak.lock();
                            if (!self)
                                return;
                            if (self->showSearchedTransactions.value())
                                self->loadMoreSearchResults();
                            else if (self->loadedTransactionsCount() > Model::shortListTransactions)
                                self->loadMoreTransactions();
                        })
                        .id(page)})
        .id("loading");
}

// Each section in a slot of its own, a month by its month: a month that comes above another (filled
// in by a later page) or more rows of a month leave the identity of the rows shown alone, so a row
// tapped at that moment still opens.
using KeyedSections = std::vector<std::pair<std::string, AnyView>>;

// One list for the months and for a search's hits: while the hits show, the months' sections stay
// on the page, hidden, so a key that starts or ends a search changes a few attributes instead of
// sending every row of the months again.
AnyView transactionsList(const std::shared_ptr<Model>& model, TransactionMonthRows& monthRows) {
    const auto& current = *model;
    const bool searching = current.showSearchedTransactions.value();
    KeyedSections sections;
    sections.emplace_back("banners", bannersSection(model));
    if (current.transactionStatus == TransactionsStatus::PROCESSED)
        sections.emplace_back("filter", filterSection(model));
    // A month the answer holds twice is one section with the rows of both (the groups that
    // `nonEmptyGroups` gives, read in place).
    std::vector<std::pair<std::string, std::vector<RowSource>>> months;
    // Where the model compared its last answer with what it held, a row that came again unchanged
    // is told by what it stands for, without a look at its content.
    const auto* groupRows = current.groupedTransactionsRows();
    const auto& groups = current.groupedTransactions.value();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        if (!group.transactions || group.transactions->empty())
            continue;
        auto place = std::find_if(months.begin(), months.end(),
                                  [&group](const auto& month) { return month.first == group.timeGroupId; });
        if (place == months.end()) {
            months.emplace_back(group.timeGroupId, std::vector<RowSource>());
            place = months.end() - 1;
        }
        const auto& list = *group.transactions;
        const auto* standIns = groupRows ? &(*groupRows)[g].standFor : nullptr;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto* standsFor = standIns && !standIns->empty() ? &(*standIns)[i] : nullptr;
            place->second.push_back({&list[i], &list, standsFor, groupRows != nullptr});
        }
    }
    // The months keep the themed look while the hits show: their rows are handed the environment
    // they had, so a key that starts or ends a search builds none of them again.
    const auto monthsLook = themedListStyleKind(ListTheme::current());
    monthRows.begin(current.groupedTransactionsAssignments);
    for (auto& [id, transactions] : months) {
        const auto& title = monthRows.titleOf(id, [&current, monthId = &id] {
            TimeGroupTransaction group;
            group.timeGroupId = *monthId;
            return current.sectionTitle(std::nullopt, group);
        });
        auto section = rowsSection(current, title, monthRows.of(id, transactions, rowOrder(current)), true)
                           .transformEnvironment([monthsLook](const EnvironmentValues& environment) {
                               return environment.with<ListStyleKey>(monthsLook);
                           });
        sections.emplace_back("month-" + id, hiddenOnPage(section, searching));
    }
    monthRows.end();
    if (searching) {
        // A month of hits by its title, which is what the hits are grouped by (an undated month's
        // is empty): the next page's hits of the same month add rows to it instead of making it anew.
        for (const auto& month : current.transactionsByMonth.value()) {
            auto title = current.sectionTitle(month, std::nullopt);
            auto key = "hits-" + title;
            sections.emplace_back(std::move(key),
                                  rowsSection(current, std::move(title),
                                              identifiedRows(model->rowIdentities, pointersTo(month), rowOrder(current)), false));
        }
    }
    const bool moreToLoad = searching ? current.searchResultsOffset < current.totalMatches.value()
                                      : !current.hasLoadedAllGroups();
    if (moreToLoad)
        sections.emplace_back("loading", loadingRow(model));
    // The months in the themed look (as `themedListStyle` gives it), the hits in the one around the
    // list; one modifier either way, so that the list and its sections keep their identities.
    return List({detail::forEach(std::move(sections))})
        .transformEnvironment([searching, monthsLook](const EnvironmentValues& environment) {
            if (searching)
                return environment;
            return environment.with<ListStyleKey>(monthsLook);
        })
        .accessibilityIdentifier(searching ? "transactions_search_list" : "transactions_list");
}

AnyView content(const std::shared_ptr<Model>& model, TransactionMonthRows& monthRows) {
    const auto& current = *model;
    if (current.hasConnectionError()) {
        const std::weak_ptr<Model> weak = model;
        return ErrorView::initWithText(ErrorView::ErrorImage::fitToWidthImage(connectionErrorImage),
                                       L10n::general_data_cant_be_loaded_screen_title(),
                                       L10n::general_data_cant_be_loaded_screen_description(),
                                       ButtonConfiguration{L10n::offline_error_retry_button_text(),
                                                           [weak] {
                                                               if (auto self = weak.lock())
                                                                   self->fetchTransactions();
                                                           }})
            .body()
            .navigationBarTitleDisplayMode(TitleDisplayMode::large)
            .accessibilityIdentifier("transactions_connection_error");
    }
    if (current.showAccountNotFoundBanner.value())
        return themedListStyle(List({AnyView(StatusBanner::initWithHtmlContent(
                                                 status_banner::Warning{.autoDismiss = false},
                                                 L10n::accounts_module_account_not_found(), {}, std::nullopt, false,
                                                 true, modelBinding(model, &Model::showAccountNotFoundBanner), 20, 5))
                                         .accessibilityIdentifier("transactions_account_not_found")}));
    std::vector<AnyView> stack;
    const bool booked = current.transactionStatus == TransactionsStatus::PROCESSED;
    if (booked)
        stack.push_back(AnyView(SearchBar::init(modelBinding(model, &Model::searchText))).padding());
    if (!booked && current.showEmptyState())
        stack.push_back(emptyStateView(current));
    else
        stack.push_back(transactionsList(model, monthRows));
    return VStack({.alignment = HAlign::center, .spacing = 0}, std::move(stack))
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
}

} // namespace

AnyView TransactionsListView::body(ViewContext& cx) const {
    auto& navigation = cx.environmentObjectToActOn<NavigationModel>();
    auto& appCore = cx.environmentObject<AppCore>();
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<Model> weak = viewModel;

    // Kept with the screen, not observed: what it holds changes with what the body reads.
    auto& monthRows = *cx.state<std::shared_ptr<TransactionMonthRows>>(std::make_shared<TransactionMonthRows>()).get();
    model.rowIdentities.beginRender();
    auto screen = VStack({.alignment = HAlign::center, .spacing = 0}, {content(viewModel, monthRows)});
    model.rowIdentities.endRender();
    screen = loginRequired(screen);

    // A short answer asks for more at once, until more than 10 transactions are there.
    model.groupedTransactions.markRead();
    screen = screen.onChange<std::size_t>(model.groupedTransactionsChanges, [weak](const auto&, const auto&) {
        if (auto self = weak.lock(); self && self->loadedTransactionsCount() <= Model::shortListTransactions)
            self->loadMoreTransactions();
    });
    // After a new login the notification flow starts again: it needs the accounts list.
    screen = screen.onChange<AuthState>(appCore.authenticationState.value(), [weak, core = appCore.shared_from_this()](
                                                                                 const AuthState&, const AuthState&) {
        auto self = weak.lock();
        if (self && core->isLoggedIn() && self->notificationTransactionId)
            self->accountsProvider->reload(false);
    });
    screen = screen.onChange<std::optional<Transaction>>(
        model.notificationTransaction,
        [level = navigation.shared_from_this()](const auto&, const std::optional<Transaction>& transaction) {
            if (transaction)
                level->present(DataURL::Accounts::transactionDetails(), *transaction,
                               NavigationModel::NavigationType::fullScreen);
        });

    screen = resignKeyboardOnDragGesture(screen);
    screen = loadingOverlay(screen, {model.isLoadingFirstPage()}, 0);
    screen = dynamicToolbar(screen);
    // The retries of the fallback pages ask again for what failed.
    screen = networkFallback(screen, errorBinding(model.searchIndexStateProvider), false, true, true, nullptr, [weak] {
        if (auto self = weak.lock())
            self->searchIndexStateProvider->input = std::optional<std::string>(self->accountId);
    });
    screen = networkFallback(screen, errorBinding(model.accountTransactionsIndexRebuildProvider), false, true, true,
                             nullptr, [weak] {
                                 if (auto self = weak.lock())
                                     self->loadData();
                             });
    screen = networkFallback(screen, errorBinding(model.searchAccountTransactionsProvider), false, true, true, nullptr,
                             [weak] {
                                 if (auto self = weak.lock())
                                     self->runSearch();
                             });
    const auto& title = model.transactionStatus == TransactionsStatus::PENDING
                            ? L10n::accounts_basic_financial_overview_balance_preview_title_text()
                            : L10n::generic_transactions();
    return backport(screen)
        .listBackgroundHidden()
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .navigationTitle(title)
        .background(ColorAssets::backgroundDefault(), Edges::all);
}

} // namespace hvk
