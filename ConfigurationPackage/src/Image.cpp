#include "ConfigurationPackage/Image.h"

#include "VestrelCore/Design/AssetImages.h"
#include "foundation/Bundle.h"
#include "ui/Views.h"

#include <mutex>

namespace hvk::ConfigurationPackage {
namespace {

// The bundle an image falls back to: the app's main bundle, taken on the first fallback and kept.
const Bundle& packageImageFallbackBundle() {
    static std::once_flag once;
    static const Bundle* bundle = nullptr;
    std::call_once(once, [] { bundle = &Bundle::main(); });
    return *bundle;
}

} // namespace

AnyView Image::assetName(std::string_view name) {
    return assetName(name, Bundle::main(), packageImageFallbackBundle);
}

AnyView Image::assetName(std::string_view name, const Bundle& main,
                         const std::function<const Bundle&()>& fallbackBundle) {
    if (assetImageFile(main, name))
        return ::hvk::Image::asset(std::string(name));
    // An image made from a name in a bundle draws nothing when the bundle has no image of it.
    if (assetImageFile(fallbackBundle(), name))
        return ::hvk::Image::asset(std::string(name));
    return EmptyView();
}

} // namespace hvk::ConfigurationPackage
