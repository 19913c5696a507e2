// Answers of the bank decoded into models. The first byte picks the model, the rest is the JSON
// text. Decoding the text must give the same model (or the same error kind) as decoding the
// free-form value of that text; a model the app also sends encodes, decodes back equal and
// encodes to the same text again.
#include "VestrelCore/Models/AdditionalInfo.h"
#include "VestrelCore/Models/Address.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/Country.h"
#include "VestrelCore/Models/Payment.h"
#include "VestrelCore/Models/LeftToSpend.h"
#include "VestrelCore/Models/Portfolio.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Models/StockExchangeOrder.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "json/DecodingAgreement.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Adds the target's name to each failure, so that callers give just the model and the broken rule.
void require(bool condition, const char* model, const char* what) {
    hvk::decoding_agreement::require(condition, "models_decode", model, what);
}

// Turns a decoding error into an empty result plus its kind. `error` is written only on failure,
// so it stays empty after a success. Other exception types are not caught here and leave the
// target.
template <class T> std::optional<T> decodeText(std::string_view text, std::optional<hvk::DecodingError::Kind>& error) {
    try {
        return hvk::JSONDecoder::shared().decode<T>(text);
    } catch (const hvk::DecodingError& e) {
        error = e.kind();
        return std::nullopt;
    }
}

// Counterpart of `decodeText` for an already parsed value, with the same use of `error`, so that
// the two results can be compared directly.
template <class T> std::optional<T> decodeTree(const hvk::JSONValue& value, std::optional<hvk::DecodingError::Kind>& error) {
    try {
        return hvk::JSONDecoder::shared().decode<T>(value);
    } catch (const hvk::DecodingError& e) {
        error = e.kind();
        return std::nullopt;
    }
}

// States whether the app also encodes the model, which decides if `check` runs the encoding round
// trip.
enum class Sent { no, yes };

// Decodes the same input along two paths, straight from the text and through a parsed tree, and
// compares the outcomes before it looks at encoding.
template <class T, Sent sent> void check(std::string_view text, const char* model) {
    std::optional<hvk::DecodingError::Kind> textError, treeError;
    const auto fromText = decodeText<T>(text, textError);
    hvk::JSONValue value;
    try {
        // The tree must parse before the second path can run. If it does not, the text is no JSON,
        // so the direct path must have failed too and nothing is left to compare.
        value = hvk::JSONDecoder::shared().decode<hvk::JSONValue>(text);
    } catch (const hvk::DecodingError&) {
        require(!fromText, model, "a model decodes from text that is no JSON");
        return;
    }
    const auto fromTree = decodeTree<T>(value, treeError);
    // Compared first, because the code below dereferences both results after testing `fromText`
    // alone.
    require(fromText.has_value() == fromTree.has_value(), model, "text and tree decoding disagree");
    if (!fromText) {
        // Both paths failed here, so both kinds are set. Only the kinds have to match; the rest of
        // the error is not compared.
        require(textError == treeError, model, "text and tree decoding fail differently");
        return;
    }
    // Models without `==` skip this comparison; for them the paths only have to agree on success
    // or error kind.
    if constexpr (std::equality_comparable<T>)
        require(*fromText == *fromTree, model, "text and tree decoding give different models");
    // For `Sent::no` this branch is discarded at compile time, so such a model needs no encoding
    // support.
    if constexpr (sent == Sent::yes) {
        const std::string encoded = hvk::JSONEncoder::shared().encode(*fromText);
        std::optional<hvk::DecodingError::Kind> againError;
        const auto again = decodeText<T>(encoded, againError);
        require(again.has_value(), model, "the encoded model does not decode");
        if constexpr (std::equality_comparable<T>)
            require(*again == *fromText, model, "the encoded model decodes to another");
        // Compares texts rather than models, so it also covers models without `==`.
        require(hvk::JSONEncoder::shared().encode(*again) == encoded, model, "encoding is not stable");
    }
}

} // namespace

// The fuzzer's entry point. An empty input has no byte to pick a model with and is skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The text is bounded by its length and not by a terminating zero; a one-byte input gives an
    // empty text.
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The modulus must equal the number of branches, `default` included, or a model becomes
    // unreachable. For example, first bytes 5 and 16 both pick `Payment`, and 10 reaches
    // `default`.
    switch (data[0] % 11) {
    case 0: check<hvk::Amount, Sent::yes>(text, "Amount"); break;
    case 1: check<hvk::NullableAmount, Sent::yes>(text, "NullableAmount"); break;
    case 2: check<hvk::Address, Sent::yes>(text, "Address"); break;
    case 3: check<hvk::AdditionalInfo, Sent::yes>(text, "AdditionalInfo"); break;
    case 4: check<hvk::Country, Sent::yes>(text, "Country"); break;
    case 5: check<hvk::Payment, Sent::no>(text, "Payment"); break;
    case 6: check<hvk::Portfolio, Sent::yes>(text, "Portfolio"); break;
    case 7: check<hvk::SecurityDetailsResponse, Sent::no>(text, "SecurityDetailsResponse"); break;
    case 8: check<hvk::StockExchangeOrdersResponse, Sent::no>(text, "StockExchangeOrdersResponse"); break;
    case 9: check<hvk::LeftToSpend, Sent::no>(text, "LeftToSpend"); break;
    default: check<hvk::RetirementLimitsResponse, Sent::no>(text, "RetirementLimitsResponse"); break;
    }
    return 0;
}
