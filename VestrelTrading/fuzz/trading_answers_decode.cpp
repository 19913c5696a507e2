// The trading calls' answers decoded into their models. The first byte picks the answer, the rest
// is the JSON text. Decoding the text must agree with decoding its free-form value (the same
// model, or the same kind of error); an answer that has a JSON form of its own encodes to text
// that decodes again and encodes to the same text once more. A decoded search also goes through
// the offline filter, with the first result's name as the text: the filter keeps at most the
// limit, counts at least what it keeps, and keeps that result.
#include "VestrelTrading/Api/VeslApiTrading.h"
#include "json/DecodingAgreement.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* model, const char* what) {
    hvk::decoding_agreement::require(condition, "trading_answers_decode", model, what);
}

using hvk::decoding_agreement::Encodable;

template <class T, Encodable encodable> std::optional<T> check(std::string_view text, const char* model) {
    return hvk::decoding_agreement::check<T, encodable>(text, "trading_answers_decode", model);
}

void checkSearchFilter(const hvk::SearchSecuritiesResponse& all) {
    const std::string text = all.results.empty() ? std::string() : all.results[0].description.value_or("");
    const auto kept = hvk::VeslOfflineMocksTrading::matchingSecurities(all, text);
    require(kept.results.size() <= hvk::VeslOfflineMocksTrading::searchLimit, "search filter",
            "keeps too many");
    require(kept.totalMatches >= static_cast<std::int64_t>(kept.results.size()), "search filter",
            "counts fewer than it keeps");
    const bool hasWord = text.find_first_not_of(" \t\n\r\f\v") != std::string::npos;
    if (hasWord)
        require(!kept.results.empty() && kept.results[0] == all.results[0], "search filter",
                "a result's own name does not find it first");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    using enum Encodable;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 9) {
    case 0:
        if (auto search = check<hvk::SearchSecuritiesResponse, yes>(text, "SearchSecuritiesResponse"))
            checkSearchFilter(*search);
        break;
    case 1:
        check<hvk::PortfolioAssetTrendsResponse, yes>(text, "PortfolioAssetTrendsResponse");
        break;
    case 2:
        check<hvk::PortfoliosResponse, no>(text, "PortfoliosResponse");
        break;
    case 3:
        check<hvk::TradingPlaceResponse, no>(text, "TradingPlaceResponse");
        break;
    case 4:
        check<hvk::RateLimitsResponse, no>(text, "RateLimitsResponse");
        break;
    case 5:
        check<hvk::CreateTradingOrderResponse, yes>(text, "CreateTradingOrderResponse");
        break;
    case 6:
        check<hvk::CancelStockExchangeOrderResponse, yes>(text, "CancelStockExchangeOrderResponse");
        break;
    case 7:
        check<hvk::DocumentDownloadResponse, no>(text, "DocumentDownloadResponse");
        break;
    default:
        check<hvk::BestMatchingAccountResponse, no>(text, "BestMatchingAccountResponse");
        break;
    }
    return 0;
}
