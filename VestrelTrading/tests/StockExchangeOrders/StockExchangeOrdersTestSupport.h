/*
 * Decodes test orders from JSON and drives the view models over subjects that stand in for the
 * back-end. A model asks through a service closure, which records or counts the request and
 * returns a subject; the test sends the value or the error into it with answer or fail. Scheduled
 * work waits until settle runs it, so a test starts a load, settles, answers and settles again
 * before it checks. The closures hold the address of their harness, which therefore has to stay in
 * place as long as its model is used.
 */
#pragma once
// Orders as the back-end lists them (members spliced into a small buy order), and the details and
// list view models over loads that the test answers when it likes, counting the requests, on a
// test scheduler.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsViewModel.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrdersListViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "json/JSONDecoder.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hvk::orderstest {

/// The member names of a JSON fragment outside any nested object or list.
inline std::set<std::string> topLevelKeys(const std::string& fragment) {
    std::set<std::string> keys;
    int depth = 0;
    // A quoted text counts as a name when a colon follows it outside any brackets. In ,
    // "limitType": {"id": "X"} this finds limitType but not id, so the order's own id stays.
    for (std::size_t i = 0; i < fragment.size(); ++i) {
        const char c = fragment[i];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"') {
            const auto end = fragment.find('"', i + 1);
            const auto next = fragment.find_first_not_of(' ', end + 1);
            if (depth == 0 && next != std::string::npos && fragment[next] == ':')
                keys.insert(fragment.substr(i + 1, end - i - 1));
            // Jumps to the closing quote, so a bracket inside a text does not change the depth. A
            // text ends at the next quote, so the fragments must not hold escaped ones.
            i = end;
        }
    }
    return keys;
}

/// A buy order of 10 units at a limit of 25.50 CHF; `extra` members (", \"key\": value", ...)
/// replace the members of the same name.
inline StockExchangeOrder order(const std::string& extra = "") {
    static const std::vector<std::pair<std::string, std::string>> base{
        {"sanityValue", R"("DATA_COMPLETE")"},
        {"id", R"("ORD-1")"},
        {"accountId", R"("CASH-1")"},
        {"custodyAccountId", R"("CUST-1")"},
        {"securityId", R"("SEC-1")"},
        {"securityName", R"("Alpenglanz Holding AG")"},
        {"symbol", R"("ALPN")"},
        {"isin", R"("CH0012005267")"},
        {"valorNr", R"("1200526")"},
        {"kind", R"("Aktie")"},
        {"state", R"("Offen")"},
        {"businessCase", R"("Kauf")"},
        {"creationDate", R"("2026-05-12T09:00:00Z")"},
        {"orderKind", R"("BUY")"},
        {"calculationType", R"("QUANTITY")"},
        {"quantity", "10"},
        {"securityCurrency", R"("CHF")"},
        {"customerSegment", R"("Privatkunde")"},
        {"serviceType", R"("Execution only")"},
        {"limitType", R"({"id": "KURS", "name": "Limitiert"})"},
        {"rateLimit", "25.50"},
        {"tradingAmount", R"({"value": 255.00, "currency": "CHF"})"},
        {"validToDate", R"("2026-06-30T00:00:00Z")"},
    };
    std::string json = "{";
    for (const auto& [key, value] : base) {
        // Dropping the sample's member keeps a name from appearing twice: with , "quantity": null
        // as extra, the 10 is left out and the null is decoded. Because extra opens with a comma,
        // at least one sample member has to remain before it.
        if (topLevelKeys(extra).contains(key))
            continue;
        json += (json.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
    }
    return JSONDecoder::shared().decode<StockExchangeOrder>(json + extra + "}");
}

// The message is JSON text, so the caller brings the quotes; an empty string leaves the member
// out.
inline CancelStockExchangeOrderResponse cancellation(const std::string& userMessage) {
    return JSONDecoder::shared().decode<CancelStockExchangeOrderResponse>(
        R"({"sanityValue": "DATA_COMPLETE", "id": "ORD-1", "state": "Storniert")" +
        (userMessage.empty() ? std::string() : ", \"userMessage\": " + userMessage) + "}");
}

// One value and then the end, as a single request gives. After that the subject is finished, and a
// further load needs a new one.
template <class T> void answer(const PassthroughSubject<T, Error>& subject, const T& value) {
    subject.send(value);
    subject.send(Completion<Error>::finished());
}
template <class T> void fail(const PassthroughSubject<T, Error>& subject, Error error) {
    subject.send(Completion<Error>::failure(std::move(error)));
}

/// The loads of one order's details, answered by the test.
struct DetailsLoads {
    using Model = StockExchangeOrderDetailsViewModel;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    // Asking for an id creates its subject, so loads of several accounts can be answered apart.
    // Cancelling and security details use one subject each, whatever the id.
    std::map<std::string, PassthroughSubject<Model::AccountPointer, Error>> accounts;
    PassthroughSubject<CancelStockExchangeOrderResponse, Error> cancel;
    PassthroughSubject<SecurityDetailsResponse, Error> security;
    std::vector<std::string> accountRequests, cancelRequests, securityRequests;

    Model::Services services() {
        return Model::Services{.account =
                                   [this](const std::string& id) {
                                       accountRequests.push_back(id);
                                       return accounts[id];
                                   },
                               .cancel =
                                   [this](const std::string& id) {
                                       cancelRequests.push_back(id);
                                       return cancel;
                                   },
                               .securityDetails =
                                   [this](const std::string& id) {
                                       securityRequests.push_back(id);
                                       return security;
                                   },
                               .scheduler = scheduler};
    }
    // Work that runs may schedule more for the same moment, which the next of the four rounds
    // picks up.
    void settle() {
        for (int i = 0; i < 4; ++i)
            scheduler->advance();
    }
};

/// A logged-in session for the providers, ended again at the end of the test.
struct LoggedIn {
    LoggedIn() {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
    }
    // The app core is shared by the tests of a process, so the session must not outlast its
    // harness.
    ~LoggedIn() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
};

// The base logs in before the model is made, and the loads are declared before the model because
// its initialiser takes the services from them.
struct DetailsHarness : LoggedIn {
    DetailsLoads loads;
    std::shared_ptr<StockExchangeOrderDetailsViewModel> model;

    explicit DetailsHarness(StockExchangeOrder stockExchangeOrder = order())
        : model(std::make_shared<StockExchangeOrderDetailsViewModel>(std::move(stockExchangeOrder),
                                                                     loads.services())) {}
};

/// The orders list over a list load the test answers.
struct ListHarness : LoggedIn {
    // The list and the details services run on this one scheduler, so a single settle covers both.
    DetailsLoads details;
    PassthroughSubject<StockExchangeOrdersResponse, Error> orders;
    int orderRequests = 0;
    std::shared_ptr<StockExchangeOrdersListViewModel> model;

    ListHarness()
        : model(std::make_shared<StockExchangeOrdersListViewModel>(StockExchangeOrdersListViewModel::Services{
              .orders =
                  [this] {
                      ++orderRequests;
                      return AnyPublisher<StockExchangeOrdersResponse, Error>(orders);
                  },
              .details = details.services(),
              .scheduler = details.scheduler})) {}
    void settle() { details.settle(); }
};

inline std::shared_ptr<const AccountProtocol> account(std::string id, std::optional<std::string> iban) {
    return fixtures::FakeAccount::make(std::move(id), "Anna Muster", "Privatkonto", std::move(iban),
                                       Amount(*Decimal::parse("1520.35"), "CHF"),
                                       std::string("835-100471-01"));
}

} // namespace hvk::orderstest
