// The live documents calls: each request's method, path, query and body as built, and against a
// loopback back-end that nothing is sent before a subscription, that ids stay one path segment,
// that the empty search sends the JSON literal null, that a default-delivery update succeeds on
// an empty answer, that archives are fetched as bytes and that a document link cannot lead the
// session's headers off the documents host.
#include "Api/DocumentsRequests.h"
#include "DocumentsTestSupport.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelDocuments/Api/VeslApiDocuments.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using documentstest::jsonAnswer;
using documentstest::jsonTree;

// Two kinds of test are set up here. The first calls the DocumentsRequests builders alone and
// compares the fields of each built request, so no server takes part. The others give a
// resttest::Backend its routes, make calls through VeslApiDocuments, run them with resttest::await
// and then read back what the server recorded. Await yields both the values and the error of a
// call, so success and failure are checked in the same way. Each of these tests owns its backend,
// so recorded requests do not carry over from one to another.
const URL& documentsBase() {
    static const URL base = *URL::parse("https://bank.example/api/v1");
    return base;
}

// A missing body and an empty one both come out as "", so the request table checks has_value()
// where that difference matters.
std::string documentsBodyText(const URLRequest& request) {
    return request.body ? std::string(request.body->begin(), request.body->end()) : std::string();
}

// The builders are stored as functions and run one by one in the loop. They capture base, month
// and oddPeriod by reference, so these must be declared before the table and stay unchanged while
// it runs.
TEST(DocumentsRequestsTest, EachCallHasItsMethodPathAndQueryWithIdsAsOneSegment) {
    namespace R = DocumentsRequests;
    const auto& base = documentsBase();
    const DocumentsParameters month{"MONTH", 3, DocumentsParameters::SortField::creationDate,
                                    SortingOrder::descending, DocumentsParameters::Status::all};
    auto oddPeriod = month;
    // The slash would otherwise add a path segment and the question mark would start the query
    // early. Encoded, the whole value stays in one segment as 2026%2F11%3Fx%3D1, and the real
    // query follows it.
    oddPeriod.timePeriod = "2026/11?x=1";
    struct Case {
        const char* what;
        std::function<URLRequest()> build;
        const char* method;
        const char* url;
        bool json;
    };
    // Addresses are compared as whole strings, so the order of the query parameters is fixed too.
    // The odd ids each hold a character that would change the address if left bare: the & in "ACC
    // 1&x" would begin a second parameter, and the # in "Z#1" would cut the rest off as a
    // fragment. The last column tells whether a JSON body is expected, which the method alone does
    // not decide: "prepare" is a POST without one.
    const std::vector<Case> cases{
        {"all", [&] { return R::documents(base, std::nullopt); }, "GET",
         "https://bank.example/api/v1/documents", false},
        {"paged", [&] { return R::documents(base, month); }, "GET",
         "https://bank.example/api/v1/documents/"
         "MONTH?groupsWithDetails=3&sortField=CREATION_DATE&sortOrder=DESC&"
         "status=ALL",
         false},
        {"odd period", [&] { return R::documents(base, oddPeriod); }, "GET",
         "https://bank.example/api/v1/documents/"
         "2026%2F11%3Fx%3D1?groupsWithDetails=3&sortField=CREATION_DATE&"
         "sortOrder=DESC&status=ALL",
         false},
        {"account", [&] { return R::accountDocuments(base, "ACC 1&x"); }, "GET",
         "https://bank.example/api/v1/documents?accountId=ACC%201%26x", false},
        {"details", [&] { return R::documentDetails(base, "D-1/../x"); }, "GET",
         "https://bank.example/api/v1/documents/D-1%2F..%2Fx/details", false},
        {"prepare", [&] { return R::prepareDocumentDownload(base, "D-1"); }, "POST",
         "https://bank.example/api/v1/documents/D-1", false},
        {"state", [&] { return R::downloadState(base, "DL-9"); }, "GET",
         "https://bank.example/api/v1/download/DL-9/state", false},
        {"index", [&] { return R::searchIndexState(base); }, "GET",
         "https://bank.example/api/v1/documents/search/index", false},
        {"search", [&] { return R::searchDocuments(base, std::nullopt); }, "POST",
         "https://bank.example/api/v1/documents/search", true},
        {"archive", [&] { return R::prepareMultipleDocumentsDownload(base, {{"a"}}); }, "POST",
         "https://bank.example/api/v1/documents/download", true},
        {"zip", [&] { return R::downloadZip(base, "Z#1"); }, "GET",
         "https://bank.example/api/v1/download/Z%231", false},
        {"mark read", [&] { return R::markDocumentsRead(base, {}); }, "PUT",
         "https://bank.example/api/v1/documents", true},
        {"filtered", [&] { return R::filteredDocuments(base, {}); }, "POST",
         "https://bank.example/api/v1/documents", true},
        {"default", [&] { return R::defaultDeliverySetting(base); }, "GET",
         "https://bank.example/api/v1/documents/settings/default-delivery", false},
        {"save default", [&] { return R::updateDefaultDeliverySetting(base, {}); }, "PUT",
         "https://bank.example/api/v1/documents/settings/default-delivery", true},
        {"delivery", [&] { return R::deliverySettings(base); }, "GET",
         "https://bank.example/api/v1/documents/settings/delivery", false},
        {"save delivery", [&] { return R::updateDeliverySettings(base, {}); }, "PATCH",
         "https://bank.example/api/v1/documents/settings/delivery", true},
    };
    for (const auto& c : cases) {
        const auto request = c.build();
        EXPECT_EQ(request.httpMethod, c.method) << c.what;
        // The address is optional and dereferenced just below, so a missing one has to end the
        // test here.
        ASSERT_TRUE(request.url) << c.what;
        EXPECT_EQ(request.url->absoluteString(), c.url) << c.what;
        EXPECT_EQ(request.cachePolicy, URLRequestCachePolicy::useProtocolCachePolicy) << c.what;
        EXPECT_EQ(request.timeoutInterval, 60.0) << c.what;
        EXPECT_EQ(request.body.has_value(), c.json) << c.what;
        // The content type goes with the body: a request without a body must not carry the header
        // at all.
        if (c.json)
            EXPECT_EQ(request.value("Content-Type"), "application/json; charset=utf-8") << c.what;
        else
            EXPECT_FALSE(request.value("Content-Type")) << c.what;
    }
    // A search without criteria still has a body, the four characters null, and this is why its
    // row in the table expects JSON.
    EXPECT_EQ(documentsBodyText(R::searchDocuments(base, std::nullopt)), "null");
    // Percent-encoding cannot help with these two, because dots are unreserved characters and a
    // lone dot segment is removed when an address is normalised: documents/../details would become
    // /api/v1/details. The builders therefore have to throw.
    for (const auto* dots : {".", ".."}) {
        EXPECT_THROW(R::documentDetails(base, dots), Error) << dots;
        EXPECT_THROW(R::downloadState(base, dots), Error) << dots;
    }
}

// The order of the await calls below fixes the order of the recorded requests, and the checks at
// the end use it by index: 0 list, 1 search, 2 default delivery, 3 archive, 4 read marks. A call
// added in between shifts these numbers.
TEST(DocumentsLiveCallsTest, CallsSendOnlyWhenSubscribedAndDecodeTheirAnswers) {
    resttest::Backend backend;
    // The route names the path without the query; the query is checked later on the recorded
    // target.
    backend.server.route(
        "GET", "/api/v1/documents/MONTH",
        jsonAnswer(R"({"documentGroups":[{"hasMore":false,"timePeriod":"MONTH","numberOfDays":30,)"
                   R"("timeGroupId":"2026-11","documents":[]}]})"));
    backend.server.route("POST", "/api/v1/documents/search",
                         jsonAnswer(R"({"aggregations":{},"documentIds":["D-1"]})"));
    backend.server.route("PUT", "/api/v1/documents/settings/default-delivery", TestResponse{204, {}, ""});
    backend.server.route("GET", "/api/v1/download/Z-1",
                         TestResponse{200, {{"Content-Type", "application/zip"}}, "PK\x03\x04"});
    // The answer is deliberately not JSON: it only arrives as "done" if the call hands on the raw
    // bytes without decoding them.
    backend.server.route("PUT", "/api/v1/documents", TestResponse{200, {}, "done"});
    const VeslApiDocuments api(backend.api());

    const auto list =
        api.getDocuments(DocumentsParameters{"MONTH", 3, DocumentsParameters::SortField::creationDate,
                                             SortingOrder::descending, DocumentsParameters::Status::all});
    const auto search = api.searchDocuments(std::nullopt);
    // Both calls have been created by now but neither awaited, so this check has to stay ahead of
    // the first await.
    EXPECT_TRUE(backend.server.requests().empty()) << "a call sends nothing before it is subscribed";

    const auto groups = resttest::await(list);
    // The size can be wrong without an error being present, so the message looks before it
    // dereferences.
    ASSERT_EQ(groups.values.size(), 1u) << (groups.error ? groups.error->description() : "");
    EXPECT_EQ(groups.values[0].documentGroups->at(0).timeGroupId, "2026-11");
    EXPECT_EQ(resttest::await(search).values.at(0).documentIds, std::vector<std::string>{"D-1"});
    const auto saved = resttest::await(api.updateDefaultDeliverySetting({DocumentDeliveryOption::post}));
    EXPECT_FALSE(saved.error) << "an empty 204 is the success of the update";
    // The update still delivers one value for the empty answer; finishing without any value would
    // not be enough.
    EXPECT_EQ(saved.values.size(), 1u);
    const auto zip = resttest::await(api.downloadZip("Z-1"));
    ASSERT_EQ(zip.values.size(), 1u);
    EXPECT_EQ(std::string(zip.values[0].begin(), zip.values[0].end()), "PK\x03\x04");
    const auto marked = resttest::await(api.markDocumentsRead({{{"D-1", true}}}));
    ASSERT_EQ(marked.values.size(), 1u);
    EXPECT_EQ(std::string(marked.values[0].begin(), marked.values[0].end()), "done");

    const auto requests = backend.server.requests();
    // Five awaited calls must give exactly five requests. The check also guards the indexes used
    // below.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(
        requests[0].target,
        "/api/v1/documents/MONTH?groupsWithDetails=3&sortField=CREATION_DATE&sortOrder=DESC&status=ALL");
    EXPECT_EQ(requests[1].body, "null");
    EXPECT_EQ(jsonTree(requests[2].body), jsonTree(R"({"defaultOption":"POST"})"));
    EXPECT_EQ(jsonTree(requests[4].body), jsonTree(R"({"documents":[{"id":"D-1","read":true}]})"));
}

// Failures are provoked at three stages: the server answers with an error status, the answer
// arrives but does not decode, and the request cannot be built at all. All three must arrive as
// the error of the awaited call, not as an exception thrown at the caller.
TEST(DocumentsLiveCallsTest, FailuresArriveAsTheBackEndsOrTheCoderErrorsAndBadIdsAreNeverSent) {
    resttest::Backend backend;
    backend.server.route("GET", "/api/v1/documents/search/index",
                         jsonAnswer(R"({"status": 500, "title": "Störung", "detail": "Später"})", 500));
    // This is well-formed JSON, but the document has nothing except its id, so it is the decoding
    // that fails and not the transfer.
    backend.server.route("GET", "/api/v1/documents", jsonAnswer(R"({"documents":[{"id":"D-1"}]})"));
    backend.server.route("GET", "/api/v1/download/Z-2",
                         jsonAnswer(R"({"status": 404, "title": "Weg"})", 404));
    const VeslApiDocuments api(backend.api());

    const auto refused = resttest::await(api.getSearchIndexState());
    ASSERT_TRUE(refused.error);
    ASSERT_TRUE(refused.error->is<APIError>()) << refused.error->description();
    EXPECT_EQ(refused.error->as<APIError>()->title, "Störung");

    const auto garbled = resttest::await(api.getAccountDocuments("ACC-1"));
    ASSERT_TRUE(garbled.error);
    EXPECT_TRUE(garbled.error->is<DecodingError>()) << garbled.error->description();
    // The archive call takes bytes as they come, so without a look at the status the JSON error
    // text would be delivered as if it were the archive.
    EXPECT_TRUE(resttest::await(api.downloadZip("Z-2")).error) << "an archive answered 404 is no archive";

    // The three calls above have been recorded. Clearing them lets the final check speak for the
    // next two calls alone.
    backend.server.clearRequests();
    const auto dots = resttest::await(api.getDocumentDetails(".."));
    ASSERT_TRUE(dots.error);
    EXPECT_TRUE(dots.error->is<InvalidPathSegmentError>());
    DocumentsSearchRequestBody unencodable;
    // The byte FF never occurs in valid UTF-8, so this name cannot be written as a JSON string.
    unencodable.name = std::vector<std::string>{"\xFF"};
    const auto bad = resttest::await(api.searchDocuments(unencodable));
    ASSERT_TRUE(bad.error) << "a search whose body does not encode must not pass as sent";
    EXPECT_TRUE(backend.server.requests().empty());
}

// Both halves send the same call twice at the same time and count what reaches the server: one
// request for details, two for archives.
TEST(DocumentsLiveCallsTest, OverlappingDetailsShareOneRequestButArchivesAreFetchedEachTime) {
    using namespace std::chrono_literals;
    resttest::Backend backend;
    const std::string detail = R"({"id":"D-1","creationDate":"2026-11-30T08:15:00Z","accountInfo":"a b",)"
                               R"("documentOwner":"o","documentName":"n","read":false})";
    // The 300 ms delay keeps the first request open while the second caller subscribes. With
    // no-store an HTTP cache cannot be the reason for the single request.
    backend.server.route(
        "GET", "/api/v1/documents/D-1/details",
        TestResponse{
            200, {{"Content-Type", "application/json"}, {"Cache-Control", "no-store"}}, detail, 300ms});
    // The same delay and header as above, so the different count comes from the call itself and
    // not from its timing or caching.
    backend.server.route("GET", "/api/v1/download/Z-1",
                         TestResponse{200, {{"Cache-Control", "no-store"}}, "PK", 300ms});
    const VeslApiDocuments api(backend.api());

    // Merge runs both calls together and collect gathers their results into one list, so a single
    // value arrives that holds two details.
    const auto details = resttest::await(
        merge(std::vector{api.getDocumentDetails("D-1"), api.getDocumentDetails("D-1")}).collect());
    // The message is only evaluated when the assertion fails, and then an error is present to
    // describe.
    ASSERT_FALSE(details.error) << details.error->description();
    EXPECT_EQ(details.values.at(0).size(), 2u);
    EXPECT_EQ(backend.server.requests("/api/v1/documents/D-1/details").size(), 1u);

    const auto archives =
        resttest::await(merge(std::vector{api.downloadZip("Z-1"), api.downloadZip("Z-1")}).collect());
    ASSERT_FALSE(archives.error) << archives.error->description();
    EXPECT_EQ(archives.values.at(0).size(), 2u);
    EXPECT_EQ(backend.server.requests("/api/v1/download/Z-1").size(), 2u) << "each archive is its own fetch";
}

// The link is first checked as plain address building on three bases, then through real downloads
// against the loopback server.
TEST(DocumentsLiveCallsTest, ADocumentLinkStaysOnTheDocumentsHost) {
    const auto base = *URL::parse("https://docs.bank.example:8443/edoc");
    // Turns the optional address into optional text, so that a refused link and a built address
    // can be compared with the table in one step.
    const auto text = [](const URL& on, std::string_view link) {
        const auto address = VeslApiDocuments::documentFileURL(on, link);
        return address ? std::optional<std::string>(address->absoluteString()) : std::nullopt;
    };
    struct Case {
        const char* link;
        std::optional<std::string> address;
    };
    // The link is appended to the base exactly as it stands, with no slash added: /edoc and
    // bib/D-1 give /edocbib/D-1. A blank or a line break in the link means no address at all.
    for (const auto& c : std::vector<Case>{{"/bib/D-1", "https://docs.bank.example:8443/edoc/bib/D-1"},
                                           {"bib/D-1", "https://docs.bank.example:8443/edocbib/D-1"},
                                           {"/bib/a b", std::nullopt},
                                           {"\n/x", std::nullopt}})
        EXPECT_EQ(text(base, c.link), c.address) << c.link;
    // Nor is a doubled slash merged: /edoc/ and /x keep both.
    const auto slashed = *URL::parse("https://docs.bank.example/edoc/");
    EXPECT_EQ(text(slashed, "/x"), "https://docs.bank.example/edoc//x");
    const auto noPath = *URL::parse("https://docs.bank.example");
    // On a base without a path the appended text would run on into the host part.
    // "@evil.example/x" would turn the documents host into user information and make evil.example
    // the host, ".evil.example/x" would lengthen the host name, and ":9999/x" would change the
    // port.
    for (const auto* link : {"@evil.example/x", ":@evil.example/x", ".evil.example/x", ":9999/x"})
        EXPECT_FALSE(VeslApiDocuments::documentFileURL(noPath, link)) << link;

    resttest::Backend backend;
    // Document files are served below /documents on this server, not below the /api/v1 path of the
    // other calls.
    backend.server.route("GET", "/documents/bib/D-1",
                         TestResponse{200, {{"Content-Type", "application/pdf"}}, "%PDF-1.7 bytes"});
    const VeslApiDocuments api(backend.api());
    const auto fetched = resttest::await(api.downloadDocument("/bib/D-1"));
    ASSERT_EQ(fetched.values.size(), 1u) << (fetched.error ? fetched.error->description() : "");
    EXPECT_EQ(std::string(fetched.values[0].begin(), fetched.values[0].end()), "%PDF-1.7 bytes");
    const auto refused = resttest::await(api.downloadDocument("/bib/D 1"));
    ASSERT_TRUE(refused.error);
    EXPECT_TRUE(refused.error->is<DocumentFileAddressError>());
    // The one request is the successful fetch above.
    EXPECT_EQ(backend.server.requests().size(), 1u) << "a refused link sends nothing";
}

} // namespace
} // namespace hvk
