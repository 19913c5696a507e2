#pragma once
// The limits of one card as rows (monthly and daily, a temporary limit in place of the regular
// one while it is in force; card and global limit of a credit card), its current limit, the
// account a debit or bank card is linked to, and the success banner of a change. Which change
// screen a card offers follows its issuer, its limit option and the contract's profile.
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/CardInfo.h"
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "foundation/Date.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hvk {

class CardLimitManagementViewModel : public ObservableObject {
public:
    struct LimitRowType {
        struct daily {
            bool editable = false;
            bool enabled = false;
            Amount limit;
            bool temporary = false;
            friend bool operator==(const daily&, const daily&) = default;
        };
        struct monthly {
            bool editable = false;
            bool enabled = false;
            Amount limit;
            bool temporary = false;
            friend bool operator==(const monthly&, const monthly&) = default;
        };
        struct cardLimit {
            Amount limit;
            friend bool operator==(const cardLimit&, const cardLimit&) = default;
        };
        struct globalLimit {
            Amount limit;
            friend bool operator==(const globalLimit&, const globalLimit&) = default;
        };
        std::variant<daily, monthly, cardLimit, globalLimit> value;
        friend bool operator==(const LimitRowType&, const LimitRowType&) = default;
        /// The row's identity in the list: its case and values.
        std::string id() const;
    };
    struct SuccessBanner {
        std::string title;
        std::string message;
        friend bool operator==(const SuccessBanner&, const SuccessBanner&) = default;
    };
    using OnCardChange = std::function<void(const Card&)>;
    using Now = std::function<Date()>;

    CardLimitManagementViewModel(Card card, OnCardChange onCardChange, Now now = Date::now);
    ~CardLimitManagementViewModel() override;

    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> isLoading{this, false};
    Published<std::vector<LimitRowType>> limitRows{this, std::vector<LimitRowType>{}};
    Published<std::shared_ptr<const AccountProtocol>> linkedAccount{this, nullptr};
    /// Every write also rebuilds the rows.
    Published<bool> profileLimitEditingEnabled{this, false};
    Published<std::optional<SuccessBanner>> limitAdjustmentSuccessBanner{this, std::nullopt};
    Card card;
    OnCardChange onCardChange;
    std::shared_ptr<Provider<Void, ContractResponse>> contractProvider;
    std::shared_ptr<Provider<Void, CardsAccountList>> accountsProvider;
    CancellableSet cancellables;

    /// Loads the contract and the accounts unless they are loading; each appearance calls it.
    void reload();
    /// What a change screen reports: the updated card and its banner.
    void applyLimitChange(const Card& updated, const std::string& title, const std::string& message);

    std::optional<Card::DebitLimit> debitLimit() const;
    bool isDebitOrBankCard() const;
    bool isLimitChangeable() const;
    Card::Action changeLimitsAction() const;

private:
    void bindLinkedAccount();
    void bindContract();
    void bindLoading();
    void updateLimitRows();
    bool isInForce(const Card::TemporaryLimit& temporary) const;

    Now now_;
};

} // namespace hvk
