#include "Recipients/RecipientTestSupport.h"
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelPayments/Api/VeslApiPayments.h"
#include "VestrelPayments/Recipients/SearchRecipientViewModel.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;

class DemoRecipients : public ::testing::Test, public RecipientFixture {};

// The offline demo's earlier recipients are ones a customer can pay to: every one taken from the
// search makes a usable recipient, except the orange slip, which the form never lets through, and
// the QR-IBAN, which waits for the reference of its bill.
TEST_F(DemoRecipients, EveryDemoRecipientWithAnAccountCanBeUsed) {
    const VeslOfflineMocksPayments offline(std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9"));
    auto answer = resttest::await(offline.searchRecipients(SearchRecipientViewModel::recentRecipientsRequest()));
    ASSERT_EQ(answer.values.size(), 1u);
    const auto& recipients = answer.values[0].recipients;
    ASSERT_GE(recipients.size(), 5u);
    for (const auto& recipient : recipients) {
        if (!recipient.accountNumber)
            continue;
        RecipientFormViewModel form(recipient, loaders());
        answerCountries();
        EXPECT_EQ(form.paymentType, recipient.paymentType) << *recipient.accountNumber;
        const bool waits = recipient.paymentType == PaymentType::orangePaymentSlip || isQrIban(*recipient.accountNumber);
        EXPECT_EQ(form.isRecipientIncomplete(), waits) << *recipient.accountNumber;
        if (isQrIban(*recipient.accountNumber)) {
            form.beneficiaryAccountViewModel.get()->reference = qrReference;
            EXPECT_FALSE(form.isRecipientIncomplete()) << *recipient.accountNumber;
        }
    }
}

} // namespace
} // namespace hvk
