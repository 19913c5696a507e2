#pragma once
// What the answer-decoding fuzz targets ask of every model: decoding a text agrees with decoding
// its free-form value (the same model, or the same kind of error), and a model that has a JSON
// form of its own encodes to text that decodes again and encodes to the same text once more.
// A broken promise is reported on stderr with the target's and the model's names, then aborts.
// Only fuzz targets include this header.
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
std::optional<T> decodeNoting(const Input& input, std::optional<DecodingError::Kind>& error) {
    try {
        return JSONDecoder::shared().decode<T>(input);
    } catch (const DecodingError& e) {
        error = e.kind();
        return std::nullopt;
    }
}

/// The model decoded from `text`, or none when the text is no JSON or no such model.
template <class T, Encodable encodable>
std::optional<T> check(std::string_view text, const char* target, const char* model) {
    std::optional<DecodingError::Kind> textError, treeError;
    const auto fromText = decodeNoting<T>(text, textError);
    JSONValue value;
    try {
        value = JSONDecoder::shared().decode<JSONValue>(text);
    } catch (const DecodingError&) {
        require(!fromText, target, model, "an answer decodes from text that is no JSON");
        return std::nullopt;
    }
    const auto fromTree = decodeNoting<T>(value, treeError);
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
        const std::string encoded = JSONEncoder::shared().encode(*fromText);
        std::optional<DecodingError::Kind> againError;
        const auto again = decodeNoting<T>(std::string_view(encoded), againError);
        require(again.has_value(), target, model, "the encoded answer does not decode");
        require(JSONEncoder::shared().encode(*again) == encoded, target, model, "encoding is not stable");
    }
    return fromText;
}

} // namespace hvk::decoding_agreement
