// The master-data wire models: required and optional fields, enumerations read exactly, snake-case
// keys, dates in and out in UTC, the address identity string and the conversion of an update's
// address, and bodies written without their absent fields.
#include "MdmTestSupport.h"
#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/Models/DigitalAddress.h"
#include "VestrelMdm/Models/MasterDataReferenceModels.h"
#include "VestrelMdm/Models/PostalAddress.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using mdmtest::at;
using mdmtest::decoded;
using mdmtest::encoded;
using mdmtest::fails;

// The rows mostly come in pairs: a body that must be rejected and a near neighbour that must be
// read. The neighbour shows which single detail causes the failure, so a change to one row usually
// calls for a look at the other.
TEST(MasterDataModelsTest, AnswersFailWholeOnABadRecordAndReadWhatMayBeAbsent) {
    // Each decode sits in a lambda because the rows read different response types, which one table
    // could not hold as plain data. The function returns true when the decoder throws, whatever it
    // throws, so a row proves that reading failed but not for which reason.
    struct Case {
        const char* what;
        std::function<bool()> failsToRead;
        bool expectFailure;
    };
    // A missing list and an empty list are different answers: "{}" fails because the key is
    // required, while an empty array under that key is read as no labels.
    const std::vector<Case> cases{
        {"labels without their key", [] { return fails<AddressSettingsResponse>("{}"); }, true},
        {"empty label list", [] { return fails<AddressSettingsResponse>(R"({"postOfficeBoxLabels": []})"); },
         false},
        {"postcode as a number",
         [] { return fails<CitiesResponse>(R"({"cities": [{"name": "Bern", "zipCode": 3000}]})"); }, true},
        {"country without description",
         [] { return fails<DomicileCountriesResponse>(R"({"countries": [{"id": "1", "isoCode": "CH"}]})"); },
         false},
        {"country without iso code",
         [] {
             // The first country equals the one accepted in the row above, so the failure can only
             // come from the second, which has a description but no iso code.
             return fails<DomicileCountriesResponse>(
                 R"({"countries": [{"id": "1", "isoCode": "CH"}, {"id": "2", "description": "X"}]})");
         },
         true},
        {"unknown sanity value",
         [] {
             // An unknown value must not be read as if the key were absent. An address without any
             // sanity value is accepted further down, so a lenient reading would hide the
             // difference.
             return fails<PostalAddress>(
                 R"({"id": "A", "addressType": "T", "sanityValue": "TECHNICAL_ID_MISSING"})");
         },
         true},
        {"sanity value in lower case",
         [] {
             return fails<PostalAddress>(
                 R"({"id": "A", "addressType": "T", "sanityValue": "data_complete"})");
         },
         true},
        {"address without sanity value",
         [] { return fails<PostalAddress>(R"({"id": "A", "addressType": "T"})"); }, false},
        {"postcode of an address as a number",
         [] { return fails<PostalAddress>(R"({"id": "A", "addressType": "T", "zipCode": 8000})"); }, true},
        {"country object without description",
         [] {
             // The country may be missing from an address, but once it is there it needs its
             // description. The countries of the domicile list are read by another rule: there the
             // description may be absent.
             return fails<PostalAddress>(R"({"id": "A", "addressType": "T", "country": {"isoCode": "CH"}})");
         },
         true},
        {"date in no accepted form",
         [] { return fails<PostalAddress>(R"({"id": "A", "addressType": "T", "validFrom": "1.3.2025"})"); },
         true},
        {"one bad address fails the list",
         [] {
             // Address A is complete by itself, as the row without a sanity value shows. B lacks
             // its address type, and the list fails with it instead of dropping the one entry.
             return fails<PostalAddressesResponse>(
                 R"({"addresses": [{"id": "A", "addressType": "T"}, {"id": "B"}]})");
         },
         true},
        {"with digital addresses but no sanity value",
         [] {
             // The sanity value is optional in a plain postal address but required in this type,
             // so the same body without the digital list would still read as the plain one.
             return fails<PostalAddressWithDigitalAddresses>(
                 R"({"id": "A", "addressType": "T", "digitalAddresses": []})");
         },
         true},
        {"with digital addresses but without the list",
         [] {
             return fails<PostalAddressWithDigitalAddresses>(
                 R"({"id": "A", "addressType": "T", "sanityValue": "DATA_COMPLETE"})");
         },
         true},
        {"created change without processing state",
         [] { return fails<CreateAddressChangeResponse>(R"({"address": {"id": "A", "addressType": "T"}})"); },
         true},
        {"processing state in lower case",
         [] { return fails<UpdateAddressChangeResponse>(R"({"processingState": "processed"})"); }, true},
        {"digital address type in lower case",
         [] {
             // Everything but the lower-case type is well formed, so this row fails on the
             // spelling of "mail" alone.
             return fails<DigitalAddressesResponse>(
                 R"({"addresses": [{"addressTypeId": "E1", "description": "E-Mail", "type": "mail", "sanityValue": "DATA_COMPLETE"}]})");
         },
         true},
        {"digital addresses without the list", [] { return fails<DigitalAddressesResponse>("{}"); }, true},
        {"streets without the list", [] { return fails<StreetsResponse>("{}"); }, true},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row, each with
    // its text from the table.
    for (const auto& c : cases)
        EXPECT_EQ(c.failsToRead(), c.expectFailure) << c.what;
}

TEST(MasterDataModelsTest, LabelsAndCitiesCompareByAllTheirFields) {
    // Both label fields are optional. An empty object is read as two absent values and written
    // back as "{}", with no null entries.
    const auto empty = decoded<PostOfficeBoxLabels>("{}");
    EXPECT_FALSE(empty.key);
    EXPECT_FALSE(empty.value);
    EXPECT_EQ(encoded(empty), "{}");
    // An explicit null and a missing key must give equal values; the next comparison, with key 1
    // and the same text, shows that equality does look at the key.
    const auto nullKey = decoded<PostOfficeBoxLabels>(R"({"key": null, "value": "Postfach"})");
    EXPECT_EQ(nullKey, decoded<PostOfficeBoxLabels>(R"({"value": "Postfach"})"));
    EXPECT_NE(nullKey, decoded<PostOfficeBoxLabels>(R"({"key": 1, "value": "Postfach"})"));

    const auto withoutAdditional = decoded<City>(R"({"name": "Bern", "zipCode": "3000"})");
    const auto withNull = decoded<City>(R"({"name": "Bern", "zipCode": "3000", "zipCodeAdditional": null})");
    EXPECT_EQ(withoutAdditional, withNull);
    // Equal cities need equal hashes, or a hashed container would keep the same city twice or fail
    // to find it.
    EXPECT_EQ(std::hash<City>{}(withoutAdditional), std::hash<City>{}(withNull));
    // Name and postcode match the city above and only the additional part differs, "01" against
    // absent, so an equality that skipped this field would be caught here.
    const City withAdditional{"Bern", "3000", "01"};
    EXPECT_NE(withoutAdditional, withAdditional);
}

TEST(MasterDataModelsTest, SnakeCaseKeysReadLikeTheirNames) {
    // The test gives only the snake-case spelling and reads the result through the camel-case
    // member, here "post_office_box_labels" into postOfficeBoxLabels.
    const auto labels =
        decoded<AddressSettingsResponse>(R"({"post_office_box_labels": [{"key": 2, "value": "Case"}]})");
    ASSERT_EQ(labels.postOfficeBoxLabels.size(), 1u);
    EXPECT_EQ(labels.postOfficeBoxLabels[0].key, 2);
    const auto cities = decoded<CitiesResponse>(
        R"({"cities": [{"name": "Vaduz", "zip_code": "9490", "zip_code_additional": "00"}]})");
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas inside City{...} would otherwise split the macro's arguments.
    EXPECT_EQ(cities.cities.at(0), (City{"Vaduz", "9490", "00"}));
    const auto address = decoded<PostalAddress>(R"({"id": "A1", "address_type": "DOMICILE"})");
    EXPECT_EQ(address.addressType, "DOMICILE");
}

TEST(MasterDataModelsTest, PostalAddressesReadWithTheirDatesCountryAndIdentity) {
    // The body mixes a full timestamp and a bare day, and adds a key the model does not have,
    // which must be ignored rather than fail the address.
    const auto address = decoded<PostalAddress>(R"({
        "id": "A1", "addressType": "T", "validFrom": "2025-03-01T00:00:00.250Z", "validTill": "2026-01-31",
        "street": "Main", "streetNumber": "5", "fingerprint": "F", "zipCode": "8001", "city": "Zürich",
        "country": {"isoCode": "CH", "description": "Schweiz"}, "sanityValue": "OPTIONAL_DATA_MISSING",
        "unknownKey": 1})");
    // The fraction of a second must survive: ".250" is a quarter of a second after the whole
    // second. The bare day of validTill is read as midnight UTC.
    EXPECT_EQ(address.validFrom, at("2025-03-01T00:00:00Z").addingTimeInterval(0.25));
    EXPECT_EQ(address.validTill, at("2026-01-31T00:00:00Z"));
    EXPECT_EQ(address.country, (Country{"CH", "Schweiz"}));
    EXPECT_EQ(address.sanityValue, AddressSanityValue::optionalDataMissing);

    PostalAddress bare{.id = "A1", .addressType = "T"};
    // The key is taken before name and postcode are set, so the comparison below shows that later
    // changes to these two leave it alone.
    const auto bareId = bare.combinedId();
    bare.name = "Muster";
    bare.zipCode = "3000";
    EXPECT_EQ(bare.combinedId(), bareId) << "name and postcode are no part of the identity";
    // The copy differs from its source in the street alone, so a different key can only come from
    // the street.
    PostalAddress other = bare;
    other.street = "Other";
    EXPECT_NE(bare.combinedId(), other.combinedId());
}

TEST(MasterDataModelsTest, CombinedIdsOfDifferentPartsNeverCollide) {
    // Parts that join to the same text must still give different keys.
    const auto with = [](std::string id, std::string type, std::optional<std::string> street = std::nullopt,
                         std::optional<std::string> number = std::nullopt,
                         std::optional<std::string> fingerprint = std::nullopt) {
        // Id and type are required, while the other three parts stay absent unless the caller
        // gives them. Absent and present parts can therefore be compared in the same position.
        PostalAddress address{.id = std::move(id), .addressType = std::move(type)};
        address.street = std::move(street);
        address.streetNumber = std::move(number);
        address.fingerprint = std::move(fingerprint);
        return address.combinedId();
    };
    // Both pairs join to "ABC", so plain concatenation would give one key for two addresses.
    EXPECT_NE(with("A", "BC"), with("AB", "C"));
    EXPECT_NE(with("A1", "T", "Main", "5"), with("A1", "T", "Main5"));
    // The only difference is where the "5" stands: as a number with no street, or as a street with
    // no number. An absent part must therefore leave its mark in the key.
    EXPECT_NE(with("A1", "T", std::nullopt, "5"), with("A1", "T", "5"));
    // Both join to "1:a". A colon inside the data must not be mistaken for a boundary between
    // parts.
    EXPECT_NE(with("1:", "a"), with("1", ":a"));
    // The counterpart to the checks above: equal parts must give an equal key on each call,
    // otherwise the key could not identify an address again.
    EXPECT_EQ(with("A1", "T", "Main", "5", "F"), with("A1", "T", "Main", "5", "F"));
}

TEST(MasterDataModelsTest, AnUpdatedAddressTurnsIntoAPostalAddressWithoutItsDigitalAddresses) {
    const auto response = decoded<UpdateAddressChangeResponse>(R"({
        "processingState": "MAIL",
        "address": {"id": "A1", "addressType": "T", "street": "Bahnhofstrasse", "zipCode": "8001",
                    "country": {"isoCode": "CH", "description": "Schweiz"}, "sanityValue": "INCOMPLETE_DATA",
                    "digitalAddresses": [null, {"addressTypeId": "E1", "description": "E-Mail", "type": "MAIL",
                                                "sanityValue": "DATA_COMPLETE"}]}})");
    EXPECT_EQ(response.processingState, ProcessingState::mail);
    ASSERT_TRUE(response.address);
    // The null entry counts: the list has two places, the first empty and the second filled. Code
    // that walks it must test each entry before using it.
    ASSERT_EQ(response.address->digitalAddresses.size(), 2u);
    EXPECT_FALSE(response.address->digitalAddresses[0]);
    ASSERT_TRUE(response.address->digitalAddresses[1]);
    EXPECT_FALSE(response.address->digitalAddresses[1]->id);
    EXPECT_EQ(response.address->digitalAddresses[1]->identity(), "");

    // The conversion takes the optional address as the response holds it. An absent address gives
    // an absent result, as the nullopt check below shows, so callers need no test of their own
    // beforehand.
    const auto converted = PostalAddress::fromAddressWithDigitalAddresses(response.address);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->street, "Bahnhofstrasse");
    EXPECT_EQ(converted->zipCode, "8001");
    EXPECT_EQ(converted->country, (Country{"CH", "Schweiz"}));
    EXPECT_EQ(converted->sanityValue, AddressSanityValue::incompleteData);
    EXPECT_FALSE(PostalAddress::fromAddressWithDigitalAddresses(std::nullopt));

    // Only the processing state is required in these two answers; the address may be missing from
    // either.
    const auto withoutAddress = decoded<UpdateAddressChangeResponse>(R"({"processingState": "PROCESSED"})");
    EXPECT_FALSE(withoutAddress.address);
    EXPECT_FALSE(decoded<CreateAddressChangeResponse>(R"({"processingState": "PROCESSED"})").address);
    // Null entries keep their place when written again.
    EXPECT_NE(encoded(*response.address).find(R"("digitalAddresses":[null,{)"), std::string::npos);
}

TEST(MasterDataModelsTest, RequestsLeaveOutAbsentFieldsAndCarryThePostcodeAsANumber) {
    // The requests hold the postcode as a number, 8001, while the addresses read from the back-end
    // hold it as text, "8001". Code that fills a request from an address has to convert it.
    CreateAddressChangeRequest create{.id = "A1",
                                      .addressType = "T",
                                      .street = "Bahnhofstrasse",
                                      .zipCode = 8001,
                                      .city = "Zürich",
                                      .countryIsoCode = "CH",
                                      .countryDescription = "Schweiz"};
    // Comparing the whole text also fixes the order of the keys and shows that no key appears for
    // a field left unset.
    EXPECT_EQ(encoded(create),
              R"({"id":"A1","addressType":"T","street":"Bahnhofstrasse","zipCode":8001,"city":"Zürich",)"
              R"("countryIsoCode":"CH","countryDescription":"Schweiz"})");

    UpdateAddressChangeRequest update{.addressType = "T",
                                      .street = "S",
                                      .zipCode = 8000,
                                      .city = "Zürich",
                                      .countryIsoCode = "CH",
                                      .countryDescription = "Schweiz",
                                      .fingerprint = "F"};
    const auto text = encoded(update);
    // The search covers the whole body, values included, so the values above must not contain any
    // of these names. A field written as null would be found too.
    for (const char* absent : {"postOfficeBox", "postOfficeBoxLabelKey", "addressSupplement", "validFrom",
                               "validTill", "digitalAddresses", "streetNumber"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    EXPECT_NE(text.find(R"("zipCode":8000)"), std::string::npos);

    // Dates go out in UTC: midnight in Zürich is 23:00 of the day before.
    create.validFrom = at("2025-02-28T23:00:00Z");
    EXPECT_NE(encoded(create).find(R"("validFrom":"2025-02-28T23:00:00Z")"), std::string::npos);
}

TEST(MasterDataModelsTest, DigitalAddressesWriteBackWithoutTheirAbsentFields) {
    // The entry has neither an id nor a value. Writing it back must give the same four keys and no
    // others.
    const auto list = decoded<DigitalAddressesResponse>(
        R"({"addresses": [{"addressTypeId": "P1", "description": "Mobile", "type": "PHONE", "sanityValue": "DATA_COMPLETE"}]})");
    ASSERT_EQ(list.addresses.size(), 1u);
    EXPECT_EQ(list.addresses[0].type, DigitalAddress::AddressType::phone);
    EXPECT_EQ(
        encoded(list.addresses[0]),
        R"({"addressTypeId":"P1","description":"Mobile","type":"PHONE","sanityValue":"DATA_COMPLETE"})");
    EXPECT_TRUE(decoded<DigitalAddressesResponse>(R"({"addresses": []})").addresses.empty());
    // The function matches the exact upper-case spelling and returns an empty optional for
    // anything else, so "Mail" gives no state rather than a default one.
    EXPECT_EQ(processingState("MAIL"), ProcessingState::mail);
    EXPECT_FALSE(processingState("Mail"));
}

} // namespace
} // namespace hvk
