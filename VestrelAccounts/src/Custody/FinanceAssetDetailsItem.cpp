#include "VestrelAccounts/Custody/FinanceAssetDetailsItem.h"

#include "VestrelAccounts/Custody/Position.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/TokenColor.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/ContovistaImageView.h"
#include "VestrelCore/UI/ShareSheets.h"
#include "di/Container.h"
#include "ui/Pasteboard.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace finance_asset_item {

using Type = FinanceAsset::FinanceAssetType;

std::optional<URL> contovistaBaseUrl() {
    static const std::optional<URL> base = []() -> std::optional<URL> {
        if (auto config = Container::shared().optional<ServerConfig>())
            return config->contovistaBaseUrl();
        return std::nullopt;
    }();
    return base;
}

AnyView header(const FinanceAsset& asset, double spacing) {
    const bool isPosition = asset.type == Type::position;
    auto visual = isPosition
                      ? AnyView(ZStack({Circle().fill(design::tokenColor("backgroundElement")).frame(48, 48),
                                        asset.visual}))
                      : asset.visual;
    std::vector<AnyView> amounts;
    if (asset.balance)
        amounts.push_back(
            AnyView(AmountView(asset.balance->value, asset.balance->currency, false, true, false, false,
                               ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
                .font(Typography::bodyStrongL())
                .foregroundColor(ColorAssets::typographyText())
                .accessibilityIdentifier("finance_asset_balance"));
    if (asset.ownerName && !isPosition)
        amounts.push_back(Text(*asset.ownerName)
                              .font(Typography::bodyRegularS())
                              .foregroundColor(ColorAssets::typographyTextSecondary())
                              .accessibilityLabel(L10n::generic_account_owner_voice(*asset.ownerName))
                              .accessibilityIdentifier("finance_asset_owner"));
    if (asset.available)
        amounts.push_back(
            Text(L10n::accounts_account_details_now_available_amount(asset.available->description()))
                .font(Typography::bodyRegularS())
                .foregroundColor(ColorAssets::typographyText())
                .accessibilityIdentifier("finance_asset_available"));
    return VStack(
               {.alignment = HAlign::leading, .spacing = 0},
               {
                   HStack({.alignment = VAlign::center},
                          {
                              Text(asset.name)
                                  .foregroundColor(ColorAssets::typographyText())
                                  .font(isPosition ? Typography::bodyRegularM() : Typography::bodyRegularL())
                                  .accessibilityLabel(L10n::generic_account_name_voice(asset.name))
                                  .accessibilityIdentifier("finance_asset_name"),
                              Spacer(),
                              visual,
                          })
                       .frame(FrameSpec{.maxWidth = infinity}),
                   VStack({.alignment = HAlign::leading, .spacing = spacing / 2}, std::move(amounts)),
               })
        .accessibilityElement(AccessibilityChildBehavior::combine);
}

AnyView numberRow(const FinanceAssetDetailsItemViewModel& model, double spacing,
                  Binding<bool> isSheetPresented) {
    const auto& asset = model.asset;
    const auto shown = model.shownNumber();
    if (!shown)
        return EmptyView();
    const std::string label =
        asset.iban ? L10n::generic_iban_voice(spelledOut(*asset.iban))
                   : L10n::accounts_financial_overview_account_number_voice(*asset.accountNumber);
    const std::string copied = *shown;
    return HStack({.alignment = VAlign::center},
                  {
                      Text(*shown)
                          .accessibilityLabel(label)
                          .accessibilityIdentifier("finance_asset_number")
                          .contextMenu({Button(L10n::generic_copy(),
                                               [copied] { Pasteboard::general().setString(copied); })
                                            .accessibilityIdentifier("finance_asset_copy")}),
                      // Beside the number, inside the box that hugs both.
                      Button([isSheetPresented] { isSheetPresented.set(true); },
                             Image::system("square.and.arrow.up"))
                          .accessibilityHint(
                              asset.iban ? L10n::accounts_account_details_shares_iban_voice()
                                         : L10n::accounts_account_details_shares_account_number_voice())
                          .accessibilityIdentifier("finance_asset_share"),
                  })
        .font(Typography::bodyRegularS())
        .padding(spacing)
        .overlay(RoundedRectangle(spacing, RoundedCornerStyle::continuous)
                     .stroke(ColorAssets::componentsDividerLine(), 1))
        .padding(Edges::vertical, spacing);
}

AnyView performanceRow(const FinanceAssetDetailsItemViewModel& model, double spacing,
                       const std::shared_ptr<NavigationModel>& navigation) {
    const auto& asset = model.asset;
    if (!asset.performance || asset.performance->isZero())
        return EmptyView();
    const auto& performance = *asset.performance;
    std::vector<AnyView> parts;
    parts.push_back(Text(signedPercentText(performance))
                        .padding(2)
                        .font(Typography::bodyMediumS())
                        .foregroundColor(design::tokenColor(trendForegroundColor(performance)))
                        .background(design::tokenColor(trendBackgroundColor(performance)).opacity(0.15))
                        .clipShape(RoundedRectangle(4, RoundedCornerStyle::continuous))
                        .accessibilityLabel(L10n::accounts_account_details_overall_performance_voice(
                            twoDecimalsText(performance)))
                        .accessibilityIdentifier("finance_asset_performance"));
    if (model.showPerformanceAmount && asset.performanceAmount)
        parts.push_back(AnyView(AmountView(asset.performanceAmount->value, asset.performanceAmount->currency,
                                           false, true, true, false, ColorAssets::semanticNegative500(),
                                           ColorAssets::semanticPositive500()))
                            .font(Typography::bodyMediumS())
                            .accessibilityIdentifier("finance_asset_performance_amount"));
    std::weak_ptr<NavigationModel> weak = navigation;
    parts.push_back(Button(
                        [weak] {
                            if (auto level = weak.lock())
                                level->present(DataURL::Trading::infoUnrealizedSuccess(), std::any(),
                                               NavigationModel::NavigationType::sheet);
                        },
                        assetImage("Icons/Indicators/Information/Outlined-20")
                            .foregroundColor(ColorAssets::standardAccent500()))
                        .accessibilityIdentifier("finance_asset_performance_info"));
    return HStack({.alignment = VAlign::center}, std::move(parts)).padding(Edges::vertical, spacing);
}

} // namespace finance_asset_item

using namespace finance_asset_item;

FinanceAssetDetailsItemViewModel::FinanceAssetDetailsItemViewModel(const Account& account, std::string name,
                                                                   std::optional<Decimal> performance,
                                                                   std::optional<Amount> performanceAmount)
    : asset{.name = std::move(name),
            .type = Type::account,
            .balance = account.balance(),
            .available = account.nowAvailable(),
            .performance = performance ? std::optional<Decimal>(performance->rounded(2, RoundingMode::plain))
                                       : std::nullopt,
            .performanceAmount = std::move(performanceAmount),
            .iban = account.iban(),
            .accountNumber = account.accountNumber(),
            .ownerName = account.accountOwnerName(),
            .visual = assetImage(account.illustration()).frame(48, 48)}
    , showPerformanceAmount(false) {}

FinanceAssetDetailsItemViewModel::FinanceAssetDetailsItemViewModel(const Position& position)
    : asset{.name = position.security.shortDescription,
            .type = Type::position,
            .balance = position.positionValue ? position.positionValue->value : std::nullopt,
            .available = std::nullopt,
            .performance = position.performance && position.performance->performanceInPercent
                               ? *position.performance->performanceInPercent
                               : Decimal(0),
            .performanceAmount = position.performance
                                     ? std::optional<Amount>(position.performance->performanceAmount)
                                     : std::nullopt,
            .iban = std::nullopt,
            .accountNumber = std::nullopt,
            .ownerName = std::nullopt,
            .visual = assetImage("Illustrations/Assets/TradingGeneric/48x48")}
    , showPerformanceAmount(true) {}

FinanceAssetDetailsItemViewModel::FinanceAssetDetailsItemViewModel(
    const MultiBankingAccount& multiBankingAccount)
    : asset{.name = multiBankingAccount.product.name,
            .type = Type::multiBankingAccount,
            .balance = multiBankingAccount.balance,
            .available = std::nullopt,
            .performance = std::nullopt,
            .performanceAmount = std::nullopt,
            .iban = multiBankingAccount.iban,
            .accountNumber = std::nullopt,
            .ownerName = multiBankingAccount.fullName,
            .visual = AnyView(
                ContovistaImageView(productIconUrl(multiBankingAccount.product.icon, contovistaBaseUrl()),
                                    assetImage("Illustrations/Assets/AccountPayment/48x48"), 48, true))}
    , showPerformanceAmount(false) {}

// The finance manager's icons come from its own service: an address that resolves to another
// host or leaves https is not fetched, and the bundled picture shows instead.
std::optional<URL> FinanceAssetDetailsItemViewModel::productIconUrl(const std::string& icon,
                                                                    const std::optional<URL>& base) {
    if (!base || icon.empty())
        return std::nullopt;
    auto resolved = URL::parse(icon, *base);
    if (!resolved || resolved->scheme() != std::optional<std::string>("https") ||
        resolved->host() != base->host() || resolved->port() != base->port())
        return std::nullopt;
    return resolved;
}

std::optional<std::string> FinanceAssetDetailsItemViewModel::shownNumber() const {
    const auto& number = asset.iban ? asset.iban : asset.accountNumber;
    if (!number)
        return std::nullopt;
    if (asset.type != Type::multiBankingAccount)
        return number;
    std::string compact = *number;
    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
    return insertingSeparator(compact, 4, " ");
}

AnyView FinanceAssetDetailsItem::body(ViewContext& cx) const {
    auto& navigation = cx.environmentObjectToActOn<NavigationModel>();
    const auto navigationPointer = cx.environmentValues().object<NavigationModel>();
    (void)navigation;
    auto& sheetPresented = cx.state<bool>(isSheetPresented);
    auto content = VStack({.alignment = HAlign::leading, .spacing = spacing / 2},
                          {
                              header(viewModel.asset, spacing),
                              numberRow(viewModel, spacing, sheetPresented.binding()),
                              performanceRow(viewModel, spacing, navigationPointer),
                          })
                       .font(Typography::bodyRegularL())
                       .accessibilityIdentifier(identifier);
    const auto& asset = viewModel.asset;
    if (!asset.iban && !asset.accountNumber)
        return content;
    return mediumDetentsShareSheet(content, sheetPresented.binding(),
                                   {ActivityItemValue(asset.iban ? *asset.iban : *asset.accountNumber)});
}

} // namespace hvk
