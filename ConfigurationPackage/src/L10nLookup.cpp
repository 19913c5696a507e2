/*
 * Turns a key into its finished text. L10n::lookup adds the process's package bundle and current
 * languages, packageText chooses the text, and formatChecked fills it.
 */
#include "ConfigurationPackage/CheckedFormat.h"
#include "ConfigurationPackage/L10n.h"
#include "ConfigurationPackage/resource_bundle_accessor.h"
#include "PackageTextLookup.h"
#include "localization/BundleLocalization.h"

namespace hvk::ConfigurationPackage {

std::string packageText(std::string_view key, const Bundle& package,
                        const std::optional<Bundle>& overrideBundle,
                        const std::vector<std::string>& languages) {
    // An empty default counts as none: the override bundle then answers with the key itself.
    const std::string fallback = localizedString(package, key, {}, languages);
    // With no override bundle the key itself stands in for a missing or empty text. It carries its
    // own placeholders, so it can still be filled with the values.
    if (!overrideBundle)
        return fallback.empty() ? std::string(key) : fallback;
    return localizedString(*overrideBundle, key, fallback, languages);
}

std::string lookupPackageText(std::string_view key, std::span<const TextArgument> arguments,
                              const Bundle& package, const std::optional<Bundle>& overrideBundle,
                              const Locale& locale, const std::vector<std::string>& languages) {
    const auto expected = keyPlaceholders(key);
    // The kinds come from the key and never from the text found, so a table entry cannot change
    // which values are read.
    return formatChecked(packageText(key, package, overrideBundle, languages), expected, arguments, locale);
}

std::string L10n::lookup(std::string_view key, std::span<const TextArgument> arguments,
                         const std::optional<Bundle>& overrideBundle, const Locale& locale) {
    // The languages are read again on each call, so a changed preference applies to the next
    // lookup.
    return lookupPackageText(key, arguments, resourceBundle(), overrideBundle, locale,
                             Locale::preferredLanguages());
}

} // namespace hvk::ConfigurationPackage
