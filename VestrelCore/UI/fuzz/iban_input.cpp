// A field's text (the first line) and an edit of it (the next byte picks where, the one after
// how much it replaces, the rest is the typed or pasted text), through the IBAN formatting and
// the caret computation as a formatted field runs them on every edit: no crash, the caret index
// lies inside the reformatted text, and the marker never shows in it.
#include "FuzzRequire.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/CompositeFormatter.h"
#include "VestrelCore/UI/CursorPositionCalculator.h"
#include "VestrelCore/UI/IbanFormatter.h"
#include "ui/Element.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "iban_input", what, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hvk;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos || lineEnd + 3 > input.size())
        return 0;
    const std::string typedBefore(input.substr(0, lineEnd));
    const std::string replacement(input.substr(lineEnd + 3));
    // The edit hook only ever offers valid text.
    if (!isValidUtf8(typedBefore) || !isValidUtf8(replacement))
        return 0;

    const CompositeFormatter chain({std::make_shared<IbanFormatter>(" ")});
    const std::string previous = chain.format(typedBefore);
    const auto length = static_cast<std::size_t>(utf16Length(previous));
    const std::size_t start = static_cast<unsigned char>(input[lineEnd + 1]) % (length + 1);
    const std::size_t end = std::min(length, start + static_cast<unsigned char>(input[lineEnd + 2]) % 8);
    const auto edited = applyEdit(previous, TextEdit{start, end, replacement});
    if (!edited)
        return 0; // the range splits a character: the page never sends that

    const CursorPositionCalculator calculator;
    const int index = calculator.cursorPosition(NSRange{start, end - start}, replacement, edited->text, chain, &chain);
    const std::string shown = chain.format(chain.unformat(edited->text));
    const bool markerTyped = edited->text.find(cursorMarker) != std::string::npos;
    check(markerTyped || shown.find(cursorMarker) == std::string::npos, "the marker shows", edited->text);
    check(index >= -1 && index <= static_cast<int>(characterCount(shown)), "caret index outside the text",
          edited->text);
    const int caret = utf16Offset(shown, index);
    check(caret >= 0 && caret <= utf16Length(shown), "caret offset outside the text", edited->text);
    return 0;
}
