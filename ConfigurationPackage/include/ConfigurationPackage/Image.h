#pragma once
// The bank's images by name. They are found only in the app's main bundle: neither the package's
// own resource bundle nor the core's is asked.
#include "ui/View.h"

#include <functional>
#include <string_view>

namespace hvk {
class Bundle;
}

namespace hvk::ConfigurationPackage {

struct Image {
    Image() = delete;

    /// The main bundle's image of the name; a view that draws nothing when the main bundle has
    /// none. Never fails.
    static AnyView assetName(std::string_view name);

    /// The same over a given main bundle; `fallbackBundle` is asked, once a name is missing
    /// there, for the bundle the image is then made from.
    static AnyView assetName(std::string_view name, const Bundle& main,
                             const std::function<const Bundle&()>& fallbackBundle);
};

} // namespace hvk::ConfigurationPackage
