#include "ControlsGallery.h"
#include "DemoCaption.h"

#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/ConditionalViewExtensions.h"
#include "VestrelCore/UI/DoneButton.h"
#include "VestrelCore/UI/DragHandle.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/NavigationBarItemsGroupView.h"
#include "VestrelCore/UI/NavigationBarModifiers.h"
#include "VestrelCore/UI/OverflowContentViewModifier.h"
#include "VestrelCore/UI/PaddingModifiers.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/SurfaceModifiers.h"
#include "app/Haptics.h"
#include "ui/Views.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

namespace {

AnyView controlsHeading(std::string text) {
    return Text(std::move(text)).font(Font::headline).padding(Edges::top, 12);
}

/// What pasted titles look like: control characters, emoji, right-to-left marks, a long text.
std::string unrulyTitle() {
    return std::string("Pay\t\x01 now \xF0\x9F\x92\xB8 \xE2\x80\x8F\xD7\xA9\xD7\x9C\xD7\x9D\xE2\x80\x8E ") +
           std::string(300, 'x');
}

/// A pushed screen with one of the two bar looks over a long list.
struct BarLookScreen {
    bool transparent = true;
    AnyView body() const {
        std::vector<AnyView> rows;
        for (int i = 1; i <= 30; ++i)
            rows.push_back(Text("Row " + std::to_string(i)).padding(Edges::vertical, 8));
        auto screen = ScrollView({VStack({.alignment = HAlign::leading}, std::move(rows))
                                       .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                                       .padding(Edges::horizontal, 16)})
                          .navigationTitle(transparent ? "Transparent bar" : "Filled bar")
                          .accessibilityIdentifier(transparent ? "transparent_bar_screen" : "filled_bar_screen");
        return transparent ? transparentNavigationBar(screen) : bankLogoNavigationBar(screen);
    }
};

struct ControlsPage {
    AnyView body(ViewContext& cx) const {
        auto& actions = cx.state<int>(0);
        auto& disabledByScreen = cx.state<bool>(false);
        auto& showsHint = cx.state<bool>(true);
        auto& highlighted = cx.state<bool>(false);
        auto& nickname = cx.state<std::optional<std::string>>(std::nullopt);
        auto& longContent = cx.state<bool>(false);
        auto& dones = cx.state<int>(0);

        auto count = [actions] { actions.set(*actions + 1); };
        ImageSource plus;
        plus.kind = ImageSource::Kind::system;
        plus.name = "plus";

        std::vector<AnyView> overflowLines;
        for (int i = 1; i <= (*longContent ? 12 : 2); ++i)
            overflowLines.push_back(Text("Summary line " + std::to_string(i)));

        std::vector<AnyView> content{
            controlsHeading("General buttons"),
            AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(plus), "Transfer", count))
                .accessibilityIdentifier("button_primary_icon"),
            AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(), "Save draft", count))
                .accessibilityIdentifier("button_secondary"),
            AnyView(GeneralButton::initWithTitle(ButtonScheme::destructive, ButtonSize::medium(), "Delete card", count))
                .accessibilityIdentifier("button_destructive"),
            HStack({.spacing = 8},
                   {AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::small(), "Small", count))
                        .accessibilityIdentifier("button_small"),
                    AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::small(), "generic_cancel",
                                                         count))
                        .accessibilityIdentifier("button_key_title")}),
            AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), "Disabled by the screen",
                                                 [count, disabledByScreen] {
                                                     count();
                                                     disabledByScreen.set(true);
                                                 }))
                .disabled(*disabledByScreen)
                .accessibilityIdentifier("button_disables_itself"),
            AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(), unrulyTitle(), count))
                .accessibilityIdentifier("button_unruly"),
            caption("Actions: " + std::to_string(*actions) + ", taps felt: " +
                        std::to_string(HapticLog::impacts().size()),
                    "button_log"),

            controlsHeading("Bar items"),
            HStack({.spacing = 16},
                   {AnyView(DoneButton{[dones] { dones.set(*dones + 1); }}), AnyView(NavigationBarItemsGroupView{})}),
            caption("Done: " + std::to_string(*dones), "done_log"),
            AnyView(DragHandle{}).frame(FrameSpec{.height = 24, .maxWidth = infinity}).background(ColorAssets::backgroundElement())
                .accessibilityIdentifier("drag_handle_sample"),
            NavigationLink(Text("Transparent bar").accessibilityIdentifier("open_transparent_bar"),
                           [] { return AnyView(BarLookScreen{true}); }),
            NavigationLink(Text("Filled bar").accessibilityIdentifier("open_filled_bar"),
                           [] { return AnyView(BarLookScreen{false}); }),

            controlsHeading("Conditional views"),
            Toggle("Show the hint", showsHint.binding()).accessibilityIdentifier("toggle_hint"),
            Toggle("Highlight the row", highlighted.binding()).accessibilityIdentifier("toggle_highlight"),
            HStack({Text("before"),
                    hidden(Text("hint").foregroundColor(ColorAssets::typographyTextSecondary()), !*showsHint), Text("after")})
                .accessibilityIdentifier("hint_row"),
            if_(Text("A row"), *highlighted,
                [](const AnyView& row) { return row.padding(8).background(ColorAssets::semanticWarning100()); })
                .accessibilityIdentifier("highlight_row"),
            ifLetElse(
                Text("Nickname"), *nickname,
                [](const AnyView&, const std::string& name) { return Text("Nickname: " + name); },
                [](const AnyView& row) { return row.foregroundColor(ColorAssets::typographyTextSecondary()); })
                .accessibilityIdentifier("nickname_row"),
            Button(*nickname ? "Clear nickname" : "Set nickname",
                   [nickname] { nickname.set(*nickname ? std::nullopt : std::optional<std::string>("Holidays")); })
                .accessibilityIdentifier("toggle_nickname"),

            controlsHeading("Page padding and cards"),
            paddingView(Text("Padded page content"), false, Edges::all)
                .border(ColorAssets::componentsDividerLine())
                .accessibilityIdentifier("padded_sample"),
            cardStyleDisplay(VStack({.alignment = HAlign::leading}, {Text("Left to spend").font(Font::headline),
                                                                    Text("CHF 1,250.00 this month")}))
                .accessibilityIdentifier("card_sample"),
            Text("Shadow").padding(16).background(ColorAssets::backgroundSurface())
                .modifier(ShadowModifier(Shadow{{0, 4, 12}, std::nullopt, 0.3}))
                .accessibilityIdentifier("shadow_sample"),

            controlsHeading("Content that overflows"),
            Toggle("Long content", longContent.binding()).accessibilityIdentifier("toggle_long_content"),
            overflowContent(VStack({.alignment = HAlign::leading}, std::move(overflowLines)))
                .frame(FrameSpec{.height = 120})
                .border(ColorAssets::componentsDividerLine())
                .accessibilityIdentifier("overflow_sample"),

            controlsHeading("Section headers"),
            List({initWithHeader(Text("Header in capitals")), initWithHeader(plainTextCase(Text("Header as written"))),
                  initWithFooter(Text("A footer"))})
                .frame(FrameSpec{.minHeight = 220})
                .accessibilityIdentifier("section_sample"),
        };
        auto page = ScrollView({VStack({.alignment = HAlign::leading, .spacing = 10}, std::move(content))
                                    .padding(Edges::horizontal, 16)
                                    .padding(Edges::bottom, 32)})
                        .navigationTitle("Buttons and bars")
                        .background(ColorAssets::backgroundDefault(), Edges::all)
                        .accessibilityIdentifier("controls_gallery");
        return NavigationStack(dynamicToolbar(page));
    }
};

} // namespace

namespace gallery {
AnyView controlsGalleryPage() {
    return ControlsPage{};
}
} // namespace gallery

} // namespace hvk
