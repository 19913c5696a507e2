/*
 * Every overridden call goes through one helper, which appends the arguments with a fresh pending
 * answer to the vector of its kind and returns the publisher tied to that answer. A test picks an
 * entry by its position, or through the filter for open calls, and then sends a value, an end or
 * an error in whatever order it wants. Entry and publisher share one subject and one pair of
 * flags, so a subscription or a cancellation shows in the entry. Publisher calls not overridden
 * here fail as in the base class.
 */
#pragma once
// An accounts client whose transactions, search, index and accounts calls wait until the test
// answers them, so that loads can overlap. Each call records its arguments and whether the
// caller gave it up.
#include "FakeTransactionsApi.h"
#include "reactive/Subjects.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::transactions_testing {

// Copies share the subject and the flags through the shared pointers, so an entry can move when
// its vector grows and still answer the publisher handed out earlier.
template <class Output> class PendingCall {
public:
    PendingCall()
        : subject_(std::make_shared<PassthroughSubject<Output, Error>>())
        , state_(std::make_shared<State>()) {}

    AnyPublisher<Output, Error> publisher() const {
        // The handlers hold the state itself rather than this, which would dangle once the vector
        // reallocates its entries.
        auto state = state_;
        return subject_->handleEvents({.receiveSubscription = [state] { state->subscribed = true; },
                                       .receiveCancel = [state] { state->cancelled = true; }});
    }
    void succeed(const Output& value) const {
        // The value has to go first, since nothing may follow a completion.
        subject_->send(value);
        subject_->send(Completion<Error>::finished());
    }
    void finish() const { subject_->send(Completion<Error>::finished()); }
    void fail(Error error) const { subject_->send(Completion<Error>::failure(std::move(error))); }
    bool subscribed() const { return state_->subscribed; }
    bool cancelled() const { return state_->cancelled; }

private:
    struct State {
        bool subscribed = false;
        bool cancelled = false;
    };
    std::shared_ptr<PassthroughSubject<Output, Error>> subject_;
    std::shared_ptr<State> state_;
};

class ControllableTransactionsApi final : public FakeTransactionsApi {
public:
    template <class Arguments, class Output> struct Call {
        Arguments arguments;
        PendingCall<Output> pending;
    };
    using SearchArguments = std::pair<std::string, AccountTransactionsSearchRequest>;

    mutable std::vector<Call<TransactionsParameters, TransactionGroupsResponse>> transactions;
    mutable std::vector<Call<SearchArguments, AccountTransactionsSearchResponse>> searches;
    mutable std::vector<Call<std::string, IndexStateResponseBody>> indexStates;
    mutable std::vector<Call<std::string, Void>> rebuilds;
    mutable std::vector<Call<bool, AccountsResponse>> accounts;

    AnyPublisher<TransactionGroupsResponse, Error>
    getTransactions(const TransactionsParameters& parameters) const override {
        return record(transactions, parameters);
    }
    AnyPublisher<AccountTransactionsSearchResponse, Error>
    searchTransactions(std::string accountId, const AccountTransactionsSearchRequest& request) const override {
        return record(searches, SearchArguments(std::move(accountId), request));
    }
    AnyPublisher<IndexStateResponseBody, Error> getTransactionsSearchIndexState(std::string accountId) const override {
        return record(indexStates, std::move(accountId));
    }
    AnyPublisher<Void, Error> rebuildTransactionsSearchIndex(std::string accountId) const override {
        return record(rebuilds, std::move(accountId));
    }
    AnyPublisher<AccountsResponse, Error> getAccounts(bool reload) const override { return record(accounts, reload); }

    /// The calls that the caller still waits for (subscribed, not given up).
    template <class C> static std::vector<const C*> waiting(const std::vector<C>& calls) {
        // The pointers lead into the given vector, so a call recorded later can invalidate them;
        // fetch the list again after new calls.
        std::vector<const C*> open;
        for (const auto& call : calls)
            if (call.pending.subscribed() && !call.pending.cancelled())
                open.push_back(&call);
        return open;
    }

private:
    // A is deduced from both parameters, so the argument must have exactly the stored type; that
    // is why the search builds its pair first.
    template <class A, class O> static AnyPublisher<O, Error> record(std::vector<Call<A, O>>& calls, A arguments) {
        calls.push_back(Call<A, O>{std::move(arguments), PendingCall<O>()});
        return calls.back().pending.publisher();
    }
};

} // namespace hvk::transactions_testing
