/*
 * Looks up picture files by asset name and builds views for the same names. The file lookup tries
 * the main bundle and then the core bundle. The view is made from the name alone, without that
 * lookup, and is marked as a template only for outlined icons.
 */
#include "VestrelCore/Design/AssetImages.h"

#include "VestrelCore/L10n/TextTables.h"
#include "foundation/Bundle.h"
#include "ui/Views.h"

namespace hvk {

std::optional<std::filesystem::path> assetImageFile(const Bundle& bundle, std::string_view name) {
    return bundle.path(name, "svg", "Images");
}

std::optional<UIImage> UIImage::assetName(std::string_view name) {
    // The written return type matters: without it the lambda would return a Bundle by value, and
    // the reference handed on would dangle.
    return assetName(name, Bundle::main(), []() -> const Bundle& { return coreResourcesBundle(); });
}

std::optional<UIImage> UIImage::assetName(std::string_view name, const Bundle& main,
                                          const std::function<const Bundle&()>& core) {
    if (auto file = assetImageFile(main, name))
        return UIImage{std::string(name), *file};
    if (auto file = assetImageFile(core(), name))
        return UIImage{std::string(name), *file};
    return std::nullopt;
}

// Only the part after the last '/' is tested for the variant: "Icons/A/Outlined-B" gives
// "Outlined-B" and is a template. Without a slash, npos + 1 wraps to 0 and the whole name is kept.
bool isTemplateAsset(std::string_view name) {
    // An outlined icon is one glyph; the inverted and filled ones draw it on a disc of another colour.
    const auto variant = name.substr(name.rfind('/') + 1);
    return name.starts_with("Icons/") && variant.starts_with("Outlined-");
}

AnyView assetImage(std::string_view name) {
    auto image = Image::asset(std::string(name));
    if (!isTemplateAsset(name))
        return image;
    return image.transformElements([](Element& e) { e.setAttribute("renderingMode", "template"); });
}

} // namespace hvk
