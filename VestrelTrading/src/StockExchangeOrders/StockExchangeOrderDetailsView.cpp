/*
 * Builds the details screen of one stock exchange order from its view model. The body lays out
 * banners, information sections and, where they apply, a cancel row and a notice that the order
 * cannot be cancelled. Appearing starts the loads; the cancel row opens a confirmation dialog, and
 * its destructive button sends the request, whose answer comes back as a banner. The closures hold
 * the model and the providers weakly, so a late tap or write after their release does nothing.
 */
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ActionCell.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelTrading/StockExchangeOrders/OrderDetailsSections.h"
#include "ui/Binding.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace order_details_view {

using OrderModel = StockExchangeOrderDetailsViewModel;

// Two-way binding to one of the model's published flags, picked by member pointer so that the
// dialog and the notice can share this code. With the model gone it reads false, so whatever hangs
// on the flag counts as not presented.
Binding<bool> orderDetailsFlag(const std::weak_ptr<OrderModel>& weak, Published<bool> OrderModel::*member) {
    return Binding<bool>(
        [weak, member] {
            auto self = weak.lock();
            return self && ((*self).*member).value();
        },
        [weak, member](bool value) {
            if (auto self = weak.lock())
                (*self).*member = value;
        });
}

// Lets a network fallback read a provider's error and write it back, for example as nullopt to
// clear it. Once the provider is released there is no error to read.
template <class P> Binding<std::optional<Error>> orderProviderError(const std::shared_ptr<P>& provider) {
    std::weak_ptr<P> weak = provider;
    return Binding<std::optional<Error>>(
        [weak] {
            auto loader = weak.lock();
            return loader ? loader->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto loader = weak.lock())
                loader->error = std::move(value);
        });
}

// The state stores "closed" while the banner asks for "presented", so both directions negate.
// Closed starts as false and the banner reads true; closing writes false, which is stored as true,
// and the next read gives false.
Binding<bool> answerBannerPresented(const State<bool>& closed) {
    const auto binding = closed.binding();
    return Binding<bool>([binding] { return !binding.get(); },
                         [binding](bool shown) { binding.set(!shown); });
}

// The answer's banner shows while there is an answer; its close button (and a kind that dismisses
// itself) hides it for this screen, so the button is never without effect.
AnyView orderBannersSection(const OrderModel& model, const std::optional<Error>& cancelError,
                            const State<bool>& answerBannerClosed) {
    // The two rows are tested separately, so both may show, the error above the answer. With
    // neither, the section is returned without rows.
    std::vector<AnyView> rows;
    if (cancelError)
        rows.push_back(statusBannerView(*cancelError).accessibilityIdentifier("order_details_cancel_error"));
    const auto& answer = model.cancelStockExchangeDetails.value();
    if (answer) {
        const auto title = answer->userMessage ? answer->userMessage->text : std::nullopt;
        rows.push_back(AnyView(StatusBanner::initWithHtmlContent(
                                   model.cancelBannerKind(), title, {}, std::nullopt, false, true,
                                   answerBannerPresented(answerBannerClosed), 20, 5))
                           .accessibilityIdentifier("order_details_cancel_answer"));
    }
    return Section(std::move(rows));
}

// The row goes away once an answer is stored, since showsCancelRow then turns false. Tapping it
// sends nothing: it flips the flag that presents the confirmation dialog, and the request waits
// for the button there.
std::optional<AnyView> orderCancelRow(const OrderModel& model, const std::weak_ptr<OrderModel>& weak) {
    if (!model.showsCancelRow())
        return std::nullopt;
    return AnyView(ActionCell{.icon = assetImage("Icons/Actions/Remove/Filled-30"),
                              .label = L10n::trading_module_stock_market_orders_cancel(),
                              .chevronHidden = true,
                              .action =
                                  [weak] {
                                      if (auto self = weak.lock())
                                          self->cancelExchangeOrderSheetActive =
                                              !self->cancelExchangeOrderSheetActive.value();
                                  }})
        .font(Typography::bodyMediumM())
        .foregroundColor(ColorAssets::semanticNegative500())
        .padding(Edges::vertical, 8)
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("order_details_cancel");
}

// The flag starts as true for an order whose cancelable is explicitly false. The banner gets that
// same flag as its binding, so closing it writes false to the model and the next build of the body
// leaves it out.
std::optional<AnyView> orderNotCancelableBanner(const OrderModel& model,
                                                const std::weak_ptr<OrderModel>& weak) {
    if (!model.showNotCancelableOrderInfo.value())
        return std::nullopt;
    return AnyView(
               StatusBanner{.kind = status_banner::Information{true, false},
                            .title = L10n::trading_module_stock_market_orders_not_cancelable(),
                            .description = std::nullopt,
                            .bullets = {},
                            .useSystemPadding = true,
                            .horizontalPadding = 20,
                            .verticalPadding = 5,
                            .changeContentFont = true,
                            .keepContentOnDismiss = false,
                            .isPresented = orderDetailsFlag(weak, &OrderModel::showNotCancelableOrderInfo),
                            .onDismiss = nullptr,
                            .content = nullptr})
        .accessibilityIdentifier("order_details_not_cancelable");
}

} // namespace order_details_view

using namespace order_details_view;

AnyView StockExchangeOrderDetailsView::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = *viewModel;
    const std::weak_ptr<OrderModel> weak = viewModel;
    const auto& order = model.stockExchangeOrder;
    const auto& cancelError = cx.observedObject(model.cancelStockExchangeOrderProvider).error.value();
    // Held by the screen and not by the model: closing the banner leaves the stored answer in
    // place, so the cancel row does not come back.
    const State<bool> answerBannerClosed = cx.state<bool>(false);

    const auto surface = [](AnyView section) {
        return section.listRowBackground(ColorAssets::backgroundSurface());
    };
    // The sections appear in this order. The profile section's second argument is true only if the
    // order has neither a customer segment nor a service type; one of them is enough to make it
    // false.
    std::vector<AnyView> sections{
        orderBannersSection(model, cancelError, answerBannerClosed),
        surface(AnyView(OrderDetailsInformationSection{order, 2})),
        surface(AnyView(OrderDetailsSecuritySection{order})),
        surface(AnyView(OrderDetailsOrderSection{})),
        surface(AnyView(OrderDetailsAccountsSection{})),
        surface(AnyView(OrderDetailsProfileSection{order, !order.customerSegment && !order.serviceType})),
    };
    // Both trailing sections are optional. An order with cancelable false starts with the notice
    // and no row; with true or unset, the row can show and the notice starts hidden.
    if (auto row = orderCancelRow(model, weak))
        sections.push_back(Section({*row}));
    if (auto banner = orderNotCancelableBanner(model, weak))
        sections.push_back(Section({*banner}));

    auto list = themedListStyle(List(std::move(sections)).environmentObject(viewModel));
    auto screen = VStack({.alignment = HAlign::center, .spacing = 0}, {list})
                      .navigationTitle(L10n::trading_module_stock_market_order_details_title_text())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = dynamicToolbar(screen);
    screen = screen.onAppear([weak] {
        if (auto self = weak.lock())
            self->loadOrderData();
    });
    // The cancel row flips the flag used here. cancelOrder checks its conditions again on
    // confirmation, as they may have changed since the dialog opened.
    screen = screen.confirmationDialog(
        L10n::trading_module_stock_market_orders_cancel_confirmation_question(),
        orderDetailsFlag(weak, &OrderModel::cancelExchangeOrderSheetActive), TitleVisibility::visible,
        {AlertButton{L10n::trading_module_stock_market_orders_abort_order(), ButtonRole::destructive,
                     [weak] {
                         if (auto self = weak.lock())
                             self->cancelOrder();
                     }},
         AlertButton{L10n::generic_cancel(), ButtonRole::cancel}});
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    // One fallback per account provider, because each binding reads and writes a single provider's
    // error. A cancellation error is left out, as it has its own banner at the top.
    screen = networkFallback(screen, orderProviderError(model.custodyAccountProvider), false, true, true,
                             nullptr, nullptr);
    screen = networkFallback(screen, orderProviderError(model.debitAccountProvider), false, true, true,
                             nullptr, nullptr);
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden()
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
