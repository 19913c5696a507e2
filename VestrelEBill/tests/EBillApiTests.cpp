// The e-bill calls against a loopback back-end (method, path, body, decoded answer, the e-bill id
// as one path segment, back-end errors) and offline: every answer file decodes with the live
// decoder, the demo's billers are found by a recipient's account number, a subscription answers
// what its biller's entry says, and a missing file or bundle fails only its call.
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/EBillRequests.h"
#include "VestrelEBill/Api/VeslApiEBill.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "foundation/Bundle.h"
#include "foundation/TemporaryDirectory.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Wraps a body as a JSON answer. The status defaults to 200; error cases pass their own.
TestResponse ebillJSON(std::string body, int status = 200) {
    return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

// Reduces an outcome to the number of values and the error, so that calls with different answer
// types fit into one table and one loop.
struct EBillResult {
    std::size_t values = 0;
    std::optional<Error> error;
};

// Waits for the publisher to end and drops the values themselves; tests that look at the content
// call resttest::await directly.
template <class T> EBillResult ebillRun(const AnyPublisher<T, Error>& publisher) {
    auto outcome = resttest::await(publisher);
    return {outcome.values.size(), outcome.error};
}

// A lookup by IBAN with neither reference nor clearing number, the smallest body the request can
// have.
GetSubscriptionDataRequestBody lookupBody(std::string identification) {
    return GetSubscriptionDataRequestBody(BillerAccountType::iban, std::move(identification));
}

TEST(EBillLiveCalls, EachCallSendsItsRequestAndDecodesItsAnswer) {
    // Method and target serve twice: they register the route on the back-end and are then compared
    // with the request that arrived. An empty body means that the request must carry none.
    struct Case {
        const char* name;
        const char* method;
        const char* target;
        std::string answer;
        std::function<EBillResult(const VeslApiEBill&)> call;
        std::string body;
    };
    const std::vector<Case> cases{
        {"getEBillId", "GET", "/api/v1/ebill", R"({"ebillId":"41101000000742913"})",
         [](const auto& api) { return ebillRun(api.getEBillId(false)); }, ""},
        {"getRegistrationStatus", "GET", "/api/v1/ebill/41101000000742913/registration-status",
         R"({"isRegistrationCompleted":true})",
         [](const auto& api) { return ebillRun(api.getRegistrationStatus("41101000000742913")); }, ""},
        {"getSubscriptionData", "POST", "/api/v1/ebill/41101000000742913/subscription-data",
         R"({"accountNumber":"CH9300762011623852957","billerId":"B1","ebillId":"41101000000742913"})",
         [](const auto& api) {
             // The account number travels in the body and the e-bill id in the path, so exchanging
             // the two arguments would show in both target and body.
             return ebillRun(
                 api.getSubscriptionData(lookupBody("CH9300762011623852957"), "41101000000742913"));
         },
         // Neither reference nor clearing number: only the two members that are always written.
         R"({"accountType":"IBAN","identification":"CH9300762011623852957"})"},
        {"subscribeToBiller", "POST", "/api/v1/ebill/41101000000742913/subscribe",
         R"({"relationAdded":true})",
         [](const auto& api) {
             // Here the reference is given, so it appears in the body as esrReference.
             return ebillRun(
                 api.subscribeToBiller({"CH9300762011623852957", "B1", "R1"}, "41101000000742913"));
         },
         R"({"accountNumber":"CH9300762011623852957","billerId":"B1","esrReference":"R1"})"},
        {"getPortalUrlParameters", "GET", "/api/v1/ebill/portal-url-parameters",
         R"({"ebillPortalUrl":"https://portal.example/","samlArtifact":"AAQ=","samlArtifactValidationUrl":"https://sso.example/acs"})",
         [](const auto& api) { return ebillRun(api.getPortalUrlParameters()); }, ""},
        {"getEBillCounters", "GET", "/api/v1/ebill/41101000000742913/counters",
         R"({"numberOfOverdueEBills":5,"numberOfReadEBills":2,"numberOfUnreadEBills":1})",
         [](const auto& api) { return ebillRun(api.getEBillCounters("41101000000742913")); }, ""},
        // Calls without an answer take any 2xx answer, also one with a body.
        {"postRegistration", "POST", "/api/v1/ebill/registration", R"({"ignored":true})",
         [](const auto& api) { return ebillRun(api.postRegistration()); }, ""},
        {"setAccountEBillActive", "PUT", "/api/v1/accounts/VST-0835-000100471001/ebill", "",
         [](const auto& api) { return ebillRun(api.setAccountEBillActive(false, "VST-0835-000100471001")); },
         R"({"active":false})"},
        {"deregisterEBill", "DELETE", "/api/v1/ebill/41101000000742913/deregister", R"({"done":1})",
         [](const auto& api) { return ebillRun(api.deregisterEBill("41101000000742913")); }, ""},
    };
    resttest::Backend backend;
    const VeslApiEBill api(backend.api());
    for (const auto& c : cases) {
        // The back-end is shared by all cases. Without clearing, the second case would find two
        // requests and fail the count below.
        backend.server.clearRequests();
        backend.server.route(c.method, c.target, ebillJSON(c.answer));
        const auto result = c.call(api);
        // The streamed text is evaluated only when the expectation fails, which is exactly when an
        // error exists to be dereferenced.
        EXPECT_FALSE(result.error) << c.name << ": " << result.error->description();
        // Calls without an answer also deliver one value before they finish, so the same count
        // holds for the whole table.
        EXPECT_EQ(result.values, 1u) << c.name;
        const auto requests = backend.server.requests();
        // Stops here on a wrong count, because the lines below read the first request.
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests[0].method, c.method) << c.name;
        EXPECT_EQ(requests[0].target, c.target) << c.name;
        EXPECT_EQ(requests[0].body, c.body) << c.name;
        // The content type is checked just for requests with a body; postRegistration is a POST
        // without one.
        if (!c.body.empty())
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8") << c.name;
    }
}

// Building the requests directly shows the exact URL without any network; the second half goes
// through the client to see what it refuses to send.
TEST(EBillLiveCalls, TheIdIsOneEscapedPathSegmentAndTheIdCallReloadsOnlyWhenAsked) {
    const URL base = *URL::parse("https://bank.example/api/v1");
    // The escaped form of the id below: each slash becomes %2F, the question mark %3F, the equals
    // sign %3D and the hash %23. The dots stay, which is harmless inside a longer segment.
    // Unescaped, the id would add path segments, a query and a fragment.
    const std::string escaped = "..%2Fcontract%3Fx%3D1%23f";
    const std::string id = "../contract?x=1#f";
    EXPECT_EQ(EBillRequests::registrationStatus(base, id).url->absoluteString(),
              "https://bank.example/api/v1/ebill/" + escaped + "/registration-status");
    EXPECT_EQ(EBillRequests::subscriptionData(base, lookupBody("X"), id).url->absoluteString(),
              "https://bank.example/api/v1/ebill/" + escaped + "/subscription-data");
    EXPECT_EQ(EBillRequests::subscribe(base, {"A", "B", std::nullopt}, id).url->absoluteString(),
              "https://bank.example/api/v1/ebill/" + escaped + "/subscribe");
    EXPECT_EQ(EBillRequests::counters(base, id).url->absoluteString(),
              "https://bank.example/api/v1/ebill/" + escaped + "/counters");
    EXPECT_EQ(EBillRequests::deregister(base, id).url->absoluteString(),
              "https://bank.example/api/v1/ebill/" + escaped + "/deregister");
    // The account id is one segment as well: the space turns into %20 and both slashes into %2F,
    // so the two dots between them can't act as a step up.
    EXPECT_EQ(EBillRequests::accountEBillActive(base, true, "A 1/../x").url->absoluteString(),
              "https://bank.example/api/v1/accounts/A%201%2F..%2Fx/ebill");
    // A forced reload has to bypass the local cache, or an id fetched before a deregistration
    // could be answered again.
    EXPECT_EQ(EBillRequests::ebillId(base, true).cachePolicy,
              URLRequestCachePolicy::reloadIgnoringLocalCacheData);
    EXPECT_EQ(EBillRequests::ebillId(base, false).cachePolicy, URLRequestCachePolicy::useProtocolCachePolicy);

    resttest::Backend backend;
    const VeslApiEBill api(backend.api());
    // Escaping can't help here, since dots are unreserved characters. A segment that is just dots
    // is resolved away: /api/v1/ebill/../counters would become /api/v1/counters. The calls
    // therefore have to fail before a URL is used.
    for (const char* dots : {".", ".."}) {
        // Covers the six calls that put a caller's id into the path; getEBillId, postRegistration
        // and getPortalUrlParameters take none.
        for (const auto& result : {ebillRun(api.getRegistrationStatus(dots)),
                                   ebillRun(api.getSubscriptionData(lookupBody("X"), dots)),
                                   ebillRun(api.subscribeToBiller({"A", "B", std::nullopt}, dots)),
                                   ebillRun(api.getEBillCounters(dots)), ebillRun(api.deregisterEBill(dots)),
                                   ebillRun(api.setAccountEBillActive(true, dots))}) {
            ASSERT_TRUE(result.error) << dots;
            EXPECT_TRUE(result.error->is<InvalidPathSegmentError>()) << result.error->description();
            // The error comes instead of a value, not after one.
            EXPECT_EQ(result.values, 0u);
        }
    }
    EXPECT_TRUE(backend.server.requests().empty()) << "nothing is sent for a dot id";
}

// Separates two kinds of failure: an error status becomes an APIError, while a 2xx answer that
// lacks a required member or has one of the wrong type becomes a DecodingError.
TEST(EBillLiveCalls, BackEndErrorsAndIncompleteAnswersFailTheCall) {
    resttest::Backend backend;
    backend.server.route("GET", "/api/v1/ebill", ebillJSON(R"({"status":404,"title":"No e-bill id"})", 404));
    // A 200 with an empty object: the missing isRegistrationCompleted must not be read as false.
    backend.server.route("GET", "/api/v1/ebill/E1/registration-status", ebillJSON("{}"));
    // Gives a url but no relationAdded, so the outcome of the subscription would be unknown.
    backend.server.route("POST", "/api/v1/ebill/E1/subscribe", ebillJSON(R"({"url":"https://x.example"})"));
    const VeslApiEBill api(backend.api());
    const auto id = ebillRun(api.getEBillId(false));
    ASSERT_TRUE(id.error);
    ASSERT_TRUE(id.error->is<APIError>()) << id.error->description();
    EXPECT_EQ(id.error->as<APIError>()->status, 404);
    const auto status = ebillRun(api.getRegistrationStatus("E1"));
    ASSERT_TRUE(status.error);
    EXPECT_TRUE(status.error->is<DecodingError>()) << status.error->description();
    const auto subscribed = ebillRun(api.subscribeToBiller({"A", "B", std::nullopt}, "E1"));
    ASSERT_TRUE(subscribed.error) << "relationAdded is required";
    EXPECT_TRUE(subscribed.error->is<DecodingError>()) << subscribed.error->description();

    // Leaves out samlArtifactValidationUrl, the third member of a complete answer.
    backend.server.route("GET", "/api/v1/ebill/portal-url-parameters",
                         ebillJSON(R"({"ebillPortalUrl":"https://p.example/","samlArtifact":"A"})"));
    // One count is the text "2" among two proper numbers. It isn't converted, and the good counts
    // don't rescue the answer.
    backend.server.route(
        "GET", "/api/v1/ebill/E1/counters",
        ebillJSON(R"({"numberOfOverdueEBills":0,"numberOfReadEBills":"2","numberOfUnreadEBills":1})"));
    // A 412 must still be recognisable after the trip through the client, as isPreconditionFailed
    // checks below.
    backend.server.route("DELETE", "/api/v1/ebill/E1/deregister", ebillJSON(R"({"status":412})", 412));
    const auto portal = ebillRun(api.getPortalUrlParameters());
    ASSERT_TRUE(portal.error) << "no partial portal answer";
    EXPECT_TRUE(portal.error->is<DecodingError>());
    const auto counters = ebillRun(api.getEBillCounters("E1"));
    ASSERT_TRUE(counters.error) << "a count given as text";
    EXPECT_TRUE(counters.error->is<DecodingError>());
    const auto deregistered = ebillRun(api.deregisterEBill("E1"));
    ASSERT_TRUE(deregistered.error);
    EXPECT_TRUE(isPreconditionFailed(*deregistered.error));
}

TEST(EBillLiveCalls, OnlyA412IsAPreconditionFailure) {
    APIError error;
    // The same APIError is reused with a new status each round. 428 is the near miss: it's the
    // HTTP status for a required precondition, not for a failed one.
    for (const auto& [status, expected] :
         std::vector<std::pair<std::int64_t, bool>>{{412, true}, {428, false}, {500, false}}) {
        error.status = status;
        EXPECT_EQ(isPreconditionFailed(Error(error)), expected) << status;
    }
    // An error of another type has no status to compare, so the answer is false.
    EXPECT_FALSE(isPreconditionFailed(Error(InvalidPathSegmentError{".."})));
}

// The offline client wants a server config as well, although these tests take its answers from
// bundle files.
std::shared_ptr<ServerConfig> offlineConfig() {
    return std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9");
}

TEST(EBillOfflineAnswers, EveryFileOfTheBundleDecodesWithTheLiveDecoder) {
    const auto& bundle = VeslOfflineMocksEBill::ebillBundle();
    // Stops the test at once, because the lambda below dereferences the bundle.
    ASSERT_TRUE(bundle);
    // Reads one file by name and notes a missing one under that name. It uses EXPECT since an
    // ASSERT needs a function that returns void, and this lambda returns the text.
    auto text = [&](std::string_view name) {
        auto contents = bundle->contents(name, "json");
        EXPECT_TRUE(contents) << name;
        return contents.value_or("");
    };
    // The shared decoder is the point of the test: a renamed or missing required member in an
    // answer file shows up here rather than in the demo.
    const auto& decoder = JSONDecoder::shared();
    EXPECT_FALSE(decoder.decode<EBillIdResponse>(text(VeslOfflineMocksEBill::ebillIdFile)).ebillId.empty());
    EXPECT_TRUE(
        decoder.decode<RegistrationStatusResponse>(text(VeslOfflineMocksEBill::registrationStatusFile))
            .isRegistrationCompleted)
        << "the demo customer is registered for e-bills";
    const auto billers = decoder.decode<OfflineBillersResponse>(text(VeslOfflineMocksEBill::billersFile));
    // The next test needs two different billers, one that accepts a subscription and one that
    // refuses it.
    ASSERT_GE(billers.billers.size(), 2u);
    for (const auto& biller : billers.billers)
        EXPECT_FALSE(biller.billerId.empty()) << biller.accountNumber;
    const auto counters = decoder.decode<EBillCounterResponse>(text(VeslOfflineMocksEBill::countersFile));
    EXPECT_GT(counters.numberOfUnreadEBills, 0) << "the hub's row shows a badge";
    const auto portal = decoder.decode<PortalUrlParametersResponse>(text(VeslOfflineMocksEBill::portalFile));
    // Decoding alone isn't enough for the portal file; a sign-on URL must also come out of its
    // members.
    EXPECT_TRUE(EBillViewModel::portalSignOnURL(portal));
    // The two error files decode as APIError, and each must state the status that belongs to its
    // file as well as a title.
    for (const auto& [file, status] : {std::pair{VeslOfflineMocksEBill::notFoundFile, 404},
                                       std::pair{VeslOfflineMocksEBill::serverErrorFile, 500}}) {
        const auto error = decoder.decode<APIError>(text(file));
        EXPECT_EQ(error.status, status) << file;
        EXPECT_TRUE(error.title) << file;
    }
}

// Walks the calls in the order a customer would: id, registration status, lookup, subscription.
// Each step takes its input from the answer before it, so the files must agree with each other.
TEST(EBillOfflineAnswers, TheDemoCustomerIsRegisteredAndItsBillersAreFoundByAccountNumber) {
    const VeslOfflineMocksEBill offline(offlineConfig());
    const auto id = resttest::await(offline.getEBillId(false));
    ASSERT_EQ(id.values.size(), 1u);
    const auto ebillId = id.values[0].ebillId;
    const auto status = resttest::await(offline.getRegistrationStatus(ebillId));
    ASSERT_EQ(status.values.size(), 1u);
    EXPECT_TRUE(status.values[0].isRegistrationCompleted);

    // biller says whether the lookup should find one. subscription is the expected answer to
    // subscribing, and nullopt skips that step.
    struct Case {
        const char* what;
        std::string identification;
        bool biller;
        std::optional<BillerDataResponse> subscription;
    };
    // The first two entries name the same account: without spaces and in capitals, "ch93 0076 2011
    // 6238 5295 7" is CH9300762011623852957. The lookup has to match both.
    const std::vector<Case> cases{
        {"the demo's landlord, as typed", "CH9300762011623852957", true,
         BillerDataResponse{true, std::nullopt}},
        {"grouped and in small letters", "ch93 0076 2011 6238 5295 7", true,
         BillerDataResponse{true, std::nullopt}},
        {"a biller that refuses", "CH4708390012345678901", true, BillerDataResponse{false, std::nullopt}},
        {"a recipient that sends no e-bills", "CH7200235123456789012", false, std::nullopt},
        {"no account number", "", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto data = resttest::await(offline.getSubscriptionData(lookupBody(c.identification), ebillId));
        // A recipient without e-bills is an ordinary answer and no error: one value arrives, and
        // its empty billerId says that nothing was found.
        ASSERT_EQ(data.values.size(), 1u) << c.what;
        const auto& found = data.values[0];
        EXPECT_EQ(!found.billerId.empty(), c.biller) << c.what;
        // The id passed in comes back in the answer, also when there is no biller.
        EXPECT_EQ(found.ebillId, ebillId) << c.what;
        if (!c.subscription)
            continue;
        // Subscribes with exactly what the lookup returned, so a biller entry whose number or id
        // didn't match itself would be refused here.
        const auto answer = resttest::await(
            offline.subscribeToBiller({found.accountNumber, found.billerId, found.esrReference}, ebillId));
        ASSERT_EQ(answer.values.size(), 1u) << c.what;
        EXPECT_EQ(answer.values[0].relationAdded, c.subscription->relationAdded) << c.what;
        EXPECT_EQ(answer.values[0].url, c.subscription->url) << c.what;
    }
    // An unknown biller is a refusal, not a failed call: one answer with relationAdded false and
    // no url.
    const auto unknown =
        resttest::await(offline.subscribeToBiller({"X", "no such biller", std::nullopt}, ebillId));
    ASSERT_EQ(unknown.values.size(), 1u);
    EXPECT_FALSE(unknown.values[0].relationAdded);
    EXPECT_FALSE(unknown.values[0].url);
}

// The folder holds one good file, one with a wrong type and no billers file, so three calls on the
// same client end in three different ways.
TEST(EBillOfflineAnswers, AMissingOrBadFileFailsOnlyItsCall) {
    ScopedTemporaryDirectory folder("ebill-offline");
    // The stream is a temporary and closes at the end of the statement, so the content is on disk
    // before the client reads it.
    std::ofstream(folder.path() / "ebill_id_response.json") << R"({"ebillId": "E1"})";
    std::ofstream(folder.path() / "registration_status_response.json")
        << R"({"isRegistrationCompleted": "yes"})";
    const VeslOfflineMocksEBill offline(offlineConfig(), Bundle::at(folder.path()));
    // The good file still answers, although its neighbours are broken or absent.
    EXPECT_EQ(resttest::await(offline.getEBillId(false)).values.size(), 1u);
    const auto status = ebillRun(offline.getRegistrationStatus("E1"));
    ASSERT_TRUE(status.error);
    EXPECT_TRUE(status.error->is<DecodingError>()) << status.error->description();
    // The lookup depends on the billers file, which was never written to the folder.
    const auto lookup = ebillRun(offline.getSubscriptionData(lookupBody("CH9300762011623852957"), "E1"));
    ASSERT_TRUE(lookup.error);
    ASSERT_TRUE(lookup.error->is<EBillOfflineAnswerMissingError>()) << lookup.error->description();
    // The error names the file with its extension, so a log shows which answer is absent.
    EXPECT_EQ(lookup.error->as<EBillOfflineAnswerMissingError>()->resource, "ebill_billers_response.json");

    // Building the client without a bundle succeeds; the error waits for the first call and then
    // names the bundle instead of a file.
    const VeslOfflineMocksEBill withoutBundle(offlineConfig(), std::nullopt);
    const auto id = ebillRun(withoutBundle.getEBillId(false));
    ASSERT_TRUE(id.error);
    ASSERT_TRUE(id.error->is<EBillOfflineAnswerMissingError>());
    EXPECT_EQ(id.error->as<EBillOfflineAnswerMissingError>()->resource, "VestrelSDK_VestrelEBill.bundle");
}

} // namespace
} // namespace hvk
