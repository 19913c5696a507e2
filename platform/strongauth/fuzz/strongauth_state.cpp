// The strong-auth files read at start: the service's state and the SDK's state (also an earlier
// app's). The first byte picks the document, the rest is the file's text. A text decodes from
// its text as from its free-form value, or fails alike; a document that decodes encodes (the
// next save must not fail on what was read) to text that decodes again and encodes to the same
// text once more.
#include "SdkState.h"
#include "ServiceState.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace hvk;

void require(bool condition, const char* model, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "strongauth_state: %s: %s\n", model, what);
        std::abort();
    }
}

template <class T, class Input>
std::optional<T> decode(const Input& input, std::optional<DecodingError::Kind>& error) {
    try {
        return JSONDecoder().decode<T>(input);
    } catch (const DecodingError& e) {
        error = e.kind();
        return std::nullopt;
    }
}

template <class T> void check(std::string_view text, const char* model) {
    std::optional<DecodingError::Kind> textError, treeError;
    const auto fromText = decode<T>(text, textError);
    JSONValue tree;
    try {
        tree = JSONDecoder().decode<JSONValue>(text);
    } catch (const DecodingError&) {
        require(!fromText, model, "a document decodes from text that is no JSON");
        return;
    }
    const auto fromTree = decode<T>(tree, treeError);
    require(fromText.has_value() == fromTree.has_value() && textError == treeError, model,
            "text and tree decoding disagree");
    if (!fromText)
        return;
    std::string encoded;
    try {
        encoded = JSONEncoder().encode(*fromText);
    } catch (const EncodingError&) {
        require(false, model, "a document that was read does not encode");
    }
    std::optional<DecodingError::Kind> againError;
    const auto again = decode<T>(std::string_view(encoded), againError);
    require(again.has_value(), model, "the encoded document does not decode");
    require(JSONEncoder().encode(*again) == encoded, model, "encoding is not stable");
    require(JSONEncoder().encode(*fromTree) == encoded, model,
            "text and tree decoding give different documents");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        check<strongauth::ServiceStateDocument>(text, "ServiceStateDocument");
        break;
    case 1:
        check<strongauth::SdkStateDocument>(text, "SdkStateDocument");
        break;
    default:
        check<strongauth::EarlierAppDocument>(text, "EarlierAppDocument");
        break;
    }
    return 0;
}
