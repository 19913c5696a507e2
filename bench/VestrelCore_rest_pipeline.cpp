// The REST pipeline end to end against a loopback HTTPS back-end: build the request, send it
// through the client's session, validate and decode a 200 KB answer; against curl alone fetching
// the same answer over a kept connection in the same run, round by round. Prints the medians and
// their ratio.
#include "VestrelCore/Networking/DefaultSessionDelegate.h"
#include "VestrelCore/Networking/SessionDelegate.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "VestrelCore/Networking/tests/LoopbackServerConfig.h"
#include "dispatch/MainQueue.h"
#include "net_testing/TestServer.h"
#include "json/CodingKeys.h"
#include "json/Containers.h"
#include "json/JSONDecoder.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace hvk;
using Clock = std::chrono::steady_clock;

struct Booking {
    std::string id;
    std::string text;
    std::int64_t amountCents = 0;
    std::string bookingDate;
    bool booked = false;
    static constexpr auto codingKeys =
        json::keys(json::key("id", &Booking::id), json::key("text", &Booking::text),
                   json::key("amountCents", &Booking::amountCents),
                   json::key("bookingDate", &Booking::bookingDate), json::key("booked", &Booking::booked));
};
struct Statement {
    std::vector<Booking> bookings;
    static constexpr auto codingKeys = json::keys(json::key("bookings", &Statement::bookings));
};

std::string makeAnswer(std::size_t targetBytes) {
    std::string out = "{\"bookings\":[";
    for (unsigned i = 0; out.size() < targetBytes; ++i) {
        if (i)
            out += ',';
        char item[256];
        std::snprintf(item, sizeof item,
                      "{\"id\":\"BK-%08u\",\"text\":\"Card payment %u, Bahnhofstrasse 12, 8001 Zurich\","
                      "\"amount_cents\":%u,\"booking_date\":\"2024-%02u-%02u\",\"booked\":%s}",
                      i, i, (i * 7919u) % 1000000u, 1 + i % 12, 1 + i % 28, i % 2 ? "true" : "false");
        out += item;
    }
    return out + "]}";
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

size_t collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

} // namespace

int main() {
    constexpr int warmup = 20, rounds = 300;
    const std::string answer = makeAnswer(200 * 1024);

    TestServer server(TestServer::Scheme::https, TestCertificates::generate());
    server.route("GET", "/api/v1/statement",
                 TestResponse{200, {{"Content-Type", "application/json"}}, answer});
    server.start();
    auto config = std::make_shared<LoopbackServerConfig>(server.baseURL());
    const auto& root = server.certificates().rootCertificatePEM;

    auto configuration = URLSessionConfiguration::ephemeral();
    configuration.trustAnchorCertificatesPEM = {root};
    configuration.usesSystemTrustStore = false;
    configuration.network = std::make_shared<SimulatedNetwork>();
    auto delegate = std::make_shared<VeslApi::SessionDelegate>(
        std::make_shared<DefaultSessionDelegate>(
            ServerTrustVerificator([] { return std::vector<PinnedDomain>{}; })),
        [] { return std::vector<std::string>{}; });
    auto api = VeslApi::make({config, configuration, delegate, nullptr, std::string("Bench/1.0 (Linux)")});

    std::size_t decoded = 0;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* easy = curl_easy_init();
    curl_blob ca{const_cast<char*>(root.data()), root.size(), CURL_BLOB_COPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &ca);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    std::string url = server.url("/api/v1/statement");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collect);
    std::string body;

    auto pumpUntil = [](const bool& done) {
        while (!done)
            MainQueue::shared().runUntilIdle() ||
                (MainQueue::shared().runFor(std::chrono::microseconds(50)), true);
    };
    auto pipelineLoad = [&] {
        bool done = false;
        auto cancellable =
            api.currentVersionRequest<Statement>([](const URL& base) {
                   return makeRequest(base, URLRequestMethod::get, "statement", true);
               })
                .sink(
                    [&](const Completion<Error>& c) {
                        if (c.isFailure()) {
                            std::fprintf(stderr, "pipeline failed: %s\n", c.error().description().c_str());
                            std::exit(1);
                        }
                        done = true;
                    },
                    [&](const Statement& s) { decoded = s.bookings.size(); });
        pumpUntil(done);
    };
    // The session alone (same session, delivery on the main queue), to tell transport from pipeline.
    auto sessionLoad = [&] {
        bool done = false;
        auto request = makeRequest(config->integrationLayerApiCurrentVersionBase(), URLRequestMethod::get,
                                   "statement", true);
        api.session()
            ->dataTask(request,
                       [&](const DataTaskResult& result) {
                           if (result.error || result.data.size() != answer.size()) {
                               std::fprintf(stderr, "session load failed\n");
                               std::exit(1);
                           }
                           done = true;
                       })
            ->resume();
        pumpUntil(done);
    };
    auto curlLoad = [&] {
        body.clear();
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(easy) != CURLE_OK || body.size() != answer.size()) {
            std::fprintf(stderr, "curl failed\n");
            std::exit(1);
        }
        benchmark::DoNotOptimize(body.data());
    };
    auto decodeOnce = [&] {
        auto statement = JSONDecoder::shared().decode<Statement>(answer);
        benchmark::DoNotOptimize(statement.bookings.data());
    };
    auto timed = [](auto&& work) {
        auto start = Clock::now();
        work();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };

    // Interleaved, so that every side sees the same machine: a busy spell does not land on one of them.
    std::vector<double> pipeline, sessionOnly, plain, decodeOnly;
    std::size_t pipelineConnections = 0, curlConnections = 0;
    for (int i = 0; i < warmup + rounds; ++i) {
        auto connections = server.connectionCount();
        double p = timed(pipelineLoad), s = timed(sessionLoad);
        pipelineConnections += server.connectionCount() - connections;
        connections = server.connectionCount();
        double c = timed(curlLoad);
        curlConnections += server.connectionCount() - connections;
        double d = timed(decodeOnce);
        if (i < warmup)
            continue;
        pipeline.push_back(p);
        sessionOnly.push_back(s);
        plain.push_back(c);
        decodeOnly.push_back(d);
    }
    curl_easy_cleanup(easy);
    server.stop();

    double ours = median(pipeline), theirs = median(plain);
    std::printf("answer %zu bytes, %zu bookings decoded, %d rounds each (after %d warm-up rounds)\n",
                answer.size(), decoded, rounds, warmup);
    std::printf("pipeline (build, send, validate, decode): median %.1f us\n", ours);
    std::printf("curl alone (fetch only, kept connection): median %.1f us\n", theirs);
    std::printf("of which the session's load alone: median %.1f us\n", median(sessionOnly));
    std::printf("of which decoding alone: median %.1f us\n", median(decodeOnly));
    std::printf("TLS connections: pipeline and session %zu for %d loads, curl %zu for %d loads\n",
                pipelineConnections, 2 * (warmup + rounds), curlConnections, warmup + rounds);
    std::printf("ratio pipeline / curl: %.2f\n", ours / theirs);
    return 0;
}
