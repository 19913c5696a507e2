#pragma once
// `AssetsOwnerSectionViewModel`: what one owner section of the financial overview shows, fixed
// when the overview builds it: the owner's accounts, the time deposits, the owner's accounts at
// other banks, the cards with their loading state, and the finance-manager accounts handed on to
// the account details. The account groups are derived from the bank's group configuration.
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/TimeDeposit.h"
#include "VestrelCore/Configuration/FeatureConfigModels.h"
#include "VestrelCore/Models/CardProtocol.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "foundation/Error.h"
#include "reactive/Published.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AssetsOwnerSectionViewModel : public ObservableObject {
public:
    using Cards = std::vector<std::shared_ptr<const CardProtocol>>;

    struct Inputs {
        Cards activeNonBlockedCreditCards;
        Cards activeNonBlockedNonCreditCards;
        Cards blockedCreditCards;
        Cards blockedNonCreditCards;
        std::vector<Account> accounts;
        std::vector<TimeDeposit> timeDeposits;
        std::optional<std::vector<ContovistaAccount>> contovistaAccounts;
        std::vector<MultiBankingAccount> multiBankingAccounts;
        bool contovistaAccountsHasError = false;
        bool cardsAreLoading = false;
        std::optional<Error> cardsError;
        std::function<void()> cardsRetryAction;
        std::function<void()> onCardUpdate = [] {};
    };

    /// `groupIds`: the configured account group ids; absent: those of the app's account settings.
    explicit AssetsOwnerSectionViewModel(Inputs inputs,
                                         std::optional<AccountGroupIds> groupIds = std::nullopt);

    const Cards activeNonBlockedCreditCards;
    const Cards activeNonBlockedNonCreditCards;
    const Cards blockedCreditCards;
    const Cards blockedNonCreditCards;
    const std::vector<Account> accounts;
    const std::vector<TimeDeposit> timeDeposits;
    const std::optional<std::vector<ContovistaAccount>> contovistaAccounts;
    const std::vector<MultiBankingAccount> multiBankingAccounts;
    const bool contovistaAccountsHasError;
    const bool cardsAreLoading;
    const std::optional<Error> cardsError;
    const std::function<void()> cardsRetryAction;
    const std::function<void()> onCardUpdate;

    // Derived on every read from the inputs.
    /// The account id of every active, then every blocked card that is no credit card.
    std::vector<std::string> debitCardAccountIds() const;
    /// The accounts by configured group (unknown groups join the "other" group), ordered by the
    /// sort order of a configured account of each group.
    std::vector<std::vector<Account>> accountGroups() const;
    std::vector<Account> paymentAccounts() const;
    std::vector<Account> savingsAccounts() const;
    /// Whether the payment and savings accounts (one to four together) share one section.
    bool combinesPaymentAndSavings() const;
    /// The payment and savings accounts, by group sort order, then by account number digits.
    std::vector<Account> combinedAccounts() const;
    /// The groups with a section of their own.
    std::vector<std::vector<Account>> separateAccountGroups() const;
    /// A group's title, from its first account: the group's name, or "other" for an unknown group.
    std::string groupTitle(const Account& firstAccount) const;

    /// The configured id of one kind of group; -1 when not configured.
    std::int64_t configuredId(Account::Group::Kind::Case kind) const;

private:
    bool isConfiguredId(std::int64_t id) const;
    AccountGroupIds groupIds_;
};

/// The account number's decimal digits, the key accounts are sorted by (as text).
std::string accountNumberDigits(const std::string& accountNumber);

} // namespace hvk
