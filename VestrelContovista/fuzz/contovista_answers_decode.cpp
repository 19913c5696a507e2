// The finance-manager answers decoded into their models. The first byte picks the answer, the
// rest is the JSON text. Decoding the text must agree with decoding its free-form value (the same
// model, or the same kind of error); an answer with a JSON form of its own encodes to text that
// decodes again. A decoded insight list keeps its identities: an insight equals itself and its id
// is its dismiss id or its title.
#include "VestrelContovista/Models/ContovistaSearch.h"
#include "VestrelContovista/Models/Insights.h"
#include "VestrelCore/Models/ContovistaConfiguration.h"
#include "VestrelCore/Models/LeftToSpend.h"
#include "json/DecodingAgreement.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using hvk::decoding_agreement::Encodable;

template <class T, Encodable encodable>
std::optional<T> contovistaCheck(std::string_view text, const char* model) {
    return hvk::decoding_agreement::check<T, encodable>(text, "contovista_answers_decode", model);
}

void contovistaCheckInsights(const hvk::InsightsResponse& answer) {
    for (const auto& insight : answer.insights) {
        hvk::decoding_agreement::require(insight == insight, "contovista_answers_decode", "Insight",
                                         "an insight differs from itself");
        const auto& id = insight.id();
        hvk::decoding_agreement::require(insight.dismissId ? id == *insight.dismissId : id == insight.title,
                                         "contovista_answers_decode", "Insight", "the id is neither");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    using enum Encodable;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
        if (auto insights = contovistaCheck<hvk::InsightsResponse, yes>(text, "InsightsResponse"))
            contovistaCheckInsights(*insights);
        break;
    case 1:
        contovistaCheck<hvk::ContovistaSearchResponse, yes>(text, "ContovistaSearchResponse");
        break;
    case 2:
        contovistaCheck<hvk::ContovistaConfigurationResponse, yes>(text, "ContovistaConfigurationResponse");
        break;
    default:
        contovistaCheck<hvk::LeftToSpend, no>(text, "LeftToSpend");
        break;
    }
    return 0;
}
