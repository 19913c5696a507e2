#include "VestrelCore/Design/AssetImages.h"

#include "VestrelCore/L10n/TextTables.h"
#include "foundation/Bundle.h"
#include "ui/Views.h"

namespace hvk {

std::optional<std::filesystem::path> assetImageFile(const Bundle& bundle, std::string_view name) {
    return bundle.path(name, "svg", "Images");
}

std::optional<UIImage> UIImage::assetName(std::string_view name) {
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

AnyView assetImage(std::string_view name) {
    return Image::asset(std::string(name));
}

} // namespace hvk
