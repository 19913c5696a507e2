// An answer of 5,000 transactions in 50 months that comes again with one transaction changed:
// decoding it with the shared decoder, as a live answer is, and comparing it with the groups held
// before it, as the list's model does, so that the comparison is seen beside the decoding it follows.
#include "VestrelAccounts/Transactions/TransactionGroupRows.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace hvk;

constexpr int months = 50;
constexpr int perMonth = 100;

TransactionGroupsResponse held() {
    TransactionGroupsResponse answer;
    for (int m = 0; m < months; ++m) {
        TimeGroupTransaction group;
        group.timeGroupId =
            std::to_string(2000 + m / 12) + "-" + (m % 12 < 9 ? "0" : "") + std::to_string(m % 12 + 1);
        std::vector<Transaction> transactions;
        for (int i = 0; i < perMonth; ++i) {
            const auto key = std::to_string(m * perMonth + i);
            Transaction t;
            t.amount = Amount(
                Decimal::fromParts(false, static_cast<Decimal::Coefficient>(350 + i * 7919 % 240000), -2),
                "CHF");
            t.description = "Debitkarte Einkauf Chäsi Oberhofen " + key;
            t.id = "TX-100479999-" + key;
            t.originId = "ORG-100479999-" + key;
            t.transactionPayment = Transaction::TransactionPayment{
                .paymentId = "PAY-100479999-" + key, .transactionArea = TransactionArea::payment};
            t.transactionBooking =
                Transaction::TransactionBooking{.bookingAmount = t.amount,
                                                .bookingDate = Date::fromTimeIntervalSince1970(
                                                    1797465600.0 - 8 * 3600.0 * (m * perMonth + i)),
                                                .bookingId = "BOOK-100479999-" + key,
                                                .type = BookingType::debit};
            transactions.push_back(std::move(t));
        }
        group.transactions = std::move(transactions);
        answer.transactionGroups.push_back(std::move(group));
    }
    return answer;
}

/// The answer's bytes with one transaction's amount changed.
std::string changedAnswer(TransactionGroupsResponse answer) {
    answer.transactionGroups[17].transactions->edit()[42].amount = Amount(Decimal(999), "CHF");
    return JSONEncoder::shared().encode(answer);
}

void BM_DecodeTransactionsAnswer5000(benchmark::State& state) {
    const auto text = changedAnswer(held());
    for (auto _ : state) {
        auto decoded = JSONDecoder::shared().decode<TransactionGroupsResponse>(text);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations() * months * perMonth);
}
BENCHMARK(BM_DecodeTransactionsAnswer5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CompareTransactionsAnswer5000WithHeld(benchmark::State& state) {
    const auto before = held().transactionGroups;
    const auto text = changedAnswer(held());
    for (auto _ : state) {
        state.PauseTiming();
        // The loader keeps its answer as the model takes it in: its lists go later, not here.
        auto loaders = JSONDecoder::shared().decode<TransactionGroupsResponse>(text);
        state.ResumeTiming();
        auto compared = compareWithHeld(before, {}, loaders.transactionGroups);
        if (compared.rows[17].standFor.empty())
            state.SkipWithError("the changed month was kept");
        benchmark::DoNotOptimize(compared);
        state.PauseTiming();
        compared = {};
        loaders = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * months * perMonth);
}
BENCHMARK(BM_CompareTransactionsAnswer5000WithHeld)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
