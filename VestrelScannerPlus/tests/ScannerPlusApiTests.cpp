// The three pairing calls on the wire against a loopback back-end (method, path with the
// identifier as one segment, body, the tenant header), the errors they fail with, the verify
// answer's decoding, and the offline answers.
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelScannerPlus/VeslApiScannerPlus.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Bundle.h"
#include "foundation/TemporaryDirectory.h"
#include "net/URLError.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using PairingState = ScannerPlusVerifyResponse::ScannerPlusPairingState;

// The status defaults to 200, so tests name it only when they want a failure.
TestResponse json(std::string body, int status = 200) {
    return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

template <class T> resttest::Outcome<T> run(const AnyPublisher<T, Error>& publisher) {
    return resttest::await(publisher);
}

/// The tenant of the app's configuration for one test; none again afterwards.
struct Tenant {
    explicit Tenant(std::optional<std::string> tenant) {
        DefaultConfig::shared().setTenantId(std::move(tenant));
    }
    // Runs on an early return from a failed `ASSERT` too, so the shared configuration doesn't
    // carry a tenant into the next test.
    ~Tenant() { DefaultConfig::shared().setTenantId(std::nullopt); }
};

// One call with the request it should produce. `call` hands back just the error, which lets calls
// with and without a result share one table.
struct LiveCase {
    const char* name;
    const char* method;
    std::string path;
    std::function<std::optional<Error>(const VeslApiScannerPlus&)> call;
    std::string body;
};

// `id` is what the caller passes and `encoded` what should stand in the path. The closures copy
// `id`, since they are run after this function has returned.
std::vector<LiveCase> liveCases(const std::string& id, const std::string& encoded) {
    return {
        {"approvePairing", "POST", "/api/v1/scanner-plus/" + encoded + "/approve",
         [id](const auto& api) { return run(api.approvePairing(id)).error; }, ""},
        // The data goes into the body and the identifier into the path, never the other way round.
        {"submitScannedData", "POST", "/api/v1/scanner-plus/" + encoded,
         [id](const auto& api) { return run(api.submitScannedData("U1BDCjAyMDA=", id)).error; },
         R"({"scannedData":"U1BDCjAyMDA="})"},
        {"verifyPairingState", "GET", "/api/v1/scanner-plus/" + encoded + "/verify",
         [id](const auto& api) { return run(api.verifyPairingState(id)).error; }, ""},
    };
}

TEST(ScannerPlusLiveCalls, EachCallSendsItsRequestWithTheIdentifierAsOneSegment) {
    resttest::Backend backend;
    const VeslApiScannerPlus api(backend.api());
    struct Identifier {
        std::string text;
        std::string encoded;
    };
    // The first identifier has colons, which must be sent as `%3A`. The second has characters that
    // would otherwise start a new segment, a query or a fragment. The third would climb out of the
    // path if its slash stayed as it is.
    const std::vector<Identifier> identifiers{
        {"finIbv4::0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0",
         "finIbv4%3A%3A0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"../approve", "..%2Fapprove"},
    };
    for (const auto& id : identifiers) {
        for (const auto& c : liveCases(id.text, id.encoded)) {
            // Forgets the requests of the case before, so that the count of one below belongs to
            // this call alone.
            backend.server.clearRequests();
            // The same body serves all three calls: verification decodes it, and the two calls
            // without a result succeed with it as well.
            backend.server.route(c.method, c.path, json(R"({"pairingState":"OK"})"));
            const auto error = c.call(api);
            // The message after `<<` is evaluated only when the check fails, which is when `error`
            // holds a value to describe.
            EXPECT_FALSE(error) << c.name << " " << id.text << ": " << error->description();
            const auto requests = backend.server.requests();
            // An `ASSERT`, because the lines below index the first request.
            ASSERT_EQ(requests.size(), 1u) << c.name;
            EXPECT_EQ(requests[0].method, c.method) << c.name;
            // Compares the raw target, still encoded; a decoded path could not tell `%2F` from a
            // real slash.
            EXPECT_EQ(requests[0].target, c.path) << c.name << " " << id.text;
            EXPECT_EQ(requests[0].body, c.body) << c.name;
            if (!c.body.empty())
                EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8") << c.name;
        }
    }
}

// Runs all calls once with a tenant and once without. The header is compared as an optional, so
// the second round checks that it is absent, not that it is blank.
TEST(ScannerPlusLiveCalls, TheTenantHeaderOnlyWhenATenantIsConfigured) {
    resttest::Backend backend;
    const VeslApiScannerPlus api(backend.api());
    for (const std::optional<std::string>& tenant :
         {std::optional<std::string>("0835"), std::optional<std::string>()}) {
        // Lives for one round of the loop, so each tenant is removed before the next is set.
        const Tenant configured(tenant);
        for (const auto& c : liveCases("s1", "s1")) {
            // No route is set up in this test; the request as received is what counts, so the
            // outcome of the call is dropped.
            backend.server.clearRequests();
            (void)c.call(api);
            const auto requests = backend.server.requests();
            ASSERT_EQ(requests.size(), 1u) << c.name;
            EXPECT_EQ(requests[0].header("x-tenant"), tenant) << c.name;
        }
    }
}

// A base with a trailing slash and one without must give the same URL. Plain concatenation would
// get one of the two wrong, with a double slash or none.
TEST(ScannerPlusRequests, PathsJoinTheBaseWithOneSlash) {
    for (const char* base : {"https://bank.example/api/v1", "https://bank.example/api/v1/"}) {
        const auto url = *URL::parse(base);
        EXPECT_EQ(ScannerPlusRequests::approvePairing(url, "s1").url->absoluteString(),
                  "https://bank.example/api/v1/scanner-plus/s1/approve")
            << base;
        EXPECT_EQ(ScannerPlusRequests::submitScannedData(url, "d", "s1").url->absoluteString(),
                  "https://bank.example/api/v1/scanner-plus/s1")
            << base;
        EXPECT_EQ(ScannerPlusRequests::verifyPairingState(url, "s1").url->absoluteString(),
                  "https://bank.example/api/v1/scanner-plus/s1/verify")
            << base;
    }
}

// Dots are not changed by percent-encoding, so `.` and `..` would remain path steps and could lead
// to another endpoint. They are refused, unlike `../approve`, whose encoded slash makes it an
// ordinary segment.
TEST(ScannerPlusLiveCalls, AnIdentifierThatIsNoSegmentSendsNothing) {
    resttest::Backend backend;
    const VeslApiScannerPlus api(backend.api());
    for (const char* id : {".", ".."}) {
        for (const auto& c : liveCases(id, id)) {
            const auto error = c.call(api);
            ASSERT_TRUE(error) << c.name << " " << id;
            EXPECT_TRUE(error->is<InvalidPathSegmentError>()) << error->description();
        }
    }
    // Checked after all the calls: the error has to arise while the request is built, before
    // anything reaches the server.
    EXPECT_TRUE(backend.server.requests().empty());
}

// Covers two kinds of failure: an HTTP status, which the view model uses to pick its banner, and a
// successful answer whose content can't be decoded.
TEST(ScannerPlusLiveCalls, FailuresReachTheCallerWithTheirStatus) {
    resttest::Backend backend;
    const VeslApiScannerPlus api(backend.api());
    backend.server.route("POST", "/api/v1/scanner-plus/s1/approve",
                         json(R"({"status":400,"title":"wrong"})", 400));
    backend.server.route("POST", "/api/v1/scanner-plus/s1", json(R"({"status":502,"title":"gone"})", 502));
    // Status 200 with a state the enum doesn't know, so the failure can come only from decoding.
    backend.server.route("GET", "/api/v1/scanner-plus/s1/verify", json(R"({"pairingState":"LOST"})"));
    const auto approval = run(api.approvePairing("s1"));
    ASSERT_TRUE(approval.error);
    ASSERT_TRUE(approval.error->is<APIError>());
    EXPECT_EQ(approval.error->as<APIError>()->status, 400);
    const auto submission = run(api.submitScannedData("d", "s1"));
    ASSERT_TRUE(submission.error);
    ASSERT_TRUE(submission.error->is<APIError>());
    EXPECT_EQ(submission.error->as<APIError>()->status, 502);
    const auto verification = run(api.verifyPairingState("s1"));
    ASSERT_TRUE(verification.error) << "an unknown pairing state";
    // No `APIError`, and so no status: the view model's status checks don't match such a failure.
    EXPECT_FALSE(verification.error->is<APIError>());
    EXPECT_TRUE(verification.values.empty());
}

// Matching is exact: `OK` decodes but `ok` doesn't, and a null or missing state is an error, not a
// default. Extra keys such as `more` are ignored.
TEST(ScannerPlusVerifyResponse, DecodesOnlyTheThreeStates) {
    struct Case {
        const char* json;
        std::optional<PairingState> state;
    };
    const std::vector<Case> cases{
        {R"({"pairingState":"OK"})", PairingState::ok},
        {R"({"pairingState":"NOK"})", PairingState::nok},
        {R"({"pairingState":"NO_SESSION","more":1})", PairingState::noSession},
        {R"({"pairingState":"ok"})", std::nullopt},
        {R"({"pairingState":null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases) {
        // Stays empty when decoding throws, so that expected failures can be written as
        // `std::nullopt` in the table.
        std::optional<PairingState> decoded;
        try {
            decoded = JSONDecoder::shared().decode<ScannerPlusVerifyResponse>(c.json).pairingState;
        } catch (const std::exception&) {
        } catch (const Error&) {
        }
        EXPECT_EQ(decoded, c.state) << c.json;
    }
}

// Gives the offline tests a clock that moves only when told to, so a one-second delay is checked
// without waiting.
struct ScannerPlusOffline : ::testing::Test {
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<ServerConfig> config =
        std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9");

    // What a subscriber has received so far. `finished` is set on success only, so a failure shows
    // up in `error` and leaves it false.
    template <class T> struct Seen {
        std::vector<T> values;
        std::optional<Error> error;
        bool finished = false;
    };
    // Subscribes without waiting, so a test can look at the result between two clock steps. The
    // callbacks share ownership of the record, because they write to it after this function has
    // returned.
    template <class T> std::shared_ptr<Seen<T>> watch(const AnyPublisher<T, Error>& publisher) {
        auto seen = std::make_shared<Seen<T>>();
        cancellables.push_back(publisher.sink(
            [seen](const Completion<Error>& c) {
                if (c.isFailure())
                    seen->error = c.error();
                else
                    seen->finished = true;
            },
            [seen](const T& value) { seen->values.push_back(value); }));
        return seen;
    }
    // Holds the subscriptions open for the whole test. Declared last and so destroyed first, it
    // cancels them while the clock still exists.
    std::vector<AnyCancellable> cancellables;
};

TEST_F(ScannerPlusOffline, ApprovalAndSendingSucceedOneSecondLater) {
    const auto bundle = VeslOfflineMocksScannerPlus::scannerPlusBundle();
    ASSERT_TRUE(bundle) << "the app ships the module's bundle";
    // The test's clock is passed in, so both answers wait for `advance` and not for real time.
    const VeslOfflineMocksScannerPlus api(config, bundle, clock);
    auto approval = watch(api.approvePairing("any"));
    auto submission = watch(api.submitScannedData("any", "any"));
    // One millisecond before the delay of 1000 nothing may have arrived; the next single step must
    // bring both answers. This pins the delay from both sides.
    clock->advance(std::chrono::milliseconds(999));
    EXPECT_TRUE(approval->values.empty());
    EXPECT_TRUE(submission->values.empty());
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(approval->values.size(), 1u);
    EXPECT_EQ(submission->values.size(), 1u);
    // A value alone is not enough: the publishers must also complete, as a live call does.
    EXPECT_TRUE(approval->finished && submission->finished);
}

TEST_F(ScannerPlusOffline, TheVerifyAnswerIsTheFileDecodedLikeALiveAnswer) {
    const auto bundle = VeslOfflineMocksScannerPlus::scannerPlusBundle();
    ASSERT_TRUE(bundle);
    const auto text = bundle->contents(VeslOfflineMocksScannerPlus::verifyAnswerFile, "json");
    ASSERT_TRUE(text);
    // The shipped text is decoded directly first, so a wrong file shows up here and not as a
    // failure of the offline call below.
    EXPECT_EQ(JSONDecoder::shared().decode<ScannerPlusVerifyResponse>(*text).pairingState, PairingState::ok);
    // On the main queue's own clock: the file is read there and the answer waits one second.
    const VeslOfflineMocksScannerPlus api(config, bundle, MainQueue::scheduler());
    // `await` is used instead of `watch`, as here the delay passes in real time.
    const auto outcome = resttest::await(api.verifyPairingState("any"));
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0].pairingState, PairingState::ok);
}

TEST_F(ScannerPlusOffline, AMissingBundleOrFileFailsTheCheckAndTheAppGoesOn) {
    // An existing directory with nothing in it: the bundle can be opened, but the answer file is
    // not found.
    ScopedTemporaryDirectory empty{"scanner-plus-bundle"};
    // The empty bundle is passed explicitly, so the shared lookup is not used, although it would
    // find the shipped bundle.
    const VeslOfflineMocksScannerPlus noBundle(config, std::nullopt, clock);
    const VeslOfflineMocksScannerPlus noFile(config, Bundle::at(empty.path()), clock);
    for (const auto* api : {&noBundle, &noFile}) {
        auto seen = watch(api->verifyPairingState("any"));
        // Goes well past the one-second delay, so the check holds whether or not the failure is
        // delayed.
        clock->advance(std::chrono::seconds(2));
        // Stops here if there is no error, as the next line dereferences it.
        ASSERT_TRUE(seen->error);
        EXPECT_TRUE(seen->error->is<ScannerPlusAnswerMissingError>()) << seen->error->description();
    }
}

} // namespace
} // namespace hvk
