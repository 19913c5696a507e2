#include "VestrelPayments/Summary/PaymentSummaryView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ConfirmationView.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelPayments/Summary/PaymentSummaryViewModel.h"
#include "ui/Views.h"

namespace hvk {

namespace {

AnyView summaryConfirmationRow(const std::string& title, const std::string& content) {
    return HStack({.alignment = VAlign::top}, {Text(title), Text(content), Spacer()})
        .listRowBackground(ColorAssets::backgroundSurface());
}

std::vector<AnyView> summaryRows(const std::shared_ptr<PaymentSummaryViewModel>& viewModel) {
    const auto& data = viewModel->paymentSummaryData;
    std::vector<AnyView> rows;
    if (data.isTransactionSigning && !data.showPaymentConfirmed)
        rows.push_back(VStack(
            {.alignment = HAlign::center},
            {themedCellClip(AnyView(StatusBanner{
                                .kind = status_banner::Success{.autoDismiss = true},
                                .title = L10n::payment_summary_sign_trxs_success_message_title(),
                                .isPresented = Binding<bool>([viewModel] { return viewModel->showSuccessBanner.get(); },
                                                             [viewModel](bool shown) { viewModel->showSuccessBanner = shown; })}),
                            false)}));
    if (viewModel->paymentSummaryType == PaymentSummaryViewModel::PaymentSummaryType::paymentConfirmed) {
        rows.push_back(
            Section({summaryConfirmationRow(L10n::generic_amount() + ":", data.amount.description()),
                     summaryConfirmationRow("Account no.", data.toAccount.type.value_or(""))}));
        return rows;
    }
    rows.push_back(AnyView(SummaryRowView{L10n::payment_summary_amount(),
                                          data.amount.description(),
                                          {data.repetition, data.nextExecution},
                                          data.repetition.has_value()})
                       .accessibilityIdentifier("payment_summary_amount"));
    rows.push_back(AnyView(SummaryRowView{L10n::generic_to(),
                                          data.toAccount.name,
                                          {data.toAccount.type},
                                          data.paymentType != PaymentType::accountTransfer})
                       .accessibilityIdentifier("payment_summary_to"));
    rows.push_back(
        AnyView(SummaryRowView{L10n::generic_from(), data.fromAccount.name, {data.fromAccount.type}, false})
            .accessibilityIdentifier("payment_summary_from"));
    return rows;
}

/// The summary covers the screen that sent the payment (presentations open on the innermost
/// level): closing ends the summary, then that screen. One level at a time, so that nothing
/// opened right after is closed with them.
void closeWithCoveredScreen(const std::shared_ptr<NavigationModel>& summaryLevel) {
    const auto shownOn = summaryLevel ? summaryLevel->parent() : nullptr;
    if (!shownOn)
        return;
    std::weak_ptr<NavigationModel> opener = shownOn->parent();
    summaryLevel->dismiss([opener] {
        if (auto level = opener.lock())
            level->dismiss();
    });
}

} // namespace

AnyView PaymentSummaryView::body(ViewContext& cx) const {
    const auto navigationModel = cx.environmentValues().object<NavigationModel>();
    const auto viewModel = cx.stateObject(makeViewModel);
    cx.observedObject(viewModel);
    const auto kind =
        PaymentSummaryViewModel::isSignatureMissing(viewModel->paymentSummaryData.paymentState) &&
                !viewModel->paymentSummaryData.isAuthorised
            ? ConfirmationViewKind::warning
            : ConfirmationViewKind::success;
    auto close =
        AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), L10n::generic_ok(),
                                             [navigationModel] { closeWithCoveredScreen(navigationModel); }))
            .padding(Edges::horizontal)
            .tint(ColorAssets::standardAccent500())
            .accessibilityIdentifier("payment_summary_close");
    return AnyView(ConfirmationView(
                       kind, viewModel->title, viewModel->subtitle, std::nullopt,
                       [viewModel, close] {
                           return VStack({.alignment = HAlign::center, .spacing = 0},
                                         {themedListStyle(List(summaryRows(viewModel))), Spacer(),
                                          VStack({.alignment = HAlign::center, .spacing = 12}, {close})
                                              .padding(Edges::bottom)})
                               .navigationBarHidden(true);
                       }))
        .accessibilityIdentifier("payment_summary");
}

} // namespace hvk
