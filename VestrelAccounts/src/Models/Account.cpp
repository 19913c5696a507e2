/*
 * Implements the account value type and the mapping between the numeric group ids of the
 * configuration and the group kinds. The ids come from the configuration, read once, unless an
 * override object is alive; kind lookups go through configuredAccountGroupIds(), so an override
 * affects them all. From the kind follow an account's icon and illustration and the savings test.
 * The remaining methods derive texts, copies and identifiers from the stored fields and leave the
 * account unchanged.
 */
#include "VestrelAccounts/Models/Account.h"

#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Hasher.h"
#include "VestrelCore/UI/AccountListItem.h"

#include <atomic>
#include <utility>

namespace hvk {

namespace {

// A null pointer means that no override is in force. That differs from a pointer to an empty
// optional, which is an override saying that no ids are configured. The pointer does not own its
// target, which lives inside the override object.
std::atomic<const std::optional<AccountGroupIds>*> groupIdsOverride{nullptr};

const std::optional<AccountGroupIds>& groupIdsFromConfiguration() {
    // Read once; a later change of the configuration is not seen.
    static const std::optional<AccountGroupIds> ids = []() -> std::optional<AccountGroupIds> {
        // An absent configuration is remembered too: if there is none at the first call, the
        // result stays empty for the life of the process.
        if (auto config = DefaultConfig::shared().accountConfig())
            return config->accountGroupIds;
        return std::nullopt;
    }();
    return ids;
}

// Returns a reference into ids, so ids must outlive the result.
const std::optional<std::int64_t>& configuredId(const AccountGroupIds& ids, Account::Group::Kind::Case kind) {
    using enum Account::Group::Kind::Case;
    // There is no default label, so a compiler can warn when a new kind is added without a case
    // here. The return after the switch covers values outside the enumeration.
    switch (kind) {
    case payment:
        return ids.payment;
    case savings:
        return ids.savings;
    case financing:
        return ids.financing;
    case investment:
        return ids.investment;
    case investment2:
        return ids.investment2;
    case pension:
        return ids.pension;
    case insurance:
        return ids.insurance;
    case foreign:
        return ids.foreign;
    case other:
        return ids.other;
    }
    return ids.other;
}

// Both pointers refer to string literals, so they stay valid without an owner.
struct KindImages {
    const char* icon;
    const char* illustration;
};

KindImages imagesOf(std::optional<Account::Group::Kind> kind) {
    using enum Account::Group::Kind::Case;
    // An unknown kind is treated as payment, so a group id that the configuration does not list
    // still gets an image.
    switch (kind ? kind->value() : payment) {
    case savings:
        return {"Icons/Assets/AccountSavings/Outlined-30", "Illustrations/Assets/AccountSavings/48x48"};
    case financing:
        return {"Icons/Assets/AccountLoan/Outlined-30", "Illustrations/Assets/AccountLoan/48x48"};
    case investment:
    case investment2:
        return {"Icons/Assets/AccountCustody/Outlined-30", "Illustrations/Assets/AccountCustody/48x48"};
    case pension:
        return {"Icons/Assets/AccountRetirement/Outlined-30", "Illustrations/Assets/AccountRetirement/48x48"};
    case insurance:
        return {"Icons/Assets/Insurance/Outlined-30", "Illustrations/Assets/Insurance/48x48"};
    case foreign:
        return {"Icons/Assets/ForeignCurrency/Outlined-30",
                "Illustrations/TransactionType/ForeignCurrency/48x48"};
    case payment:
    case other:
        break;
    }
    return {"Icons/Assets/AccountPayment/Outlined-30", "Illustrations/Assets/AccountPayment/48x48"};
}

} // namespace

const std::optional<AccountGroupIds>& configuredAccountGroupIds() {
    // The acquire load makes the ids behind the pointer visible to this thread as the installing
    // thread wrote them.
    if (const auto* ids = groupIdsOverride.load(std::memory_order_acquire))
        return *ids;
    return groupIdsFromConfiguration();
}

// Publishes the address of its own member and remembers the pointer it replaced, so the object
// must stay where it is while it is alive. Overrides nest: with A installed and then B, ending B
// brings back A, and ending A brings back the configuration. They have to end in reverse order,
// because ending A first would let B later restore a pointer to A's dead ids.
ConfiguredAccountGroupIdsOverride::ConfiguredAccountGroupIdsOverride(std::optional<AccountGroupIds> ids)
    : ids_(std::move(ids))
    , previous_(groupIdsOverride.exchange(&ids_)) {}

ConfiguredAccountGroupIdsOverride::~ConfiguredAccountGroupIdsOverride() {
    groupIdsOverride.store(previous_);
}

std::optional<Account::Group::Kind> Account::Group::Kind::fromRawValue(std::int64_t rawValue) {
    const auto& ids = configuredAccountGroupIds();
    if (!ids)
        return std::nullopt;
    // Goes through the kinds in the order of allCases() and takes the first match, so that order
    // decides if two kinds share an id. With payment 100 and savings 200, the value 200 gives
    // savings and 300 gives nothing.
    for (Kind kind : allCases()) {
        const auto& id = configuredId(*ids, kind.value());
        if (id && *id == rawValue)
            return kind;
    }
    return std::nullopt;
}

// Gives -1 both when there is no configuration and when this kind has no id in it. Callers can't
// tell the two apart, and -1 must not be used as a configured id.
std::int64_t Account::Group::Kind::rawValue() const {
    const auto& ids = configuredAccountGroupIds();
    if (!ids)
        return -1;
    return configuredId(*ids, case_).value_or(-1);
}

// Many neighbouring parameters have the same type, such as iban and qrIban or the three amounts,
// so swapped arguments still compile. Keep the order in step at each call.
Account::Account(std::string id, std::string accountNumber, std::optional<std::string> iban,
                 std::optional<std::string> qrIban, AccountType type, Group group, std::string accountOwnerId,
                 std::string accountOwnerName, std::optional<Amount> balance,
                 std::optional<Amount> balanceInContractCurrency, std::optional<Amount> nowAvailable,
                 Permissions permissions, std::optional<std::string> category, bool isRetirementAccount,
                 std::optional<std::string> linkedAccountId,
                 std::optional<std::string> thirdPartyProductDescription, bool isPillar3aAccount,
                 std::optional<std::int64_t> accountNumberInternal, std::optional<Portfolio> portfolio)
    : id_(std::move(id))
    , accountNumber_(std::move(accountNumber))
    , iban_(std::move(iban))
    , qrIban_(std::move(qrIban))
    , type_(type)
    , group_(std::move(group))
    , accountOwnerId_(std::move(accountOwnerId))
    , accountOwnerName_(std::move(accountOwnerName))
    , balance_(std::move(balance))
    , balanceInContractCurrency_(std::move(balanceInContractCurrency))
    , nowAvailable_(std::move(nowAvailable))
    , permissions_(permissions)
    , category_(std::move(category))
    , isRetirementAccount_(isRetirementAccount)
    , linkedAccountId_(std::move(linkedAccountId))
    , thirdPartyProductDescription_(std::move(thirdPartyProductDescription))
    , isPillar3aAccount_(isPillar3aAccount)
    , accountNumberInternal_(accountNumberInternal)
    , portfolio_(std::move(portfolio)) {}

std::string Account::illustration() const {
    return imagesOf(group_.kind()).illustration;
}

std::string Account::icon() const {
    return imagesOf(group_.kind()).icon;
}

std::string Account::typeVoiceOverText() const {
    return voiceOverLabel(type_);
}

std::string Account::numberVoiceOverText() const {
    // An IBAN that is set wins even if its text is empty; the account number is used when the
    // optional itself is empty.
    if (iban_)
        return L10n::generic_iban_voice(insertingSeparator(*iban_, 1, " "));
    return L10n::accounts_financial_overview_account_number_voice(accountNumber_);
}

std::string Account::displayCategory() const {
    // A category set to an empty text is the customer's choice and stays empty.
    return category_ ? *category_ : group_.name;
}

bool Account::isSavingsGroup() const {
    // Compares ids directly. With no savings id configured the right side is -1, so a group with
    // an ordinary positive id does not count as savings.
    return group_.id == Group::Kind(Group::Kind::savings).rawValue();
}

// Works on a copy and leaves this account as it is. Passing an empty optional removes the
// portfolio from the copy.
Account Account::replacingPortfolio(std::optional<Portfolio> portfolio) const {
    Account copy = *this;
    copy.portfolio_ = std::move(portfolio);
    return copy;
}

std::shared_ptr<const AccountProtocol> Account::withPortfolio(const std::optional<Portfolio>& portfolio) const {
    return std::make_shared<const Account>(replacingPortfolio(portfolio));
}

std::optional<std::string> Account::sliderElementId() const {
    // The account number is the fallback in two cases: there is no IBAN, or its digest could not
    // be made. The result is empty if the second digest fails as well.
    if (iban_)
        if (auto digest = sha256Description(*iban_))
            return digest;
    return sha256Description(accountNumber_);
}

AnyView Account::rowContent() const {
    // The row gets a shared copy of the account, so it does not depend on how long this object
    // lives.
    return AnyView(AccountListItem(std::make_shared<const Account>(*this), false, false, true, true,
                                   std::nullopt, std::nullopt,
                                   AccountListItem::AccountOwnerAlignment::vertical));
}

const Account& Account::samplePaymentAccount() {
    // Built on the first call and shared afterwards, so callers that keep the reference see the
    // same object.
    static const Account account(
        "A-100-0001", "100-123456-01", "CH9300762011623852957", std::nullopt, AccountType::account,
        Group{.id = 100, .name = "Savings", .sortOrder = 0, .excludeFromTotal = true}, "owner-1",
        "Anna Muster", Amount(Decimal::parse("12500.40").value(), "CHF"),
        Amount(Decimal::parse("13020.75").value(), "EUR"), Amount(Decimal::parse("12000").value(), "CHF"),
        Permissions{.paymentDebit = true,
                    .accountTransferCredit = true,
                    .accountTransferDebit = false,
                    .viewAccountStatement = true,
                    .useEBills = true,
                    .viewSalaryBooking = true,
                    .stockExchange = true,
                    .categoryChangeable = true,
                    .eligibleForPaymentApproval = true},
        "Household", false, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt);
    return account;
}

const Account& Account::sampleCustodyAccount() {
    // Has no IBAN, unlike the payment sample, so it takes the account number path in
    // numberVoiceOverText() and sliderElementId().
    static const Account account(
        "A-200-0001", "200-654321-02", std::nullopt, std::nullopt, AccountType::custodyAccount,
        Group{.id = 200, .name = "Investments", .sortOrder = 0, .excludeFromTotal = true}, "owner-1",
        "Anna Muster", Amount(Decimal::parse("48210.00").value(), "CHF"),
        Amount(Decimal::parse("50219.60").value(), "EUR"), Amount(Decimal::parse("48210.00").value(), "CHF"),
        Permissions{.viewAccountStatement = true,
                    .stockExchange = true,
                    .categoryChangeable = true,
                    .eligibleForPaymentApproval = true},
        "Retirement savings", false, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt);
    return account;
}

} // namespace hvk

std::size_t std::hash<hvk::Account>::operator()(const hvk::Account& account) const noexcept {
    // Hashes just the IBAN and the account number: two states of one account with different
    // balances land on the same hash, and equality has to separate them. Accounts that compare
    // equal must agree in both fields.
    return hvk::Hasher().combine(account.iban()).combine(account.accountNumber()).finalize();
}
