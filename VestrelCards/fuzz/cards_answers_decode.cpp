// The cards calls' answers decoded into their models. The first byte picks the answer, the rest
// is the JSON text. Decoding the text must agree with decoding its free-form value (the same
// model, or the same kind of error); an answer that has a JSON form of its own encodes to text
// that decodes again and encodes to the same text once more.
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/CardFaces.h"
#include "VestrelCards/Models/CardProcessingOption.h"
#include "VestrelCards/Models/CardRequestBodies.h"
#include "VestrelCards/Models/MultiAccount.h"
#include "VestrelCards/Models/Region.h"
#include "VestrelCards/Models/UnmaskedCardNumberResponse.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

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
    if (!condition) {
        std::fprintf(stderr, "cards_answers_decode: %s: %s\n", model, what);
        std::abort();
    }
}

template <class T, class Input>
std::optional<T> decode(const Input& input, std::optional<hvk::DecodingError::Kind>& error) {
    try {
        return hvk::JSONDecoder::shared().decode<T>(input);
    } catch (const hvk::DecodingError& e) {
        error = e.kind();
        return std::nullopt;
    }
}

enum class Encodable { no, yes };

template <class T, Encodable encodable> void check(std::string_view text, const char* model) {
    std::optional<hvk::DecodingError::Kind> textError, treeError;
    const auto fromText = decode<T>(text, textError);
    hvk::JSONValue value;
    try {
        value = hvk::JSONDecoder::shared().decode<hvk::JSONValue>(text);
    } catch (const hvk::DecodingError&) {
        require(!fromText, model, "an answer decodes from text that is no JSON");
        return;
    }
    const auto fromTree = decode<T>(value, treeError);
    require(fromText.has_value() == fromTree.has_value(), model, "text and tree decoding disagree");
    if (!fromText) {
        require(textError == treeError, model, "text and tree decoding fail differently");
        return;
    }
    if constexpr (std::equality_comparable<T>)
        require(*fromText == *fromTree, model, "text and tree decoding give different answers");
    if constexpr (encodable == Encodable::yes) {
        // Encoding drops fractions of seconds, so the first round may change a date; from then on
        // the text is stable.
        const std::string encoded = hvk::JSONEncoder::shared().encode(*fromText);
        std::optional<hvk::DecodingError::Kind> againError;
        const auto again = decode<T>(std::string_view(encoded), againError);
        require(again.has_value(), model, "the encoded answer does not decode");
        require(hvk::JSONEncoder::shared().encode(*again) == encoded, model, "encoding is not stable");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    using enum Encodable;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 10) {
    case 0:
        check<hvk::CardsResponse, no>(text, "CardsResponse");
        break;
    case 1:
        check<hvk::Card, no>(text, "Card");
        break;
    case 2:
        check<hvk::CardFaces, no>(text, "CardFaces");
        break;
    case 3:
        check<hvk::CardBlockStateReasonResponse, no>(text, "CardBlockStateReasonResponse");
        break;
    case 4:
        check<hvk::CardReplacementInfoResponse, no>(text, "CardReplacementInfoResponse");
        break;
    case 5:
        check<hvk::MultiAccountResponse, yes>(text, "MultiAccountResponse");
        break;
    case 6:
        check<hvk::CardRegionsResponse, yes>(text, "CardRegionsResponse");
        break;
    case 7:
        check<hvk::Region, yes>(text, "Region");
        break;
    case 8:
        check<hvk::LimitEntry, yes>(text, "LimitEntry");
        break;
    default:
        check<hvk::UnmaskedCardNumberResponse, no>(text, "UnmaskedCardNumberResponse");
        break;
    }
    return 0;
}
