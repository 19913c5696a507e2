/*
 * Finds a bundle's resource, limits its size and returns its text, turning failures into a fatal
 * stop that names the resource. The size is checked before the read, so an oversized file is not
 * loaded first.
 */
#include "VestrelCore/Configuration/BundleDecoding.h"

#include <filesystem>
#include <system_error>

namespace hvk::detail {

void stopIfOversized(const Bundle& bundle, std::string_view resource, std::string_view extension) {
    const auto path = bundle.path(resource, extension);
    // A missing file is no error here; requiredResourceText reports it itself.
    if (!path)
        return;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error))
        return;
    const auto size = std::filesystem::file_size(*path, error);
    // Exactly 1048576 bytes still pass. A size that cannot be determined passes too, leaving the
    // failure to the read.
    if (!error && size > maxConfigurationFileBytes)
        fatalError(std::string(resource) + "." + std::string(extension) + " is " + std::to_string(size) +
                   " bytes, more than the " + std::to_string(maxConfigurationFileBytes) +
                   " a configuration file may hold");
}

void stopOnUndecodableResource(std::string_view resource, const DecodingError& error) {
    fatalError(std::string(resource) + ".json does not decode: " + error.description());
}

std::string requiredResourceText(const Bundle& bundle, std::string_view resource) {
    if (!bundle.path(resource, "json"))
        fatalError(std::string(resource) + ".json is missing from the bundle");
    stopIfOversized(bundle, resource);
    auto text = bundle.contents(resource, "json");
    if (!text)
        fatalError(std::string(resource) + ".json cannot be read");
    return std::move(*text);
}

} // namespace hvk::detail
