/*
 * Pins how recipients are read from and written to JSON, and how two of them compare. One sample
 * recipient is decoded whole, then broken in different ways to show that a bad entry fails the
 * entire answer. Encoding leaves absent values out. Equality and hash ignore the addresses, while
 * id() takes them in, so two recipients can be equal and still have different identities.
 */
#include "Models/PaymentsModelsTestCoding.h"
#include "VestrelPayments/Models/Bodies/PaymentAddressRequestBody.h"
#include "VestrelPayments/Models/Bodies/Recipients.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace hvk {
namespace {

using payments_models_testing::decoded;
using payments_models_testing::encoded;
using payments_models_testing::replaced;

// Holds neither a "bic" nor a "streetNumber", so the tests can see both come out absent. The
// failure cases edit this text by exact match, so its key order, commas and lack of spaces matter
// to them.
const std::string recipientJSON =
    R"({"accountNumber":"CH9300762011623852957","bankClearingNumber":762,)"
    R"("beneficiaryAddress":{"name":"Anna Muster","street":"Weg","zipCode":"3600","city":"Thun","country":"CH","needsValidation":false},)"
    R"("intermediaryBank":["UBS"],"paymentType":"DOMESTIC","instantPaymentAvailable":true,)"
    R"("instantPaymentLimits":[{"value":20000,"currency":"CHF"}]})";

TEST(RecipientModels, ARecipientDecodesWholeOrFailsTheAnswer) {
    const auto answer = decoded<RecipientsResponse>("{\"recipients\":[" + recipientJSON + "]}");
    ASSERT_EQ(answer.recipients.size(), 1u);
    const auto& recipient = answer.recipients[0];
    EXPECT_EQ(recipient.bankClearingNumber, 762);
    EXPECT_EQ(recipient.beneficiaryAddress->streetNumber, std::nullopt);
    EXPECT_FALSE(recipient.bic);
    EXPECT_EQ(recipient.instantPaymentLimits.size(), 1u);

    // Cases that drop a key take one neighbouring comma along, so the JSON stays well formed and
    // the missing key is what makes decoding fail.
    const struct {
        const char* name;
        std::string json;
    } failures[] = {
        {"no recipients key", "{}"},
        {"no intermediary bank", replaced(recipientJSON, R"("intermediaryBank":["UBS"],)", "")},
        {"no payment type", replaced(recipientJSON, R"("paymentType":"DOMESTIC",)", "")},
        {"unknown payment type", replaced(recipientJSON, R"("DOMESTIC")", R"("SEPA")")},
        {"no instant flag", replaced(recipientJSON, R"("instantPaymentAvailable":true,)", "")},
        {"no instant limits", replaced(recipientJSON, R"(,"instantPaymentLimits":[{"value":20000,"currency":"CHF"}])", "")},
        {"address without town", replaced(recipientJSON, R"("city":"Thun",)", "")},
        {"clearing number as text", replaced(recipientJSON, "762", R"("762")")},
    };
    for (const auto& c : failures) {
        // The first case is a whole answer and goes in as it stands; the others are single
        // recipients and need the list around them. The name is compared as std::string because
        // comparing two char pointers would compare addresses.
        const auto body = std::string(c.name) == std::string("no recipients key") ? c.json
                                                                                  : "{\"recipients\":[" + c.json + "]}";
        EXPECT_THROW(decoded<RecipientsResponse>(body), DecodingError) << c.name;
    }
}

TEST(RecipientModels, BodiesLeaveOutWhatIsAbsent) {
    EXPECT_EQ(encoded(RecipientsRequestBody{}), "{}");
    // An empty street and an absent street number are different things: the first is written as
    // "", the second leaves no key behind.
    EXPECT_EQ(encoded(PaymentAddressRequestBody{"Anna", std::string(), std::nullopt, "3600", "Thun", "CH"}),
              R"({"name":"Anna","street":"","zipCode":"3600","city":"Thun","country":"CH"})");
    EXPECT_THROW(decoded<RecipientsRequestBody>(R"({"bankClearingNumber":"762"})"), DecodingError);
    // The response is a temporary that dies at the end of this line, so the recipient has to be
    // copied; a reference to it would dangle.
    const auto recipient = decoded<RecipientsResponse>("{\"recipients\":[" + recipientJSON + "]}").recipients[0];
    const auto again = encoded(recipient);
    EXPECT_EQ(again.find("bic"), std::string::npos) << again;
    // Together with the line above, this shows that an absent value is left out and not written as
    // null.
    EXPECT_EQ(again.find("null"), std::string::npos) << again;
    EXPECT_NE(again.find(R"("intermediaryBank":["UBS"])"), std::string::npos) << again;
}

TEST(RecipientModels, EqualityIsAccountClearingNumberBicAndKindWhileTheIdentityHoldsTheAddresses) {
    Recipient a;
    a.accountNumber = "CH93";
    a.paymentType = PaymentType::domestic;
    a.beneficiaryAddress = Address("Anna", std::nullopt, std::nullopt, "3600", "Thun", "CH", false);
    Recipient b = a;
    b.beneficiaryAddress = Address("Berta", std::nullopt, std::nullopt, "3600", "Thun", "CH", false);
    EXPECT_EQ(a, b);
    // Equal recipients must hash alike, or unordered containers would lose track of them.
    EXPECT_EQ(std::hash<Recipient>{}(a), std::hash<Recipient>{}(b));
    EXPECT_FALSE(a.id() == b.id());

    const struct {
        const char* name;
        void (*change)(Recipient&);
    } differences[] = {
        {"account", [](Recipient& r) { r.accountNumber = "CH94"; }},
        {"account absent", [](Recipient& r) { r.accountNumber.reset(); }},
        {"clearing number", [](Recipient& r) { r.bankClearingNumber = 762; }},
        {"bic", [](Recipient& r) { r.bic = "UBSWCHZH80A"; }},
        {"kind", [](Recipient& r) { r.paymentType = PaymentType::international; }},
    };
    // Starts from a fresh copy of the same recipient each time, so one changed field alone has to
    // break equality.
    for (const auto& c : differences) {
        Recipient other = a;
        c.change(other);
        EXPECT_NE(a, other) << c.name;
    }
}

TEST(RecipientModels, IdentitiesOfDifferentRecipientsNeverCollide) {
    Recipient empty;
    EXPECT_EQ(empty.id().intermediaryBankJSON, "[]");
    // Absent parts turn into empty strings, and an empty bank list into the JSON text "[]".
    EXPECT_EQ(empty.id(), (RecipientId{"", "", "", "[]"}));

    // Joined without separators these two would both read "ABC[]".
    Recipient first;
    first.accountNumber = "AB";
    first.beneficiary = BeneficiaryAddress(std::string("C"), std::nullopt, std::nullopt, std::nullopt);
    Recipient second;
    second.accountNumber = "A";
    second.beneficiary = BeneficiaryAddress(std::string("BC"), std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(first.id() == second.id());
    // The set relies on both the hash and the equality of the identity; three entries mean that
    // none was taken for another.
    std::unordered_set<RecipientId> keys{first.id(), second.id(), empty.id()};
    EXPECT_EQ(keys.size(), 3u);
}

} // namespace
} // namespace hvk
