#include "VestrelCore/Configuration/BundleDecoding.h"

namespace hvk::detail {

void stopOnUndecodableResource(std::string_view resource, const DecodingError& error) {
    fatalError(std::string(resource) + ".json does not decode: " + error.description());
}

std::string requiredResourceText(const Bundle& bundle, std::string_view resource) {
    if (!bundle.path(resource, "json"))
        fatalError(std::string(resource) + ".json is missing from the bundle");
    auto text = bundle.contents(resource, "json");
    if (!text)
        fatalError(std::string(resource) + ".json cannot be read");
    return std::move(*text);
}

} // namespace hvk::detail
