/*
 * Each service function handed to the model records its arguments and returns a fresh subject, so
 * a test sees what was asked and then answers or fails it. The harness builds the model signed in
 * and runs the scheduler; its answer helpers send to the latest request and run the scheduler
 * again, so queued reactions are over before the test looks. Requests must exist before they are
 * answered, which for the stock counts means that a place has been chosen first. The sign-in state
 * lives in the shared AppCore, so harnesses alive together share it.
 */
#pragma once
// The order details view model over loads the test answers when it likes (each request gets its
// own answer, so a second stock load is answered apart from the first), on a test scheduler with a
// fixed clock; trading places, limit types and security details as the back-end sends them.
#include "TradingTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderDetailsViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::orderdetailstest {

/// The requests of one load, each with the answer the test gives it.
template <class T> struct PendingLoads {
    // Grows by one with each load and is not cleared, so its size counts the loads and back() is
    // the latest.
    std::vector<PassthroughSubject<T, Error>> requests;

    // Appends before returning, so a later answer or failure goes to this request; an earlier one
    // is reachable only through the vector.
    AnyPublisher<T, Error> request() {
        requests.emplace_back();
        return requests.back();
    }
    // Needs at least one request, since back() on an empty vector is undefined. It does not run
    // the scheduler; the harness helpers do.
    void answer(const T& value) const {
        requests.back().send(value);
        // The completion matters as well as the value: the places error banner for an empty list
        // comes up only when the load completes.
        requests.back().send(Completion<Error>::finished());
    }
    // Ends the latest request without a value. The caller has to settle the harness afterwards to
    // see the effect.
    void fail(Error error) const { requests.back().send(Completion<Error>::failure(std::move(error))); }
};

// The parameters are what decides the quantity kind, the retirement rules and the place filter.
// The fixed ids come back in the recorded inputs: SEC-1201 for the details, VST-5 with SEC-1201
// for the stock counts.
inline TradingPositionData orderPosition(CalculationType calculationType = CalculationType::QUANTITY,
                                         bool retirement = false, bool searchAndBuy = false,
                                         std::optional<std::string> investmentCurrency = "CHF") {
    return TradingPositionData("VST-5", "SEC-1201", retirement, std::nullopt, "CHF",
                               std::move(investmentCurrency), "Nestlé N", "POS-1", calculationType, 101,
                               std::nullopt, searchAndBuy, {}, std::nullopt);
}

// Lets a test name just the flags it is about, as in {.isDefault = true}; the rest stay false or
// absent.
struct PlaceFlags {
    bool isDefault = false;
    bool isSelected = false;
    bool validToDateEditable = false;
    // Absent means that the place proposes no date; an editable place then falls back to the
    // clock.
    std::optional<Date> validToDate;
};

// The id also serves as the code and as part of the name, so it is copied rather than moved. A
// test about the rate overwrites the 97.42 afterwards.
inline TradingPlace orderPlace(std::string id, PlaceFlags flags = {}, std::string currency = "CHF") {
    return TradingPlace{.id = id,
                        .name = "Place " + id,
                        .tradingCurrency = std::move(currency),
                        .tradingPlaceCode = id,
                        .defaultPlace = flags.isDefault,
                        .selectedPlace = flags.isSelected,
                        .validToDateEditable = flags.validToDateEditable,
                        .rate = *Decimal::parse("97.42"),
                        .rateDateTime = tradingtest::at("2026-12-23T16:30:00Z"),
                        .validToDate = flags.validToDate};
}

// The two flags say which limits the type takes: false and false for none, true and true for both.
inline RateLimit orderLimit(std::string id, bool rateLimit, bool triggerLimit) {
    return RateLimit{.id = id, .name = "Limit " + id, .rateLimit = rateLimit, .triggerLimit = triggerLimit};
}

/// Security details with the given calculation items (JSON array) and denomination.
inline SecurityDetailsResponse orderSecurity(const std::string& calculationTypes = "[]",
                                             const std::string& denomination = "",
                                             const std::string& currency = "CHF") {
    // Both texts go into the JSON as they stand, so they must be valid JSON: "0.01" becomes the
    // number 0.01. An empty denomination drops the key altogether, which is how a security without
    // one is made.
    return tradingtest::decoded<SecurityDetailsResponse>(
        R"({"id": "SEC-1201", "description": "Nestlé N", "tradingAllowed": true, "isBibRelevant": false,
            "hasBibDocument": false, "allowedAccountTypes": [], "securityCurrencyId": ")" +
        currency + R"(", "calculationTypes": )" + calculationTypes +
        (denomination.empty() ? std::string() : ", \"denomination\": " + denomination) + "}");
}

// Builds the value from text so that 0.00001 or 999999999999.00001 is not rounded through a double
// first.
inline Decimal dec(const char* text) {
    return Decimal::parse(text).value();
}

// Fills in just the status, which is what the model's reaction to a failed stock load depends on.
inline Error statusError(std::int64_t status) {
    APIError error;
    error.status = status;
    return Error(error);
}

struct OrderDetailsHarness {
    using Model = TradingWizardOrderDetailsViewModel;

    // Shared with the model; work queued on it waits until the test advances it.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PendingLoads<TradingPlaceResponse> places;
    PendingLoads<RateLimitsResponse> limits;
    PendingLoads<PositionsCount> counts;
    PendingLoads<SecurityDetailsResponse> details;
    PendingLoads<Model::ProfileParameters> profile;
    std::vector<Model::TradingPlacesInput> placesInputs;
    std::vector<std::string> limitsInputs;
    std::vector<Model::PositionsCountInput> countsInputs;
    std::vector<std::string> detailsInputs;
    // Read through the harness at each call of now, so changing it takes effect on the next call.
    Date clock = tradingtest::at("2026-12-28T09:15:00Z");
    // Held by a shared pointer so that a test can drop the model while work is still queued.
    std::shared_ptr<Model> model;

    explicit OrderDetailsHarness(OrderKind kind = OrderKind::buy,
                                 TradingPositionData position = orderPosition()) {
        loadingtest::ensureServerConfig();
        // Signed in before the model exists, because the end of a session makes the model drop its
        // security details.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        Model::Services services{
            .tradingPlaces =
                [this](const std::string& id, const std::optional<std::string>& currency) {
                    placesInputs.emplace_back(id, currency);
                    return places.request();
                },
            .rateLimits =
                [this](const std::string& orderKind) {
                    limitsInputs.push_back(orderKind);
                    return limits.request();
                },
            .positionsCount =
                [this](const Model::PositionsCountInput& input) {
                    countsInputs.push_back(input);
                    return counts.request();
                },
            .securityDetails =
                [this](const std::string& id) {
                    detailsInputs.push_back(id);
                    return details.request();
                },
            .profileParameters = [this] { return profile.request(); },
            .now = [this] { return clock; },
            .scheduler = scheduler};
        // The service functions capture the harness, so the model must not outlive it.
        model = std::make_shared<Model>(std::move(position), kind, std::move(services));
        settle();
    }
    // The model goes first, so the sign-out below is not something it still reacts to.
    ~OrderDetailsHarness() {
        model.reset();
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    }
    // A copy would share the model, whose functions still point at the original harness.
    OrderDetailsHarness(const OrderDetailsHarness&) = delete;
    OrderDetailsHarness& operator=(const OrderDetailsHarness&) = delete;

    // Several rounds leave room for work that queues further work. Six is a fixed bound, so a
    // longer chain may need more.
    void settle() {
        for (int i = 0; i < 6; ++i)
            scheduler->advance();
    }
    void answerPlaces(std::vector<TradingPlace> list) {
        places.answer(TradingPlaceResponse{std::move(list)});
        settle();
    }
    void answerLimits(std::vector<RateLimit> list) {
        limits.answer(RateLimitsResponse{std::move(list)});
        settle();
    }
    void answerDetails(const SecurityDetailsResponse& security) {
        details.answer(security);
        settle();
    }
    // Needs a chosen place and a settled queue, as no counts request exists before that.
    void answerCounts(const char* stock, const char* scheduled = "0") {
        counts.answer(PositionsCount{dec(stock), dec(scheduled)});
        settle();
    }
    void answerProfile(std::int64_t actAnlProdSell) {
        Model::ProfileParameters parameters;
        parameters.actAnlProdSell = actAnlProdSell;
        profile.answer(parameters);
        settle();
    }
    /// One flagged place, a limit type without limits, the details and the stock counts.
    void loadAll(const SecurityDetailsResponse& security = orderSecurity(), const char* stock = "0") {
        // The places come before the counts, because choosing the default place is what starts the
        // stock load. The profile stays unanswered; a test that needs it answers it itself.
        answerDetails(security);
        answerPlaces({orderPlace("TP-SIX", {.isDefault = true})});
        answerLimits({orderLimit("LT-MARKET", false, false)});
        answerCounts(stock);
    }
};

} // namespace hvk::orderdetailstest
