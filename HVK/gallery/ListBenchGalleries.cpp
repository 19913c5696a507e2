/*
 * Turns a gallery path with a row count into a page that shows a module's own list filled with
 * generated rows. For each list there is a builder that writes JSON row by row and decodes it with
 * the app's decoder, and an offline client that keeps the result and answers with it.
 * listBenchPage checks the URL, registers the matching client in the shared container, notes the
 * module's route and makes sure a user is logged in. The page's body then asks the app core for
 * that route, so the client has to be registered before the body runs.
 */
#include "ListBenchGalleries.h"

#include "GalleryHelpers.h"

#include "VestrelCards/Api/VeslApiCards.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelDocuments/Api/VeslApiDocuments.h"
#include "VestrelTrading/Api/VeslApiTrading.h"
#include "di/Container.h"
#include "foundation/URL.h"
#include "reactive/Sources.h"
#include "ui/Views.h"
#include "json/JSONDecoder.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace hvk::gallery {

namespace {

// Parallel to benchAccountTexts: row i takes entry i % 3 of both, so a new account needs a line in
// each array and a new divisor.
constexpr const char* benchAccounts[] = {"VST-0835-000100471001", "VST-0835-000100472201",
                                         "VST-0835-000100471002"};
constexpr const char* benchAccountTexts[] = {"100.471.001 Privatkonto", "100.472.201 Sparkonto",
                                             "100.471.002 Privatkonto EUR"};

/// `rows` documents spread over the twelve months of 2026, newest first, every fifth unread.
DocumentsResponse benchDocuments(int rows) {
    DocumentsResponse answer;
    answer.documentGroups.emplace();
    // December goes in first, so the group of a month is at index 12 - month: December at 0,
    // January at 11. The row loop relies on this.
    for (int month = 12; month >= 1; --month) {
        DocumentsResponse::DocumentGroup group;
        char groupId[16];
        std::snprintf(groupId, sizeof groupId, "2026-%02d", month);
        group.timeGroupId = groupId;
        group.timePeriod = "MONTH";
        group.month = month;
        group.year = 2026;
        group.numberOfDays = 30;
        group.documents.emplace();
        answer.documentGroups->push_back(std::move(group));
    }
    for (int i = 0; i < rows; ++i) {
        // Spreads the rows evenly and stays within 1 to 12, as i is below `rows`. With 1,000 rows,
        // row 83 gives 996 / 1000 = 0 and month 12, row 84 gives 1008 / 1000 = 1 and month 11, and
        // row 999 ends in month 1. With fewer than twelve rows some groups stay empty.
        const int month = 12 - (i * 12) / (rows > 0 ? rows : 1);
        char json[640];
        // snprintf cuts the text at the buffer's size, and cut JSON would not decode, so longer
        // fields need a larger buffer. The day runs from 28 down to 2 and starts again, which is a
        // real date in February too.
        std::snprintf(json, sizeof json,
                      R"({"id": "DOC-B%06d", "accountId": "%s", "categories": "Kontoauszug",
                          "creationDate": "2026-%02d-%02dT06:30:00Z", "accountInfo": "%s",
                          "documentOwner": "Regula Brunner-Zwahlen",
                          "documentName": "Kontoauszug Nr. %d", "read": %s,
                          "amount": {"value": %d.%02d, "currency": "CHF"}})",
                      i + 1, benchAccounts[i % 3], month, 28 - (i % 27), benchAccountTexts[i % 3], i + 1,
                      i % 5 == 0 ? "false" : "true", 100 + i, i % 100);
        (*answer.documentGroups)[static_cast<std::size_t>(12 - month)].documents->push_back(
            JSONDecoder::shared().decode<DocumentsResponse::Document>(std::string_view(json)));
    }
    return answer;
}

class DocumentsBenchApi final : public VeslOfflineMocksDocuments {
public:
    // VeslOfflineMocks is a virtual base, so this most derived class has to construct it itself.
    // Both bases get an empty config pointer; the overridden call below does without one. The rows
    // are decoded here, once, and not per request.
    explicit DocumentsBenchApi(int rows)
        : VeslOfflineMocks(std::shared_ptr<ServerConfig>())
        , VeslOfflineMocksDocuments(std::shared_ptr<ServerConfig>())
        , documents_(benchDocuments(rows)) {}

    // The parameters are ignored: a filtered request gets the full set as well. Just sends its
    // value once and finishes, and setFailureType fits it to the error type of the interface.
    AnyPublisher<DocumentsResponse, Error> getDocuments(std::optional<DocumentsParameters>) const override {
        return Just(documents_).setFailureType<Error>();
    }

private:
    DocumentsResponse documents_;
};

/// `rows` orders over the twelve months of 2026, newest first, every third cancellable.
StockExchangeOrdersResponse benchOrders(int rows) {
    StockExchangeOrdersResponse answer;
    // `rows` must not be negative, since the cast would turn -1 into an enormous size.
    answer.orders.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const int month = 12 - (i * 12) / (rows > 0 ? rows : 1);
        char json[1400];
        // Row 3 of 1,000 becomes ORD-B000004 on the first account, dated 25 December, a
        // cancellable sale of 4 units for 121.50. The business case and the order kind both hang
        // on i % 2 and have to change together.
        std::snprintf(json, sizeof json,
                      R"({"sanityValue": "DATA_COMPLETE", "id": "ORD-B%06d", "accountId": "%s",
                "custodyAccountId": "VST-0835-000100471501", "isin": "CH0012478506", "valorNr": "1247850",
                "securityName": "Alpenglanz Holding AG, Namenaktie", "creationDate": "2026-%02d-%02dT09:12:00Z",
                "state": "Offen", "businessCase": "%s", "quantity": %d, "kind": "Aktie",
                "limitType": {"id": "KURS", "name": "Limitiert", "rateLimit": true, "triggerLimit": false},
                "validToDate": "2027-01-29T00:00:00Z", "cancelable": %s, "orderKind": "%s",
                "securityId": "SEC-1201", "calculationType": "QUANTITY", "quantityKind": "UNITS",
                "securityCurrency": "CHF",
                "tradingPlace": {"rate": 104.26, "id": "TP-SIX", "name": "SIX Swiss Exchange",
                                 "tradingCurrency": "CHF", "sanityValue": "DATA_COMPLETE"},
                "rateLimit": 101.5, "tradingAmount": {"value": %d.50, "currency": "CHF"}, "symbol": "ALPN"})",
                      i + 1, benchAccounts[i % 3], month, 28 - (i % 27), i % 2 == 0 ? "Kauf" : "Verkauf",
                      1 + i % 200, i % 3 == 0 ? "true" : "false", i % 2 == 0 ? "BUY" : "SELL", 100 + i * 7);
        answer.orders.push_back(JSONDecoder::shared().decode<StockExchangeOrder>(std::string_view(json)));
    }
    return answer;
}

class OrdersBenchApi final : public VeslOfflineMocksTrading {
public:
    explicit OrdersBenchApi(int rows)
        : VeslOfflineMocks(std::shared_ptr<ServerConfig>())
        , VeslOfflineMocksTrading(std::shared_ptr<ServerConfig>())
        , orders_(benchOrders(rows)) {}

    AnyPublisher<StockExchangeOrdersResponse, Error> stockExchangeOrders() const override {
        return Just(orders_).setFailureType<Error>();
    }

private:
    StockExchangeOrdersResponse orders_;
};

/// `rows` active debit cards of the demo's two owners on three demo accounts; every tenth blocked.
CardsResponse benchCards(int rows) {
    static constexpr const char* accounts[] = {"VST-0835-000100471001", "VST-0835-000100472201",
                                               "VST-0835-000100471002"};
    CardsResponse answer;
    answer.cards.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        char id[16];
        char number[32];
        std::snprintf(id, sizeof id, "CARD-B%06d", i + 1);
        // The number ends in i and the id in i + 1, so CARD-B000001 ends in 0000. From row 10,000
        // on the endings repeat, while the ids stay unique.
        std::snprintf(number, sizeof number, "5413 **** **** %04d", i % 10000);
        // Joined as a string, so no buffer limits its length. The remainder 9 blocks the tenth
        // card, the twentieth and so on.
        const std::string json =
            std::string(R"({"id": ")") + id + R"(", "accountId": ")" + accounts[i % 3] +
            R"(", "actions": {"block": "CHANGEABLE", "unblock": "CHANGEABLE", "replace": "CHANGEABLE",
               "orderPin": "CHANGEABLE", "options": "READ_ONLY", "transactions": "CHANGEABLE",
               "cardLimit": "CHANGEABLE", "contactless": "DEACTIVATABLE", "geoBlocking": "CHANGEABLE",
               "multiAccount": "CHANGEABLE", "unmasking": "ENABLED"},
             "blocked": )" +
            (i % 10 == 9 ? "true" : "false") + R"(, "expiryDate": "2029-06-30", "number": ")" + number +
            R"(", "ownerName": ")" + (i % 2 == 0 ? "Regula Brunner-Zwahlen" : "Beat Brunner") +
            R"(", "processing": false, "product": {"category": "DEBIT", "id": 101, "issuer": "SIX",
               "productName": "Debit Mastercard", "scheme": "MASTERCARD", "specialisation": "STANDARD"},
             "sanityValue": "DATA_COMPLETE", "state": "ACTIVE"})";
        answer.cards.push_back(JSONDecoder::shared().decode<Card>(json));
    }
    return answer;
}

/// The demo's offline client with the bench's cards, answered at once.
class CardsBenchApi final : public VeslOfflineMocksCards {
public:
    explicit CardsBenchApi(int rows)
        : VeslOfflineMocks(std::shared_ptr<ServerConfig>())
        , VeslOfflineMocksCards(std::shared_ptr<ServerConfig>())
        , cards_(benchCards(rows)) {}

    AnyPublisher<CardsResponse, Error> getCards(std::string, bool) const override {
        return Just(cards_).setFailureType<Error>();
    }

private:
    CardsResponse cards_;
};

// Each client type has its own map, with one client per row count kept until the program ends, so
// opening a page again decodes nothing. `api` refers to the map's entry, so the assignment fills
// the map. If building throws, the entry stays empty and the next call tries again.
template <class Api> std::shared_ptr<Api> madeOnce(int rows) {
    static std::map<int, std::shared_ptr<Api>> made;
    auto& api = made[rows];
    if (!api)
        api = std::make_shared<Api>(rows);
    return api;
}

} // namespace

AnyView ListBenchGalleryPage::body(ViewContext&) const {
    // The list as the module answers its route, in a navigation stack as under its tab.
    return NavigationStack(AppCore::shared().view(*URL::parse(route)));
}

// Both checks come before the first side effect: a refused URL leaves the container and the login
// state as they were.
std::optional<ListBenchGalleryPage> listBenchPage(const URL& url) {
    const auto path = url.path();
    if (path != "/cards-bench" && path != "/documents-bench" && path != "/orders-bench")
        return std::nullopt;
    const auto rows = benchRowCount(url, ListBenchGalleryPage::defaultRows, ListBenchGalleryPage::maxRows);
    if (!rows)
        return std::nullopt;
    ListBenchGalleryPage page{.rows = *rows};
    if (path == "/cards-bench") {
        const auto api = madeOnce<CardsBenchApi>(*rows);
        // The factory holds the shared pointer and hands out the same client on every call. The
        // registration is not undone here when the page closes.
        Container::shared().register_<VeslApiCardsProtocol>([api] { return api; });
        page.route = "//cards";
    } else if (path == "/documents-bench") {
        const auto api = madeOnce<DocumentsBenchApi>(*rows);
        Container::shared().register_<VeslApiDocumentsProtocol>([api] { return api; });
        page.route = "//e-documents";
    } else {
        // The check at the top leaves just the orders path for this branch, so a new path needs a
        // change there and a branch here.
        const auto api = madeOnce<OrdersBenchApi>(*rows);
        Container::shared().register_<VeslApiTradingProtocol>([api] { return api; });
        page.route = "//trading/stockExchangeOrders";
    }
    // The lists load for a logged-in user only; the login screens are not part of this page.
    auto& core = AppCore::shared();
    // Runs after the registration, so whatever reacts to the login finds the bench's client. A
    // user who is already logged in keeps the present state.
    if (!core.isLoggedIn())
        core.authenticationState = AuthState::loggedIn{true};
    return page;
}

} // namespace hvk::gallery
