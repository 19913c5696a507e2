/*
 * Checks the way from a link to a recipient form: query pairs become a dictionary or an error, a
 * new recipient's text is packed into a URL, and the form is built from the route data or, failing
 * that, from the query.
 */
#include "Recipients/RecipientTestSupport.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelPayments/Recipients/RecipientRoutes.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;

class RecipientRoutes : public ::testing::Test, public RecipientFixture {};

TEST_F(RecipientRoutes, ADuplicateKeyIsAnErrorNotAStop) {
    // The result is a variant, so the caller has to ask which of the two it holds.
    const auto made = stringDictionaryFromPairs({{"b", "2"}, {"a", "1"}});
    ASSERT_TRUE(std::holds_alternative<StringDictionary>(made));
    EXPECT_EQ(std::get<StringDictionary>(made).size(), 2u);
    const auto twice = stringDictionaryFromPairs({{"a", "1"}, {"a", "2"}});
    ASSERT_TRUE(std::holds_alternative<DuplicateKeyError>(twice));
    EXPECT_EQ(std::get<DuplicateKeyError>(twice).key, "a");
}

TEST_F(RecipientRoutes, ANewRecipientRowOpensTheFormWithTheTextAsShown) {
    const auto link = newRecipientLink("CH93 0076 2011", PaymentType::domestic);
    // The spaces travel as %20 and come back as typed, so the form shows the same grouping.
    EXPECT_EQ(link.absoluteString(), "//payments/recipient?iban=CH93%200076%202011&paymentType=DOMESTIC");
    const auto model = recipientFormViewModelForRoute(link, {}, loaders());
    EXPECT_EQ(model->paymentType, PaymentType::domestic);
    EXPECT_EQ(model->beneficiaryAccountViewModel.get()->accountNumber.get(), "CH93 0076 2011");
    EXPECT_EQ(model->firstResponderIndex.get(), RecipientTextFieldTag::accountNumberField);
}

TEST_F(RecipientRoutes, TheRouteDataDecidesTheSource) {
    const auto plain = urlFromStaticString("//payments/recipient");
    Recipient stored = recipientOf(germanIban, PaymentType::international);
    EXPECT_EQ(recipientFormViewModelForRoute(plain, stored, loaders())->recipient, stored);

    ScannedPayslip bill;
    bill.accountNumber = qrIban;
    EXPECT_TRUE(recipientFormViewModelForRoute(plain, bill, loaders())->isScannedQRBill.get());

    // Data of an unexpected type is passed over and the query is used. "SEPA" is no known payment
    // type, so the form has none, and "Anna" goes into the name.
    const auto unknown = recipientFormViewModelForRoute(
        urlFromStaticString("//payments/recipient?paymentType=SEPA&iban=Anna"), std::string("wrong data"), loaders());
    EXPECT_FALSE(unknown->paymentType);
    EXPECT_EQ(unknown->recipientAddressViewModel.get()->address->name, "Anna");
    EXPECT_FALSE(recipientFormViewModelForRoute(plain, {}, loaders())->paymentType);
}

} // namespace
} // namespace hvk
