#pragma once
// The one fake of the trading calls. Each call is recorded by name with its arguments as text and
// answers at once with the value the test set for it (or fails with the error set for that name).
// A call whose name is held waits until the test releases it, so a test can act while it runs; one
// whose name is awaited waits until the test answers or fails it through `pending<T>(name)`.
// Call names are the protocol's member names ("searchSecurities", "securityDetails", ...).
// Screens that want other answers subclass it in their own test file.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/PendingCalls.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "foundation/ISO8601DateFormatter.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "json/CodingKeys.h"

#include <algorithm>
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hvk::tradingtest {

struct FakeTradingApi : VeslApiTradingProtocol {
    struct Call {
        std::string name;
        std::vector<std::string> arguments;
        friend bool operator==(const Call&, const Call&) = default;
    };

    std::shared_ptr<ServerConfig> serverConfig() const override { return config; }

    /// What `serverConfig()` answers (none unless a test needs the documents settings).
    std::shared_ptr<ServerConfig> config;

    SearchSecuritiesResponse search;
    /// Details by security id; an id not in the table answers `details`.
    std::map<std::string, SecurityDetailsResponse> detailsById;
    SecurityDetailsResponse details;
    AddNewSecurityResponse newSecurity;
    /// The preparation answers in turn; the last one repeats once the list is used up.
    std::vector<DocumentDownloadResponse> preparations{
        DocumentDownloadResponse{.progress = 100,
                                 .downloadId = "DL-1",
                                 .links = DocumentDownloadResponseLinks{.downloadUrl = Link{"/bib/DL-1"}}}};
    Data document;
    StockExchangeOrdersResponse orders;
    CancelStockExchangeOrderResponse cancellation;
    TradingPlaceResponse places;
    RateLimitsResponse limits;
    BestMatchingAccountResponse bestMatch{.accountId = "123"};
    CreateTradingOrderResponse createdOrder;
    /// Asset trends by portfolio id; an id not in the table answers `trends`.
    std::map<std::string, PortfolioAssetTrendsResponse> trendsByPortfolio;
    PortfolioAssetTrendsResponse trends;
    PortfoliosResponse portfolioList;

    /// Calls by name that fail with the given error.
    std::map<std::string, Error> failures;
    /// Calls by name that answer only when released.
    std::set<std::string> held;
    /// Calls by name that wait for the answer or failure the test gives through `pending`.
    std::set<std::string> awaited;
    mutable std::vector<Call> calls;
    /// The bodies sent, in order.
    mutable std::vector<BestMatchingAccountRequest> bestMatchRequests;
    mutable std::vector<CreateTradingOrderRequest> orderRequests;

    /// The awaited calls of one name; `T` is the call's answer type.
    template <class T> testing::PendingCalls<T>& pending(const std::string& name) const {
        auto& slot = pendingCalls_[name];
        if (!slot.has_value())
            slot = std::make_shared<testing::PendingCalls<T>>();
        return *std::any_cast<std::shared_ptr<testing::PendingCalls<T>>&>(slot);
    }

    AnyPublisher<SearchSecuritiesResponse, Error> searchSecurities(std::string searchText) const override {
        return answer("searchSecurities", {searchText}, search);
    }
    AnyPublisher<SecurityDetailsResponse, Error> securityDetails(std::string securityId) const override {
        const auto found = detailsById.find(securityId);
        return answer("securityDetails", {securityId}, found != detailsById.end() ? found->second : details);
    }
    AnyPublisher<AddNewSecurityResponse, Error>
    requestNewSecurity(std::string securityIdentifier) const override {
        return answer("requestNewSecurity", {securityIdentifier}, newSecurity);
    }
    AnyPublisher<DocumentDownloadResponse, Error>
    prepareSecurityDocumentForDownload(std::string securityId) const override {
        const auto turn = preparationsAnswered_++;
        const auto& value = preparations.empty() ? DocumentDownloadResponse{}
                                                 : preparations[std::min(turn, preparations.size() - 1)];
        return answer("prepareSecurityDocumentForDownload", {securityId}, value);
    }
    AnyPublisher<Data, Error> downloadDocument(std::string downloadPath) const override {
        return answer("downloadDocument", {downloadPath}, document);
    }
    AnyPublisher<StockExchangeOrdersResponse, Error> stockExchangeOrders() const override {
        return answer("stockExchangeOrders", {}, orders);
    }
    AnyPublisher<CancelStockExchangeOrderResponse, Error>
    cancelStockExchangeOrder(std::string orderId) const override {
        return answer("cancelStockExchangeOrder", {orderId}, cancellation);
    }
    AnyPublisher<TradingPlaceResponse, Error>
    tradingPlaces(std::string securityId, std::optional<std::string> currency) const override {
        return answer("tradingPlaces", {securityId, currency.value_or("none")}, places);
    }
    AnyPublisher<RateLimitsResponse, Error> rateLimits(std::string orderKind) const override {
        return answer("rateLimits", {orderKind}, limits);
    }
    AnyPublisher<BestMatchingAccountResponse, Error>
    bestMatchingAccount(BestMatchingAccountRequest request, std::optional<bool> reload) const override {
        bestMatchRequests.push_back(request);
        return answer("bestMatchingAccount",
                      {request.securityId, reload ? (*reload ? "true" : "false") : "none"}, bestMatch);
    }
    AnyPublisher<CreateTradingOrderResponse, Error>
    createStockExchangeOrder(CreateTradingOrderRequest request) const override {
        orderRequests.push_back(request);
        return answer("createStockExchangeOrder", {request.securityId}, createdOrder);
    }
    AnyPublisher<PortfolioAssetTrendsResponse, Error>
    portfolioAssetTrends(std::string portfolioId, Date startDate,
                         AssetTrendsRequest::Periodicity periodicity) const override {
        const auto found = trendsByPortfolio.find(portfolioId);
        return answer("portfolioAssetTrends",
                      {portfolioId, ISO8601DateFormatter::internetDateTime().string(startDate),
                       std::string(json::rawValue(periodicity))},
                      found != trendsByPortfolio.end() ? found->second : trends);
    }
    AnyPublisher<PortfoliosResponse, Error> portfolios() const override {
        return answer("portfolios", {}, portfolioList);
    }

    /// Answers the oldest held call of `name`: with the value set when it was called, or with the
    /// failure set for that name now; false when none waits.
    bool release(const std::string& name) {
        auto waiting = waiting_.find(name);
        if (waiting == waiting_.end() || waiting->second.empty())
            return false;
        auto answerNow = std::move(waiting->second.front());
        waiting->second.pop_front();
        answerNow();
        return true;
    }

    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const auto& call : calls)
            names.push_back(call.name);
        return names;
    }
    std::size_t callCount(const std::string& name) const {
        std::size_t count = 0;
        for (const auto& call : calls)
            count += call.name == name ? 1 : 0;
        return count;
    }

private:
    template <class T>
    AnyPublisher<T, Error> answer(std::string name, std::vector<std::string> arguments,
                                  const T& value) const {
        calls.push_back({name, std::move(arguments)});
        if (awaited.contains(name))
            return pending<T>(name).next();
        if (held.contains(name)) {
            PassthroughSubject<T, Error> subject;
            waiting_[name].push_back([this, name, value, subject] {
                if (auto failure = failures.find(name); failure != failures.end()) {
                    subject.send(Completion<Error>::failure(failure->second));
                    return;
                }
                subject.send(value);
                subject.send(Completion<Error>::finished());
            });
            return subject;
        }
        if (auto failure = failures.find(name); failure != failures.end())
            return Fail<T>(failure->second);
        return Just(value).template setFailureType<Error>();
    }

    mutable std::size_t preparationsAnswered_ = 0;
    mutable std::map<std::string, std::deque<std::function<void()>>> waiting_;
    mutable std::map<std::string, std::any> pendingCalls_;
};

} // namespace hvk::tradingtest
