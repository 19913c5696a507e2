// The wizard against a loopback HTTPS back-end through the live payments client: a refusal that
// asks for a confirmation, the user's consent and the next POST carrying its code, the signature
// request and the signed order handed to the success screen; and refusals without a usable code,
// which collect nothing.
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "VestrelPayments/PaymentsModule.h"
#include "VestrelPayments/Summary/PaymentSummaryViewModel.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "VestrelPayments/tests/PickerAccounts.h"
#include "VestrelPayments/tests/PickerTestEnvironment.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/Bundle.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hvk {
namespace {

using WizardModel = PaymentWizardViewModel;

TestResponse wizardAnswer(std::string body, int status = 200) {
    return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

/// The payments back-end: the defaults, and each POST "payments" answered with the next queued answer.
struct LiveOrders {
    resttest::Backend backend;
    std::mutex lock;
    std::deque<TestResponse> answers;

    LiveOrders() {
        auto bundle = Bundle::main().bundle("VestrelSDK_VestrelPayments.bundle");
        backend.server.route(
            "GET", "/api/v1/payments/defaults",
            wizardAnswer(bundle->contents("payment_defaults_response", "json").value_or("{}")));
        // The recipient form looks the IBAN up among the earlier recipients for its bank.
        backend.server.route("POST", "/api/v1/payments/recipients",
                             wizardAnswer(bundle->contents("recipients_response", "json").value_or("{}")));
        backend.server.route("POST", "/api/v1/payments", [this](const RecordedRequest&) {
            std::scoped_lock held(lock);
            if (answers.empty())
                return wizardAnswer(R"({"status":500,"title":"no answer queued"})", 500);
            auto next = answers.front();
            answers.pop_front();
            return next;
        });
    }
    void queue(std::vector<TestResponse> next) {
        std::scoped_lock held(lock);
        answers.insert(answers.end(), next.begin(), next.end());
    }
    std::vector<std::string> postedBodies() const {
        std::vector<std::string> bodies;
        for (const auto& request : backend.server.requests("/api/v1/payments"))
            if (request.method == "POST")
                bodies.push_back(request.body);
        return bodies;
    }
};

class PaymentsLiveWizard : public ::testing::Test {
protected:
    paymentstest::PickerTestEnvironment environment;
    LiveOrders orders;
    std::shared_ptr<VeslApiPaymentsProtocol> api = std::make_shared<VeslApiPayments>(orders.backend.api());

    // The recipient form reaches the payments client through the container.
    void SetUp() override {
        Container::shared().register_<VeslApiPaymentsProtocol>([this] { return api; });
    }
    void TearDown() override {
        MainQueue::shared().runUntilIdle();
        // Nothing may reach this client once its back-end has stopped.
        Container::shared().register_<VeslApiPaymentsProtocol>(
            [] { return std::shared_ptr<VeslApiPaymentsProtocol>(); });
    }

    std::shared_ptr<WizardModel> makeModel() {
        WizardModel::Services services;
        WizardModel::Accounts accounts{paymentstest::PickerAccount::make("A"),
                                       paymentstest::PickerAccount::make("B")};
        services.accounts = [accounts] { return Just(accounts).setFailureType<Error>(); };
        services.profile = [] { return Just(contract::ProfileParameters{}).setFailureType<Error>(); };
        services.payments = api;
        auto model =
            std::make_shared<WizardModel>(std::make_shared<RecipientFormViewModel>(PaymentType::domestic),
                                          std::make_shared<StandingOrdersViewModel>(), services);
        EXPECT_TRUE(resttest::pumpUntil(
            [&] { return !orders.backend.server.requests("/api/v1/payments/defaults").empty(); }));
        resttest::pumpUntil([&] { return !model->isLoading.get(); });
        auto& recipient = *model->recipientViewModel.get();
        recipient.recipientAddressViewModel.get()->address =
            Address("Meier", "Bahnhofstrasse", "12", "8001", "Zurich", "CH", false);
        recipient.beneficiaryAccountViewModel.get()->accountNumber = "CH9300762011623852957";
        model->fromAccount = paymentstest::PickerAccount::make("A");
        model->amountFormatter.get()->amount = Decimal::parse("950.00");
        model->amountFormatter.get()->applyFormatting(false);
        model->amountFormatter.get()->validateAmount();
        // The lookup's answer names the bank: then the order is complete.
        EXPECT_TRUE(resttest::pumpUntil([&] {
            return model->recipientViewModel.get()->bankClearingNumber.get() ==
                       std::optional<std::int64_t>(762) &&
                   !model->isSubmitButtonDisabled();
        })) << "the bank is looked up and the order is complete";
        return model;
    }

    bool posted(std::size_t count) {
        return resttest::pumpUntil([&] { return orders.postedBodies().size() >= count; });
    }
};

constexpr auto withdrawalConsent = R"("meta":{"confirmations":["WITHDRAWAL_LIMIT"]})";

TEST_F(PaymentsLiveWizard, AConfirmationThenASignatureEndOnTheSuccessScreen) {
    auto model = makeModel();
    orders.queue(
        {wizardAnswer(R"({"status":400,"code":"WITHDRAWAL_LIMIT","detail":"A fee of CHF 2.00 applies"})",
                      400),
         wizardAnswer(R"({"status":428,"code":"SIGNATURE_REQUIRED","title":"Please sign"})", 428)});

    model->submit();
    ASSERT_TRUE(posted(1));
    ASSERT_TRUE(resttest::pumpUntil([&] { return model->showWithdrawalFeeWarning.get(); }));
    // The refusal reaches the error through the queue, and its clearing after it: both are in.
    MainQueue::shared().runUntilIdle();
    EXPECT_EQ(model->withdrawalFeeMessage, "A fee of CHF 2.00 applies");
    EXPECT_FALSE(model->error.get()) << "the refusal is a warning to confirm, not an error: "
                                     << (model->error.get() ? model->error.get()->description() : "");
    EXPECT_TRUE(model->isSubmitButtonDisabled()) << "not sent again before the user agrees";
    EXPECT_EQ(orders.postedBodies()[0].find("WITHDRAWAL_LIMIT"), std::string::npos)
        << orders.postedBodies()[0];

    model->proceedWithWithdrawalFee = true;
    EXPECT_FALSE(model->isSubmitButtonDisabled());
    model->submit();
    ASSERT_TRUE(posted(2));
    EXPECT_NE(orders.postedBodies()[1].find(withdrawalConsent), std::string::npos)
        << orders.postedBodies()[1];
    ASSERT_TRUE(resttest::pumpUntil([&] { return model->transactionSigningRequired.get(); }));
    EXPECT_FALSE(model->error.get()) << "a signature request is no error";
    EXPECT_FALSE(model->isPaymentCompleted());
    EXPECT_EQ(orders.postedBodies().size(), 2u);

    // The signing screen reports the valid signature through its binding.
    model->signingValidated = true;
    EXPECT_TRUE(model->isPaymentCompleted());
    EXPECT_TRUE(model->shouldDismiss.get());
    const auto summary = model->paymentSummaryData();
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->isTransactionSigning);
    EXPECT_EQ(summary->toAccount, (AccountDetails{"Meier", "CH9300762011623852957"}));
    EXPECT_EQ(summary->amount, Amount(Decimal::parse("950").value(), "CHF"));
    const auto screen = PaymentsModule::response(*URL::parse("//payments/paymentSuccess"), *summary);
    ASSERT_TRUE(screen);
    EXPECT_NE(screen->as<ModularResponse::view>(), nullptr);
    EXPECT_TRUE(PaymentSummaryViewModel(*summary).showSuccessBanner.value())
        << "the summary tells it was signed";
    EXPECT_EQ(orders.postedBodies().size(), 2u) << "signing sends no further order";
}

TEST_F(PaymentsLiveWizard, ARefusalWithoutAUsableCodeCollectsNothingAndStaysAnError) {
    const std::vector<std::string> refusals{
        R"({"status":400,"title":"Please confirm"})",
        R"({"status":400,"code":"","detail":"Please confirm"})",
        R"({"status":400,"code":"WITHDRAWAL","detail":"Please confirm"})",
        R"({"status":400,"additionalInfo":[{"fieldName":"note"}]})",
    };
    for (const auto& refusal : refusals) {
        auto model = makeModel();
        orders.backend.server.clearRequests();
        orders.queue({wizardAnswer(refusal, 400), wizardAnswer(R"({"status":400,"title":"again"})", 400)});
        model->submit();
        ASSERT_TRUE(posted(1)) << refusal;
        ASSERT_TRUE(resttest::pumpUntil([&] { return model->apiError.get().has_value(); })) << refusal;
        EXPECT_TRUE(model->confirmations.get().empty()) << refusal;
        EXPECT_FALSE(model->showWithdrawalFeeWarning.get()) << refusal;
        EXPECT_FALSE(model->hasPaymentConfirmationError) << refusal;
        EXPECT_TRUE(model->error.get()) << refusal << ": the user sees the refusal";
        EXPECT_FALSE(model->isPaymentCompleted()) << refusal;

        model->submit();
        ASSERT_TRUE(posted(2)) << refusal;
        EXPECT_EQ(orders.postedBodies()[1].find("WITHDRAWAL"), std::string::npos) << orders.postedBodies()[1];
        resttest::pumpUntil([&] { return !model->isLoading.get(); });
    }
}

} // namespace
} // namespace hvk
