/*
 * Draws the stock exchange orders in titled sections and opens an order's details from a tapped
 * row. The list body shows either the view model's sections or an empty-state text, with a banner
 * above when the provider has an error, and each appearance schedules a delayed reload on the
 * model's scheduler. A row is given a factory and not a finished details model; that factory asks
 * the list model for one, so the details screen works with the services the list was given.
 */
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrdersList.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsView.h"
#include "ui/Binding.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace orders_list_view {

using ListModel = StockExchangeOrdersListViewModel;
using OrderModel = StockExchangeOrderDetailsViewModel;

// An AMOUNT order shows a dash even if it has a quantity. A PERCENT order shows its quantity as an
// amount of money, which needs a security currency; without one it falls back to the plain
// quantity text. With no quantity the view is empty.
AnyView ordersListQuantity(const StockExchangeOrder& order) {
    if (order.calculationType == CalculationType::AMOUNT)
        return Text("-");
    if (order.calculationType == CalculationType::PERCENT && order.securityCurrency && order.quantity)
        return AnyView(AmountView(*order.quantity, *order.securityCurrency, false, true, false, false,
                                  ColorAssets::semanticNegative500(), ColorAssets::typographyText()));
    if (order.quantity)
        return Text(L10n::accounts_position_details_stock_items_text(order.quantityText().value_or("")));
    return AnyView();
}

// A non-zero trading amount is shown in its own currency, for percent orders too; a missing or
// zero one is replaced by the estimate.
AnyView ordersListAmount(const StockExchangeOrder& order) {
    Decimal value;
    std::string currency;
    if (order.tradingAmount && !order.tradingAmount->value.isZero()) {
        value = order.tradingAmount->value;
        currency = order.tradingAmount->currency;
    } else {
        const auto indicative = OrderModel::indicativeOrderAmount(order);
        value = indicative.value;
        currency = indicative.currency;
    }
    // The sign is dropped for display: a buy of 10 at rate 2.5 is estimated at -25 and appears as
    // 25.
    return AnyView(AmountView(value.abs(), currency, false, false, false, false,
                              ColorAssets::typographyTextSecondary(), ColorAssets::typographyTextSecondary()))
        .font(Typography::bodyRegularS());
}

// The spacers above and below centre the text vertically, and the unbounded frame lets the tinted
// background fill the space the list would have taken.
AnyView ordersListEmptyState(ColorScheme scheme) {
    const auto& background =
        scheme == ColorScheme::dark ? ColorAssets::backgroundSurface() : ColorAssets::backgroundElement();
    return VStack({.spacing = 0}, {Spacer(),
                                   Text(L10n::trading_module_no_stock_exchange())
                                       .font(Typography::bodyRegularM())
                                       .foregroundColor(ColorAssets::typographyTextSecondary())
                                       .accessibilityIdentifier("stock_exchange_orders_empty"),
                                   Spacer()})
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
        .background(background.opacity(0.6), Edges::bottom);
}

AnyView ordersListSections(const std::shared_ptr<ListModel>& viewModel) {
    const auto& model = *viewModel;
    std::weak_ptr<ListModel> weak = viewModel;
    std::vector<AnyView> sections;
    for (const auto& section : model.sections()) {
        std::vector<AnyView> rows;
        rows.reserve(section.rows.size());
        // The factory runs later than this build, so it holds the order by shared pointer, which
        // stays valid even if a reload replaces the sections. While the list model exists, it
        // builds the details model with its own services; once it is gone, the details model is
        // made with the default ones.
        for (const auto& row : section.rows)
            rows.push_back(AnyView(StockExchangeOrderListItem{row,
                                                              [weak, row] {
                                                                  auto list = weak.lock();
                                                                  return list ? list->detailsViewModel(*row)
                                                                              : std::make_shared<OrderModel>(
                                                                                    *row);
                                                              }})
                               .id(row->id));
        sections.push_back(Section(std::move(rows), Text(section.title))
                               .id(section.id)
                               .accessibilityIdentifier("stock_exchange_orders_section_" + section.id));
    }
    return backport(List(std::move(sections))).listBackgroundHidden();
}

} // namespace orders_list_view

using namespace orders_list_view;

AnyView StockExchangeOrderListItem::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<NavigationModel>();
    const auto& order = *this->order;
    // Treats an empty text like a missing one, so the texts below have a single case to deal with.
    const auto nonEmpty = [](const std::optional<std::string>& text) {
        return text && !text->empty() ? text : std::nullopt;
    };
    std::vector<AnyView> left{
        Text(nonEmpty(order.symbol)),
        Text(order.creationDate ? std::optional<std::string>(dayMonthYearText(*order.creationDate))
                                : std::nullopt),
        Text(nonEmpty(order.state)),
    };
    // The business case gets a colon and stands before the quantity; without one, an empty view
    // takes its place.
    auto quantityLine = HStack({.alignment = VAlign::center},
                               {order.businessCase ? Text(*order.businessCase + ":").lineLimit(1) : AnyView(),
                                ordersListQuantity(order)})
                            .font(Typography::bodyMediumM())
                            .foregroundColor(ColorAssets::typographyText());
    auto content = VStack({.alignment = HAlign::leading, .spacing = 8},
                          {Text(nonEmpty(order.securityName))
                               .font(Typography::bodyMediumM())
                               .foregroundColor(ColorAssets::typographyText())
                               .lineLimit(1)
                               // As wide as the row and no wider: a long name ends in an ellipsis.
                               .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
                           HStack({.alignment = VAlign::top},
                                  {VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(left))
                                       .font(Typography::bodyRegularXS())
                                       .foregroundColor(ColorAssets::typographyTextSecondary()),
                                   Spacer(),
                                   VStack({.alignment = HAlign::trailing, .spacing = 8},
                                          {quantityLine, ordersListAmount(order)})})});
    // The destination closure copies the factory instead of capturing this item, so it does not
    // depend on the item's lifetime.
    return NavigationLink(content.padding(Edges::vertical, 8),
                          [make = makeViewModel] {
                              return drillDownContext(AnyView(StockExchangeOrderDetailsView{make}),
                                                      DrillDownContext::details);
                          })
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("stock_exchange_order_" + order.id);
}

AnyView StockExchangeOrdersList::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<NavigationModel>();
    const auto scheme = cx.environment<ColorSchemeKey>();
    // A caller may leave makeViewModel empty; the list then makes a model with default services.
    auto viewModel = cx.stateObject(makeViewModel ? makeViewModel : StateObjectFactory<ListModel>([] {
        return std::make_shared<ListModel>();
    }));
    const auto& model = *viewModel;
    const auto& provider = cx.observedObject(model.stockExchangeOrdersProvider);
    const auto& error = provider.error.value();
    model.stockExchangeOrders.value(); // the sections follow the orders

    // The error and the orders each in a slot of their own: the error of a reload that comes above
    // the rows it keeps leaves their identity alone, so the row tapped at that moment still opens.
    std::vector<std::pair<std::string, AnyView>> column;
    if (error)
        column.emplace_back("error",
                            statusBannerView(*error).accessibilityIdentifier("stock_exchange_orders_error"));
    // During a load showsEmptyState is false, so a first load shows a list without sections and
    // not the text. An error without orders does the same: the banner stands above, and nothing
    // claims that there are no orders.
    column.emplace_back("orders", model.showsEmptyState() ? ordersListEmptyState(scheme)
                                                          : ordersListSections(viewModel));
    // The clear rectangle takes the space offered, so the stack fills the screen whatever the
    // column holds.
    auto screen =
        ZStack({Rectangle().fill(Color::clear),
                VStack({.alignment = HAlign::center, .spacing = 0}, {detail::forEach(std::move(column))})
                    .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})});

    std::weak_ptr<ListModel> weak = viewModel;
    // The screen may be gone before the delay is over, so the model is looked up on appearing and
    // again when the scheduled work runs; without it nothing is reloaded. The scheduler comes from
    // the model, so an injected one governs this delay as well.
    screen = screen.onAppear([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->scheduler()->schedule(ListModel::reloadDelay, [weak] {
            if (auto later = weak.lock())
                later->stockExchangeOrdersProvider->reload(false);
        });
    });
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = dynamicToolbar(screen);
    screen = screen.navigationTitle(L10n::trading_module_global_search_stock_exchange_orders_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    std::weak_ptr<ListModel::OrdersProvider> weakProvider = model.stockExchangeOrdersProvider;
    // The fallback works on the same provider error as the banner above, so writing nullopt here
    // removes the banner's reason to show as well. Once the provider is released, reads give
    // nullopt and writes do nothing.
    Binding<std::optional<Error>> loadError(
        [weakProvider] {
            auto loader = weakProvider.lock();
            return loader ? loader->error.value() : std::nullopt;
        },
        [weakProvider](std::optional<Error> value) {
            if (auto loader = weakProvider.lock())
                loader->error = std::move(value);
        });
    screen = networkFallback(screen, loadError, false, true, true, nullptr, nullptr);
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden()
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
