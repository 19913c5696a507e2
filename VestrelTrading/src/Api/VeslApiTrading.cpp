/*
 * Answers the trading calls in two ways: live, by handing a request builder from `TradingRequests`
 * to `currentVersionRequest`, and offline, by decoding answer files from a bundle. The offline
 * side picks a file by id where one exists and adds what a back-end would remember: orders placed,
 * orders cancelled and documents already asked for. An offline order usually takes two sendings.
 * The first is refused with a file chosen by the order's size or validity date; the second carries
 * the confirmations in `meta` and is entered in the `OfflinePlacedOrders` ledger, from which
 * `stockExchangeOrders` lists it.
 */
#include "VestrelTrading/Api/VeslApiTrading.h"

#include "Api/OfflinePlacedOrders.h"
#include "Api/TradingRequests.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/DocumentsHostAddress.h"
#include "VestrelCore/Networking/LocaleCodes.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "foundation/Base64.h"
#include "foundation/ISO8601DateFormatter.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace hvk {

// Live calls.

VeslApiTrading::VeslApiTrading(const VeslApi& api)
    : VeslApi(api) {}

// As in the live calls below, the argument is moved into the builder, which then owns it and can
// run after this method has returned. The base address reaches the builder as a parameter, so no
// call here picks it.
AnyPublisher<SearchSecuritiesResponse, Error> VeslApiTrading::searchSecurities(std::string searchText) const {
    return currentVersionRequest<SearchSecuritiesResponse>(
        [searchText = std::move(searchText)](const URL& base) {
            return TradingRequests::searchSecurities(base, searchText);
        });
}

AnyPublisher<SecurityDetailsResponse, Error> VeslApiTrading::securityDetails(std::string securityId) const {
    return currentVersionRequest<SecurityDetailsResponse>(
        [securityId = std::move(securityId)](const URL& base) {
            return TradingRequests::securityDetails(base, securityId);
        });
}

AnyPublisher<AddNewSecurityResponse, Error>
VeslApiTrading::requestNewSecurity(std::string securityIdentifier) const {
    return currentVersionRequest<AddNewSecurityResponse>(
        [securityIdentifier = std::move(securityIdentifier)](const URL& base) {
            return TradingRequests::requestNewSecurity(base, securityIdentifier);
        });
}

AnyPublisher<DocumentDownloadResponse, Error>
VeslApiTrading::prepareSecurityDocumentForDownload(std::string securityId) const {
    return currentVersionRequest<DocumentDownloadResponse>(
        [securityId = std::move(securityId)](const URL& base) {
            return TradingRequests::prepareSecurityDocumentForDownload(base, securityId);
        });
}

std::optional<URL> VeslApiTrading::documentDownloadURL(const URL& documentsBase,
                                                       std::string_view downloadPath) {
    return addressOnDocumentsHost(documentsBase, downloadPath);
}

// The address is worked out at the call, and a path that gives none becomes a failed publisher
// naming that path, before any transfer. `Deferred` puts off creating the transfer until someone
// subscribes, and creates a new one for each subscription; the lambda holds the session and the
// address itself, not `this`.
AnyPublisher<Data, Error> VeslApiTrading::downloadDocument(std::string downloadPath) const {
    const auto url = documentDownloadURL(serverConfig()->eDocumentsBase(), downloadPath);
    if (!url)
        return Fail<Data>(Error(DocumentDownloadAddressError{std::move(downloadPath)}));
    auto session = this->session();
    const URL address = *url;
    return Deferred([session, address] { return dataPublisher(session, address); });
}

AnyPublisher<StockExchangeOrdersResponse, Error> VeslApiTrading::stockExchangeOrders() const {
    return currentVersionRequest<StockExchangeOrdersResponse>(
        [](const URL& base) { return TradingRequests::stockExchangeOrders(base); });
}

AnyPublisher<CancelStockExchangeOrderResponse, Error>
VeslApiTrading::cancelStockExchangeOrder(std::string orderId) const {
    return currentVersionRequest<CancelStockExchangeOrderResponse>(
        [orderId = std::move(orderId)](const URL& base) {
            return TradingRequests::cancelStockExchangeOrder(base, orderId);
        });
}

AnyPublisher<TradingPlaceResponse, Error>
VeslApiTrading::tradingPlaces(std::string securityId, std::optional<std::string> tradingCurrency) const {
    return currentVersionRequest<TradingPlaceResponse>(
        [securityId = std::move(securityId), tradingCurrency = std::move(tradingCurrency)](const URL& base) {
            return TradingRequests::tradingPlaces(base, securityId, tradingCurrency);
        });
}

AnyPublisher<RateLimitsResponse, Error> VeslApiTrading::rateLimits(std::string orderKind) const {
    return currentVersionRequest<RateLimitsResponse>([orderKind = std::move(orderKind)](const URL& base) {
        return TradingRequests::rateLimits(base, orderKind);
    });
}

AnyPublisher<BestMatchingAccountResponse, Error>
VeslApiTrading::bestMatchingAccount(BestMatchingAccountRequest request, std::optional<bool> reload) const {
    return currentVersionRequest<BestMatchingAccountResponse>(
        [request = std::move(request), reload](const URL& base) {
            return TradingRequests::bestMatchingAccount(base, request, reload);
        });
}

AnyPublisher<CreateTradingOrderResponse, Error>
VeslApiTrading::createStockExchangeOrder(CreateTradingOrderRequest request) const {
    return currentVersionRequest<CreateTradingOrderResponse>([request = std::move(request)](const URL& base) {
        return TradingRequests::createStockExchangeOrder(base, request);
    });
}

AnyPublisher<PortfolioAssetTrendsResponse, Error>
VeslApiTrading::portfolioAssetTrends(std::string portfolioId, Date startDate,
                                     AssetTrendsRequest::Periodicity periodicity) const {
    return currentVersionRequest<PortfolioAssetTrendsResponse>(
        [portfolioId = std::move(portfolioId), startDate, periodicity](const URL& base) {
            return TradingRequests::portfolioAssetTrends(base, portfolioId, startDate, periodicity);
        });
}

AnyPublisher<PortfoliosResponse, Error> VeslApiTrading::portfolios() const {
    return currentVersionRequest<PortfoliosResponse>(
        [](const URL& base) { return TradingRequests::portfolios(base); });
}

// Offline answers.

namespace {

// Only ids of letters, digits, "-" and "_" can name a file of their own.
bool offlineNamesAFile(std::string_view id) {
    // An empty id is turned down as well, since it would give a name with a gap, such as
    // "security_details__response". The cast is needed because `isalnum` is undefined for negative
    // `char` values, which the bytes of accented letters can be.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// Lower case, with the accented Latin letters of the demo's names (two-byte UTF-8) reduced to
// their base letter, so "zurich" finds "Zürich" and "nestle" "Nestlé".
std::string offlineSearchFolded(std::string_view text) {
    // Each key is one letter's two UTF-8 bytes, in upper and lower case alike, because `tolower`
    // works on single bytes and cannot fold them. A letter added here needs both of its cases.
    static constexpr std::string_view folds[][2] = {
        {"\xC3\xA0", "a"}, {"\xC3\xA1", "a"}, {"\xC3\xA2", "a"},  {"\xC3\xA4", "a"}, {"\xC3\x80", "a"},
        {"\xC3\x81", "a"}, {"\xC3\x82", "a"}, {"\xC3\x84", "a"},  {"\xC3\xA7", "c"}, {"\xC3\x87", "c"},
        {"\xC3\xA8", "e"}, {"\xC3\xA9", "e"}, {"\xC3\xAA", "e"},  {"\xC3\xAB", "e"}, {"\xC3\x88", "e"},
        {"\xC3\x89", "e"}, {"\xC3\x8A", "e"}, {"\xC3\xAC", "i"},  {"\xC3\xAD", "i"}, {"\xC3\xAE", "i"},
        {"\xC3\xAF", "i"}, {"\xC3\xB2", "o"}, {"\xC3\xB3", "o"},  {"\xC3\xB4", "o"}, {"\xC3\xB6", "o"},
        {"\xC3\x96", "o"}, {"\xC3\xB9", "u"}, {"\xC3\xBA", "u"},  {"\xC3\xBB", "u"}, {"\xC3\xBC", "u"},
        {"\xC3\x9C", "u"}, {"\xC3\xB1", "n"}, {"\xC3\x9F", "ss"},
    };
    std::string out;
    out.reserve(text.size());
    // The index moves by the two bytes of a folded letter or by one plain byte. "Zürich" is seven
    // bytes: Z becomes "z", the two bytes of "ü" become "u", and the rest passes through to give
    // "zurich". No replacement is longer than its key, so the reserved size is enough.
    for (std::size_t i = 0; i < text.size();) {
        bool folded = false;
        for (const auto& [from, to] : folds) {
            if (text.substr(i, from.size()) == from) {
                out += to;
                i += from.size();
                folded = true;
                break;
            }
        }
        if (!folded) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            ++i;
        }
    }
    return out;
}

// Splits the folded text at white space and drops empty pieces: "  Nestlé  SA " gives "nestle" and
// "sa". Text that is blank gives no words.
std::vector<std::string> offlineSearchWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : offlineSearchFolded(text)) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty())
                words.push_back(std::move(word));
            // Clearing after the move puts `word` back into a known state before it is filled
            // again.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// Every word has to occur somewhere, but each may hit a different field: "nestle ch00" matches
// through the name and the ISIN. Parts of words count too. `words` must already be folded, as
// `offlineSearchWords` returns them. An empty list would match every security, which is why
// `matchingSecurities` returns before calling this.
bool offlineSecurityMatches(const SearchSecuritiesResponse::Result& result,
                            const std::vector<std::string>& words) {
    const auto name = offlineSearchFolded(result.description.value_or(""));
    const auto isin = offlineSearchFolded(result.isin.value_or(""));
    const auto valor = result.number ? std::to_string(*result.number) : std::string();
    return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
        return name.find(word) != std::string::npos || isin.find(word) != std::string::npos ||
               (!valor.empty() && valor.find(word) != std::string::npos);
    });
}

// The order's quantity in units or nominal value, none for an order by amount.
std::optional<Decimal> offlineOrderCount(const CreateTradingOrderRequest& order) {
    // Units win when both fields are set.
    if (order.quantityUnits)
        return order.quantityUnits;
    return order.quantityPercent;
}

// The price one unit (or one hundred of a nominal value) is expected at: the limit when the order
// has one, else the place's rate.
std::optional<Decimal> offlineOrderPrice(const CreateTradingOrderRequest& order,
                                         const std::optional<TradingPlace>& place) {
    if (order.rateLimit)
        return order.rateLimit;
    if (place)
        return place->rate;
    return std::nullopt;
}

} // namespace

// Instances made this way share one ledger, so an order placed through one shows in the list of
// another.
VeslOfflineMocksTrading::VeslOfflineMocksTrading(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocks(std::move(serverConfig))
    , placed_(OfflinePlacedOrders::shared()) {}

// Takes the bundle it is given, which may be none; the calls then fail with a missing-answer
// error. Its ledger is its own, so orders placed here do not show up in the shared one, nor the
// other way round.
VeslOfflineMocksTrading::VeslOfflineMocksTrading(std::shared_ptr<ServerConfig> serverConfig,
                                                 std::optional<Bundle> bundle)
    : VeslOfflineMocks(std::move(serverConfig))
    , usesOwnBundle_(true)
    , bundle_(std::move(bundle))
    , placed_(std::make_shared<OfflinePlacedOrders>()) {}

// The lookup runs once and its result is kept, also when the bundle was not found.
const std::optional<Bundle>& VeslOfflineMocksTrading::tradingBundle() {
    static const std::optional<Bundle> bundle = Bundle::main().bundle(bundleName);
    return bundle;
}

// The two fixed ids are tested first, then a file of the security's own, then the shared answer.
// Id "ABC-1" looks for "security_details_ABC-1_response" and falls back to
// "security_details_response" when the bundle has no such file.
std::string VeslOfflineMocksTrading::securityDetailsFile(const Bundle& bundle, std::string_view securityId) {
    if (securityId == "mock_is_default")
        return "security_details_is_default_response";
    if (securityId == "mock_is_selected")
        return "security_details_is_selected_response";
    if (offlineNamesAFile(securityId)) {
        std::string own = "security_details_" + std::string(securityId) + "_response";
        if (detail::mockFileURL(bundle, own))
            return own;
    }
    return "security_details_response";
}

SearchSecuritiesResponse VeslOfflineMocksTrading::matchingSecurities(const SearchSecuritiesResponse& all,
                                                                     std::string_view text) {
    SearchSecuritiesResponse matches;
    const auto words = offlineSearchWords(text);
    if (words.empty())
        return matches;
    // The loop goes on after the list is full, because `totalMatches` counts every hit while
    // `results` holds at most `searchLimit` of them.
    for (const auto& result : all.results) {
        if (!offlineSecurityMatches(result, words))
            continue;
        ++matches.totalMatches;
        if (matches.results.size() < searchLimit)
            matches.results.push_back(result);
    }
    return matches;
}

// The common way to an offline answer. A missing bundle fails with the bundle's name and a missing
// file with the file's name, so the error tells which of the two is absent. `name` comes without
// its extension. Otherwise the file is loaded through the shared session and decoded as `T`, like
// an answer from the network.
template <class T> AnyPublisher<T, Error> VeslOfflineMocksTrading::answer(std::string_view name) const {
    const auto& answers = bundle();
    if (!answers)
        return Fail<T>(Error(TradingOfflineAnswerMissingError{std::string(bundleName)}));
    auto url = detail::mockFileURL(*answers, name);
    if (!url)
        return Fail<T>(Error(TradingOfflineAnswerMissingError{std::string(name) + ".json"}));
    return decodedPublisher<T>(detail::mockFileRequest(*url), URLSession::shared());
}

// The file holds all securities the demo knows; the search itself happens here, each time the
// decoded answer arrives.
AnyPublisher<SearchSecuritiesResponse, Error>
VeslOfflineMocksTrading::searchSecurities(std::string searchText) const {
    return answer<SearchSecuritiesResponse>("search_securities_response")
        .map([searchText = std::move(searchText)](const SearchSecuritiesResponse& all) {
            return matchingSecurities(all, searchText);
        });
}

AnyPublisher<SecurityDetailsResponse, Error>
VeslOfflineMocksTrading::securityDetails(std::string securityId) const {
    // `securityDetailsFile` needs a bundle to look in, so a missing one has to be caught before
    // `answer` makes its own check.
    const auto& answers = bundle();
    if (!answers)
        return Fail<SecurityDetailsResponse>(
            Error(TradingOfflineAnswerMissingError{std::string(bundleName)}));
    return answer<SecurityDetailsResponse>(securityDetailsFile(*answers, securityId));
}

AnyPublisher<AddNewSecurityResponse, Error> VeslOfflineMocksTrading::requestNewSecurity(std::string) const {
    return answer<AddNewSecurityResponse>("request_new_security_response");
}

// Imitates a back-end that needs time: the first request for a security answers "in progress", and
// each later one gets the finished answer, from the security's own file or the shared one. A
// caller that polls therefore sees both stages.
AnyPublisher<DocumentDownloadResponse, Error>
VeslOfflineMocksTrading::prepareSecurityDocumentForDownload(std::string securityId) const {
    int earlier = 0;
    {
        std::lock_guard lock(prepared_->mutex);
        // A security not seen before starts at 0. The old count is read and raised under one lock,
        // so of two simultaneous requests only one sees 0. It rises when the method is called, not
        // when someone subscribes.
        earlier = prepared_->requests[securityId]++;
    }
    if (earlier == 0)
        return answer<DocumentDownloadResponse>(
            "prepare_security_document_for_download_in_progress_response");
    const auto& answers = bundle();
    if (answers && offlineNamesAFile(securityId)) {
        const auto own = "prepare_security_document_for_download_" + securityId + "_response";
        if (detail::mockFileURL(*answers, own))
            return answer<DocumentDownloadResponse>(own);
    }
    return answer<DocumentDownloadResponse>("prepare_security_document_for_download_response");
}

// Unlike the live download, this reads and decodes the file at the call and then publishes the
// finished bytes. The document is stored as Base64 text with the extension "txt".
AnyPublisher<Data, Error> VeslOfflineMocksTrading::downloadDocument(std::string downloadPath) const {
    const auto& answers = bundle();
    if (!answers)
        return Fail<Data>(Error(TradingOfflineAnswerMissingError{std::string(bundleName)}));
    std::string name = "download_document_response";
    // The last part of the path chooses the document: a path ending in "/fact-1" looks for
    // "download_document_fact-1_response". A part with a dot, such as "fact.pdf", does not pass
    // `offlineNamesAFile` and gets the shared document, as does a path that cannot be parsed.
    const auto address = URL::parse(downloadPath);
    const auto component = address ? address->lastPathComponent() : std::string();
    if (offlineNamesAFile(component) && answers->url("download_document_" + component + "_response", "txt"))
        name = "download_document_" + component + "_response";
    const auto text = answers->contents(name, "txt");
    if (!text)
        return Fail<Data>(Error(TradingOfflineAnswerMissingError{name + ".txt"}));
    // White space is removed first, so that the text may be broken into lines in the file.
    std::string joined;
    joined.reserve(text->size());
    for (const char c : *text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            joined += c;
    auto bytes = base64Decoded(joined);
    if (!bytes)
        return Fail<Data>(Error(TradingOfflineAnswerUnreadableError{name + ".txt"}));
    // `Just` cannot fail, so its failure type has to be widened to match the return type.
    return Just(std::move(*bytes)).setFailureType<Error>();
}

// The ledger and the cancelled states are read when the answer arrives, not when the method is
// called, so a list loaded after an order or a cancellation shows it.
AnyPublisher<StockExchangeOrdersResponse, Error> VeslOfflineMocksTrading::stockExchangeOrders() const {
    return answer<StockExchangeOrdersResponse>("stock_exchange_orders_response")
        .map([cancelled = cancelled_, placed = placed_](StockExchangeOrdersResponse shipped) {
            // Placed orders are merged in before the cancellations are applied, for two reasons.
            // An order placed in the demo can be cancelled like a shipped one, and `appliedTo`
            // borrows the text for "open" from a cancelable shipped order, which it might no
            // longer find once cancelled ones had been marked. The ledger's lock is released again
            // before this one is taken.
            auto list = placed->appliedTo(std::move(shipped));
            std::lock_guard lock(cancelled->mutex);
            for (auto& order : list.orders) {
                const auto found = cancelled->states.find(order.id);
                if (found == cancelled->states.end())
                    continue;
                order.state = found->second;
                order.cancelable = false;
            }
            return list;
        });
}

// An order with a refusal file of its own cannot be cancelled: the file decodes as an `APIError`,
// and `flatMap` turns that successful load into a failure. Other orders get their own or the
// shared answer.
AnyPublisher<CancelStockExchangeOrderResponse, Error>
VeslOfflineMocksTrading::cancelStockExchangeOrder(std::string orderId) const {
    const auto& answers = bundle();
    if (answers && offlineNamesAFile(orderId)) {
        const auto refused = "cancel_stock_exchange_order_refused_" + orderId + "_response";
        if (detail::mockFileURL(*answers, refused))
            return answer<APIError>(refused).flatMap([](APIError refusal) {
                return Fail<CancelStockExchangeOrderResponse>(Error(std::move(refusal)));
            });
    }
    return answer<CancelStockExchangeOrderResponse>(ownOrSharedFile("cancel_stock_exchange_order_", orderId,
                                                                    "cancel_stock_exchange_order_response"))
        .map([cancelled = cancelled_, orderId](const CancelStockExchangeOrderResponse& outcome) {
            // The state is noted only once the answer has arrived, so a refused or failed
            // cancellation leaves the list unchanged. Cancelling the same id again overwrites its
            // entry.
            std::lock_guard lock(cancelled->mutex);
            cancelled->states[orderId] = outcome.state;
            return outcome;
        });
}

// Joins prefix, id and "_response" and returns that name only if the bundle has the file. `prefix`
// must end with its underscore, while `shared` is a complete name. Without a bundle the shared
// name comes back, and `answer` reports the failure.
std::string VeslOfflineMocksTrading::ownOrSharedFile(std::string_view prefix, std::string_view id,
                                                     std::string_view shared) const {
    const auto& answers = bundle();
    if (answers && offlineNamesAFile(id)) {
        auto own = std::string(prefix) + std::string(id) + "_response";
        if (detail::mockFileURL(*answers, own))
            return own;
    }
    return std::string(shared);
}

AnyPublisher<TradingPlaceResponse, Error>
VeslOfflineMocksTrading::tradingPlaces(std::string securityId,
                                       std::optional<std::string> tradingCurrency) const {
    return answer<TradingPlaceResponse>(
               ownOrSharedFile("trading_places_", securityId, "trading_places_response"))
        .map([tradingCurrency = std::move(tradingCurrency)](TradingPlaceResponse places) {
            // Here the filter replaces the query parameter of the live call. With a currency,
            // places trading in another one are dropped, which can leave the list empty; without
            // one, all stay.
            if (tradingCurrency)
                std::erase_if(places.tradingPlaces, [&](const TradingPlace& place) {
                    return place.tradingCurrency != *tradingCurrency;
                });
            return places;
        });
}

// The order kind is ignored: buys and sells get the same limit types.
AnyPublisher<RateLimitsResponse, Error> VeslOfflineMocksTrading::rateLimits(std::string) const {
    return answer<RateLimitsResponse>("rate_limits_response");
}

// The custody account chooses the file; the other fields of the request and the reload flag have
// no effect offline.
AnyPublisher<BestMatchingAccountResponse, Error>
VeslOfflineMocksTrading::bestMatchingAccount(BestMatchingAccountRequest request, std::optional<bool>) const {
    return answer<BestMatchingAccountResponse>(
        ownOrSharedFile("best_matching_account_", request.custodyId, "best_matching_account_response"));
}

std::optional<Date> VeslOfflineMocksTrading::lastValidDay(std::string_view tradingPlaceId) {
    // BX Swiss keeps orders for a few weeks only; every place ends with the trading year.
    const auto day = tradingPlaceId == "TP-BXS" ? "2027-01-22" : "2027-12-30";
    return ISO8601DateFormatter::fullDate().date(day);
}

// Chooses the refusal of a first sending by the order's size. 99 units get the plain
// confirmations, 100 to 5000 the stock-exchange warning, and more than 5000 the size warning. For
// an order by amount the bounds are 50000 and 500000. Nominal values are measured like units.
std::string VeslOfflineMocksTrading::orderRefusalFile(const CreateTradingOrderRequest& order) {
    const auto count = offlineOrderCount(order);
    const auto amount =
        order.quantityAmount ? std::optional<Decimal>(order.quantityAmount->value) : std::nullopt;
    const auto atLeast = [](const std::optional<Decimal>& value, int limit) {
        return value && *value >= Decimal(limit);
    };
    // The larger bound has to be tested first, because an order above it also passes the smaller
    // one.
    if ((count && *count > Decimal(5000)) || (amount && *amount > Decimal(500000)))
        return "create_stock_exchange_order_refused_size_warning_response";
    if (atLeast(count, 100) || atLeast(amount, 50000))
        return "create_stock_exchange_order_refused_stock_exchange_warning_response";
    return "create_stock_exchange_order_refused_confirmations_response";
}

// Works out what the order is worth. An order by amount returns that amount unchanged. 10 units at
// 95.50 give 955.00; a nominal value of 5000 at 98.25 gives 4912.50, since a percent price stands
// for one hundred of nominal value. Without a price or a quantity there is no result.
std::optional<Amount>
VeslOfflineMocksTrading::approximateOrderAmount(const CreateTradingOrderRequest& order,
                                                const std::optional<TradingPlace>& place) {
    if (order.quantityAmount)
        return order.quantityAmount;
    const auto price = offlineOrderPrice(order, place);
    if (!price)
        return std::nullopt;
    std::optional<Decimal> value;
    if (order.quantityUnits)
        value = *order.quantityUnits * *price;
    else if (order.quantityPercent)
        value = *order.quantityPercent * *price / Decimal(100);
    if (!value)
        return std::nullopt;
    // The request's currency comes first, then the trading place's; with neither, the code stays
    // empty.
    const auto currency = !order.tradingCurrency.empty() ? order.tradingCurrency
                          : place                        ? place->tradingCurrency
                                                         : std::string();
    return Amount(value->rounded(2, RoundingMode::plain), currency);
}

// The brokerage is 0.5 % with a minimum of 25, which applies up to an order of 5000: 1000 would
// give 5 and is charged 25, while 10000 gives 50. The stamp duty is 0.075 %, so 7.50 on 10000, and
// the exchange fee is the same for every order. The rates are parsed from text to keep them exact
// decimals.
std::vector<OrderTransactionCost> VeslOfflineMocksTrading::indicativeCosts(const Amount& orderAmount) {
    const auto courtage = std::max(Decimal(25), orderAmount.value * *Decimal::parse("0.005"));
    const auto stampDuty = orderAmount.value * *Decimal::parse("0.00075");
    const auto cost = [&](const char* id, const char* description, const Decimal& value) {
        return OrderTransactionCost{id, description,
                                    Amount(value.rounded(2, RoundingMode::plain), orderAmount.currency)};
    };
    // Named in the app's language, as the bank's answer files are.
    const bool german = currentLanguageCode() == "de";
    return {cost("COURTAGE", german ? "Courtage" : "Brokerage", courtage),
            cost("STAMP", german ? "Eidg. Umsatzabgabe" : "Federal stamp duty", stampDuty),
            cost("EXCHANGE", german ? "Börsengebühren" : "Exchange fees", *Decimal::parse("0.95"))};
}

AnyPublisher<CreateTradingOrderResponse, Error>
VeslOfflineMocksTrading::placeOrder(const VeslOfflineMocksTrading& self, CreateTradingOrderRequest request) {
    // What the list shows of the order: its security, place and limit type as the demo has them;
    // one the demo lacks leaves its part of the row empty.
    auto known = [](auto publisher) {
        using T = typename decltype(publisher)::OutputType;
        // Turns a failed load into an empty value, so that one missing description does not stop
        // the order. `replaceError` leaves a publisher that cannot fail, hence the failure type is
        // set again for the chain.
        return publisher.map([](T value) { return std::optional<T>(std::move(value)); })
            .replaceError(std::optional<T>())
            .template setFailureType<Error>();
    };
    // The three loads run one after the other, each started with the results of those before it in
    // hand. The lambdas carry `self` and `request` by value, because they can run after the
    // caller's objects are gone.
    return known(self.securityDetails(request.securityId))
        .flatMap([self, request, known](std::optional<SecurityDetailsResponse> details) {
            return known(self.tradingPlaces(request.securityId, std::nullopt))
                .flatMap([self, request, known, details](std::optional<TradingPlaceResponse> places) {
                    return known(self.rateLimits(request.orderKind))
                        .flatMap([self, request, details, places](std::optional<RateLimitsResponse> limits) {
                            std::optional<TradingPlace> place;
                            if (places)
                                for (const auto& candidate : places->tradingPlaces)
                                    if (candidate.id == request.tradingPlaceId)
                                        place = candidate;
                            std::optional<RateLimit> limit;
                            if (limits)
                                for (const auto& candidate : limits->rateLimits)
                                    if (candidate.id == request.limitTypeId)
                                        limit = candidate;
                            const auto amount = approximateOrderAmount(request, place);
                            // The ledger entry is made inside this `map`, so an order whose answer
                            // file cannot be loaded is not listed.
                            return self.answer<CreateTradingOrderResponse>("create_stock_exchange_order_response")
                                .map([placed = self.placed_, request, details, place, limit,
                                      amount](CreateTradingOrderResponse created) {
                                    const auto id = placed->place(request, details, place, limit, amount, Date::now());
                                    // The id from the file gives way to the one the ledger
                                    // assigned. The answer and the order list then name the same
                                    // order, and a cancellation by this id finds it. The file's
                                    // amount stays when none could be worked out.
                                    created.id = id;
                                    created.orderIdentification = id;
                                    if (amount)
                                        created.amount = amount;
                                    return created;
                                });
                        });
                });
        });
}

AnyPublisher<CreateTradingOrderResponse, Error>
VeslOfflineMocksTrading::createStockExchangeOrder(CreateTradingOrderRequest request) const {
    // The second sending carries the confirmations: the order is registered. Digital assets need
    // none.
    const auto self = *this;
    if (request.meta || request.tradingPlaceId == "TP-CRYPTO")
        return placeOrder(self, std::move(request));
    // The places are loaded for the rate that prices the order. A place not among them leaves
    // `place` empty, and the amount then depends on the request's own limit or amount. If the load
    // itself fails, that failure is the answer.
    return tradingPlaces(request.securityId, std::nullopt)
        .flatMap([self, request](const TradingPlaceResponse& places) {
            const auto found =
                std::find_if(places.tradingPlaces.begin(), places.tradingPlaces.end(),
                             [&](const TradingPlace& place) { return place.id == request.tradingPlaceId; });
            const auto place =
                found == places.tradingPlaces.end() ? std::nullopt : std::optional<TradingPlace>(*found);
            const auto lastDay = lastValidDay(request.tradingPlaceId);
            // `lastDay` is the start of the last day, so the whole of that day is still accepted:
            // with 2027-12-30 as the last day, 23:59 on it passes and 00:00 on the next day is
            // refused. An order without a validity date cannot be too late.
            const bool tooLate = request.validToDate && lastDay &&
                                 request.validToDate->timeIntervalSince(*lastDay) >= 24 * 60 * 60;
            const auto file = tooLate
                                  ? std::string("create_stock_exchange_order_refused_valid_to_date_response")
                                  : orderRefusalFile(request);
            // A first sending that gets this far ends in a failure either way: the file is decoded
            // as an `APIError`, completed with the figures of this order and then published as the
            // error. When a validity date is too late, the correction replaces the size-based
            // refusal, so the customer meets that one on the next sending.
            return self.answer<APIError>(file).flatMap([request, place, tooLate, lastDay](APIError refusal) {
                if (tooLate) {
                    // Written with fractional seconds because `tradingOrderCorrectedDate` reads
                    // the corrected value in that form.
                    refusal.correctedValue = ISO8601DateFormatter::withFractionalSeconds().string(*lastDay);
                } else if (const auto amount = approximateOrderAmount(request, place)) {
                    // The costs go to the first additional-info entry only. If no amount can be
                    // worked out, the refusal goes out as the file has it.
                    refusal.amount = amount;
                    if (refusal.additionalInfo && !refusal.additionalInfo->empty())
                        refusal.additionalInfo->front().transactionCosts = indicativeCosts(*amount);
                }
                return Fail<CreateTradingOrderResponse>(Error(std::move(refusal)));
            });
        });
}

// Cuts the series to the points from `startDate` on and restates them as if the period began at
// the first one kept. The other fields are copied from the full answer. If no point is left, the
// result has an empty series and the start date of the full answer.
PortfolioAssetTrendsResponse VeslOfflineMocksTrading::trendsFrom(const PortfolioAssetTrendsResponse& all,
                                                                 Date startDate) {
    PortfolioAssetTrendsResponse period = all;
    period.timeSeries.clear();
    for (const auto& point : all.timeSeries)
        if (point.date >= startDate)
            period.timeSeries.push_back(point);
    if (period.timeSeries.empty())
        return period;
    // Counted from the first point kept: that point is 0 % and 0, the others relative to it.
    const auto first = period.timeSeries.front();
    const Decimal hundred(100);
    // Performances are compounded, not subtracted: with a first point of 10 % and a later one of
    // 21 %, the ratio is 121 / 110 = 1.1, so the later point becomes 10 %, not 11 %.
    const auto base = hundred + first.performance;
    // `first` is a copy on purpose: the loop rewrites the front element to 0 in its first pass,
    // and the later points still need the original values. A point for which the division gives no
    // result keeps its performance.
    for (auto& point : period.timeSeries) {
        if (const auto ratio = (hundred + point.performance).dividedBy(base))
            point.performance = ((*ratio - Decimal(1)) * hundred).rounded(2, RoundingMode::plain);
        // Absolute gains are plain differences: 500 against a first point of 200 becomes 300. If
        // either is absent, the value stays as it is.
        if (point.performanceAbsolute && first.performanceAbsolute)
            point.performanceAbsolute = *point.performanceAbsolute - *first.performanceAbsolute;
    }
    // The start reported is the date of the first point kept, which can be later than the one
    // asked for.
    period.startDate = first.date;
    return period;
}

AnyPublisher<PortfolioAssetTrendsResponse, Error>
VeslOfflineMocksTrading::portfolioAssetTrends(std::string portfolioId, Date startDate,
                                              AssetTrendsRequest::Periodicity periodicity) const {
    std::string name = "asset_trends_response";
    const auto& answers = bundle();
    if (answers && offlineNamesAFile(portfolioId)) {
        // The name contains both the portfolio and the periodicity, so a portfolio needs one file
        // per periodicity; a missing one falls back to the shared series. Either way the series is
        // then cut to `startDate`.
        auto own =
            "asset_trends_" + portfolioId + "_" + std::string(json::rawValue(periodicity)) + "_response";
        if (detail::mockFileURL(*answers, own))
            name = std::move(own);
    }
    return answer<PortfolioAssetTrendsResponse>(name).map(
        [startDate](const PortfolioAssetTrendsResponse& all) { return trendsFrom(all, startDate); });
}

AnyPublisher<PortfoliosResponse, Error> VeslOfflineMocksTrading::portfolios() const {
    return answer<PortfoliosResponse>("portfolios_response");
}

} // namespace hvk
