#pragma once
// `FinanceAssetDetailsItem`: the header row of an asset (an own account, an account at another
// bank, a position): its name, its value, its number and its performance.
#include "VestrelCore/Models/Amount.h"
#include "foundation/Decimal.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class Account;
struct MultiBankingAccount;

/// What the header row shows of one asset.
struct FinanceAsset {
    std::string name;
    /// Asset name of the 48 by 48 point picture; none shows no picture.
    std::optional<std::string> illustration;
    std::optional<Amount> balance;
    std::optional<std::string> owner;
    /// The IBAN, else the account number; none for a position.
    std::optional<std::string> number;
    /// In percent.
    std::optional<Decimal> performancePercent;
    std::optional<Amount> performanceAmount;
    friend bool operator==(const FinanceAsset&, const FinanceAsset&) = default;
};

class FinanceAssetDetailsItemViewModel : public ObservableObject {
public:
    /// A position's facts: its performance amount is shown beside the badge.
    explicit FinanceAssetDetailsItemViewModel(FinanceAsset asset, bool showPerformanceAmount = true);
    explicit FinanceAssetDetailsItemViewModel(const MultiBankingAccount& account);
    /// `name` is what the row is called (the category, else the group name).
    FinanceAssetDetailsItemViewModel(const Account& account, std::string name, std::optional<Decimal> overallPerformance,
                                     std::optional<Amount> performanceAmount);

    const FinanceAsset asset;
    /// An account never shows the amount, even when the caller passes one.
    const bool showPerformanceAmount = false;
};

struct FinanceAssetDetailsItem {
    /// Whether the share sheet of the number is shown; the caller starts it false.
    bool isSheetPresented = false;
    double spacing = 8;
    std::shared_ptr<FinanceAssetDetailsItemViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
