#include "VestrelAccounts/Transactions/TransactionsListView.h"

#include "VestrelAccounts/Transactions/TransactionDetailsView.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

constexpr const char* connectionErrorImage = "Illustrations/Exceptions/NoNetworkTransactions/375x180";

AnyView emptyStateText(const std::string& text) {
    return Text(text)
        .font(Typography::bodyRegularM())
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .multilineTextAlignment(TextAlignment::center)
        .padding(Edges::horizontal)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center})
        .accessibilityIdentifier("transactions_empty");
}

} // namespace

AnyView TransactionListItem::body(ViewContext& cx) const {
    std::vector<AnyView> lines;
    if (transaction.description && !transaction.description->empty())
        // The text keeps the text colour inside the link too.
        lines.push_back(Text(*transaction.description)
                            .font(Typography::bodyMediumM())
                            .foregroundColor(ColorAssets::typographyText())
                            .lineLimit(2));
    std::vector<AnyView> dateAndAmount;
    const auto& booking = transaction.transactionBooking;
    if (booking && booking->bookingDate)
        dateAndAmount.push_back(Text(dayMonthYearText(*booking->bookingDate)));
    dateAndAmount.push_back(Spacer());
    if (const auto amount = transaction.signedAmount())
        dateAndAmount.push_back(
            AnyView(AmountView(amount->value, amount->currency, false, true, false, false,
                               ColorAssets::typographyText(), ColorAssets::typographyText()))
                .font(Typography::bodyMediumM()));
    lines.push_back(HStack({.alignment = VAlign::top}, std::move(dateAndAmount))
                        .foregroundColor(ColorAssets::typographyTextSecondary()));
    auto content =
        VStack({.alignment = HAlign::leading, .spacing = 5}, std::move(lines)).padding(Edges::vertical, 5);

    // Pending bookings have no details yet.
    if (transactionStatus == TransactionsStatus::PENDING)
        return content;
    // The details get the list's presentation level, wherever the link pushes them.
    auto navigation = cx.environmentObject<NavigationModel>().shared_from_this();
    return NavigationLink(content, [transaction = transaction, navigation] {
        return drillDownContext(AnyView(TransactionDetailsView(transaction)), DrillDownContext::details)
            .environmentObject(navigation);
    });
}

AnyView TransactionsListView::body(ViewContext& cx) const {
    auto& navigation = cx.environmentObject<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<TransactionsListViewModel> weak = viewModel;
    const auto retry = [weak] {
        if (auto self = weak.lock())
            self->fetchTransactions();
    };

    const auto& title = model.transactionStatus == TransactionsStatus::PENDING
                            ? L10n::accounts_basic_financial_overview_balance_preview_title_text()
                            : L10n::generic_transactions();

    AnyView content;
    if (model.error.value() && !model.isLoading.value()) {
        content = ErrorView::initWithText(ErrorView::ErrorImage::fitToWidthImage(connectionErrorImage),
                                          L10n::general_data_cant_be_loaded_screen_title(),
                                          L10n::general_data_cant_be_loaded_screen_description(),
                                          ButtonConfiguration{L10n::offline_error_retry_button_text(), retry})
                      .body()
                      .accessibilityIdentifier("transactions_connection_error");
    } else if (model.showsEmptyState()) {
        content = emptyStateText(model.emptyStateText());
    } else {
        std::vector<AnyView> sections;
        if (model.showAccountNotFoundBanner.value())
            sections.push_back(Section(
                {AnyView(StatusBanner::initWithHtmlContent(status_banner::Warning{.autoDismiss = false},
                                                           L10n::accounts_module_account_not_found(), {},
                                                           std::nullopt))
                     .accessibilityIdentifier("transactions_account_not_found")}));
        for (const auto& group : model.nonEmptyGroups()) {
            const auto status = model.transactionStatus;
            sections.push_back(
                Section({ForEach(
                            *group.transactions,
                            [](const Transaction& transaction) { return transaction.uniqueId(); },
                            [status](const Transaction& transaction) {
                                return AnyView(TransactionListItem{transaction, status})
                                    .listRowBackground(ColorAssets::backgroundSurface());
                            })},
                        Text(TransactionsListViewModel::sectionTitle(group)))
                    .id(group.timeGroupId));
        }
        content = themedListStyle(List(std::move(sections))).accessibilityIdentifier("transactions_list");
    }

    const bool isLoadingFirstPage = model.isLoading.value() && model.groupedTransactions->empty();
    auto screen = loadingOverlay(VStack({.alignment = HAlign::center, .spacing = 0}, {content}),
                                 {isLoadingFirstPage}, 0);
    screen = dynamicToolbar(screen)
                 .navigationTitle(title)
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                 .onReceive(model.notificationTransaction.publisher(),
                            std::function<void(const std::optional<Transaction>&)>(
                                [weak, level = navigation.shared_from_this()](
                                    const std::optional<Transaction>& transaction) {
                                    auto self = weak.lock();
                                    if (!self || !transaction || self->notificationTransactionOpened)
                                        return;
                                    self->notificationTransactionOpened = true;
                                    level->present(DataURL::Accounts::transactionDetails(), *transaction,
                                                   NavigationModel::NavigationType::fullScreen);
                                }));
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
}

} // namespace hvk
