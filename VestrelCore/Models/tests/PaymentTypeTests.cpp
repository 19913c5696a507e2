/*
 * Checks that PaymentType and PaymentState pass through JSON unchanged and that unsuitable input
 * ends in a DecodingError. One table of enumerators and texts drives decoding, encoding and the
 * raw value lookup together, so the three cannot drift apart unnoticed. The lookup answers an
 * unknown text with nullopt, while decoding the same text throws. PaymentState is also put into a
 * hash set to show that its hash and equality work together.
 */
#include "VestrelCore/Models/PaymentType.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::encoded;

// Puts the enum under a key, so that a failed decode has a coding path, "type", to compare.
struct Wrapped {
    PaymentType type = PaymentType::undefined;
    static constexpr auto codingKeys = json::keys(json::key("type", &Wrapped::type));
};

TEST(PaymentType, DecodesAndEncodesEveryRawValueExactly) {
    const std::pair<PaymentType, const char*> cases[] = {
        {PaymentType::accountTransfer, "ACCOUNT_TRANSFER"},
        {PaymentType::domestic, "DOMESTIC"},
        {PaymentType::dvvInvestment, "DVV_INVESTMENT"},
        {PaymentType::international, "INTERNATIONAL"},
        {PaymentType::ipi, "IPI"},
        {PaymentType::orangePaymentSlip, "ORANGE_PAYMENT_SLIP"},
        {PaymentType::postalPayment, "POSTAL_PAYMENT"},
        {PaymentType::qrPaymentSlip, "QR_PAYMENT_SLIP"},
        {PaymentType::redPaymentSlip, "RED_PAYMENT_SLIP"},
        {PaymentType::undefined, "undefined"},
    };
    // Counts distinct texts: a raw value entered twice in the table would leave fewer than 10.
    std::unordered_set<std::string> seen;
    for (const auto& [type, raw] : cases) {
        SCOPED_TRACE(raw);
        const std::string json = std::string("\"") + raw + "\"";
        EXPECT_EQ(decoded<PaymentType>(json), type);
        EXPECT_EQ(encoded(type), json);
        EXPECT_EQ(json::enumFromRawValue<PaymentType>(raw), type);
        seen.insert(raw);
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST(PaymentType, RejectsTextsThatAreNoRawValue) {
    // Near misses show that matching neither folds case nor trims spaces. "undefined" is a raw
    // value, but "UNDEFINED" is not.
    const char* texts[] = {"UNDEFINED", "qr_payment_slip", "Domestic", "", " IPI", "IPI ", "SEPA"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(json::enumFromRawValue<PaymentType>(text), std::nullopt);
        try {
            decoded<Wrapped>(std::string(R"({"type": ")") + text + "\"}");
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
            EXPECT_EQ(error.codingPath(), "type");
        }
    }
    // The member's default does not stand in for a null or a number; both must throw.
    EXPECT_THROW(decoded<Wrapped>(R"({"type": 3})"), DecodingError);
    EXPECT_THROW(decoded<Wrapped>(R"({"type": null})"), DecodingError);
}

TEST(PaymentState, DecodesBothRequiredFieldsAndRoundTrips) {
    const auto state = decoded<PaymentState>(R"({"id": 4, "name": "PENDING", "extra": 1})");
    EXPECT_EQ(state, (PaymentState{4, "PENDING"}));
    EXPECT_EQ(encoded(state), R"({"id":4,"name":"PENDING"})");
    EXPECT_EQ(decoded<PaymentState>(encoded(state)), state);

    // Numbers are not coerced: 4.5 is not cut to 4, and the twenty-digit id, too large for 64
    // bits, must throw instead of wrapping.
    const char* failing[] = {
        R"({"id": "4", "name": "PENDING"})",
        R"({"name": "PENDING"})",
        R"({"id": 4})",
        R"({"id": null, "name": "X"})",
        R"({"id": 4.5, "name": "X"})",
        R"({"id": 4, "name": 4})",
        R"({"id": 99999999999999999999, "name": "X"})",
    };
    for (const char* json : failing)
        EXPECT_THROW(decoded<PaymentState>(json), DecodingError) << json;
}

TEST(PaymentState, EqualityAndHashFollowBothFields) {
    const PaymentState a{4, "PENDING"};
    EXPECT_EQ(a, (PaymentState{4, "PENDING"}));
    EXPECT_NE(a, (PaymentState{4, "Pending"}));
    EXPECT_NE(a, (PaymentState{5, "PENDING"}));
    const std::unordered_set<PaymentState> set{a, PaymentState{4, "PENDING"}, PaymentState{4, "DONE"},
                                               PaymentState{5, "PENDING"}};
    // Four initialisers leave three elements, because the first two are equal.
    EXPECT_EQ(set.size(), 3u);
}

} // namespace
} // namespace hvk
