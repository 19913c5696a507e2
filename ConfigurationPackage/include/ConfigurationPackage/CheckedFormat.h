#pragma once
// Texts from resource files used as formats. A text is filled only when its placeholders are
// those its key promises; any other text is shown as it stands and no value is read, so a stray
// or foreign "%" form in a bank's table can neither read a value that was not passed nor garble
// the ones that were.
#include "VestrelCore/L10n/TextFormat.h"
#include "foundation/Locale.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hvk::ConfigurationPackage {

/// "%@" takes a text, "%lld" a 64-bit signed integer.
enum class Placeholder { text, integer };

/// The placeholders a key carries after its name part, each after one blank:
/// "startup_maintenance_caption %@ %@" carries two texts. Other parts carry none.
std::vector<Placeholder> keyPlaceholders(std::string_view key);

/// Whether `text` takes exactly the values `expected` describes. Its "%" forms may only be "%%"
/// and either the plain placeholders "%@" and "%lld", one per value in order, or the numbered
/// ones "%<n>$@" and "%<n>$lld", each value numbered at least once with its own kind. Any other
/// "%" form (a lone "%", "%d", "%s", "%5@", plain and numbered mixed) is a mismatch.
bool placeholdersMatch(std::string_view text, std::span<const Placeholder> expected);

/// Whether `arguments` are values of the kinds `expected` lists, in order.
bool argumentsMatch(std::span<const TextArgument> arguments, std::span<const Placeholder> expected);

/// `text` filled with `arguments` ("%%" giving "%", "%lld" a plain decimal number, "%@" the text
/// unchanged) when both the text and the arguments match `expected`; else `text` as it stands.
std::string formatChecked(std::string_view text, std::span<const Placeholder> expected,
                          std::span<const TextArgument> arguments, const Locale& locale);

} // namespace hvk::ConfigurationPackage
