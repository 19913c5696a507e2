#pragma once
// `FinanceAssetDetailsItem`: the key facts at the head of an account's, an account at another
// bank's or a position's details: name and illustration, balance, owner and available amount, the
// IBAN or account number with copy and share, and the performance badge.
#include "VestrelCore/Models/Amount.h"
#include "foundation/Decimal.h"
#include "foundation/URL.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

class Account;
struct MultiBankingAccount;
struct Position;

struct FinanceAsset {
    enum class FinanceAssetType { account, position, multiBankingAccount };

    std::string name;
    FinanceAssetType type = FinanceAssetType::account;
    std::optional<Amount> balance;
    std::optional<Amount> available;
    /// In percent.
    std::optional<Decimal> performance;
    std::optional<Amount> performanceAmount;
    std::optional<std::string> iban;
    std::optional<std::string> accountNumber;
    std::optional<std::string> ownerName;
    /// The illustration at the end of the title line.
    AnyView visual;
};

struct FinanceAssetDetailsItemViewModel {
    FinanceAsset asset;
    bool showPerformanceAmount = false;

    /// `performance` is rounded to two places; an account never shows the performance amount.
    FinanceAssetDetailsItemViewModel(const Account& account, std::string name,
                                     std::optional<Decimal> performance,
                                     std::optional<Amount> performanceAmount);
    explicit FinanceAssetDetailsItemViewModel(const Position& position);
    explicit FinanceAssetDetailsItemViewModel(const MultiBankingAccount& multiBankingAccount);

    /// A product icon's address resolved against the finance manager's `base`; none unless it stays
    /// on that host and port over https.
    static std::optional<URL> productIconUrl(const std::string& icon, const std::optional<URL>& base);
    /// The number the row shows: an account at another bank's IBAN in groups of four, else as
    /// stored; none without IBAN and account number (the IBAN wins).
    std::optional<std::string> shownNumber() const;
};

struct FinanceAssetDetailsItem {
    /// Whether the share sheet of the number is shown; the caller starts it false.
    bool isSheetPresented = false;
    double spacing = 8;
    FinanceAssetDetailsItemViewModel viewModel;

    static constexpr const char* identifier = "finance_asset_details_item";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
