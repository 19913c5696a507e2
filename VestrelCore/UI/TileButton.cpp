#include "VestrelCore/UI/TileButton.h"

#include "HyphenatedText/HyphenatedText.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/ElementLook.h"
#include "VestrelCore/Design/ElementStyle.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/RemoteImageLoading.h"
#include "foundation/Base64.h"
#include "ui/Views.h"

#include <limits>
#include <utility>
#include <vector>

namespace hvk {

namespace {

/// The load phase of a tile's remote icon, for the address it belongs to.
struct TileIconPhase {
    enum class Kind { empty, success, failure } kind = Kind::empty;
    std::string mimeType, base64;
    std::string url;
};

double configuredTileRadius() {
    const auto& themes = AppCore::shared().themes;
    return themes ? static_cast<double>(elementStyle(*themes, StyleType::tile).cornerRadius)
                  : TileButton::defaultCornerRadius;
}

} // namespace

TileButton::TileButton(std::optional<AnyView> image, std::optional<URL> iconUrl,
                       std::optional<std::string> label, std::optional<Color> iconColor,
                       std::optional<Color> labelColor, TileButtonStyle style,
                       std::optional<Color> backgroundColor, std::optional<Font> font,
                       std::function<void()> action)
    : image(std::move(image))
    , iconUrl(std::move(iconUrl))
    , labelIsHyphenated(isHyphenationReady(Locale::current()))
    , label(label && labelIsHyphenated ? std::optional(hyphenated(*label, Locale::current()))
                                       : std::move(label))
    , action(std::move(action))
    , iconColor(std::move(iconColor))
    , labelColor(std::move(labelColor))
    , style(style)
    , backgroundColor(std::move(backgroundColor))
    , font(std::move(font))
    , cornerRadius(configuredTileRadius()) {}

AnyView TileButton::body(ViewContext& cx) const {
    const bool isEnabled = cx.environment<IsEnabledKey>();
    const double tileSize = ScaledMetric{tileSizeBase}.value(cx.environment<DynamicTypeSizeKey>());
    const auto scheme = cx.environment<ColorSchemeKey>();
    auto& phase = cx.state<TileIconPhase>();

    const auto localIcon = [&]() -> AnyView {
        if (!image)
            return AnyView();
        return image->foregroundColor(iconColor.value_or(ColorAssets::graphicsIconStandard()))
            .padding(Edges::top, 5)
            .layoutPriority(1);
    };

    AnyView icon;
    if (iconUrl) {
        const auto address = iconUrl->absoluteString();
        AnyView loaded;
        if (phase->url == address && phase->kind == TileIconPhase::Kind::success)
            loaded = Image::data(phase->mimeType, phase->base64)
                         .resizable()
                         .padding(Edges::top, 5)
                         .layoutPriority(1);
        else if (phase->url == address && phase->kind == TileIconPhase::Kind::failure)
            loaded = localIcon();
        const auto fetch = cx.environment<RemoteImageFetchKey>();
        const URL url = *iconUrl;
        icon = ZStack({loaded})
                   .frame(FrameSpec{.width = 30, .height = 35, .alignment = Alignment::center})
                   .task(address, [phase, fetch, url, address]() -> AnyCancellable {
                       const auto fail = [phase, address] {
                           phase.set(TileIconPhase{.kind = TileIconPhase::Kind::failure, .url = address});
                       };
                       phase.set(TileIconPhase{.url = address});
                       if (!fetch) {
                           fail();
                           return {};
                       }
                       return fetch(url).sink(
                           [fail](const Completion<Error>& completion) {
                               if (completion.isFailure())
                                   fail();
                           },
                           [phase, address, fail](const Data& bytes) {
                               auto mime = imageMimeType(bytes);
                               if (!mime)
                                   return fail();
                               phase.set(TileIconPhase{.kind = TileIconPhase::Kind::success,
                                                       .mimeType = *mime,
                                                       .base64 = base64Encoded(ByteView(bytes)),
                                                       .url = address});
                           });
                   });
    } else {
        icon = localIcon();
    }

    // A label made while the locale's dictionary was still being read is hyphenated by the view
    // off the main thread: reading a large dictionary takes seconds and would hold up the screen.
    // One kind of view either way, so the tile keeps its identity and a tap on it is never lost.
    auto text = AnyView(HyphenatedText(label.value_or(std::string()), true, !labelIsHyphenated))
                    .fixedSize(false, true)
                    .lineLimit(2)
                    .multilineTextAlignment(TextAlignment::center)
                    // At a large text size a long word ("ersetzen") is wider than a tile of a row of
                    // three: the label shrinks a little to stay in its two lines rather than being cut.
                    .minimumScaleFactor(labelMinimumScale);
    if (font)
        text = text.font(*font);
    auto labelColumn = VStack({.alignment = HAlign::center}, {Spacer(), text, Spacer()});

    std::vector<AnyView> stack;
    if (!icon.isEmpty())
        stack.push_back(icon);
    stack.push_back(labelColumn);
    auto content = VStack({.alignment = HAlign::center, .spacing = 0}, std::move(stack));
    if (labelColor)
        content = content.foregroundColor(*labelColor);
    content = content
                  .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                                   .minHeight = tileSize,
                                   .maxHeight = tileSize,
                                   .alignment = Alignment::center})
                  .padding(Edges::all, 8);
    if (style == TileButtonStyle::regular) {
        if (backgroundColor)
            content = content.background(AnyView(*backgroundColor), Alignment::center);
        content = elementStyle(content, StyleType::tile, scheme);
    } else {
        // Line width 1, butt caps, miter joins, miter limit 10, dash pattern [3] from phase 0.
        auto outline = RoundedRectangle(cornerRadius, RoundedCornerStyle::continuous)
                           .stroke(Color::named("separator"), 1)
                           .transformElements([](Element& e) {
                               e.setAttribute("strokeDash", "3");
                               e.setAttribute("strokeDashPhase", "0");
                               e.setAttribute("strokeLineCap", "butt");
                               e.setAttribute("strokeLineJoin", "miter");
                               e.setAttribute("strokeMiterLimit", "10");
                           });
        content = content.overlay(outline, Alignment::center);
    }
    // The page gives a tile an equal share of its row, as the layout does with flexible views.
    return Button(action ? action : std::function<void()>([] {}), content.opacity(isEnabled ? 1.0 : 0.4))
        .transformElements([](Element& e) { e.setAttribute("role", "tile"); });
}

} // namespace hvk
