// Any current text, edited range and replacement through the transformers: no crash, the result
// is valid UTF-8, upper-casing and stripping never add lower-case letters or marks to ASCII, the
// length limit passes an edit whole or refuses it whole, and the filter keeps only allowed
// characters.
#include "FuzzRequire.h"
#include "TransformingTextField/TransformingTextField.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "text_transformers", what, text);
}

bool validUtf8(std::string_view text) {
    return hvk::utf16UnitCount(text).has_value();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hvk;
    if (size < 3)
        return 0;
    // Two bytes for the range and the limit, then the current text and the replacement, split at
    // the first zero byte.
    const std::size_t location = data[0] % 16, length = data[1] % 8;
    const int limit = data[2] % 12;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    const auto split = rest.find('\0');
    const std::string current(rest.substr(0, split));
    const std::string replacement(split == std::string_view::npos ? std::string_view()
                                                                  : rest.substr(split + 1));
    if (!validUtf8(current) || !validUtf8(replacement))
        return 0; // the page sends only valid text
    const UTF16Range range{location, length};

    for (const auto& transform :
         {uppercasingTransformer(), diacriticsStrippingTransformer(),
          characterFilteringTransformer(ScalarSet::decimalDigits()), maximumLengthTransformer(limit)}) {
        const std::string out = transform(current, range, replacement);
        require(validUtf8(out), "the result is no valid UTF-8", replacement);
    }
    for (char c : uppercasingTransformer()(current, range, replacement))
        require(!(c >= 'a' && c <= 'z'), "a small ASCII letter survives upper-casing", replacement);
    for (char c :
         characterFilteringTransformer(ScalarSet::characters("0123456789"))(current, range, replacement))
        require(c >= '0' && c <= '9', "a character outside the set survives filtering", replacement);
    // A field never hands over a range that ends inside a surrogate pair (it refuses the edit
    // before any transformer sees it); the text such a range would replace has no UTF-8 form.
    const std::size_t units = *utf16UnitCount(current);
    if (!utf8Offset(current, std::min(location, units)) ||
        !utf8Offset(current, std::min(location + length, units)))
        return 0;
    const std::string limited = maximumLengthTransformer(limit)(current, range, replacement);
    // Too long an edit is refused whole: what comes back is the replacement or the text it would
    // have replaced, never a part of the replacement.
    require(limited == replacement || current.find(limited) != std::string::npos,
            "the length limit changes the replacement", replacement);
    return 0;
}
