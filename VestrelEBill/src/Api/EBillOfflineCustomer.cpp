/*
 * Keeps the state of the demo customer behind the offline e-bill answers: whether it is registered
 * and which accounts take e-bills. The state begins from a `Start` value, is changed by
 * registering, deregistering and switching accounts, and is laid over an account list by
 * `applyTo`, which wraps the accounts whose flag differs. One mutex guards this state, so calls
 * from several threads do not mix. It lives in memory only and ends with the object.
 */
#include "VestrelEBill/Api/VeslApiEBill.h"

#include "foundation/Base64.h"
#include "foundation/SystemRandom.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace hvk {

namespace {

/// An account of the list with its e-bill flag as the demo customer has it.
class EBillOfflineAccount final : public AccountProtocol {
public:
    // The wrapped account must not be null, since the forwarding methods use it without a check.
    EBillOfflineAccount(std::shared_ptr<const AccountProtocol> account, bool useEBills)
        : account_(std::move(account))
        , useEBills_(useEBills) {}

    std::string id() const override { return account_->id(); }
    std::optional<Amount> balance() const override { return account_->balance(); }
    std::string groupName() const override { return account_->groupName(); }
    std::int64_t groupId() const override { return account_->groupId(); }
    std::optional<std::string> category() const override { return account_->category(); }
    std::string accountOwnerName() const override { return account_->accountOwnerName(); }
    std::string accountNumber() const override { return account_->accountNumber(); }
    std::optional<std::string> iban() const override { return account_->iban(); }
    std::optional<std::string> linkedAccountId() const override { return account_->linkedAccountId(); }
    bool canDebitAccountTransfer() const override { return account_->canDebitAccountTransfer(); }
    bool canCreditAccountTransfer() const override { return account_->canCreditAccountTransfer(); }
    bool canDebitPayment() const override { return account_->canDebitPayment(); }
    bool stockExchangeAllowed() const override { return account_->stockExchangeAllowed(); }
    bool isCustody() const override { return account_->isCustody(); }
    bool isCustodyAccount() const override { return account_->isCustodyAccount(); }
    bool isRetirementCustody() const override { return account_->isRetirementCustody(); }
    std::string accountOwnerId() const override { return account_->accountOwnerId(); }
    std::string illustration() const override { return account_->illustration(); }
    std::string icon() const override { return account_->icon(); }
    AccountType type() const override { return account_->type(); }
    std::string typeVoiceOverText() const override { return account_->typeVoiceOverText(); }
    std::string numberVoiceOverText() const override { return account_->numberVoiceOverText(); }
    std::string displayCategory() const override { return account_->displayCategory(); }
    // The one getter that answers from the wrapper; the others pass the question on to the wrapped
    // account.
    bool useEBills() const override { return useEBills_; }
    bool viewSalaryBooking() const override { return account_->viewSalaryBooking(); }
    bool isSavingsGroup() const override { return account_->isSavingsGroup(); }
    bool eligibleForPaymentApproval() const override { return account_->eligibleForPaymentApproval(); }
    std::optional<Portfolio> portfolio() const override { return account_->portfolio(); }
    bool isPillar3aAccount() const override { return account_->isPillar3aAccount(); }
    bool isTimeDeposit() const override { return account_->isTimeDeposit(); }
    std::shared_ptr<const AccountProtocol>
    withPortfolio(const std::optional<Portfolio>& portfolio) const override {
        // The new account is wrapped again, because the inner `withPortfolio` knows nothing of the
        // demo flag and its result alone would lose it.
        return std::make_shared<EBillOfflineAccount>(account_->withPortfolio(portfolio), useEBills_);
    }

private:
    std::shared_ptr<const AccountProtocol> account_;
    bool useEBills_;
};

} // namespace

// The comparison is exact, including upper and lower case. An unset variable (null) and any
// unknown text, such as "Failing", both give a registered customer.
EBillOfflineCustomer::Start EBillOfflineCustomer::startFromSetting(const char* value) {
    if (value && std::strcmp(value, "not-registered") == 0)
        return Start::notRegistered;
    if (value && std::strcmp(value, "failing") == 0)
        return Start::failing;
    return Start::registered;
}

EBillOfflineCustomer::EBillOfflineCustomer(Start start)
    : start_(start) {
    reset(start);
}

const std::shared_ptr<EBillOfflineCustomer>& EBillOfflineCustomer::shared() {
    // The environment is read once, at the first call; after that only `reset` changes the start.
    // The temporary string provides the terminating zero that `getenv` needs and lives until the
    // call is over.
    static const auto customer =
        std::make_shared<EBillOfflineCustomer>(startFromSetting(std::getenv(std::string(setting).c_str())));
    return customer;
}

EBillOfflineCustomer::Start EBillOfflineCustomer::start() const {
    std::lock_guard lock(mutex_);
    return start_;
}

void EBillOfflineCustomer::reset(Start start) {
    std::lock_guard lock(mutex_);
    start_ = start;
    // The two flags are not simply opposites. Registered gives true and false, notRegistered gives
    // false and true, and failing gives false for both, so a failing customer leaves the flags of
    // the account list as they are.
    registered_ = start == Start::registered;
    accountsStartInactive_ = start == Start::notRegistered;
    activeAccounts_.clear();
}

std::optional<std::string> EBillOfflineCustomer::ebillId() const {
    std::lock_guard lock(mutex_);
    if (!registered_)
        return std::nullopt;
    return std::string(demoEBillId);
}

bool EBillOfflineCustomer::isRegistered() const {
    std::lock_guard lock(mutex_);
    return registered_;
}

// Registering does not touch the accounts: if they started inactive, they stay so until they are
// switched on one by one.
void EBillOfflineCustomer::registerCustomer() {
    std::lock_guard lock(mutex_);
    registered_ = true;
}

void EBillOfflineCustomer::deregister() {
    std::lock_guard lock(mutex_);
    registered_ = false;
    // A deregistered customer takes e-bills on no account until activating one again.
    accountsStartInactive_ = true;
    // Earlier choices have to go too, because `isAccountActive` looks at them before the general
    // default, and an account once switched on would stay active.
    activeAccounts_.clear();
}

void EBillOfflineCustomer::setAccountActive(const std::string& accountId, bool active) {
    std::lock_guard lock(mutex_);
    activeAccounts_[accountId] = active;
}

// An explicit choice wins, then the inactive default. An empty result means that the demo has no
// opinion and the account's own flag counts, which is different from false.
std::optional<bool> EBillOfflineCustomer::isAccountActive(const std::string& accountId) const {
    std::lock_guard lock(mutex_);
    if (const auto found = activeAccounts_.find(accountId); found != activeAccounts_.end())
        return found->second;
    if (accountsStartInactive_)
        return false;
    return std::nullopt;
}

// Takes no lock itself, because `isAccountActive` locks for each account. A change made by another
// thread in between can therefore show in the later accounts of the list and not in the earlier
// ones.
std::vector<std::shared_ptr<const AccountProtocol>>
EBillOfflineCustomer::applyTo(const std::vector<std::shared_ptr<const AccountProtocol>>& accounts) const {
    std::vector<std::shared_ptr<const AccountProtocol>> out;
    out.reserve(accounts.size());
    for (const auto& account : accounts) {
        // A null account is passed through as null, so the result has the same length and order as
        // the input.
        const auto active = account ? isAccountActive(account->id()) : std::nullopt;
        // Only a real difference is wrapped: an account with the flag true and a demo value of
        // false gets a wrapper, while one that already agrees is returned as the same object.
        if (active && *active != account->useEBills())
            out.push_back(std::make_shared<EBillOfflineAccount>(account, *active));
        else
            out.push_back(account);
    }
    return out;
}

std::string EBillOfflineCustomer::newArtifact() {
    // SAML 2.0 type 4: type code 0x0004, endpoint index 0, a 20-byte source id, a 20-byte handle.
    std::array<unsigned char, 44> bytes{};
    // The array starts out zeroed, so this one byte completes the type code 00 04, and bytes 2 and
    // 3 stay 0 as the endpoint index.
    bytes[1] = 0x04;
    // The source id is drawn once and stays the same for the process, as it stands for the issuer.
    // Only the handle is new for each artifact.
    static const std::array<unsigned char, 20> sourceId = [] {
        std::array<unsigned char, 20> id{};
        fillSystemRandom(id.data(), id.size());
        return id;
    }();
    std::memcpy(bytes.data() + 4, sourceId.data(), sourceId.size());
    // The handle begins at 4 + 20 = 24 and fills the remaining 20 of the 44 bytes. Encoded as
    // Base64, the artifact is 60 characters long.
    fillSystemRandom(bytes.data() + 24, 20);
    return base64Encoded(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace hvk
