/*
 * Pins the JSON contract of the eBill subscription requests and answers, mainly through the
 * decoded() and encoded() helpers. Requests are checked in both directions, since the exact text
 * written matters, while the answers are only decoded. Together the cases separate three states of
 * an optional field: absent or null, present but empty, and present with the wrong type, which is
 * a DecodingError.
 */
#include "VestrelCore/Models/EBillSubscription.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::encoded;

TEST(BillerAccountType, ExactRawValuesOnly) {
    const std::pair<BillerAccountType, const char*> cases[] = {{BillerAccountType::account, "ACCOUNT"},
                                                               {BillerAccountType::esr, "ESR"},
                                                               {BillerAccountType::iban, "IBAN"},
                                                               {BillerAccountType::pcType, "PC"}};
    // The same pair is checked in both directions, so a raw value cannot be changed for reading
    // alone. Note that pcType is written as "PC", not by its enumerator name.
    for (const auto& [type, raw] : cases) {
        const std::string json = std::string("\"") + raw + "\"";
        EXPECT_EQ(decoded<BillerAccountType>(json), type) << raw;
        EXPECT_EQ(encoded(type), json);
    }
    // Near misses in letter case, a trailing space, the enumerator name and the empty text:
    // matching neither trims nor folds case.
    for (const char* text : {"Esr", "esr", "pcType", "PC ", "Iban", ""}) {
        SCOPED_TRACE(text);
        try {
            // Reaching the next line means that no exception came. ADD_FAILURE records this
            // without ending the test, so the remaining texts are still tried.
            decoded<BillerAccountType>(std::string("\"") + text + "\"");
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        }
    }
}

TEST(GetSubscriptionDataRequestBody, WritesOnlyPresentValues) {
    EXPECT_EQ(encoded(GetSubscriptionDataRequestBody(BillerAccountType::pcType, "x")),
              R"({"accountType":"PC","identification":"x"})");
    struct Case {
        const char* json;
        const char* reencoded;
    };
    // Output is compact and in a fixed key order. An explicit null is read as absent and then left
    // out, so it does not come back as null. Snake case keys such as bank_clearing_number are
    // accepted on input but written in camel case.
    const Case cases[] = {
        {R"({"accountType": "ESR", "esrReference": "210000000003139471430009017", "identification": "01-1234-5", "bankClearingNumber": 700})",
         R"({"accountType":"ESR","esrReference":"210000000003139471430009017","identification":"01-1234-5","bankClearingNumber":700})"},
        {R"({"accountType": "IBAN", "esrReference": null, "identification": "CH93"})",
         R"({"accountType":"IBAN","identification":"CH93"})"},
        {R"({"account_type": "ACCOUNT", "identification": "A", "bank_clearing_number": 9000})",
         R"({"accountType":"ACCOUNT","identification":"A","bankClearingNumber":9000})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encoded(decoded<GetSubscriptionDataRequestBody>(c.json)), c.reencoded) << c.json;

    // An optional field may be missing but not malformed: bankClearingNumber fails both as the
    // text "700" and as the fraction 7.5.
    for (const char* json : {R"({"identification": "x"})", R"({"accountType": "PC"})",
                             R"({"accountType": "pc", "identification": "x"})",
                             R"({"accountType": "PC", "identification": "x", "bankClearingNumber": "700"})",
                             R"({"accountType": "PC", "identification": "x", "bankClearingNumber": 7.5})"})
        EXPECT_THROW(decoded<GetSubscriptionDataRequestBody>(json), DecodingError) << json;
}

TEST(SubscribeToBillerRequestBody, EmptyReferenceIsStillWritten) {
    EXPECT_EQ(encoded(SubscribeToBillerRequestBody{"ACC-1", "B-1", std::nullopt}),
              R"({"accountNumber":"ACC-1","billerId":"B-1"})");
    // Only nullopt drops the key. An empty string is a value and is written as "", so callers must
    // pass nullopt to leave the reference out.
    EXPECT_EQ(encoded(SubscribeToBillerRequestBody{"ACC-1", "B-1", ""}),
              R"({"accountNumber":"ACC-1","billerId":"B-1","esrReference":""})");
    const auto body = decoded<SubscribeToBillerRequestBody>(
        R"({"accountNumber": "A", "billerId": "B", "esrReference": "R"})");
    EXPECT_EQ(body.esrReference, std::optional<std::string>("R"));
    EXPECT_THROW(decoded<SubscribeToBillerRequestBody>(R"({"accountNumber": "A"})"), DecodingError);
}

TEST(SubscriptionData, ThreeRequiredTexts) {
    const auto data = decoded<SubscriptionData>(R"({"accountNumber": "A", "billerId": "B", "ebillId": "E"})");
    EXPECT_EQ(data.ebillId, "E");
    EXPECT_FALSE(data.esrReference.has_value());
    // ebill_id shows that the snake case spelling also satisfies a required key.
    EXPECT_EQ(decoded<SubscriptionData>(
                  R"({"accountNumber": "A", "billerId": "B", "ebill_id": "E", "esrReference": "R"})")
                  .esrReference,
              std::optional<std::string>("R"));
    // A required text fails when missing, when null and when given as a number; nothing is
    // converted to text.
    for (const char* json : {R"({"accountNumber": "A", "billerId": "B"})",
                             R"({"accountNumber": "A", "billerId": null, "ebillId": "E"})",
                             R"({"accountNumber": 1, "billerId": "B", "ebillId": "E"})"})
        EXPECT_THROW(decoded<SubscriptionData>(json), DecodingError) << json;
}

TEST(BillerDataResponse, RelationAddedIsARequiredBoolean) {
    const auto answer = decoded<BillerDataResponse>(R"({"relationAdded": true})");
    EXPECT_TRUE(answer.relationAdded);
    EXPECT_FALSE(answer.url.has_value());
    EXPECT_EQ(decoded<BillerDataResponse>(R"({"relationAdded": false, "url": "https://example.test"})").url,
              std::optional<std::string>("https://example.test"));
    // Neither the text "true" nor the number 1 counts as a boolean, and null does not fall back to
    // false.
    for (const char* json : {R"({"url": "x"})", R"({"relationAdded": "true"})", R"({"relationAdded": null})",
                             R"({"relationAdded": 1})"})
        EXPECT_THROW(decoded<BillerDataResponse>(json), DecodingError) << json;
}

} // namespace
} // namespace hvk
