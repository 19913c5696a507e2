// One million account numbers and references as a payment form meets them: valid and mistyped
// IBANs and QR-IBANs of many countries, QR references and RF creditor references, grouped or not,
// in upper or lower case.
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Extensions/PaymentReferenceChecks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

enum class Kind { iban, qrIban, qrReference, creditorReference };

struct Item {
    Kind kind;
    std::string text;
    bool expected;
};

constexpr std::size_t itemCount = 1'000'000;

const char* const alphanumerics = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string mod97CheckDigits(const std::string& body, const std::string& prefix) {
    unsigned remainder = 0;
    for (const char c : body + prefix + "00")
        remainder = c <= '9' ? (remainder * 10 + unsigned(c - '0')) % 97
                             : (remainder * 100 + unsigned(c - 'A' + 10)) % 97;
    const unsigned check = 98 - remainder;
    return std::string{char('0' + check / 10), char('0' + check % 10)};
}

char qrCheckDigit(const std::string& digits) {
    int carry = 0;
    for (const char d : digits)
        carry = hvk::modulo10CarryTable[static_cast<std::size_t>((carry + (d - '0')) % 10)];
    return char('0' + (10 - carry) % 10);
}

// The QR-IBAN check tests the form only: a mistyped digit passes unless it moves the institution
// identifier out of its range.
bool hasQrInstitutionId(const std::string& iban) {
    const int id = std::stoi(iban.substr(4, 5));
    return id >= 30000 && id <= 31999;
}

std::string grouped(const std::string& text, std::size_t size) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && i % size == 0)
            result.push_back(' ');
        result.push_back(text[i]);
    }
    return result;
}

std::vector<Item> makeItems() {
    std::mt19937 random(20240601);
    const auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
    const auto& countries = hvk::ibanLengthByCountry().entries();
    const auto& swiss = *std::find_if(countries.begin(), countries.end(),
                                      [](const auto& entry) { return entry.countryCode == "CH"; });
    std::vector<Item> items;
    items.reserve(itemCount);
    while (items.size() < itemCount) {
        const auto kind = static_cast<Kind>(below(4));
        std::string text;
        if (kind == Kind::iban || kind == Kind::qrIban) {
            const auto& entry = kind == Kind::qrIban ? swiss : countries[below(unsigned(countries.size()))];
            std::string bban = kind == Kind::qrIban ? std::to_string(30000 + below(2000)) : "";
            while (bban.size() < std::size_t(entry.length - 4))
                bban += alphanumerics[below(below(3) == 0 ? 36 : 10)];
            const std::string country(entry.countryCode);
            text = country + mod97CheckDigits(bban, country) + bban;
        } else if (kind == Kind::qrReference) {
            for (int i = 0; i < 26; ++i)
                text += char('0' + below(10));
            text += qrCheckDigit(text);
        } else {
            std::string body;
            for (unsigned i = 0, n = 1 + below(21); i < n; ++i)
                body += alphanumerics[below(36)];
            text = "RF" + mod97CheckDigits(body, "RF") + body;
        }
        bool valid = true;
        if (below(3) == 0) { // a typing error in one digit
            auto& c = text[4 + below(unsigned(text.size() - 4))];
            if (c >= '0' && c <= '9') {
                c = char('0' + (c - '0' + 1 + below(9)) % 10);
                valid = kind == Kind::qrIban && hasQrInstitutionId(text);
            }
        }
        if (below(2) == 0)
            text = grouped(text, kind == Kind::qrReference ? 5 : 4);
        if (below(4) == 0)
            for (char& c : text)
                c = char(std::tolower(static_cast<unsigned char>(c)));
        items.push_back({kind, std::move(text), valid});
    }
    return items;
}

bool check(const Item& item) {
    switch (item.kind) {
    case Kind::iban:
        return hvk::isValidIban(item.text);
    case Kind::qrIban:
        return hvk::isQrIban(item.text);
    case Kind::qrReference:
        return hvk::isValidPaymentReference(item.text);
    case Kind::creditorReference:
        return hvk::isValidCreditorReference(item.text);
    }
    return false;
}

void validateMixedItems(benchmark::State& state) {
    static const std::vector<Item> items = makeItems();
    for (const auto& item : items)
        if (check(item) != item.expected) {
            state.SkipWithError(("wrong result for " + item.text).c_str());
            return;
        }
    for (auto _ : state) {
        std::size_t validCount = 0;
        for (const auto& item : items)
            validCount += check(item);
        benchmark::DoNotOptimize(validCount);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items.size()));
    state.counters["time_per_item"] =
        benchmark::Counter(static_cast<double>(items.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(validateMixedItems)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
