// The accounts a card can be linked with and the card's regions: strict decoding, identities made
// on decoding, the two region flags and the region update body.
#include "VestrelCards/Models/MultiAccount.h"
#include "VestrelCards/Models/Region.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace hvk {
namespace {

// The entry's own "id", the "extra" key and the "other" key inside the account are surplus:
// decoding passes over them, and the encoded text checked in the first test holds none of them.
// The next test reuses this text as its known good entry, so it has to stay decodable.
const char* entryJSON = R"({"id": "ignored", "associatedWithCard": true, "mainAccount": false, "extra": 1,
    "account": {"id": "A-1", "accountNumber": "100.471.001", "accountOwner": "Anna Muster",
                "balance": {"value": 8412.35, "currency": "CHF"}, "category": "Haushalt", "other": {}}})";

// Decoding the same text twice gives two different ids, so the identity is made while decoding and
// is not read from the "id" key that the text carries. Code that compares entries from two answers
// therefore can't match them by this id; the account's own id, "A-1", comes through unchanged.
TEST(MultiAccountModel, EachDecodedEntryGetsANewIdentityAndTheOtherFieldsAsSent) {
    auto first = JSONDecoder::shared().decode<MultiAccount>(entryJSON);
    auto second = JSONDecoder::shared().decode<MultiAccount>(entryJSON);
    EXPECT_NE(first.id, second.id);
    EXPECT_TRUE(first.associatedWithCard);
    EXPECT_FALSE(first.mainAccount);
    EXPECT_EQ(first.account.id, "A-1");
    // The expected value is parsed from text as a Decimal, so the amount has to come through
    // decoding as exactly 8412.35, without the rounding of a binary floating-point number.
    EXPECT_EQ(first.account.balance.value, *Decimal::parse("8412.35"));
    EXPECT_EQ(first.account.category, second.account.category);

    // The whole text is compared, so the order of the keys counts as well as their values. The
    // generated id must not appear in it.
    auto text = JSONEncoder::shared().encode(first);
    EXPECT_EQ(text,
              R"({"associatedWithCard":true,"mainAccount":false,"account":{"id":"A-1","accountNumber":)"
              R"("100.471.001","accountOwner":"Anna Muster","balance":{"value":8412.35,"currency":"CHF"},)"
              R"("category":"Haushalt"}})");
    // Since the encoded text carries no id, decoding it again makes another one: a round trip
    // keeps the fields but not the identity.
    EXPECT_NE(JSONDecoder::shared().decode<MultiAccount>(text).id, first.id);
}

// The empty list and the list with one good entry come first, to show that the wrapper and
// entryJSON decode by themselves. A throw further down can then only come from the entry that was
// added.
TEST(MultiAccountModel, OneBrokenEntryFailsTheWholeAnswer) {
    EXPECT_TRUE(JSONDecoder::shared().decode<MultiAccountResponse>(R"({"data": []})").data.empty());
    EXPECT_EQ(JSONDecoder::shared()
                  .decode<MultiAccountResponse>(std::string(R"({"data": [)") + entryJSON + "]}")
                  .data.size(),
              1u);
    // In turn: a flag sent as text beside an empty account, an account without its category, a
    // balance without its currency, and a null flag. Each stands behind a valid entry, so a
    // decoder that skipped broken entries and kept the good one would fail here.
    for (
        const char* bad : {
            R"({"associatedWithCard": true, "mainAccount": "false", "account": {}})",
            R"({"associatedWithCard": true, "mainAccount": false, "account": {"id": "A", "accountNumber": "1",
                 "accountOwner": "O", "balance": {"value": 1, "currency": "CHF"}}})",
            R"({"associatedWithCard": true, "mainAccount": false, "account": {"id": "A", "accountNumber": "1",
                 "accountOwner": "O", "balance": {"value": 1}, "category": "c"}})",
            R"({"associatedWithCard": null, "mainAccount": false, "account": {"id": "A", "accountNumber": "1",
                 "accountOwner": "O", "balance": {"value": 1, "currency": "CHF"}, "category": "c"}})",
        })
        EXPECT_THROW(JSONDecoder::shared().decode<MultiAccountResponse>(std::string(R"({"data": [)") +
                                                                        entryJSON + "," + bad + "]}"),
                     DecodingError)
            << bad;
}

// The extra text is pasted in as it is after the signature, so it must start with its own comma,
// as in `, "countries": []`. The state is put between quotes without escaping.
std::string regionJSON(const std::string& state, const std::string& extra = "") {
    return R"({"regionId": "EU", "regionName": "Europe", "blockingState": ")" + state +
           R"(", "signature": "c2lnbmVk")" + extra + "}";
}

Region region(const std::string& state, const std::string& extra = "") {
    return JSONDecoder::shared().decode<Region>(regionJSON(state, extra));
}

// Use is refused in one case only, BLOCKED without a range; a range turns both flags of a blocked
// region to true. For ACTIVE the range changes only the restriction flag, and TEMPORARY_ACTIVE
// counts as restricted even without a range. No clock is set, so the expected flags rest on
// whether a range is present and not on today's date.
TEST(RegionModel, TheTwoFlagsFollowTheStateAndTheTimeRange) {
    const std::string range = R"(, "timeRange": {"from": "2026-12-20", "to": "2027-01-10T23:59:59Z"})";
    struct Case {
        const char* state;
        bool withRange;
        bool allowsUse;
        bool hasTimeRestriction;
    };
    for (const auto& c : std::vector<Case>{{"ACTIVE", false, true, false},
                                           {"ACTIVE", true, true, true},
                                           {"BLOCKED", false, false, false},
                                           {"BLOCKED", true, true, true},
                                           {"TEMPORARY_ACTIVE", false, true, true},
                                           {"TEMPORARY_ACTIVE", true, true, true}}) {
        auto r = region(c.state, c.withRange ? range : "");
        EXPECT_EQ(r.allowsUse(), c.allowsUse) << c.state << c.withRange;
        EXPECT_EQ(r.hasTimeRestriction(), c.hasTimeRestriction) << c.state << c.withRange;
    }
}

// A missing key and a null both decode to no value, while [] decodes to a list that is present and
// empty. Equality keeps these two apart, so code that treats them alike would lose a difference
// the model preserves.
TEST(RegionModel, KeepsAnEmptyCountryListApartFromNone) {
    auto none = region("ACTIVE");
    auto empty = region("ACTIVE", R"(, "countries": [])");
    auto nulls = region("ACTIVE", R"(, "countries": null, "timeRange": null)");
    EXPECT_FALSE(none.countries.has_value());
    EXPECT_FALSE(none.timeRange.has_value());
    ASSERT_TRUE(empty.countries.has_value());
    EXPECT_TRUE(empty.countries->empty());
    EXPECT_NE(none, empty);
    EXPECT_EQ(none, nulls);
    EXPECT_EQ(none.id(), "EU");
    // Only the signature differs in this copy, and the id is still "EU". Equality therefore looks
    // beyond the id.
    auto resigned = none;
    resigned.signature = "other";
    EXPECT_NE(none, resigned);

    // Hashing agrees with equality: equal regions fall together, the others stay apart.
    const std::unordered_set<Region> set{none, nulls, empty, resigned, region("TEMPORARY_ACTIVE")};
    // Five regions go in, and none and nulls merge because they are equal. That leaves none,
    // empty, resigned and the TEMPORARY_ACTIVE one, which makes 4.
    EXPECT_EQ(set.size(), 4u);
    EXPECT_EQ(std::hash<Region>{}(none), std::hash<Region>{}(nulls));
}

// The lambda varies only the start of the range and returns it by value, so the date outlives the
// temporary region it is read from. A date without a time means midnight UTC, not midnight in the
// device's time zone.
TEST(RegionModel, ReadsTheThreeDateFormsAsTheSameKindOfInstant) {
    auto from = [](const char* text) {
        return region("TEMPORARY_ACTIVE",
                      std::string(R"(, "timeRange": {"from": ")") + text + R"(", "to": "2027-01-01"})")
            .timeRange->from;
    };
    const auto midnight = Date::fromTimeIntervalSince1970(1798761600); // 2027-01-01T00:00:00Z
    EXPECT_EQ(from("2027-01-01"), midnight);
    EXPECT_EQ(from("2027-01-01T00:00:00Z"), midnight);
    EXPECT_EQ(from("2027-01-01T00:00:00.000Z"), midnight);
}

// The second region is placed behind a valid one, and the BLOCKED case proves that such a pair
// decodes to 2 regions. After that each throw is due to the second region alone.
TEST(RegionModel, AnUnlistedStateOrABrokenRangeFailsTheWholeList) {
    auto list = [](const std::string& second) {
        return JSONDecoder::shared().decode<CardRegionsResponse>(R"({"regions": [)" + regionJSON("ACTIVE") +
                                                                 "," + second + "]}");
    };
    EXPECT_EQ(list(regionJSON("BLOCKED")).regions.size(), 2u);
    // States are matched letter for letter, so another case or a near spelling is refused. The
    // others are a range without its end, a date written day first, and a region without its
    // signature.
    for (const auto& bad :
         {regionJSON("active"), regionJSON("Blocked"), regionJSON("TEMPORARILY_ACTIVE"),
          regionJSON("ACTIVE", R"(, "timeRange": {"from": "2026-12-20"})"),
          regionJSON("ACTIVE", R"(, "timeRange": {"from": "20.12.2026", "to": "2027-01-01"})"),
          std::string(R"({"regionId": "EU", "regionName": "Europe", "blockingState": "ACTIVE"})")})
        EXPECT_THROW(list(bad), DecodingError) << bad;
}

// One body is encoded twice. Without a range the key is left out altogether rather than sent as
// null.
TEST(RegionUpdateBody, SendsATimeRangeOnlyWhenGiven) {
    UpdateRegionBlockingStateRequestBody body{.blockingState = Region::BlockingState::blocked,
                                              .regionName = "Europe",
                                              .signature = "c2lnbmVk",
                                              .timeRange = std::nullopt};
    EXPECT_EQ(JSONEncoder::shared().encode(body),
              R"({"blockingState":"BLOCKED","regionName":"Europe","signature":"c2lnbmVk"})");
    body.blockingState = Region::BlockingState::temporaryActive;
    // The half second in the start is dropped on encoding: 1798761600.5 is written as 00:00:00Z,
    // with no fraction. The end is 604799 seconds after 1798761600, one second short of seven
    // days, hence 23:59:59 on 7 January.
    body.timeRange =
        TimeRange{Date::fromTimeIntervalSince1970(1798761600.5), Date::fromTimeIntervalSince1970(1799366399)};
    EXPECT_EQ(JSONEncoder::shared().encode(body),
              R"({"blockingState":"TEMPORARY_ACTIVE","regionName":"Europe","signature":"c2lnbmVk",)"
              R"("timeRange":{"from":"2027-01-01T00:00:00Z","to":"2027-01-07T23:59:59Z"}})");
}

} // namespace
} // namespace hvk
