#pragma once
// `Account`: the one model of a bank account. The accounts calls and the offline answers decode
// it; other features see it only as an `AccountProtocol`. Two accounts are the same account when
// IBAN and account number agree, whatever their ids.
#include "VestrelAccounts/Models/AccountSliderSelectable.h"
#include "VestrelCore/Configuration/FeatureConfigModels.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/AccountType.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/Portfolio.h"
#include "json/CodingKeys.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class Account final : public AccountProtocol, public AccountSliderSelectable {
public:
    struct Group {
        /// The app's meaning of a back-end group, by the ids of the account configuration. Its raw
        /// value is the configured id (-1 when none), and kinds compare and hash by it, so two
        /// unconfigured kinds are equal.
        class Kind {
        public:
            enum Case {
                payment,
                savings,
                financing,
                investment,
                investment2,
                pension,
                insurance,
                foreign,
                other
            };

            constexpr Kind(Case value) noexcept // NOLINT: a case is a kind
                : case_(value) {}

            /// The first kind, in case order, configured with `rawValue`; none when no kind is.
            static std::optional<Kind> fromRawValue(std::int64_t rawValue);
            std::int64_t rawValue() const;
            constexpr Case value() const noexcept { return case_; }
            static constexpr std::array<Kind, 9> allCases() {
                return {payment, savings,   financing, investment, investment2,
                        pension, insurance, foreign,   other};
            }

            friend bool operator==(Kind lhs, Kind rhs) { return lhs.rawValue() == rhs.rawValue(); }

        private:
            Case case_;
        };

        std::int64_t id = 0;
        std::string name;
        std::int64_t sortOrder = 0;
        bool excludeFromTotal = false;

        /// The kind configured for `id`, if any.
        std::optional<Kind> kind() const { return Kind::fromRawValue(id); }

        friend bool operator==(const Group&, const Group&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("id", &Group::id), json::key("name", &Group::name),
                       json::key("sortOrder", &Group::sortOrder),
                       json::key("excludeFromTotal", &Group::excludeFromTotal));
    };

    struct Permissions {
        bool paymentDebit = false;
        bool accountTransferCredit = false;
        bool accountTransferDebit = false;
        bool viewAccountStatement = false;
        bool useEBills = false;
        bool viewSalaryBooking = false;
        bool stockExchange = false;
        bool categoryChangeable = false;
        bool eligibleForPaymentApproval = false;

        friend bool operator==(const Permissions&, const Permissions&) = default;

        static constexpr auto codingKeys =
            json::keys(json::key("paymentDebit", &Permissions::paymentDebit),
                       json::key("accountTransferCredit", &Permissions::accountTransferCredit),
                       json::key("accountTransferDebit", &Permissions::accountTransferDebit),
                       json::key("viewAccountStatement", &Permissions::viewAccountStatement),
                       json::key("useEBills", &Permissions::useEBills),
                       json::key("viewSalaryBooking", &Permissions::viewSalaryBooking),
                       json::key("stockExchange", &Permissions::stockExchange),
                       json::key("categoryChangeable", &Permissions::categoryChangeable),
                       json::key("eligibleForPaymentApproval", &Permissions::eligibleForPaymentApproval));
    };

    /// For decoding only: every account the app holds is decoded or built from all fields.
    Account() = default;
    Account(std::string id, std::string accountNumber, std::optional<std::string> iban,
            std::optional<std::string> qrIban, AccountType type, Group group, std::string accountOwnerId,
            std::string accountOwnerName, std::optional<Amount> balance,
            std::optional<Amount> balanceInContractCurrency, std::optional<Amount> nowAvailable,
            Permissions permissions, std::optional<std::string> category, bool isRetirementAccount,
            std::optional<std::string> linkedAccountId,
            std::optional<std::string> thirdPartyProductDescription, bool isPillar3aAccount,
            std::optional<std::int64_t> accountNumberInternal, std::optional<Portfolio> portfolio);

    // The fields, in declaration order.
    std::string id() const override { return id_; }
    std::string accountNumber() const override { return accountNumber_; }
    std::optional<std::string> iban() const override { return iban_; }
    const std::optional<std::string>& qrIban() const { return qrIban_; }
    AccountType type() const override { return type_; }
    const Group& group() const { return group_; }
    std::string accountOwnerId() const override { return accountOwnerId_; }
    std::string accountOwnerName() const override { return accountOwnerName_; }
    std::optional<Amount> balance() const override { return balance_; }
    const std::optional<Amount>& balanceInContractCurrency() const { return balanceInContractCurrency_; }
    const std::optional<Amount>& nowAvailable() const { return nowAvailable_; }
    const Permissions& permissions() const { return permissions_; }
    std::optional<std::string> category() const override { return category_; }
    bool isRetirementAccount() const { return isRetirementAccount_; }
    std::optional<std::string> linkedAccountId() const override { return linkedAccountId_; }
    const std::optional<std::string>& thirdPartyProductDescription() const {
        return thirdPartyProductDescription_;
    }
    bool isPillar3aAccount() const override { return isPillar3aAccount_; }
    const std::optional<std::int64_t>& accountNumberInternal() const { return accountNumberInternal_; }
    std::optional<Portfolio> portfolio() const override { return portfolio_; }

    // AccountProtocol
    std::string groupName() const override { return group_.name; }
    std::int64_t groupId() const override { return group_.id; }
    bool canDebitAccountTransfer() const override { return permissions_.accountTransferDebit; }
    bool canCreditAccountTransfer() const override { return permissions_.accountTransferCredit; }
    bool canDebitPayment() const override { return permissions_.paymentDebit; }
    bool stockExchangeAllowed() const override { return permissions_.stockExchange; }
    bool isCustody() const override { return hvk::isCustody(type_); }
    bool isCustodyAccount() const override { return hvk::isCustodyAccount(type_); }
    bool isRetirementCustody() const override { return hvk::isRetirementCustody(type_); }
    /// The 48 by 48 picture of the group's kind (payment for none).
    std::string illustration() const override;
    /// The outlined 30 point icon of the group's kind (payment for none).
    std::string icon() const;
    std::string typeVoiceOverText() const override;
    /// The IBAN spelled one character at a time, or the account number as it is.
    std::string numberVoiceOverText() const override;
    /// The category, also an empty one; the group's name when there is none.
    std::string displayCategory() const override;
    bool useEBills() const override { return permissions_.useEBills; }
    bool viewSalaryBooking() const override { return permissions_.viewSalaryBooking; }
    bool isSavingsGroup() const override;
    bool eligibleForPaymentApproval() const override { return permissions_.eligibleForPaymentApproval; }
    bool isTimeDeposit() const override { return hvk::isTimeDeposit(type_); }
    std::shared_ptr<const AccountProtocol> withPortfolio(const Portfolio& portfolio) const override;
    /// A copy with `portfolio` in place of this one's (none removes it).
    std::shared_ptr<const AccountProtocol> withPortfolio(std::optional<Portfolio> portfolio) const;
    /// The same copy as a value.
    Account replacingPortfolio(std::optional<Portfolio> portfolio) const;

    // AccountSliderSelectable
    /// "SHA256 digest: " and the hex digest of the IBAN, else of the account number.
    std::optional<std::string> sliderElementId() const override;
    AnyView rowContent() const override;
    std::string sectionId() const override { return accountOwnerId_; }
    std::string sectionTitle() const override { return accountOwnerName_; }

    /// The sample accounts of the previews and galleries, made once.
    static const Account& samplePaymentAccount();
    static const Account& sampleCustodyAccount();

    friend bool operator==(const Account& lhs, const Account& rhs) {
        return lhs.iban_ == rhs.iban_ && lhs.accountNumber_ == rhs.accountNumber_;
    }

private:
    std::string id_;
    std::string accountNumber_;
    std::optional<std::string> iban_;
    std::optional<std::string> qrIban_;
    AccountType type_ = AccountType::account;
    Group group_;
    std::string accountOwnerId_;
    std::string accountOwnerName_;
    std::optional<Amount> balance_;
    std::optional<Amount> balanceInContractCurrency_;
    std::optional<Amount> nowAvailable_;
    Permissions permissions_;
    std::optional<std::string> category_;
    bool isRetirementAccount_ = false;
    std::optional<std::string> linkedAccountId_;
    std::optional<std::string> thirdPartyProductDescription_;
    bool isPillar3aAccount_ = false;
    std::optional<std::int64_t> accountNumberInternal_;
    std::optional<Portfolio> portfolio_;

public:
    static constexpr auto codingKeys = json::keys(
        json::key("id", &Account::id_), json::key("accountNumber", &Account::accountNumber_),
        json::key("iban", &Account::iban_), json::key("qrIban", &Account::qrIban_),
        json::key("type", &Account::type_), json::key("group", &Account::group_),
        json::key("accountOwnerId", &Account::accountOwnerId_),
        json::key("accountOwnerName", &Account::accountOwnerName_), json::key("balance", &Account::balance_),
        json::key("balanceInContractCurrency", &Account::balanceInContractCurrency_),
        json::key("nowAvailable", &Account::nowAvailable_), json::key("permissions", &Account::permissions_),
        json::key("category", &Account::category_),
        json::key("isRetirementAccount", &Account::isRetirementAccount_),
        json::key("linkedAccountId", &Account::linkedAccountId_),
        json::key("thirdPartyProductDescription", &Account::thirdPartyProductDescription_),
        json::key("isPillar3aAccount", &Account::isPillar3aAccount_),
        json::key("accountNumberInternal", &Account::accountNumberInternal_),
        json::key("portfolio", &Account::portfolio_));
};

/// The group ids of the account configuration as the kinds read them: read from the app's
/// "account_config" once, on first use, and kept for the life of the process; none when the app
/// has no account configuration.
const std::optional<AccountGroupIds>& configuredAccountGroupIds();

/// Tests only: the kinds read `ids` instead of the configuration while the scope lives. Not
/// for use while other threads read kinds.
class ConfiguredAccountGroupIdsOverride {
public:
    explicit ConfiguredAccountGroupIdsOverride(std::optional<AccountGroupIds> ids);
    ~ConfiguredAccountGroupIdsOverride();
    ConfiguredAccountGroupIdsOverride(const ConfiguredAccountGroupIdsOverride&) = delete;
    ConfiguredAccountGroupIdsOverride& operator=(const ConfiguredAccountGroupIdsOverride&) = delete;

private:
    std::optional<AccountGroupIds> ids_;
    const std::optional<AccountGroupIds>* previous_;
};

} // namespace hvk

/// The IBAN's presence and text, then the account number, as accounts compare.
template <> struct std::hash<hvk::Account> {
    std::size_t operator()(const hvk::Account& account) const noexcept;
};

template <> struct std::hash<hvk::Account::Group::Kind> {
    std::size_t operator()(hvk::Account::Group::Kind kind) const noexcept {
        return std::hash<std::int64_t>{}(kind.rawValue());
    }
};
