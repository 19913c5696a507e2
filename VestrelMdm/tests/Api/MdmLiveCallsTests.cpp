// The live master-data calls against a loopback back-end: each call's method, path, query (items
// sorted by name, empty texts still sent) and body, the id of a correction kept to one path
// segment, the UTC date-time of "validFromOld", and a signature request arriving as `APIError`.
#include "MdmTestSupport.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using mdmtest::at;
using mdmtest::jsonAnswer;

constexpr const char* mdmCreatedAnswer = R"({"processingState": "PROCESSED"})";

// Runs a table of calls against one back-end and compares the single request that each leaves in
// the server's log. The routes only supply answers that can be read; what is under test is the
// request side.
TEST(MdmLiveCallsTest, EachCallSendsItsMethodPathQueryAndBody) {
    resttest::Backend backend;
    backend.server.route("GET", "/api/v1/addresses/postal", jsonAnswer(R"({"addresses": []})"));
    backend.server.route("GET", "/api/v1/addresses/digital", jsonAnswer(R"({"addresses": []})"));
    backend.server.route("PUT", "/api/v1/addresses/digital",
                         jsonAnswer(R"({"addresses": [], "processingState": "MAIL"})"));
    backend.server.route("GET", "/api/v1/addresses/countries", jsonAnswer(R"({"countries": []})"));
    backend.server.route("GET", "/api/v1/addresses/cities/search", jsonAnswer(R"({"cities": []})"));
    backend.server.route("GET", "/api/v1/addresses/streets/search", jsonAnswer(R"({"streets": []})"));
    backend.server.route("GET", "/api/v1/addresses/postal/labels",
                         jsonAnswer(R"({"postOfficeBoxLabels": []})"));
    backend.server.route("POST", "/api/v1/addresses/postal", jsonAnswer(mdmCreatedAnswer));
    backend.server.route("PUT", "/api/v1/addresses/postal/A1", jsonAnswer(mdmCreatedAnswer));
    // Registered in its escaped form, as the id "A 1/2" has to arrive. With the slash left as it
    // is, the path would have one segment more and miss this route.
    backend.server.route("PUT", "/api/v1/addresses/postal/A%201%2F2", jsonAnswer(mdmCreatedAnswer));
    const VeslApiMdm api(backend.api());

    // Building the call must have no effect of its own; the request goes out only when await()
    // subscribes.
    const auto postal = api.getPostalAddresses(false);
    EXPECT_TRUE(backend.server.requests().empty()) << "nothing is sent before a subscription";
    EXPECT_EQ(resttest::await(postal).values.size(), 1u);

    const CreateAddressChangeRequest create{.id = "A1",
                                            .addressType = "T",
                                            .street = "S",
                                            .zipCode = 9490,
                                            .city = "Vaduz",
                                            .countryIsoCode = "LI",
                                            .countryDescription = "Liechtenstein"};
    const UpdateAddressChangeRequest update{.addressType = "T",
                                            .street = "S",
                                            .zipCode = 3000,
                                            .city = "Bern",
                                            .countryIsoCode = "CH",
                                            .countryDescription = "Schweiz",
                                            .fingerprint = "F"};
    // Midnight in UTC, so the expected "validFromOld" below reads 2025-03-01T00:00:00Z whatever
    // time zone the tests run in.
    const auto midnightMarch = at("2025-03-01T00:00:00Z");
    // Only three members are set here. The "type" and "sanityValue" in the expected body of
    // "digital update" are not given by this test, so a changed default or encoding shows up in
    // that row.
    DigitalAddress mail{.addressTypeId = "E1", .description = "E-Mail", .value = "a@b.ch"};

    // One row per call. `run` hides the different result types behind a bool and delays the call
    // until the loop reaches its row, after the log has been cleared.
    struct Case {
        const char* what;
        std::function<bool()> run;
        const char* method;
        const char* target;
        std::string body;
    };
    // Generic because each call yields another type. A call passes only with exactly one value and
    // no error, so its answer must have been decoded as well.
    const auto ok = [](auto outcome) { return !outcome.error && outcome.values.size() == 1; };
    // The lambdas refer to the locals above, which outlive the loop. Targets and bodies are
    // compared as whole strings, so the order of query items and JSON members counts, and so does
    // a member too many. A blank is written as %20, not as a plus sign, and an empty body stands
    // for a call that sends none.
    const std::vector<Case> cases{
        {"current addresses", [&] { return ok(resttest::await(api.getPostalAddresses(false))); }, "GET",
         "/api/v1/addresses/postal", ""},
        {"future addresses", [&] { return ok(resttest::await(api.getPostalAddresses(true))); }, "GET",
         "/api/v1/addresses/postal?filter=FUTURE_ADDRESSES", ""},
        {"digital addresses", [&] { return ok(resttest::await(api.getDigitalAddresses())); }, "GET",
         "/api/v1/addresses/digital", ""},
        {"countries", [&] { return ok(resttest::await(api.getDomicileCountries())); }, "GET",
         "/api/v1/addresses/countries", ""},
        {"cities, items by name", [&] { return ok(resttest::await(api.searchCities("80 01", "CH"))); }, "GET",
         "/api/v1/addresses/cities/search?isoCode=CH&query=80%2001", ""},
        {"empty query still sent", [&] { return ok(resttest::await(api.searchCities("", "LI"))); }, "GET",
         "/api/v1/addresses/cities/search?isoCode=LI&query=", ""},
        {"streets", [&] { return ok(resttest::await(api.searchStreets("Bahnhof", "8001"))); }, "GET",
         "/api/v1/addresses/streets/search?query=Bahnhof&zipCode=8001", ""},
        {"labels", [&] { return ok(resttest::await(api.getPostOfficeBoxLabels())); }, "GET",
         "/api/v1/addresses/postal/labels", ""},
        {"digital update", [&] { return ok(resttest::await(api.updateDigitalAddresses({{mail}}))); }, "PUT",
         "/api/v1/addresses/digital",
         R"({"addresses":[{"addressTypeId":"E1","description":"E-Mail","type":"MAIL","value":"a@b.ch","sanityValue":"DATA_COMPLETE"}]})"},
        {"new change", [&] { return ok(resttest::await(api.createAddressChange(create, false))); }, "POST",
         "/api/v1/addresses/postal?streetVerified=false",
         R"({"id":"A1","addressType":"T","street":"S","zipCode":9490,"city":"Vaduz","countryIsoCode":"LI","countryDescription":"Liechtenstein"})"},
        {"correction",
         [&] {
             // The second argument feeds the URL alone: "A1" goes into the path, true into
             // streetVerified and the date into validFromOld. None of them appears in the expected
             // body.
             return ok(resttest::await(api.updateAddressChange(update, {"A1", true, midnightMarch})));
         },
         "PUT", "/api/v1/addresses/postal/A1?streetVerified=true&validFromOld=2025-03-01T00:00:00Z",
         R"({"addressType":"T","street":"S","zipCode":3000,"city":"Bern","countryIsoCode":"CH","countryDescription":"Schweiz","fingerprint":"F"})"},
        {"correction of an id with a slash",
         [&] {
             return ok(resttest::await(api.updateAddressChange(update, {"A 1/2", false, midnightMarch})));
         },
         "PUT", "/api/v1/addresses/postal/A%201%2F2?streetVerified=false&validFromOld=2025-03-01T00:00:00Z",
         R"({"addressType":"T","street":"S","zipCode":3000,"city":"Bern","countryIsoCode":"CH","countryDescription":"Schweiz","fingerprint":"F"})"},
    };
    for (const auto& c : cases) {
        // Drops the request of the row before, and at the first row that of the subscription check
        // above; otherwise the count of one below would fail.
        backend.server.clearRequests();
        EXPECT_TRUE(c.run()) << c.what;
        const auto requests = backend.server.requests();
        // Fatal on purpose, since the next checks index requests[0]. A failure here ends the whole
        // test, and the rows after it do not run.
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].method, c.method) << c.what;
        EXPECT_EQ(requests[0].target, c.target) << c.what;
        EXPECT_EQ(requests[0].body, c.body) << c.what;
        // Only rows with a body are held to a content type; for the GET rows nothing is said about
        // that header.
        if (!c.body.empty())
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8") << c.what;
    }
}

// Tells three failures apart by the type of their error: a refusal by the back-end, an answer that
// cannot be decoded, and an id that is stopped before anything is sent.
TEST(MdmLiveCallsTest, RefusalsArriveAsAPIErrorsAndDotIdsAreNeverSent) {
    resttest::Backend backend;
    // The 428 stands both in the JSON and in the second argument of jsonAnswer, so the two agree
    // on the status expected below.
    backend.server.route("POST", "/api/v1/addresses/postal",
                         jsonAnswer(R"({"status": 428, "code": "SIGNATURE_REQUIRED"})", 428));
    // The list is there, but its entry has nothing except an id, which does not suffice for a
    // country. The call therefore fails on reading the answer, not on a refusal.
    backend.server.route("GET", "/api/v1/addresses/countries", jsonAnswer(R"({"countries": [{"id": 1}]})"));
    const VeslApiMdm api(backend.api());

    const auto signing = resttest::await(api.createAddressChange({}, true));
    // The ASSERTs come first because the lines after them dereference the error and its APIError.
    ASSERT_TRUE(signing.error);
    ASSERT_TRUE(signing.error->as<APIError>());
    EXPECT_EQ(signing.error->as<APIError>()->status, 428);
    EXPECT_TRUE(isSignatureRequired(*signing.error));
    EXPECT_EQ(backend.server.requests().size(), 1u) << "the call neither retries nor signs";

    const auto unreadable = resttest::await(api.getDomicileCountries());
    ASSERT_TRUE(unreadable.error);
    EXPECT_FALSE(unreadable.error->as<APIError>())
        << "an answer that does not read fails as a decoding error";

    // The log still holds the POST and the GET from above; without this the final check for an
    // empty log could not hold.
    backend.server.clearRequests();
    // In a URL path ".." means the parent, so this id would address something other than one
    // postal address. Escaping does not help, as %2E%2E is read the same way; the id has to fail
    // with an error instead.
    const auto dots = resttest::await(api.updateAddressChange({}, {"..", false, Date()}));
    ASSERT_TRUE(dots.error);
    EXPECT_TRUE(dots.error->as<InvalidPathSegmentError>());
    EXPECT_TRUE(backend.server.requests().empty());
}

TEST(MdmLiveCallsTest, TheOldStartDateIsWrittenInUtcToTheSecond) {
    EXPECT_EQ(validFromOldText(at("2025-03-01T00:00:00Z")), "2025-03-01T00:00:00Z");
    // Fractions are cut off, not rounded: 23:00:00.75 stays 23:00:00. The instant is also midnight
    // of 1 March in Central European winter time, so writing local time there would give another
    // date.
    EXPECT_EQ(validFromOldText(at("2025-02-28T23:00:00Z").addingTimeInterval(0.75)), "2025-02-28T23:00:00Z");
}

} // namespace
} // namespace hvk
