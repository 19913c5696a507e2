/*
 * Puts a real EBillViewModel on top of fake services, so that a screen test decides what the
 * back-end answers, which accounts exist and when queued work runs. The account class wraps a core
 * fake and overrides the traits the e-bill screens depend on. The state struct logs a user in,
 * builds the model and settles it; tests then change the fakes, advance the scheduler and read the
 * model. Login lives in the process-wide AppCore, so the struct sets it on construction and
 * withdraws it on destruction, and two overlapping instances would disturb each other.
 */
#pragma once
// What the e-bill screen tests share: accounts with the e-bill and savings traits the fake
// accounts of the core lack, and an e-bill state on fakes and virtual time.
#include "Testing/FakeEBillApi.h"
#include "Testing/FakeEBillProfileApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <memory>
#include <string>
#include <utility>

namespace hvk::testing_ebill {

/// An account of an owner, with or without e-bills on, in the savings group or not.
class EBillScreenAccount final : public AccountProtocol {
public:
    // The identity arguments go to the wrapped fake, while the two flags stay here because the
    // getters below answer them directly.
    EBillScreenAccount(std::string id, std::string owner, std::string name, bool useEBills, bool savings,
                       std::optional<std::string> iban)
        : base_(
              fixtures::FakeAccount::make(std::move(id), std::move(owner), std::move(name), std::move(iban)))
        , useEBills_(useEBills)
        , savings_(savings) {}
    // With the defaults, make("1", "O", "N") gives an account without e-bills, outside the savings
    // group and without an IBAN.
    static std::shared_ptr<const AccountProtocol> make(std::string id, std::string owner, std::string name,
                                                       bool useEBills = false, bool savings = false,
                                                       std::optional<std::string> iban = std::nullopt) {
        return std::make_shared<EBillScreenAccount>(std::move(id), std::move(owner), std::move(name),
                                                    useEBills, savings, std::move(iban));
    }

    std::string id() const override { return base_->id(); }
    std::optional<Amount> balance() const override { return base_->balance(); }
    std::string groupName() const override { return base_->groupName(); }
    std::int64_t groupId() const override { return base_->groupId(); }
    std::optional<std::string> category() const override { return base_->category(); }
    std::string accountOwnerName() const override { return base_->accountOwnerName(); }
    std::string accountNumber() const override { return base_->accountNumber(); }
    std::optional<std::string> iban() const override { return base_->iban(); }
    // From here on, getters that don't forward to base_ answer constants: the account can pay and
    // transfer, and is neither custody, pension nor time deposit.
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return true; }
    bool canCreditAccountTransfer() const override { return true; }
    bool canDebitPayment() const override { return true; }
    bool stockExchangeAllowed() const override { return false; }
    bool isCustody() const override { return false; }
    bool isCustodyAccount() const override { return false; }
    bool isRetirementCustody() const override { return false; }
    std::string accountOwnerId() const override { return base_->accountOwnerId(); }
    std::string illustration() const override { return base_->illustration(); }
    std::string icon() const override { return base_->icon(); }
    AccountType type() const override { return base_->type(); }
    std::string typeVoiceOverText() const override { return base_->typeVoiceOverText(); }
    std::string numberVoiceOverText() const override { return base_->numberVoiceOverText(); }
    std::string displayCategory() const override { return base_->displayCategory(); }
    bool useEBills() const override { return useEBills_; }
    bool viewSalaryBooking() const override { return false; }
    bool isSavingsGroup() const override { return savings_; }
    bool eligibleForPaymentApproval() const override { return false; }
    std::optional<Portfolio> portfolio() const override { return std::nullopt; }
    bool isPillar3aAccount() const override { return false; }
    bool isTimeDeposit() const override { return false; }
    // The portfolio argument is ignored: the result is a plain copy that keeps both flags and
    // shares base_, and its portfolio() still answers nullopt.
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>&) const override {
        return std::make_shared<EBillScreenAccount>(*this);
    }

private:
    std::shared_ptr<const AccountProtocol> base_;
    bool useEBills_;
    bool savings_;
};

/// The shared e-bill state on fakes, the accounts route answering `accounts`, virtual time.
struct EBillStateOnFakes {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeEBillApi> api = std::make_shared<FakeEBillApi>();
    std::shared_ptr<FakeEBillProfileApi> profile = std::make_shared<FakeEBillProfileApi>();
    // The accounts route reads this member when it is called, so a test may fill it after
    // construction and the next load answers the new list.
    EBillViewModel::Accounts accounts;
    // Goes up with each call of the accounts route, including calls made while the model is being
    // set up; compare against an earlier reading rather than assuming zero.
    int accountLoads = 0;
    std::shared_ptr<EBillViewModel> model;

    EBillStateOnFakes() {
        // The loaders keep their loads only while somebody is logged in.
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        model = std::make_shared<EBillViewModel>(EBillViewModel::Services{
            .eBillApi = api,
            .profileApi = profile,
            .accounts =
                [this](bool) {
                    ++accountLoads;
                    return Just(accounts).setFailureType<Error>();
                },
            .rootIsPresenting = [] { return Just(true); },
            .authenticationStates = [] { return Empty<AuthState>(); },
            .scheduler = scheduler,
        });
        // Runs what the model queued while it was built, so a test starts from a settled state.
        scheduler->advance();
    }
    ~EBillStateOnFakes() {
        // The order matters: the model is released first, work left on the scheduler then runs
        // while the login still holds, and the logout comes last.
        model.reset();
        scheduler->advance();
        AppCore::shared().authenticationState = AuthState(AuthState::notAuthenticated{});
    }
    // The accounts route captures this, so a copy's model would still read and count on the
    // original instance.
    EBillStateOnFakes(const EBillStateOnFakes&) = delete;
    EBillStateOnFakes& operator=(const EBillStateOnFakes&) = delete;
};

} // namespace hvk::testing_ebill
