#pragma once
// The two strings tables behind every localized text: the core's own texts (in the core resource
// bundle) and the bank's texts (in the app's main bundle), which win for every key they hold.
//
// Layout inside the app's resources:
//   VestrelSDK_VestrelCore.bundle/<language>.lproj/Localizable.strings   the core's texts
//   Texts/<language>.lproj/Localizable.strings                           the bank's texts
#include "VestrelCore/L10n/StringsTable.h"
#include "VestrelCore/L10n/TextFormat.h"
#include "foundation/Bundle.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

/// The core resource bundle, located once per process in the app's resources. Stops the process
/// with "unable to find bundle named VestrelSDK_VestrelCore" when it is missing.
const Bundle& coreResourcesBundle();

struct TextTables {
    /// Tables already parsed, by file: the start check parses every table once and the tables
    /// in use are taken from it rather than read again.
    using ParsedTables = std::map<std::filesystem::path, StringsTable>;

    StringsTable core;
    StringsTable main;

    /// The unformatted text of a key: the main table's text when it holds the key (an empty text
    /// too); else the core's text when it is not empty; else the key itself.
    std::string text(std::string_view key) const;

    /// The localization folder ("de.lproj") that a bundle answers in for the preferred languages
    /// ("de-CH" tries de-CH, de_CH, de), then English, then Base; none when it has none of them.
    static std::optional<std::string> localizationFolder(const Bundle& bundle,
                                                         const std::vector<std::string>& languages);
    /// Reads both tables in the preferred languages (from `parsed` when it holds the file); a bundle
    /// without a matching table gives an empty one. Throws StringsTableError for a table that does
    /// not parse.
    static TextTables load(const Bundle& coreBundle, const std::optional<Bundle>& mainTexts,
                           const std::vector<std::string>& languages, const ParsedTables& parsed = {});

    /// `load`, but a table that does not parse stops the process, naming its file and line.
    static TextTables loadOrStop(const Bundle& coreBundle, const std::optional<Bundle>& mainTexts,
                                 const std::vector<std::string>& languages, const ParsedTables& parsed = {});

    /// Parses every language's table of both bundles, so that a broken one stops the app when it
    /// starts rather than when the user switches language; the message names the file and line.
    /// Gives the parsed tables for `load`.
    static ParsedTables checkAllOrStop(const Bundle& coreBundle, const std::optional<Bundle>& mainTexts);
    /// The bank's texts bundle inside the app's resources ("Texts"), when the app has one.
    static std::optional<Bundle> mainTextsBundle();

    /// The process's tables: loaded on first use from the app's resources in the user's preferred
    /// languages. A table that does not parse stops the process with its file and line.
    static std::shared_ptr<const TextTables> shared();
    /// Replaces the process's tables (tests; texts already read stay as they were read).
    static void setShared(std::shared_ptr<const TextTables> tables);
};

/// Ends the key of a text's singular in a table: "<key>#one" is read instead of the key when the
/// key's one value is the count 1.
inline constexpr std::string_view singularVariantSuffix = "#one";

/// Looks the key up in `tables` and formats the text with the arguments for the locale.
std::string lookupText(std::string_view key, std::span<const TextArgument> arguments,
                       const TextTables& tables, const Locale& locale);

} // namespace hvk
