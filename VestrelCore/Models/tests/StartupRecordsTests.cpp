/*
 * Checks the JSON rules and value semantics of three response records used around startup and
 * document download. Decoding treats an absent optional key and an explicit null alike, while a
 * value of the wrong type throws DecodingError. Encoding leaves out keys without a value, and
 * equality and hash have to take every field of the maintenance record into account.
 */
#include "VestrelCore/Models/DocumentDownloadResponse.h"
#include "VestrelCore/Models/StartupRecords.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::encoded;

TEST(AppUpdateCheckData, BothFieldsOptional) {
    struct Case {
        const char* json;
        std::optional<bool> optionalUpdate;
        std::optional<std::string> nextAuthStep;
        const char* reencoded;
    };
    // Each row gives the input, the two expected fields and the compact text after re-encoding.
    // The last row shows that nulls are not written back: two null keys go in and an empty object
    // comes out.
    const Case cases[] = {
        {"{}", std::nullopt, std::nullopt, "{}"},
        {R"({"optionalUpdate": false})", false, std::nullopt, R"({"optionalUpdate":false})"},
        {R"({"optionalUpdate": true, "nextAuthStep": "OTP"})", true, "OTP",
         R"({"optionalUpdate":true,"nextAuthStep":"OTP"})"},
        {R"({"optionalUpdate": null, "nextAuthStep": null})", std::nullopt, std::nullopt, "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto data = decoded<AppUpdateCheckData>(c.json);
        EXPECT_EQ(data.optionalUpdate, c.optionalUpdate);
        EXPECT_EQ(data.nextAuthStep, c.nextAuthStep);
        EXPECT_EQ(encoded(data), c.reencoded);
    }
    // The text "false" is not converted to a boolean, nor the number 2 to a text.
    EXPECT_THROW(decoded<AppUpdateCheckData>(R"({"optionalUpdate": "false"})"), DecodingError);
    EXPECT_THROW(decoded<AppUpdateCheckData>(R"({"nextAuthStep": 2})"), DecodingError);
}

TEST(MaintenanceResponse, EqualityAndHashCoverAllFiveFields) {
    const MaintenanceResponse base{true, false, "Maintenance", "Until 6 am", "Maintenance: until 6 am"};
    const std::hash<MaintenanceResponse> hash;
    MaintenanceResponse same = base;
    EXPECT_EQ(same, base);
    EXPECT_EQ(hash(same), hash(base));

    // Each copy differs from the base in exactly one field, so a field left out of the comparison
    // makes its own variant equal to the base and fails the test.
    std::vector<MaintenanceResponse> variants(5, base);
    variants[0].maintenanceActive = std::nullopt;
    variants[1].systemAvailable = true;
    variants[2].maintenanceTitle = std::nullopt;
    variants[3].maintenanceText = "Until 7 am";
    variants[4].maintenanceTitleAndText = std::nullopt;
    std::unordered_set<MaintenanceResponse> set{base};
    for (const auto& variant : variants) {
        EXPECT_NE(variant, base);
        set.insert(variant);
    }
    // The base plus five variants. A smaller set would mean that two of them compared equal.
    EXPECT_EQ(set.size(), 6u);
    // An absent title is not the same as an empty one.
    MaintenanceResponse empty = base;
    empty.maintenanceTitle = "";
    EXPECT_NE(empty, variants[2]);
    EXPECT_NE(hash(empty), hash(variants[2]));
}

TEST(DocumentDownloadResponse, LinkIsOptionalButComplete) {
    const auto pending = decoded<DocumentDownloadResponse>(R"({"progress": 40, "downloadId": "D-1"})");
    EXPECT_EQ(pending.progress, 40);
    EXPECT_EQ(pending.downloadId, "D-1");
    EXPECT_FALSE(pending.links.has_value());

    // The link object may lack its href, which leaves links present with an empty href inside. The
    // first entry of the failing list differs: there downloadUrl itself is missing, and that
    // throws.
    const auto noHref = decoded<DocumentDownloadResponse>(
        R"({"progress": 100, "downloadId": "D", "links": {"downloadUrl": {}}})");
    ASSERT_TRUE(noHref.links.has_value());
    EXPECT_FALSE(noHref.links->downloadUrl.href.has_value());

    const auto ready = decoded<DocumentDownloadResponse>(
        R"({"progress": 100, "downloadId": "D", "links": {"downloadUrl": {"href": "/documents/D/file"}}})");
    EXPECT_EQ(ready.links->downloadUrl.href, std::optional<std::string>("/documents/D/file"));

    // Progress must be a whole number, so both "40" and 40.5 fail. A null downloadUrl fails too,
    // because it is required once links is there.
    const char* failing[] = {
        R"({"progress": 100, "downloadId": "D", "links": {}})",
        R"({"progress": "40", "downloadId": "D"})",
        R"({"progress": 40.5, "downloadId": "D"})",
        R"({"downloadId": "D"})",
        R"({"progress": 40})",
        R"({"progress": 40, "downloadId": 1})",
        R"({"progress": 40, "downloadId": "D", "links": {"downloadUrl": {"href": 5}}})",
        R"({"progress": 40, "downloadId": "D", "links": {"downloadUrl": null}})",
    };
    for (const char* json : failing)
        EXPECT_THROW(decoded<DocumentDownloadResponse>(json), DecodingError) << json;
}

} // namespace
} // namespace hvk
