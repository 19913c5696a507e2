// Decoding speed of the accounts answer of a customer with 200 accounts: the shapes of the demo
// bank's offline answer (every account kind, foreign currencies, portfolios) repeated with ids,
// numbers and IBANs of their own, decoded with the shared decoder as a live answer is.
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "foundation/Bundle.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace hvk;

constexpr std::size_t accountCount = 200;

std::string offlineAccountsAnswer() {
    auto bundle = Bundle::main().bundle("VestrelSDK_VestrelAccounts.bundle");
    auto text = bundle ? bundle->contents("accounts_response", "json") : std::nullopt;
    if (!text) {
        std::fprintf(stderr, "accounts_response.json not found; set HVK_RESOURCES\n");
        std::exit(1);
    }
    return *text;
}

// The n-th copy of a shape differs in every identifying field, so no two accounts are equal.
Account copyOf(const Account& shape, std::size_t n) {
    const std::string suffix = "-" + std::to_string(n);
    auto iban = shape.iban();
    if (iban)
        *iban += std::to_string(n % 10);
    return Account(shape.id() + suffix, shape.accountNumber() + suffix, iban, shape.qrIban(), shape.type(),
                   shape.group(), shape.accountOwnerId(), shape.accountOwnerName(), shape.balance(),
                   shape.balanceInContractCurrency(), shape.nowAvailable(), shape.permissions(), shape.category(),
                   shape.isRetirementAccount(), shape.linkedAccountId(), shape.thirdPartyProductDescription(),
                   shape.isPillar3aAccount(), shape.accountNumberInternal(), shape.portfolio());
}

const std::string& answer() {
    static const std::string text = [] {
        const auto demo = JSONDecoder::shared().decode<AccountsResponse>(offlineAccountsAnswer());
        const auto& shapes = demo.accountList();
        std::vector<Account> accounts;
        accounts.reserve(accountCount);
        for (std::size_t n = 0; accounts.size() < accountCount; ++n)
            accounts.push_back(copyOf(shapes[n % shapes.size()], n));
        const AccountsResponse big(demo.mainAccountOwner(), demo.mainAccountOwnerId(), demo.sumAllPillar3a(),
                                   demo.sumNonCustodyPillar3a(), demo.sumCustodyPillar3a(), std::move(accounts),
                                   demo.additionalInfo());
        return JSONEncoder::shared().encode(big);
    }();
    return text;
}

void BM_DecodeAccountsAnswer200(benchmark::State& state) {
    const std::string& text = answer();
    for (auto _ : state) {
        auto decoded = JSONDecoder::shared().decode<AccountsResponse>(text);
        if (decoded.accountList().size() != accountCount)
            state.SkipWithError("wrong number of accounts");
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeAccountsAnswer200)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
