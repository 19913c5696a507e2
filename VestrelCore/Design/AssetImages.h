#pragma once
// Pictures by asset name. The main bundle's picture of a name replaces the core bundle's default;
// a bundle keeps its pictures as "Images/<name>.svg". The page loads them from "assets/<name>".
#include "ui/View.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

class Bundle;

/// The picture file of `name` in one bundle; none when it has none.
std::optional<std::filesystem::path> assetImageFile(const Bundle& bundle, std::string_view name);

/// A picture found in a bundle, for code that needs the image itself rather than a view.
struct UIImage {
    std::string name;
    std::filesystem::path file;

    /// The main bundle's picture, else the core bundle's (located once, on first need); none
    /// when neither has it.
    static std::optional<UIImage> assetName(std::string_view name);
    /// The same over given bundles; `core` is asked only when `main` lacks the name.
    static std::optional<UIImage> assetName(std::string_view name, const Bundle& main,
                                            const std::function<const Bundle&()>& core);
};

/// Whether the catalogue draws a picture as a template (its shape in the foreground colour it is
/// given) rather than as drawn: the outlined icons are; the inverted and filled icons,
/// illustrations, brand pictures and card visuals are not.
bool isTemplateAsset(std::string_view name);

/// A picture view of an asset, with the catalogue's rendering mode; never fails (a name no
/// bundle holds draws nothing).
AnyView assetImage(std::string_view name);

} // namespace hvk
