/*
 * Builds a TradingOrderInfoViewModel whose services and bindings lead back to values the test
 * holds. Loads the model starts go through `profile` and `orders` and wait there until a test
 * answers or fails them; follow-up work runs when `settle` advances the scheduler. A test usually
 * constructs the harness, drives the model, answers the open load, then reads the model, `sent`
 * and the bound values. The signed-in state lives in the shared AppCore, so harnesses whose
 * lifetimes overlap affect each other.
 */
#pragma once
// The check-order view model over loads the test answers when it likes, on a test scheduler, with
// the wizard's three properties as plain values behind the bindings.
#include "OrderSummary/OrderSummaryTestSupport.h"
#include "TradingWizard/TradingWizardTestSupport.h"
#include "VestrelTrading/CheckOrder/TradingOrderInfoViewModel.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk::checkordertest {

using namespace summarytest;

/// A 428 answer with an approximate amount, segment, service type and two costs.
inline const char* const refusalWithCosts = R"({"status": 428, "customerSegment": "Retail", "serviceType": "Execution only",
    "amount": {"value": 1205, "currency": "CHF"},
    "additionalInfo": [
      {"transactionCosts": [{"id": "C1", "description": "Brokerage", "costAmount": {"value": 9.5, "currency": "CHF"}},
                            {"id": "C2", "description": "Stamp duty", "costAmount": {"value": 1.2, "currency": "CHF"}}]},
      {"code": "NO_COSTS"},
      {"transactionCosts": [{"id": "C3", "description": "Exchange fee", "costAmount": {"value": 0.5, "currency": "CHF"}}]}]})";

struct CheckOrderHarness {
    using Model = TradingOrderInfoViewModel;

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    wizardtest::WizardLoads<Model::ProfileParameters> profile;
    wizardtest::WizardLoads<CreateTradingOrderResponse> orders;
    // One entry for each call of the order service, in call order, so its size also tells whether
    // a submit got through to the service.
    std::vector<CreateTradingOrderRequest> sent;
    // Starts true, so a model that closes the info screen through the binding leaves a visible
    // false here. The closures share ownership of the value with the harness.
    std::shared_ptr<bool> infoActive = std::make_shared<bool>(true);
    std::shared_ptr<std::optional<APIError>> wizardError = std::make_shared<std::optional<APIError>>();
    std::shared_ptr<bool> wizardErrorExists = std::make_shared<bool>(false);
    // The service closures read this value and the two texts below on every call, so a test may
    // change them after construction. Their initial values are replaced from Setup.
    std::shared_ptr<bool> canOpen = std::make_shared<bool>(false);
    std::shared_ptr<std::string> bankLink = std::make_shared<std::string>("https://bank.example/legal");
    std::shared_ptr<std::string> warningText = std::make_shared<std::string>("Own initiative, no advice.");
    std::shared_ptr<Model> model;

    struct Setup {
        CreateTradingOrderRequest order = summaryOrder();
        std::optional<SecurityDetailsResponse> security = summarySecurity();
        RateLimit limit = summaryLimit(true, false);
        // Decoded from JSON like a real answer; its costs C1 to C3 are spread over two entries
        // with a code-only entry between them.
        std::optional<APIError> refusal = tradingtest::decoded<APIError>(refusalWithCosts);
        OrderKind kind = OrderKind::buy;
        std::string placeCurrency = "CHF";
        std::string bankLink = "https://bank.example/legal";
        bool canOpen = false;
        std::string warningText = "Own initiative, no advice.";
    };

    CheckOrderHarness() : CheckOrderHarness(Setup{}) {}
    // Server configuration, sign-in and the Setup values are in place before the model is built,
    // so whatever its constructor reads is already final.
    explicit CheckOrderHarness(Setup setup) {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        *canOpen = setup.canOpen;
        *bankLink = setup.bankLink;
        *warningText = setup.warningText;
        Model::Services services{
            .profileParameters = [this] { return profile.request(); },
            .createTradingOrder =
                [this](const CreateTradingOrderRequest& request) {
                    // Recorded before the load starts, so the request can be checked while its
                    // answer is still open.
                    sent.push_back(request);
                    return orders.request();
                },
            .canOpenURL = [flag = canOpen](const URL&) { return *flag; },
            .bankSpecificLegalInformationLink = [link = bankLink] { return *link; },
            .fidlegWarningWithoutBibDescription = [text = warningText] { return *text; },
            .scheduler = scheduler};
        model = std::make_shared<Model>(
            setup.order, setup.security, summaryPlace(setup.placeCurrency), setup.limit, custodyAccount(), cashAccount(), setup.refusal,
            setup.kind, Binding<bool>([f = infoActive] { return *f; }, [f = infoActive](bool v) { *f = v; }),
            Binding<std::optional<APIError>>([e = wizardError] { return *e; },
                                             [e = wizardError](std::optional<APIError> v) { *e = std::move(v); }),
            Binding<bool>([f = wizardErrorExists] { return *f; }, [f = wizardErrorExists](bool v) { *f = v; }),
            std::move(services));
        settle();
    }
    // The harness lets go of the model before signing out, so a model it alone owns never sees the
    // sign-out.
    ~CheckOrderHarness() {
        model.reset();
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    }
    // Two service closures hold `this`, so a copy's model would still call into the first harness.
    // Deleting the copy also rules out moves.
    CheckOrderHarness(const CheckOrderHarness&) = delete;
    CheckOrderHarness& operator=(const CheckOrderHarness&) = delete;

    // Work queued during one advance can run in the next; a chain that needs more than four
    // advances is not finished on return.
    void settle() {
        for (int i = 0; i < 4; ++i)
            scheduler->advance();
    }
    void answerProfile(bool fidleg) {
        Model::ProfileParameters parameters;
        parameters.fidlegWarningEnabled = fidleg;
        profile.answer(parameters);
        settle();
    }
    void failProfile() {
        profile.fail(Error(APIError::timeout()));
        settle();
    }
    // Leaves the order load open: the test then calls `failOrder`, or answers `orders` itself and
    // calls `settle`.
    void submit() {
        model->createTradingOrder();
        settle();
    }
    // Only the status is set, so the model has to react to the number alone, without costs or
    // other details.
    void failOrder(std::int64_t status) {
        APIError error;
        error.status = status;
        orders.fail(Error(error));
        settle();
    }
};

} // namespace hvk::checkordertest
