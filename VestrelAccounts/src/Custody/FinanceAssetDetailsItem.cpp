#include "VestrelAccounts/Custody/FinanceAssetDetailsItem.h"

#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/TokenColor.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

// No row for a performance of none or exactly 0 (the overview passes 0 for every account).
AnyView performanceBadge(const FinanceAsset& asset, bool showPerformanceAmount) {
    if (!asset.performancePercent || asset.performancePercent->isZero())
        return EmptyView();
    std::vector<AnyView> parts;
    {
        const auto& percent = *asset.performancePercent;
        parts.push_back(Text(signedPercentText(percent))
                            .font(Typography::bodyStrongS())
                            .foregroundColor(design::tokenColor(trendForegroundColor(percent)))
                            .padding(Edges::horizontal, 6)
                            .background(design::tokenColor(trendBackgroundColor(percent)))
                            .cornerRadius(4)
                            .accessibilityLabel(L10n::accounts_account_details_overall_performance_voice(
                                signedPercentText(percent)))
                            .accessibilityIdentifier("finance_asset_performance"));
    }
    if (showPerformanceAmount && asset.performanceAmount)
        parts.push_back(AnyView(AmountView(asset.performanceAmount->value, asset.performanceAmount->currency, false,
                                           false, false, false, ColorAssets::semanticNegative500(),
                                           ColorAssets::typographyTextSecondary()))
                            .font(Typography::bodyRegularS())
                            .accessibilityIdentifier("finance_asset_performance_amount"));
    parts.push_back(Spacer());
    return HStack({.alignment = VAlign::center, .spacing = 8}, std::move(parts));
}

} // namespace

FinanceAssetDetailsItemViewModel::FinanceAssetDetailsItemViewModel(FinanceAsset asset, bool showPerformanceAmount)
    : asset(std::move(asset))
    , showPerformanceAmount(showPerformanceAmount) {}

FinanceAssetDetailsItemViewModel::FinanceAssetDetailsItemViewModel(const MultiBankingAccount& account)
    : asset(FinanceAsset{.name = account.product.name,
                         .illustration = std::nullopt,
                         .balance = account.balance,
                         .owner = account.fullName,
                         .number = account.iban,
                         .performancePercent = std::nullopt,
                         .performanceAmount = std::nullopt}) {}

FinanceAssetDetailsItemViewModel::FinanceAssetDetailsItemViewModel(const Account& account, std::string name,
                                                                   std::optional<Decimal> overallPerformance,
                                                                   std::optional<Amount> performanceAmount)
    : asset(FinanceAsset{.name = std::move(name),
                         .illustration = account.illustration(),
                         .balance = account.balance(),
                         .owner = account.accountOwnerName(),
                         .number = account.iban() ? account.iban() : std::optional<std::string>(account.accountNumber()),
                         .performancePercent = std::move(overallPerformance),
                         .performanceAmount = std::move(performanceAmount)}) {}

AnyView FinanceAssetDetailsItem::body(ViewContext&) const {
    const auto& asset = viewModel->asset;
    std::vector<AnyView> title;
    if (asset.illustration)
        title.push_back(assetImage(*asset.illustration));
    title.push_back(Text(asset.name)
                        .font(Typography::bodyStrongL())
                        .foregroundColor(ColorAssets::typographyText())
                        .lineLimit(2)
                        .accessibilityIdentifier("finance_asset_name"));
    title.push_back(Spacer());

    std::vector<AnyView> rows{HStack({.alignment = VAlign::center}, std::move(title))};
    if (asset.balance)
        rows.push_back(AnyView(AmountView(asset.balance->value, asset.balance->currency, false, true, false, false,
                                          ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
                           .font(Typography::titleStrongL())
                           .accessibilityIdentifier("finance_asset_balance"));
    rows.push_back(performanceBadge(asset, viewModel->showPerformanceAmount));
    if (asset.owner)
        rows.push_back(Text(*asset.owner)
                           .font(Typography::bodyRegularS())
                           .foregroundColor(ColorAssets::typographyTextSecondary()));
    if (asset.number)
        rows.push_back(Text(*asset.number)
                           .font(Typography::bodyRegularS())
                           .foregroundColor(ColorAssets::typographyTextSecondary())
                           .lineLimit(1)
                           .minimumScaleFactor(0.6)
                           .accessibilityIdentifier("finance_asset_number"));
    return VStack({.alignment = HAlign::leading, .spacing = spacing}, std::move(rows))
        .padding(Edges::vertical, 8)
        .accessibilityIdentifier("finance_asset_details_item");
}

} // namespace hvk
