#include "VestrelAccounts/Custody/PositionDetailsView.h"

#include "VestrelAccounts/Custody/FinanceAssetDetailsItem.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CalculationType.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

std::string percentText(const Decimal& value) {
    return Percent(value, 2).description();
}

FinanceAsset positionAsset(const Position& position) {
    const auto& value = position.positionValue;
    return FinanceAsset{.name = position.security.shortDescription,
                        .illustration = std::nullopt,
                        .balance = value ? value->valueIncludingAccruedInterest : std::nullopt,
                        .owner = std::nullopt,
                        .number = std::nullopt,
                        .performancePercent = position.performance ? position.performance->performanceInPercent
                                                                   : std::nullopt,
                        .performanceAmount = position.performance
                                                 ? std::optional<Amount>(position.performance->performanceAmount)
                                                 : std::nullopt};
}

} // namespace

PositionDetailsViewModel::PositionDetailsViewModel(Position position, std::shared_ptr<const Account> account)
    : position(std::move(position))
    , account(std::move(account)) {}

std::string PositionDetailsViewModel::title() const {
    return position.security.shortDescription;
}

std::vector<PositionDetailsViewModel::Row> PositionDetailsViewModel::rows() const {
    std::vector<Row> rows;
    const bool inPercent = position.security.calculationType == CalculationType::PERCENT;
    // A percent-quoted security is held as a nominal amount in its trading currency.
    const auto currency = position.tradingPlace.tradingCurrency.value_or(position.investmentCurrencyId);
    rows.push_back({L10n::accounts_position_details_stock_label(),
                    inPercent ? Amount(position.stock, currency).description()
                              : L10n::accounts_position_details_stock_items_text(position.stock.description()),
                    "position_stock"});
    if (const auto& rate = position.tradingPlace.rate)
        rows.push_back({L10n::accounts_position_details_unit_price_label(),
                        inPercent ? percentText(*rate) : Amount(*rate, currency).description(), "position_rate"});
    if (position.positionValue && position.positionValue->valueIncludingAccruedInterest)
        rows.push_back({L10n::accounts_position_details_position_title(),
                        position.positionValue->valueIncludingAccruedInterest->description(), "position_value"});
    if (position.accruedInterest)
        rows.push_back({L10n::accounts_position_details_marchzins_label(), position.accruedInterest->description(),
                        "position_accrued_interest"});
    if (position.performance) {
        auto text = position.performance->performanceAmount.description();
        if (const auto& percent = position.performance->performanceInPercent)
            text += " (" + percentText(*percent) + ")";
        rows.push_back({L10n::accounts_position_details_position_performance_label(), text, "position_performance"});
    }
    if (!position.security.isin.empty())
        rows.push_back({L10n::accounts_position_details_isin_label(), position.security.isin, "position_isin"});
    if (!position.security.numberOfTheSecurity.empty())
        rows.push_back({L10n::accounts_position_details_security_number_label(), position.security.numberOfTheSecurity,
                        "position_security_number"});
    return rows;
}

AnyView PositionDetailsView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject([this] { return makeViewModel(); });
    std::vector<AnyView> figures;
    for (const auto& row : viewModel->rows())
        figures.push_back(VerticalDetailsCell{.title = row.title, .value = row.value}
                              .body()
                              .accessibilityIdentifier(row.identifier)
                              .listRowBackground(ColorAssets::backgroundSurface()));
    auto header = AnyView(FinanceAssetDetailsItem{
                              .isSheetPresented = false,
                              .spacing = 8,
                              .viewModel = std::make_shared<FinanceAssetDetailsItemViewModel>(
                                  positionAsset(viewModel->position))})
                      .listRowBackground(ColorAssets::backgroundSurface());
    auto list = List({Section({header}), Section({Group(std::move(figures))})})
                    .background(ColorAssets::backgroundDefault(), Edges::all);
    return dynamicToolbar(backport(list).listBackgroundHidden().navigationTitle(viewModel->title()))
        .accessibilityIdentifier("position_details");
}

} // namespace hvk
