#pragma once
// The localizations of a bundle: its "<name>.lproj" folders, the choice among them for a list of
// preferred languages, and the texts of its default strings table ("Localizable.strings"), whose
// lines read  "key" = "text";  with /* */ and // comments and the escapes \" \\ \n \r \t \uXXXX.
#include "foundation/Bundle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

/// The names of the bundle's localization folders ("de" for "de.lproj"), sorted.
std::vector<std::string> bundleLocalizations(const Bundle& bundle);

/// The localizations to use for the preferred languages, best first: the first language that one
/// of them serves ("de-CH" is served by de-CH, de_CH or de), with its language-only form after it
/// when both exist; else English or "Base" when offered, else the first one. Empty only when
/// `localizations` is.
std::vector<std::string> preferredLocalizations(const std::vector<std::string>& localizations,
                                                const std::vector<std::string>& preferences);

/// The bundle opened at one of its localization folders; none when it has no such folder.
std::optional<Bundle> localizationFolderBundle(const Bundle& bundle, std::string_view localization);

/// The text of `key` in the bundle's default table: the table of its preferred localization for
/// `preferences` when it has localization folders, else the table at its root. A missing key
/// gives `value`, or the key itself when `value` is empty. A table that cannot be read or parsed
/// holds nothing.
std::string localizedString(const Bundle& bundle, std::string_view key, std::string_view value,
                            const std::vector<std::string>& preferences);

/// The entries of a strings table; none at the first fault.
std::optional<std::vector<std::pair<std::string, std::string>>> parseStringsTable(std::string_view text);

} // namespace hvk
