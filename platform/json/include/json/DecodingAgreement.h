#pragma once
// What the decoding fuzz targets ask of every model: decoding a text agrees with decoding its
// free-form value (the same model, or the same kind of error), and a model that has a JSON form
// of its own encodes to text that decodes again and encodes to the same text once more. Answers
// of the bank are read by the shared coders; a file of the app's own names the coders it is
// written and read with. A broken promise is reported on stderr with the target's and the
// model's names, then aborts. Only fuzz targets include this header.
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace hvk::decoding_agreement {

enum class Encodable { no, yes };

inline void require(bool condition, const char* target, const char* model, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s: %s: %s\n", target, model, what);
        std::abort();
    }
}

template <class T, class Input>
std::optional<T> decodeNoting(const JSONDecoder& decoder, const Input& input,
                              std::optional<DecodingError::Kind>& error) {
    try {
        return decoder.decode<T>(input);
    } catch (const DecodingError& e) {
        error = e.kind();
        return std::nullopt;
    }
}

/// The model decoded from `text`, or none when the text is no JSON or no such model.
template <class T, Encodable encodable>
std::optional<T> check(std::string_view text, const char* target, const char* model,
                       const JSONDecoder& decoder = JSONDecoder::shared(),
                       const JSONEncoder& encoder = JSONEncoder::shared()) {
    std::optional<DecodingError::Kind> textError, treeError;
    const auto fromText = decodeNoting<T>(decoder, text, textError);
    JSONValue value;
    try {
        value = decoder.decode<JSONValue>(text);
    } catch (const DecodingError&) {
        require(!fromText, target, model, "an answer decodes from text that is no JSON");
        return std::nullopt;
    }
    const auto fromTree = decodeNoting<T>(decoder, value, treeError);
    require(fromText.has_value() == fromTree.has_value(), target, model, "text and tree decoding disagree");
    if (!fromText) {
        require(textError == treeError, target, model, "text and tree decoding fail differently");
        return std::nullopt;
    }
    if constexpr (std::equality_comparable<T>)
        require(*fromText == *fromTree, target, model, "text and tree decoding give different answers");
    if constexpr (encodable == Encodable::yes) {
        // Encoding drops fractions of seconds, so the first round may change a date; from then on
        // the text is stable.
        std::string encoded;
        try {
            encoded = encoder.encode(*fromText);
        } catch (const EncodingError&) {
            require(false, target, model, "an answer that was read does not encode");
        }
        std::optional<DecodingError::Kind> againError;
        const auto again = decodeNoting<T>(decoder, std::string_view(encoded), againError);
        require(again.has_value(), target, model, "the encoded answer does not decode");
        require(encoder.encode(*again) == encoded, target, model, "encoding is not stable");
        // A model without a comparison of its own is compared by its text.
        if constexpr (!std::equality_comparable<T>)
            require(encoder.encode(*fromTree) == encoded, target, model,
                    "text and tree decoding give different answers");
    }
    return fromText;
}

} // namespace hvk::decoding_agreement
