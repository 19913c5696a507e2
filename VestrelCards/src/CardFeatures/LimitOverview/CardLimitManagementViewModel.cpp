/*
 * Turns a card into the rows of its limit overview and follows the contract and the accounts
 * through two providers. The constructor creates the providers, builds the rows from the card
 * alone and then subscribes, so limits are available before any response arrives. Contract,
 * account and loading results are delivered on the main queue and land in this object's published
 * values. updateLimitRows derives the rows afresh from card and clock, so it has to run after each
 * change to card.
 */
#include "CardFeatures/LimitOverview/CardLimitManagementViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <tuple>

namespace hvk {

namespace {

std::string limitRowAmountText(const Amount& amount) {
    return amount.value.description() + " " + amount.currency;
}

} // namespace

// The identity is made of everything the row holds, so a changed amount or flag yields a different
// id. A daily row that is not editable but enabled, with a temporary limit of 500 EUR, gives
// "daily|-nt|500 EUR"; the card and global rows have no flags.
std::string CardLimitManagementViewModel::LimitRowType::id() const {
    return std::visit(
        [](const auto& row) -> std::string {
            using Row = std::decay_t<decltype(row)>;
            if constexpr (std::is_same_v<Row, daily> || std::is_same_v<Row, monthly>) {
                const std::string name = std::is_same_v<Row, daily> ? "daily" : "monthly";
                return name + "|" + (row.editable ? "e" : "-") + (row.enabled ? "n" : "-") +
                       (row.temporary ? "t" : "-") + "|" + limitRowAmountText(row.limit);
            } else if constexpr (std::is_same_v<Row, cardLimit>) {
                return "cardLimit|" + limitRowAmountText(row.limit);
            } else {
                return "globalLimit|" + limitRowAmountText(row.limit);
            }
        },
        value);
}

CardLimitManagementViewModel::CardLimitManagementViewModel(Card card, OnCardChange onCardChange, Now now)
    : card(std::move(card))
    , onCardChange(std::move(onCardChange))
    , now_(std::move(now)) {
    contractProvider = std::make_shared<Provider<Void, ContractResponse>>(
        Provider<Void, ContractResponse>::Configuration{.scheduler = MainQueue::scheduler()},
        [](const Void&) {
            // The profile service is resolved inside the fetch, not when this model is
            // constructed.
            return Container::shared().resolve<VeslApiProfileProtocol>()->getContract().receiveOn(
                MainQueue::scheduler());
        });
    accountsProvider = std::make_shared<Provider<Void, CardsAccountList>>(DataURL::Accounts::data());
    updateLimitRows();
    bindContract();
    bindLinkedAccount();
    bindLoading();
}

// The subscriptions capture a raw `this`, so they are dropped before the members they write to are
// destroyed.
CardLimitManagementViewModel::~CardLimitManagementViewModel() {
    cancellables.clear();
}

void CardLimitManagementViewModel::reload() {
    contractProvider->reload(false);
    accountsProvider->reload(false);
}

void CardLimitManagementViewModel::applyLimitChange(const Card& updated, const std::string& title,
                                                    const std::string& message) {
    // The card is replaced before the rows are derived from it, and the listener is told last,
    // when this model already shows the new state.
    card = updated;
    limitAdjustmentSuccessBanner = SuccessBanner{title, message};
    updateLimitRows();
    if (onCardChange)
        onCardChange(updated);
}

// The debit limit wins when the card has both; the bank limit is only the fallback and may itself
// be empty.
std::optional<Card::DebitLimit> CardLimitManagementViewModel::debitLimit() const {
    if (!card.limit)
        return std::nullopt;
    if (card.limit->debit)
        return card.limit->debit;
    return card.limit->bank;
}

bool CardLimitManagementViewModel::isDebitOrBankCard() const {
    return card.product.category == Card::Category::bank || card.product.category == Card::Category::debit;
}

bool CardLimitManagementViewModel::isLimitChangeable() const {
    return debitLimit().has_value() && (card.actions.cardLimit == Card::LimitOption::changeable ||
                                        card.actions.cardLimit == Card::LimitOption::temporaryChangeable);
}

// Offered only for cards issued by six, whose rows are not editable in updateLimitRows; for other
// issuers the rows carry that flag instead. The contract's setting can hide the action altogether,
// and a card whose limits may not be changed still gets it as read-only.
Card::Action CardLimitManagementViewModel::changeLimitsAction() const {
    if (!debitLimit() || card.product.issuer != Card::Issuer::six || !profileLimitEditingEnabled.get())
        return Card::Action::invisible;
    return isLimitChangeable() ? Card::Action::changeable : Card::Action::readOnly;
}

// Both ends of the period are included. A limit that has not started yet is not in force here,
// although activeTemporaryLimit of the single-limit screen does return it.
bool CardLimitManagementViewModel::isInForce(const Card::TemporaryLimit& temporary) const {
    const Date present = now_();
    return !(present < temporary.from) && !(temporary.to < present);
}

void CardLimitManagementViewModel::updateLimitRows() {
    std::vector<LimitRowType> rows;
    // A credit card with credit limits shows those and nothing else, even if neither value is set
    // and the list ends up empty. Without any credit limits it goes on to the debit or bank limits
    // below.
    if (card.product.category == Card::Category::credit && card.limit && card.limit->credit) {
        if (card.limit->credit->card)
            rows.push_back({LimitRowType::cardLimit{*card.limit->credit->card}});
        if (card.limit->credit->global)
            rows.push_back({LimitRowType::globalLimit{*card.limit->credit->global}});
        limitRows = std::move(rows);
        return;
    }
    if (const auto limits = debitLimit()) {
        const bool editable = card.product.issuer != Card::Issuer::six;
        const bool enabled = isLimitChangeable();
        // A temporary limit in force takes the place of the standard one, so there is at most one
        // row per kind. With 3000 monthly and a temporary 5000 from 1 to 10 June, the row says
        // 5000 on 5 June and 3000 on 11 June. The clock is read only when this method runs; time
        // passing does not refresh the rows.
        if (limits->monthlyTemporary && isInForce(*limits->monthlyTemporary))
            rows.push_back({LimitRowType::monthly{editable, enabled, limits->monthlyTemporary->limit, true}});
        else if (limits->monthly)
            rows.push_back({LimitRowType::monthly{editable, enabled, *limits->monthly, false}});
        if (limits->dailyTemporary && isInForce(*limits->dailyTemporary))
            rows.push_back({LimitRowType::daily{editable, enabled, limits->dailyTemporary->limit, true}});
        else if (limits->daily)
            rows.push_back({LimitRowType::daily{editable, enabled, *limits->daily, false}});
    }
    limitRows = std::move(rows);
}

void CardLimitManagementViewModel::bindContract() {
    contractProvider->output.publisher()
        .receiveOn(MainQueue::scheduler())
        .sink([this, alive = lifetime()](const std::optional<ContractResponse>& contract) {
            // The lifetime token guards against a delivery already queued when the model goes
            // away. An empty output is skipped, so the setting from the last contract stays in
            // place until another arrives.
            if (alive.expired() || !contract)
                return;
            profileLimitEditingEnabled = contract->profileParameters.actCardLimitEnabled;
            updateLimitRows();
        })
        .store(cancellables);
    contractProvider->error.publisher()
        .receiveOn(MainQueue::scheduler())
        .sink([this, alive = lifetime()](const std::optional<Error>& failure) {
            // An empty value is passed on as well, which clears an earlier failure.
            if (!alive.expired())
                error = failure;
        })
        .store(cancellables);
}

void CardLimitManagementViewModel::bindLinkedAccount() {
    accountsProvider->output.publisher()
        .receiveOn(MainQueue::scheduler())
        .sink([this, alive = lifetime()](const std::optional<CardsAccountList>& accounts) {
            if (alive.expired() || !accounts)
                return;
            // The first account with the card's account id wins and null entries are skipped. If
            // the list has no match, linkedAccount becomes null rather than keeping the previous
            // account.
            std::shared_ptr<const AccountProtocol> match;
            for (const auto& account : *accounts)
                if (account && account->id() == card.accountId) {
                    match = account;
                    break;
                }
            linkedAccount = match;
        })
        .store(cancellables);
}

void CardLimitManagementViewModel::bindLoading() {
    // Loading is reported while at least one of the two requests runs, so the earlier finisher
    // does not end it.
    contractProvider->isLoading.publisher()
        .combineLatest(accountsProvider->isLoading.publisher())
        .receiveOn(MainQueue::scheduler())
        .sink([this, alive = lifetime()](const std::tuple<bool, bool>& flags) {
            if (!alive.expired())
                isLoading = std::get<0>(flags) || std::get<1>(flags);
        })
        .store(cancellables);
}

} // namespace hvk
