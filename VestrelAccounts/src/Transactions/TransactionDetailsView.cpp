/*
 * Shows the details of one transaction, either as a list of labelled rows or, when the view model
 * holds a stock exchange order, as the order view obtained from AppCore. The body observes the
 * view model and its two providers, puts their errors as banners above the content, and wraps the
 * whole in a loading overlay and a network fallback. The fallback reads and clears the model's
 * providerError through a binding, and its retry goes through reload.
 */
#include "VestrelAccounts/Transactions/TransactionDetailsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CombinedAccessibility.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "ui/Binding.h"
#include "ui/Views.h"

#include <any>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using DetailRowType = TransactionDetailItem::TransactionDetailItemType;

/// The list entry of one row; nothing for a label row without a value to show.
std::optional<AnyView> detailListEntry(const TransactionDetailItem& item) {
    // Has to come before the value check: the mapper gives this row no value, so that check would
    // drop it.
    if (item.transactionDetailItemType == DetailRowType::instantPaymentToggle)
        return AnyView(TransactionDetailInstantPaymentToggle{}).id(item.id.uuidString());
    if (!item.value || item.value->empty())
        return std::nullopt;
    return AnyView(TransactionDetailItemView{item.label, *item.value})
        .listRowBackground(ColorAssets::backgroundSurface())
        .id(item.id.uuidString());
}

} // namespace

// Stores a factory with its own copy of the transaction; the view model is not built until body
// hands that factory to stateObject.
TransactionDetailsView::TransactionDetailsView(const Transaction& transaction)
    : TransactionDetailsView([transaction] { return std::make_shared<TransactionDetailsViewModel>(transaction); }) {}

// The old error is cleared before loading starts; clearing it afterwards could wipe out an error
// reported by the new attempt. The model comes in as a parameter, so the retry closure needs no
// pointer to the view.
void TransactionDetailsView::reload(TransactionDetailsViewModel& viewModel) {
    viewModel.providerError = std::nullopt;
    viewModel.loadDetails(false);
}

// The empty std::any means that the sheet gets no data. The instant payment row calls this from
// its info icon.
void TransactionDetailsView::showInformation(NavigationModel& navigationModel) {
    navigationModel.present(DataURL::Payment::informationView(), std::any(), NavigationModel::NavigationType::sheet);
}

AnyView TransactionDetailItemView::body() const {
    return accessibilityCombiningLabels(
        VStack({.alignment = HAlign::leading, .spacing = 6},
               {
                   Text(label)
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary()),
                   Text(value).font(Typography::bodyMediumM()),
               }));
}

// The switch only informs: its binding is constantly true and it is disabled. The mapper adds this
// row just for instant payments, so an "off" state never has to be shown.
AnyView TransactionDetailInstantPaymentToggle::body(ViewContext& cx) const {
    // A tap comes after body has returned, so the handler keeps an owning pointer instead of the
    // reference from the context.
    auto navigationModel = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    return HStack({.alignment = VAlign::center},
                  {
                      Text(L10n::payment_wizard_instant_payment()),
                      assetImage(Asset::Icons::Indicators::Information::outlined20)
                          .foregroundColor(ColorAssets::standardAccent500())
                          .onTapGesture([navigationModel] { TransactionDetailsView::showInformation(*navigationModel); })
                          .accessibilityIdentifier("transaction_details_instant_payment_info"),
                      Spacer(),
                      Toggle("", Binding<bool>::constant(true))
                          .disabled(true)
                          .tint(ColorAssets::standardMain500())
                          // Untitled beside the row's text: the reader calls the switch by it.
                          .accessibilityLabel(L10n::payment_wizard_instant_payment())
                          .accessibilityIdentifier("transaction_details_instant_payment_toggle"),
                  })
        // The spacer puts the switch at the row's end only when the stack (and its padding) spans the row.
        .frame(FrameSpec{.maxWidth = infinity})
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .font(Typography::bodyMediumM())
        .padding(Edges::vertical, 3)
        .frame(FrameSpec{.maxWidth = infinity});
}

// Both banners can show at once, payment error first, and they do not replace the content below
// them.
AnyView TransactionDetailsView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    // These errors belong to the providers and feed the banners; the model's own providerError is
    // separate and feeds the network fallback further down.
    const auto& paymentError = cx.observedObject(model.paymentDetailsProvider).error.value();
    const auto& tradingError = cx.observedObject(model.tradingOrdersProvider).error.value();
    const bool loading = model.loadingInProgress.value();

    std::vector<AnyView> stack;
    if (paymentError)
        stack.push_back(statusBannerView(*paymentError));
    if (tradingError)
        stack.push_back(statusBannerView(*tradingError));
    // An order takes the place of the row list entirely, including the navigation title and
    // identifier, which are set only on the list.
    if (const auto& order = model.stockExchangeOrder.value()) {
        auto& appCore = cx.environmentObject<AppCore>();
        // std::any holds a copy of the order, and the receiver gets it back only by casting to
        // exactly that type.
        stack.push_back(appCore.view(DataURL::Trading::stockExchangeOrderDetails(), std::any(*order)));
    } else {
        std::vector<AnyView> rows;
        // Entries without anything to show are skipped here, so the list has no blank rows.
        for (const auto& item : model.transactionDetails->details)
            if (auto entry = detailListEntry(item))
                rows.push_back(std::move(*entry));
        stack.push_back(themedListStyle(List(std::move(rows)))
                            .navigationTitle(L10n::accounts_transaction_detail_title())
                            .accessibilityIdentifier("transaction_details_list"));
    }

    // The closures below can outlive this call. Holding the model weakly means that they neither
    // keep it alive nor touch it once it is gone.
    const std::weak_ptr<TransactionDetailsViewModel> weak = viewModel;
    // Once the model is gone, reading gives no error and writing does nothing.
    Binding<std::optional<Error>> providerError(
        [weak]() -> std::optional<Error> {
            if (auto self = weak.lock())
                return self->providerError.value();
            return std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto self = weak.lock())
                self->providerError = std::move(value);
        });

    // The spoken loading text is set only while loading; otherwise the label is empty.
    auto screen = loadingOverlay(VStack({.alignment = HAlign::center}, std::move(stack)), {loading}, 0)
                      .accessibilityLabel(loading ? L10n::generic_loading_voice() : std::string());
    screen = dynamicToolbar(screen);
    // The retry does nothing if the model no longer exists.
    screen = networkFallback(screen, providerError, false, true, true, nullptr, [weak] {
        if (auto self = weak.lock())
            reload(*self);
    });
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
}

} // namespace hvk
