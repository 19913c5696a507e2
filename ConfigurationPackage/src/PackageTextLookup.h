#pragma once
// The lookup behind the package's accessors, over given bundles and languages (tests give their
// own; the accessors the process's).
#include "VestrelCore/L10n/TextFormat.h"
#include "foundation/Bundle.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hvk::ConfigurationPackage {

/// The unformatted text of `key`: the override bundle's entry when it has one, else the package
/// bundle's when it is not empty, else the key itself. Each bundle answers from the default
/// table of its localization for `languages`.
std::string packageText(std::string_view key, const Bundle& package,
                        const std::optional<Bundle>& overrideBundle,
                        const std::vector<std::string>& languages);

/// `packageText` checked against the key's placeholders and filled with `arguments`.
std::string lookupPackageText(std::string_view key, std::span<const TextArgument> arguments,
                              const Bundle& package, const std::optional<Bundle>& overrideBundle,
                              const Locale& locale, const std::vector<std::string>& languages);

} // namespace hvk::ConfigurationPackage
