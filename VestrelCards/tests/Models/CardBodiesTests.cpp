// The limit types, the processing options with the replacement information, the card faces and
// the request bodies: strict decoding, and bodies that leave absent fields out.
#include "VestrelCards/Models/CardFaces.h"
#include "VestrelCards/Models/CardProcessingOption.h"
#include "VestrelCards/Models/CardRequestBodies.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

// 2024-03-01T08:30:00.750Z: the encoder writes whole seconds.
const Date morning = Date::fromTimeIntervalSince1970(1709281800.75);
// Twelve hours after the whole second of morning: 08:30:00 plus 43200 seconds gives 20:30:00Z, the
// "to" text that the LimitEntryBody test expects.
const Date evening = Date::fromTimeIntervalSince1970(1709281800 + 12 * 3600);

// Accepts whatever type the encoder can write. The tests compare the whole returned text, so key
// order, spacing and left-out keys all count.
std::string encoded(const auto& value) {
    return JSONEncoder::shared().encode(value);
}

TEST(CardLimitType, RoundTripsEveryCaseAndRefusesOtherTexts) {
    using enum CardLimitType;
    // The texts are the wire format and can't be derived from the enumerator names: card is
    // written as CARD_LIMIT.
    const std::vector<std::pair<CardLimitType, const char*>> cases{{global, "GLOBAL"},
                                                                   {card, "CARD_LIMIT"},
                                                                   {daily, "DAILY"},
                                                                   {dailyTemporary, "DAILY_TEMPORARY"},
                                                                   {monthly, "MONTHLY"},
                                                                   {monthlyTemporary, "MONTHLY_TEMPORARY"},
                                                                   {availableToday, "AVAILABLE_TODAY"}};
    for (const auto& [type, text] : cases) {
        // The encoder must produce a quoted JSON string, so the quotes are added to the bare text
        // of the table.
        EXPECT_EQ(encoded(type), std::string("\"") + text + "\"");
        // Decoding starts from the encoder's own output, whose exact text the line above has
        // already pinned down, so a mismatch here points at the decoder.
        EXPECT_EQ(JSONDecoder::shared().decode<CardLimitType>(encoded(type)), type) << text;
    }
    // CARD is the enumerator's name in capitals but not its text, the next two differ from DAILY
    // in case alone, and 1 is a number where a string is required.
    for (const char* bad : {R"("CARD")", R"("daily")", R"("Daily")", R"("")", "1"})
        EXPECT_THROW(JSONDecoder::shared().decode<CardLimitType>(bad), DecodingError) << bad;
}

// An id or charge may be missing or null, and both decode to an empty optional. The code and the
// description are required.
TEST(CardProcessingOption, TakesAnAbsentOrNullIdAndChargeAsNone) {
    auto option = [](const char* text) { return JSONDecoder::shared().decode<CardProcessingOption>(text); };
    for (const char* text : {R"({"code": 3, "description": "Lost"})",
                             R"({"id": null, "charge": null, "code": 3, "description": "Lost"})"}) {
        auto plain = option(text);
        EXPECT_FALSE(plain.id.has_value()) << text;
        EXPECT_FALSE(plain.charge.has_value()) << text;
        EXPECT_EQ(plain.code, 3);
        EXPECT_EQ(plain.description, "Lost");
    }
    auto charged =
        option(R"({"id": "R-1", "charge": {"value": 20, "currency": "CHF"}, "code": 7, "description": "x"})");
    EXPECT_EQ(charged.id, "R-1");
    EXPECT_EQ(charged.charge, Amount(Decimal(20), "CHF"));
    // The last text shows that optional does not mean lenient: a charge may be absent, but one
    // that is present without its currency fails the whole option. The code as the text "3" is not
    // converted to a number.
    for (const char* bad : {R"({"description": "Lost"})", R"({"code": "3", "description": "Lost"})",
                            R"({"code": 3})", R"({"code": 3, "description": "x", "charge": {"value": 1}})"})
        EXPECT_THROW(option(bad), DecodingError) << bad;
}

TEST(CardReplacementInfo, DecodesWholeOrFailsWhole) {
    // One object mixes a camelCase key with the snake_case address_card_owner, and both reach
    // their members. Empty lists are valid values, not missing ones.
    auto info = JSONDecoder::shared().decode<CardReplacementInfoResponse>(
        R"({"addressAccountOwner": ["Anna Muster", "Seestrasse 1", "3600 Thun"], "address_card_owner": [],
            "orderNewPin": true, "orderOptions": []})");
    EXPECT_EQ(info.addressAccountOwner.size(), 3u);
    EXPECT_TRUE(info.addressCardOwner.empty());
    EXPECT_TRUE(info.orderNewPin);
    EXPECT_TRUE(info.orderOptions.empty());
    // The first text lacks orderNewPin, which must not silently become false. In the second, the
    // first option is complete and the other lacks its code: the response is refused rather than
    // shortened to one option.
    for (const char* bad : {R"({"addressAccountOwner": [], "addressCardOwner": [], "orderOptions": []})",
                            R"({"addressAccountOwner": [], "addressCardOwner": [], "orderNewPin": false,
              "orderOptions": [{"code": 1, "description": "Defect"}, {"description": "Lost"}]})"})
        EXPECT_THROW(JSONDecoder::shared().decode<CardReplacementInfoResponse>(bad), DecodingError) << bad;
    // The block reasons follow the same rule: a reason without a description fails the response
    // that holds it.
    EXPECT_THROW(JSONDecoder::shared().decode<CardBlockStateReasonResponse>(R"({"reasons": [{"code": 1}]})"),
                 DecodingError);
    EXPECT_EQ(
        JSONDecoder::shared()
            .decode<CardBlockStateReasonResponse>(R"({"reasons": [{"code": 1, "description": "Lost"}]})")
            .reasons.size(),
        1u);
}

TEST(CardFacesModel, DecodesFacesAndRefusesABrokenOneOrAMissingBase) {
    // Both top-level keys are in snake_case here, and the second face leaves out its image and
    // both logos. The null blocked logo of the first face must decode like an absent one.
    auto faces = JSONDecoder::shared().decode<CardFaces>(
        R"({"base_url": "/cards/faces/", "card_faces": [
            {"cardProductId": 101, "cardBackgroundImage": "debit_blue", "schemeLogo": "mastercard",
             "schemeLogoBlocked": null, "textColor": "WHITE"},
            {"cardProductId": 205, "textColor": "BLACK"}]})");
    // A relative base is accepted and kept as written; decoding does not resolve it against a
    // host.
    EXPECT_EQ(faces.baseUrl.absoluteString(), "/cards/faces/");
    // An ASSERT, because the lines below index both elements and must not run on a shorter list.
    ASSERT_EQ(faces.cardFaces.size(), 2u);
    EXPECT_EQ(faces.cardFaces[0].cardBackgroundImage, "debit_blue");
    EXPECT_FALSE(faces.cardFaces[0].schemeLogoBlocked.has_value());
    // The optionals are tested for presence and not for content, so this one check fails as soon
    // as one of the three holds a value.
    EXPECT_FALSE(faces.cardFaces[1].cardBackgroundImage || faces.cardFaces[1].schemeLogo ||
                 faces.cardFaces[1].schemeLogoBlocked);
    EXPECT_TRUE(JSONDecoder::shared()
                    .decode<CardFaces>(R"({"baseUrl": "https://cdn.example/faces", "cardFaces": []})")
                    .cardFaces.empty());
    // In order: no base, a null base, a face without a text colour, a product id given as text,
    // one with a fraction, and no face list at all. An empty list is valid, but the key must be
    // there.
    for (const char* bad :
         {R"({"cardFaces": []})", R"({"baseUrl": null, "cardFaces": []})",
          R"({"baseUrl": "https://x", "cardFaces": [{"cardProductId": 1}]})",
          R"({"baseUrl": "https://x", "cardFaces": [{"cardProductId": "1", "textColor": "W"}]})",
          R"({"baseUrl": "https://x", "cardFaces": [{"cardProductId": 1.5, "textColor": "W"}]})",
          R"({"baseUrl": "https://x"})"})
        EXPECT_THROW(JSONDecoder::shared().decode<CardFaces>(bad), DecodingError) << bad;
}

TEST(LimitEntryBody, WritesTheDecimalExactlyAndDatesOnlyWhenPresent) {
    // Empty dates leave their keys out altogether instead of writing null, and 250 appears without
    // a decimal point.
    EXPECT_EQ(encoded(LimitEntry{.type = CardLimitType::daily, .value = Decimal(250), .from = {}, .to = {}}),
              R"({"type":"DAILY","value":250})");
    // The value is parsed from text because a binary floating-point number can't hold 99.95
    // exactly. The 0.75 seconds of morning are cut off, giving 08:30:00Z.
    EXPECT_EQ(
        encoded(LimitEntry{.type = CardLimitType::dailyTemporary,
                           .value = *Decimal::parse("99.95"),
                           .from = morning,
                           .to = evening}),
        R"({"type":"DAILY_TEMPORARY","value":99.95,"from":"2024-03-01T08:30:00Z","to":"2024-03-01T20:30:00Z"})");
    // The reverse direction also takes a date without a time, and a "to" without a "from".
    auto decoded = JSONDecoder::shared().decode<LimitEntry>(
        R"({"type": "MONTHLY", "value": 1000.5, "to": "2024-03-01"})");
    EXPECT_EQ(decoded.type, CardLimitType::monthly);
    EXPECT_EQ(decoded.value, *Decimal::parse("1000.5"));
    EXPECT_FALSE(decoded.from.has_value());
    // A bare date means midnight UTC: 1709251200 is 30600 seconds, or eight and a half hours,
    // before the whole second of morning.
    EXPECT_EQ(decoded.to, Date::fromTimeIntervalSince1970(1709251200));
    EXPECT_THROW(JSONDecoder::shared().decode<LimitEntry>(R"({"type": "MONTHLY", "value": "1"})"),
                 DecodingError);
}

TEST(LimitChangeAndReplacementBodies, WriteTheirRequiredKeysAlways) {
    // A body without entries still writes its key with an empty list.
    EXPECT_EQ(encoded(CardLimitChangeBody{}), R"({"limits":[]})");
    // The entries keep the order they were given in; monthly stays ahead of daily although the
    // enumeration texts would sort the other way.
    EXPECT_EQ(encoded(CardLimitChangeBody{
                  {LimitEntry{.type = CardLimitType::monthly, .value = Decimal(5000), .from = {}, .to = {}},
                   LimitEntry{.type = CardLimitType::daily, .value = Decimal(1500), .from = {}, .to = {}}}}),
              R"({"limits":[{"type":"MONTHLY","value":5000},{"type":"DAILY","value":1500}]})");
    // The two addresses are empty optionals and disappear, while orderNewPin is written even when
    // false. A false flag must not be treated as absent.
    EXPECT_EQ(encoded(ReplaceRequestBody{.addressAccountOwner = {},
                                         .addressCardOwner = {},
                                         .orderNewPin = false,
                                         .replaceReasonCode = 12}),
              R"({"orderNewPin":false,"replaceReasonCode":12})");
    // An address that is present but has no lines is written as [], unlike the empty optional
    // above that drops the key. Code that tests for an empty list instead of a missing optional
    // would lose this difference.
    EXPECT_EQ(
        encoded(
            ReplaceRequestBody{.addressAccountOwner = std::vector<std::string>{"Anna Muster", "3600 Thun"},
                               .addressCardOwner = std::vector<std::string>{},
                               .orderNewPin = true,
                               .replaceReasonCode = 2}),
        R"({"addressAccountOwner":["Anna Muster","3600 Thun"],"addressCardOwner":[],"orderNewPin":true,"replaceReasonCode":2})");
}

} // namespace
} // namespace hvk
