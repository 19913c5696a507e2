#pragma once
// What the transaction details tests share: the payments and trading routes served by the test
// (every request recorded and answered by the test), transactions made to measure, payments.
#include "Transactions/TransactionsTestSupport.h"
#include "VestrelAccounts/Transactions/Transaction.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Models/Payment.h"
#include "VestrelCore/Models/StockExchangeOrder.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::details_testing {

using transactions_testing::decoded;

/// One load the test answers.
template <class Output> struct PendingLoad {
    PassthroughSubject<Output, Error> subject;
    void answer(Output value) {
        subject.send(std::move(value));
        subject.send(Completion<Error>::finished());
    }
    void fail(Error error) { subject.send(Completion<Error>::failure(std::move(error))); }
};

template <class Input, class Output> struct RouteCalls {
    std::vector<Input> inputs;
    std::vector<std::shared_ptr<PendingLoad<Output>>> loads;
    AnyPublisher<Output, Error> next(Input input) {
        inputs.push_back(std::move(input));
        loads.push_back(std::make_shared<PendingLoad<Output>>());
        return AnyPublisher<Output, Error>(loads.back()->subject);
    }
    std::size_t size() const { return inputs.size(); }
    PendingLoad<Output>& last() { return *loads.back(); }
    void clear() {
        inputs.clear();
        loads.clear();
    }
};

using PaymentIds = std::pair<std::string, std::string>;

/// Serves "//payments/paymentDetails" (a pair of ids) and "//payments/informationView".
struct FakePaymentsRoutes {
    static RouteCalls<PaymentIds, Payment>& calls() {
        static RouteCalls<PaymentIds, Payment> made;
        return made;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        if (url.path() == "/informationView")
            return ModularResponse::makeView([] { return Text("Instant payment information"); });
        const auto* ids = std::any_cast<PaymentIds>(&data);
        if (url.path() != "/paymentDetails" || !ids)
            return std::nullopt;
        return ModularResponse::makeData(calls().next(*ids));
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "payments"; }
};

/// Serves "//trading", "//trading/stockExchangeOrdersData" and "//trading/stockExchangeOrderDetails".
struct FakeTradingRoutes {
    static RouteCalls<int, StockExchangeOrdersResponse>& calls() {
        static RouteCalls<int, StockExchangeOrdersResponse> made;
        return made;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!canHandle(url, data))
            return std::nullopt;
        if (url.path() == "/stockExchangeOrdersData")
            return ModularResponse::makeData(calls().next(0));
        if (url.path() == "/stockExchangeOrderDetails") {
            const auto* order = std::any_cast<StockExchangeOrder>(&data);
            if (!order)
                return std::nullopt;
            return ModularResponse::makeView(
                [id = order->id] { return Text("Order details " + id).accessibilityIdentifier("order_details"); });
        }
        return ModularResponse::makeView([] { return Text("Trading"); });
    }
    static bool canHandle(const URL& url, const std::any&) { return url.host() == "trading"; }
};

/// Registers `M` with the shared core for the life of the scope.
template <class M> struct ScopedRoutes {
    ScopedRoutes() {
        M::calls().clear();
        AppCore::shared().register_<M>();
    }
    ~ScopedRoutes() {
        auto& modules = AppCore::modules();
        modules.erase(std::remove_if(modules.begin(), modules.end(),
                                     [](const Modular& m) { return m.type == typeid(M); }),
                      modules.end());
        M::calls().clear();
    }
    ScopedRoutes(const ScopedRoutes&) = delete;
    ScopedRoutes& operator=(const ScopedRoutes&) = delete;
};

/// A logged-in user: providers drop their loads when the session ends.
struct LoggedInScope {
    LoggedInScope() {
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
    }
};

/// A transaction of `area` and `type` ("" leaves the key out), with every text field set.
inline Transaction detailsTransaction(const std::string& area, const std::string& type,
                                      std::optional<std::string> paymentId = "PAY-1",
                                      std::optional<std::string> originId = "ORG-1") {
    std::string payment = R"({"sanityValue": "DATA_COMPLETE")";
    if (!area.empty())
        payment += R"(, "transactionArea": ")" + area + "\"";
    if (paymentId)
        payment += R"(, "paymentId": ")" + *paymentId + "\"";
    payment += "}";
    std::string booking = R"({"sanityValue": "DATA_COMPLETE", "bookingDate": "2026-12-15T00:00:00Z",
        "valueDate": "2026-12-16")";
    if (!type.empty())
        booking += R"(, "type": ")" + type + "\"";
    booking += "}";
    std::string json = R"({"sanityValue": "DATA_COMPLETE", "description": "Energie Thun AG",
        "amount": {"value": 187.35, "currency": "CHF"},
        "notification": ["Strom", "", "November"],
        "senderAddress": ["Energie Thun AG", "", "3607 Thun"],
        "ultimateDebtor": ["Regula Brunner-Zwahlen"],
        "transactionPayment": )" + payment + R"(, "transactionBooking": )" + booking;
    if (originId)
        json += R"(, "originId": ")" + *originId + "\"";
    return decoded<Transaction>(json + "}");
}

/// A payment of the given kind's JSON members (after the common ones).
inline Payment detailsPayment(const std::string& type, const std::string& members) {
    return decoded<Payment>(R"({"paymentId": "PAY-1", "orderId": "ORG-1", "debitAccountId": "A1",
        "paymentState": {"id": 5, "name": "EXECUTED"}, "isCancelAllowed": false,
        "executionDate": "2026-12-14", "paymentType": ")" +
                            type + "\"" + (members.empty() ? "" : ", " + members) + "}");
}

inline const char* const domesticMembers = R"("beneficiaryAccount": "CH93 0076 2011 6238 5295 7",
    "beneficiaryAddress": {"name": "Luca Meier", "street": "Seestrasse", "streetNumber": "4",
        "zipCode": "3600", "city": "Thun", "country": "CH", "needsValidation": false},
    "debitAccount": {"id": "A1", "accountNumber": "100.471.001", "accountOwner": "Regula Brunner-Zwahlen",
        "accountDescription": "Privatkonto"},
    "individualReference": "Konzert")";

inline StockExchangeOrder order(std::string id, std::string securityName = "Alpenglanz Holding N") {
    StockExchangeOrder made;
    made.id = std::move(id);
    made.securityName = std::move(securityName);
    return made;
}

} // namespace hvk::details_testing
