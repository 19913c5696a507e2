// Decoding speed of payments: a generated answer of 10,000 payments of every kind decoded into
// `Payment` records with the shared decoder, against simdjson's DOM parse of the same bytes
// (parse only, no records built). Every benchmark runs 15 times unless --benchmark_repetitions says
// otherwise, and the time of one decode is given as the median and the 95th percentile of them.
#include "DomBaseline.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Models/Payment.h"
#include "dispatch/ImmediateScheduler.h"
#include "reactive/Sources.h"
#include "json/JSONDecoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace hvk;

constexpr int paymentCount = 10'000;

std::string commonFields(std::mt19937& random, unsigned index, const char* type) {
    const unsigned long cents = random() % 5'000'000;
    char text[640];
    std::snprintf(
        text, sizeof text,
        "\"amount\":{\"value\":%lu.%03lu,\"currency\":\"%s\"},\"debitAccountId\":\"0835-%08u\","
        "\"executionDate\":\"2024-%02u-%02u\",\"orderId\":\"ORD-%u\",\"paymentId\":\"PAY-%u\","
        "\"paymentState\":{\"id\":%u,\"name\":\"%s\"},\"paymentType\":\"%s\","
        "\"sumPayments\":{\"value\":%lu.%02lu,\"currency\":\"CHF\"},\"deletable\":%s,\"editable\":%s,"
        "\"amountEditable\":%s,\"isCancelAllowed\":%s",
        cents / 1000, cents % 1000, random() % 4 ? "CHF" : "EUR", 10000000 + index,
        1 + static_cast<unsigned>(random() % 12), 1 + static_cast<unsigned>(random() % 28), index / 3, index,
        static_cast<unsigned>(random() % 9), random() % 2 ? "OPEN" : "TO_BE_SIGNED", type, cents / 100,
        cents % 100, random() % 2 ? "true" : "false", random() % 2 ? "true" : "false",
        random() % 2 ? "true" : "false", random() % 2 ? "true" : "false");
    return text;
}

const char* swissAddress =
    "\"beneficiaryAddress\":{\"name\":\"M\\u00fcller AG\",\"street\":\"Bahnhofstrasse\","
    "\"streetNumber\":\"12a\",\"zipCode\":\"8001\",\"city\":\"Z\\u00fcrich\","
    "\"country\":\"CH\",\"needsValidation\":false}";
const char* debitAccount =
    "\"debitAccount\":{\"accountDescription\":\"Privatkonto\",\"accountNumber\":\"16 0.123.456.78\","
    "\"accountOwner\":\"Anna Muster\",\"id\":\"0835-00001\"}";

// With `kindLast` the kind's own fields come first, so they wait for the kind.
std::string payment(std::mt19937& random, unsigned index, bool kindLast) {
    std::string out = "{";
    switch (index % 6) {
    case 0:
        out += commonFields(random, index, "DOMESTIC");
        out += ",\"bankAddress\":[\"Z\\u00fcrcher Kantonalbank\",\"8010 "
               "Z\\u00fcrich\"],\"bankClearingNumber\":700,"
               "\"beneficiaryAccount\":\"CH93 0076 2011 6238 5295 7\",";
        out += swissAddress;
        out += ",";
        out += debitAccount;
        out += ",\"debitAdvice\":\"SINGLE\",\"individualReference\":\"Rechnung 2024-117\","
               "\"isInstantPayment\":false,\"isInstantPaymentAvailable\":true";
        break;
    case 1:
        out += commonFields(random, index, "QR_PAYMENT_SLIP");
        out += ",\"beneficiaryAccount\":\"CH44 3199 9123 0008 8901 2\",\"referenceNumber\":"
               "\"210000000003139471430009017\",\"scanId\":\"scan-";
        out += std::to_string(index) + "\",";
        out += swissAddress;
        break;
    case 2:
        out += commonFields(random, index, "ACCOUNT_TRANSFER");
        out += ",\"beneficiaryAccountId\":\"0835-00002\",\"beneficiaryAccount\":{\"accountNumber\":\"16 "
               "0.123.456.79\","
               "\"id\":\"0835-00002\"},\"beneficiaryAddress\":[\"Anna Muster\",\"\",\"3000 Bern\"],";
        out += debitAccount;
        out += ",\"creditAdvice\":\"NONE\",\"debitAdvice\":\"COLLECTIVE\",\"notification\":[\"Sparen\"]";
        break;
    case 3:
        out += commonFields(random, index, "INTERNATIONAL");
        out += ",\"beneficiaryAccount\":\"DE89 3704 0044 0532 0130 "
               "00\",\"beneficiaryAddress\":{\"name\":\"Hans Schmidt\","
               "\"street\":\"Hauptstra\\u00dfe 5\",\"location\":\"10115 "
               "Berlin\"},\"bankAddress\":[\"Commerzbank\","
               "\"Berlin\"],\"bankBic\":\"COBADEFFXXX\",\"country\":\"DE\",\"charges\":\"SPLIT\","
               "\"expressPayment\":false,\"individualReference\":\"Invoice 7\"";
        break;
    case 4:
        out += commonFields(random, index, "ORANGE_PAYMENT_SLIP");
        out += ",\"beneficiaryAccount\":\"01-162-8\",\"referenceNumber\":\"210000000003139471430009017\",";
        out += swissAddress;
        out += ",\"bankClearingNumber\":9000,\"debitAdvice\":\"AUTO\"";
        break;
    default:
        out += commonFields(random, index, "IPI");
        break;
    }
    out += "}";
    if (kindLast) {
        // Move the common fields (up to the flags' end) behind the kind's own fields.
        const auto common = out.find(",\"isCancelAllowed\":");
        const auto end = out.find_first_of(",}", common + 1);
        if (end != std::string::npos && out[end] == ',')
            out = "{" + out.substr(end + 1, out.size() - end - 2) + "," + out.substr(1, end - 1) + "}";
    }
    return out;
}

std::string makeAnswer(bool kindLast) {
    std::mt19937 random(42);
    std::string out = "[";
    for (unsigned i = 0; i < paymentCount; ++i) {
        if (i > 0)
            out += ',';
        out += payment(random, i, kindLast);
    }
    return out + "]";
}

const std::string& answer() {
    static const std::string text = makeAnswer(false);
    return text;
}

const std::string& answerWithKindLast() {
    static const std::string text = makeAnswer(true);
    return text;
}

void decodePayments(benchmark::State& state) {
    const std::string& text = answer();
    for (auto _ : state) {
        auto payments = JSONDecoder::shared().decode<std::vector<Payment>>(text);
        benchmark::DoNotOptimize(payments.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(decodePayments)->Unit(benchmark::kMillisecond);

void decodePaymentsKindLast(benchmark::State& state) {
    const std::string& text = answerWithKindLast();
    for (auto _ : state) {
        auto payments = JSONDecoder::shared().decode<std::vector<Payment>>(text);
        benchmark::DoNotOptimize(payments.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(decodePaymentsKindLast)->Unit(benchmark::kMillisecond);

void simdjsonDOMParse(benchmark::State& state) {
    bench::domParse(state, answer());
}
BENCHMARK(simdjsonDOMParse)->Unit(benchmark::kMillisecond);

} // namespace

// One run is one sample, and one sample says little on a shared machine: without a count of its
// own the program takes this many.
constexpr int defaultSamples = 15;

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string samples = "--benchmark_repetitions=" + std::to_string(defaultSamples);
    if (std::none_of(args.begin(), args.end(), [](const char* arg) {
            return std::string_view(arg).starts_with("--benchmark_repetitions");
        }))
        args.push_back(samples.data());
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    // Rounding reads the currency table as it does after login.
    auto table = CurrenciesStore::make(ImmediateScheduler::shared());
    table->load(Just(CurrenciesStore::CurrencyDecimals{{"CHF", 2}, {"EUR", 2}, {"JPY", 0}}));
    CurrenciesStore::SharedOverride shared(table);
    for (const std::string* text : {&answer(), &answerWithKindLast()}) {
        // A decoded answer must be what was generated.
        const auto payments = JSONDecoder::shared().decode<std::vector<Payment>>(*text);
        std::size_t withDetails = 0;
        for (const auto& p : payments)
            withDetails += p.paymentBase().has_value();
        std::printf("document: %.2f MB, %zu payments, %zu with a detail record\n",
                    static_cast<double>(text->size()) / 1e6, payments.size(), withDetails);
        if (payments.size() != paymentCount || withDetails != paymentCount - paymentCount / 6 ||
            payments[0].amount->value.scale() > 2) {
            std::printf("unexpected decoding result\n");
            return 1;
        }
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("decodePayments", "simdjsonDOMParse", "decode into payments");
    for (const char* name : {"decodePayments", "decodePaymentsKindLast", "simdjsonDOMParse"})
        reporter.printSamples(name);
    const auto& kindLast = reporter.speeds("decodePaymentsKindLast");
    const double dom = bench::RatioReporter::median(reporter.speeds("simdjsonDOMParse"));
    if (!kindLast.empty() && dom > 0)
        std::printf("kind last: best %.1f MB/s, median %.1f MB/s, ratio to DOM (median) %.3f\n",
                    bench::RatioReporter::best(kindLast) / 1e6, bench::RatioReporter::median(kindLast) / 1e6,
                    bench::RatioReporter::median(kindLast) / dom);
    benchmark::Shutdown();
    return 0;
}
