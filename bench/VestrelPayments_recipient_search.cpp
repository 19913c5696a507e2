// One search of the recipient search screen over 1,000 earlier recipients, as it runs after each
// pause in typing (their search texts made once, when the list arrived): a name with an umlaut, a
// grouped IBAN beginning and a text that finds nothing. It must stay well inside one frame
// (16 ms); making the search texts of the list is measured apart.
#include "VestrelPayments/Recipients/SearchRecipientViewModel.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<hvk::Recipient> earlierRecipients() {
    std::vector<hvk::Recipient> recipients;
    for (int i = 0; i < 1000; ++i) {
        hvk::Recipient recipient;
        recipient.paymentType = i % 3 ? hvk::PaymentType::domestic : hvk::PaymentType::international;
        recipient.accountNumber = "CH93 0076 2011 " + std::to_string(1000 + i) + " 5295 7";
        const std::string name =
            (i % 7 ? "Bäckerei Müller & Söhne " : "Zoë Schäfer-Weiß ") + std::to_string(i);
        if (i % 3)
            recipient.beneficiaryAddress =
                hvk::Address(name, std::nullopt, std::nullopt, "3600", "Thun", "CH", false);
        else
            recipient.beneficiary =
                hvk::BeneficiaryAddress(name, std::nullopt, std::nullopt, std::string("Köln"));
        recipients.push_back(std::move(recipient));
    }
    return recipients;
}

void searchRecipients(benchmark::State& state, const char* query) {
    const auto recipients = earlierRecipients();
    std::vector<hvk::SearchRecipientViewModel::SearchText> texts;
    for (const auto& recipient : recipients)
        texts.push_back(hvk::SearchRecipientViewModel::searchText(recipient));
    for (auto _ : state)
        benchmark::DoNotOptimize(hvk::SearchRecipientViewModel::filterRecipients(recipients, texts, query));
}

void indexRecipients(benchmark::State& state) {
    const auto recipients = earlierRecipients();
    for (auto _ : state)
        for (const auto& recipient : recipients)
            benchmark::DoNotOptimize(hvk::SearchRecipientViewModel::searchText(recipient));
}

BENCHMARK_CAPTURE(searchRecipients, umlautName, "müller")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchRecipients, groupedIban, "CH93 0076 2011 15")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchRecipients, nothing, "xyz")->Unit(benchmark::kMillisecond);
BENCHMARK(indexRecipients)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
