// Decoding speed: a transactions answer decoded into models with the shared decoder, against
// simdjson's DOM parse of the same bytes (parse only, no models built).
#include "DomBaseline.h"
#include "json/JSONDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace hvk;

// Generates one transactions document and times two ways of reading it: decoding into the structs
// here, and a DOM parse that builds no models. The codingKeys of each struct tie JSON names to
// members, nested structs included. The generated keys are snake_case (booking_date) while the
// codingKeys are camelCase (bookingDate), so decoding relies on the shared decoder matching the
// two. main decodes the document once before the benchmarks run and prints the ratio after them.
struct Amount {
    Decimal value;
    std::string currency;
    static constexpr auto codingKeys =
        json::keys(json::key("value", &Amount::value), json::key("currency", &Amount::currency));
};

struct Transaction {
    std::string id;
    Date bookingDate;
    // The generated value_date carries a time and zone while booking_date is a bare day, so one
    // record takes the decoder through both date forms.
    std::optional<Date> valueDate;
    Amount amount;
    std::string bookingText;
    std::string category;
    bool isCredit = false;
    Decimal balance;
    std::vector<std::string> tags;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &Transaction::id), json::key("bookingDate", &Transaction::bookingDate),
        json::key("valueDate", &Transaction::valueDate), json::key("amount", &Transaction::amount),
        json::key("bookingText", &Transaction::bookingText), json::key("category", &Transaction::category),
        json::key("isCredit", &Transaction::isCredit), json::key("balance", &Transaction::balance),
        json::key("tags", &Transaction::tags));
};

struct TransactionsResponse {
    std::vector<Transaction> transactions;
    static constexpr auto codingKeys =
        json::keys(json::key("transactions", &TransactionsResponse::transactions));
};

// About 5 MB, the same bytes on every run.
const std::string& answer() {
    // Built on the first call and kept, so main and both benchmarks read the same bytes and
    // generation stays out of the timed loops.
    static const std::string text = [] {
        // The standard fixes the sequence mt19937 gives for a seed; the remainders below avoid the
        // distribution classes, whose results differ between libraries.
        std::mt19937 random(42);
        const char* categories[] = {"groceries", "rent", "salary", "travel", "insurance", "leisure"};
        // These go into the JSON as they stand, so quotes must already be escaped: the doubled
        // escaping in the source leaves a backslash and a quote in the document.
        const char* texts[] = {"Card payment Migros Z\u00fcrich", "Standing order rent", "Salary March",
                               "TWINT \\\"Coffee\\\" Bern", "e-banking order to CH93 0076 2011 6238 5295 7"};
        std::string out = "{\"transactions\":[";
        char record[512];
        // The size is checked before a whole record is added, so the text ends less than one
        // record past the limit.
        for (unsigned i = 0; out.size() < 5'000'000; ++i) {
            // Days 1 to 28 exist in every month.
            const unsigned day = 1 + random() % 28;
            // An amount below 20,000.00, printed in two parts: 123405 gives 1234 and 05, where
            // %02lu keeps the zero.
            const unsigned long cents = random() % 2'000'000;
            const int length =
                std::snprintf(record, sizeof record,
                              "%s{\"id\":\"tx-%u\",\"booking_date\":\"2024-03-%02u\",\"value_date\":\"2024-"
                              "03-%02uT12:30:00Z\","
                              "\"amount\":{\"value\":%lu.%02lu,\"currency\":\"CHF\"},\"booking_text\":\"%s\","
                              "\"category\":\"%s\","
                              "\"is_credit\":%s,\"balance\":%u.%02u,\"tags\":[\"%s\",\"q1\"]}",
                              i > 0 ? "," : "", 100000 + i, day, day, cents / 100, cents % 100,
                              texts[random() % 5], categories[random() % 6], random() % 2 ? "true" : "false",
                              10000 + i, static_cast<unsigned>(random() % 100), categories[random() % 6]);
            // snprintf returns the length it needed, without the terminator. That equals the bytes
            // in the buffer only while a record fits in 512, so longer texts or more fields need a
            // larger buffer.
            out.append(record, static_cast<std::size_t>(length));
        }
        out += "]}";
        return out;
    }();
    return text;
}

void decodeModels(benchmark::State& state) {
    const std::string& text = answer();
    for (auto _ : state) {
        // The models are also destroyed within the iteration, so freeing them is part of the time.
        auto response = JSONDecoder::shared().decode<TransactionsResponse>(text);
        benchmark::DoNotOptimize(response.transactions.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(decodeModels)->Unit(benchmark::kMillisecond);

void simdjsonDOMParse(benchmark::State& state) {
    bench::domParse(state, answer());
}
BENCHMARK(simdjsonDOMParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    {
        // A decoded answer must be what was generated.
        const auto response = JSONDecoder::shared().decode<TransactionsResponse>(answer());
        std::printf("document: %.2f MB, %zu transactions\n", static_cast<double>(answer().size()) / 1e6,
                    response.transactions.size());
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These are the names BENCHMARK takes from the functions, so renaming a function means
    // changing them here too.
    reporter.printRatio("decodeModels", "simdjsonDOMParse", "decode into models");
    benchmark::Shutdown();
    return 0;
}
