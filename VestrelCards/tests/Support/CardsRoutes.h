/*
 * Stands in for the accounts module so that code asking the shared core for "//accounts/data" gets
 * what a test chose. A scope object registers the route and stores the answer; each matching
 * request is counted, calls that answer and wraps its payload as data. Answer and counter are
 * static and so shared by the whole test program, which means that only one such scope should be
 * alive at a time. When the scope ends, the answer is cleared first and the route is removed after
 * it.
 */
#pragma once
// The accounts as the cards module reaches them, through "//accounts/data": a module that serves
// that route for the life of a scope with the publisher a test gives, and a minimal account.
#include "VestrelCards/Models/CardInfo.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk::cardstest {

// Only the id, the number and the IBAN can vary; everything else is a constant, such as a balance
// of CHF 100. Two accounts with different ids still share the same IBAN unless a test changes the
// public text.
struct FakeAccount final : AccountProtocol {
    explicit FakeAccount(std::string id, std::string number = "100.471.001")
        : id_(std::move(id))
        , number_(std::move(number)) {}
    std::string ibanText = "CH93 0076 2011 6238 5295 7";
    std::string id() const override { return id_; }
    std::optional<Amount> balance() const override { return Amount(Decimal(100), "CHF"); }
    std::string groupName() const override { return "Zahlen"; }
    std::int64_t groupId() const override { return 1; }
    std::optional<std::string> category() const override { return std::nullopt; }
    std::string accountOwnerName() const override { return "Anna Muster"; }
    std::string accountNumber() const override { return number_; }
    std::optional<std::string> iban() const override { return ibanText; }
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return true; }
    bool canCreditAccountTransfer() const override { return true; }
    bool canDebitPayment() const override { return true; }
    bool stockExchangeAllowed() const override { return false; }
    bool isCustody() const override { return false; }
    bool isCustodyAccount() const override { return false; }
    bool isRetirementCustody() const override { return false; }
    std::string accountOwnerId() const override { return "O-1"; }
    std::string illustration() const override { return ""; }
    std::string icon() const override { return ""; }
    AccountType type() const override { return AccountType::account; }
    std::string typeVoiceOverText() const override { return ""; }
    std::string numberVoiceOverText() const override { return ""; }
    std::string displayCategory() const override { return "Zahlen"; }
    bool useEBills() const override { return false; }
    bool viewSalaryBooking() const override { return false; }
    bool isSavingsGroup() const override { return false; }
    bool eligibleForPaymentApproval() const override { return false; }
    std::optional<Portfolio> portfolio() const override { return std::nullopt; }
    bool isPillar3aAccount() const override { return false; }
    bool isTimeDeposit() const override { return false; }
    // Returns a plain copy and ignores the argument, so portfolio() stays empty on the result as
    // well.
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>&) const override {
        return std::make_shared<FakeAccount>(*this);
    }

private:
    std::string id_;
    std::string number_;
};

/// Serves "//accounts/data" with what `answer` gives (an empty `std::any`: a route that answers
/// nothing) while registered; counts the requests.
struct AccountsRoute {
    // Returns a reference to a function-local static, so callers set the answer by assigning to
    // the result. Until then the function is empty, which is why response() tests it before
    // calling.
    static std::function<std::any()>& answer() {
        static std::function<std::any()> made;
        return made;
    }
    static int& requests() {
        static int count = 0;
        return count;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        // Counted before the answer is known, so a request that ends with no response is included.
        // URLs for other routes have already returned and are not.
        ++requests();
        // An unset answer and an answer that gives an empty std::any both lead to no response.
        auto payload = answer() ? answer()() : std::any();
        if (!payload.has_value())
            return std::nullopt;
        return ModularResponse::makeData(std::move(payload));
    }
    static bool canHandle(const URL& url, const std::any&) {
        return url.host() == "accounts" && url.path() == "/data";
    }
    static void registerDependencies() {}
    static void prepareForSearch() {}
};

/// Registers `M` with the shared core for the life of the scope.
template <class M> struct ScopedModule {
    ScopedModule() { AppCore::shared().register_<M>(); }
    // Takes out every entry of type M, not just the one this object added. Two overlapping scopes
    // for the same M would therefore both lose the route when the first of them ends.
    ~ScopedModule() {
        auto& modules = AppCore::modules();
        modules.erase(std::remove_if(modules.begin(), modules.end(),
                                     [](const Modular& m) { return m.type == typeid(M); }),
                      modules.end());
    }
};

/// The accounts route answering `accounts` at once, for the life of the scope.
struct ServedAccounts {
    // The members are built before this body runs, so the route is already registered when the
    // counter is reset and the answer set. The list is captured by copy, and each request gets a
    // new publisher over it. std::any gives its content back only as the exact type stored, so
    // setFailureType is part of what the receiver must match.
    explicit ServedAccounts(CardsAccountList accounts) {
        AccountsRoute::requests() = 0;
        AccountsRoute::answer() = [accounts] { return std::any(Just(accounts).setFailureType<Error>()); };
    }
    // For tests that need their own publisher, such as a failing or a pending one, or an empty
    // std::any. The function runs again for each request, so it can answer differently each time.
    explicit ServedAccounts(std::function<std::any()> answer) {
        AccountsRoute::requests() = 0;
        AccountsRoute::answer() = std::move(answer);
    }
    // The static function outlives this object, so clearing it releases whatever the answer
    // captured and keeps it from reaching the next test.
    ~ServedAccounts() { AccountsRoute::answer() = nullptr; }
    ScopedModule<AccountsRoute> module;
};

} // namespace hvk::cardstest
