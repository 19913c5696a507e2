// A page with every button style, colour token, font step and a sample of pictures, rendered as
// the device page would draw it. With HVK_SHOWCASE_OUT set, the page is also written there as a
// standalone HTML file that links the web folder's style sheets.
#include "DesignTestSupport.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ButtonStyles.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace hvk {
namespace {

// The shipped button looks, given here so the page needs no style configuration.
const ElementLook primaryLook{8, {{0, 1, 2}, "typographyText", 0.12}, {{}, "typographyText", 0}};
// Used for destructive buttons too, since buttons() takes primaryLook for the primary scheme only.
const ElementLook secondaryLook{8, {{}, "typographyText", 0}, {{}, "typographyText", 0}};

// Reads Typography, as most of the page does, so a font provider has to be registered before any
// of these views are built.
AnyView heading(const std::string& text) {
    return Text(text).font(Typography::titleStrongL()).foregroundColor(ColorAssets::typographyTitle());
}

// Makes one row per scheme, showing the normal, pressed, disabled and small button. The appearance
// is a parameter because makeBody wants it explicitly.
AnyView buttons(ColorScheme colors) {
    std::vector<AnyView> rows;
    const std::pair<ButtonScheme, const char*> schemes[] = {{ButtonScheme::primary, "Primary"},
                                                            {ButtonScheme::secondary, "Secondary"},
                                                            {ButtonScheme::destructive, "Destructive"}};
    for (auto [scheme, title] : schemes) {
        Styler::GeneralButton style(scheme, ButtonSize::medium());
        Styler::GeneralButton small(scheme, ButtonSize::small());
        const auto& look = scheme == ButtonScheme::primary ? primaryLook : secondaryLook;
        // The flag next to the label marks the button as pressed, and the one after the braces as
        // enabled. Only the third button is disabled.
        rows.push_back(HStack({.spacing = 8}, {style.makeBody({Text(title), false}, true, colors, look),
                                               style.makeBody({Text("Pressed"), true}, true, colors, look),
                                               style.makeBody({Text("Disabled"), false}, false, colors, look),
                                               small.makeBody({Text("Small"), false}, true, colors, look)}));
    }
    return VStack({.alignment = HAlign::leading, .spacing = 12}, std::move(rows));
}

AnyView swatches() {
    std::vector<AnyView> rows, row;
    // Drawing a swatch for every token is what makes the page use each colour variable, which the
    // test at the end relies on.
    for (auto token : ColorAssets::allCases()) {
        row.push_back(HStack({.spacing = 8}, {AnyView(ColorAssets::color(token))
                                                  .frame(28, 28)
                                                  .cornerRadius(6)
                                                  .border(ColorAssets::componentsDividerLine(), 1),
                                              Text(std::string(ColorAssets::rawValue(token)))
                                                  .font(Typography::bodyRegularXXS())
                                                  .foregroundColor(ColorAssets::typographyTextSecondary())})
                          .frame(FrameSpec{.width = 250, .alignment = Alignment::leading}));
        // Rows hold three swatches of equal width, so that the columns line up. With 47 tokens
        // there are 15 full rows and a last one of two, which is added after the loop.
        if (row.size() == 3) {
            rows.push_back(HStack({.spacing = 8}, std::move(row)));
            // The row has just been moved from, so it is cleared to be certainly empty before it
            // is filled again.
            row.clear();
        }
    }
    if (!row.empty())
        rows.push_back(HStack({.spacing = 8}, std::move(row)));
    return VStack({.alignment = HAlign::leading, .spacing = 6}, std::move(rows));
}

AnyView fontSteps() {
    std::vector<AnyView> rows;
    for (std::size_t i = 0; i < declarativeFontCount; ++i) {
        // The cast needs the enum's values to run from zero to declarativeFontCount without gaps.
        auto which = static_cast<DeclarativeFont>(i);
        // Each line shows its own font's name, so a wrong font can be spotted by eye. The middle
        // dot is not ASCII, which is one reason why the written page declares utf-8.
        rows.push_back(Text(std::string(name(which)) + " · CHF 1'250.00")
                           .font(Typography::shared().font(which))
                           .foregroundColor(ColorAssets::typographyText()));
    }
    return VStack({.alignment = HAlign::leading, .spacing = 4}, std::move(rows));
}

AnyView pictures() {
    // The test looks for the FaceId picture by its path, so that entry has to stay in the sample.
    const std::string_view sample[] = {
        Asset::Icons::MainNavigation::Home::outlined24,
        Asset::Icons::MainNavigation::Cards::inverted24,
        Asset::Icons::Indicators::Success::filled30,
        Asset::Icons::Indicators::Warning::inverted48,
        Asset::Icons::Admin::LockClosed::outlined30,
        Asset::Illustrations::Auth::FaceId::size120x120,
        Asset::Illustrations::Assets::Mortgage::size48x48,
        Asset::Brand::AppStart::LogoOnBackground::regular,
        Asset::PaymentCards::CardVisuals::travelPrime,
        Asset::PaymentCards::SchemeLogos::visaDebitTextDarkOutlineNone,
    };
    std::vector<AnyView> images;
    for (auto name : sample)
        images.push_back(assetImage(name));
    std::vector<AnyView> symbols;
    // chevron.right is looked for in the test as well, through its data-symbol attribute.
    for (const char* symbol : {"chevron.right", "checkmark.circle.fill", "magnifyingglass", "gear", "xmark"})
        symbols.push_back(Image::system(symbol).foregroundColor(ColorAssets::graphicsIconStandard()));
    return VStack({.alignment = HAlign::leading, .spacing = 12},
                  {HStack({.spacing = 12}, std::move(images)), HStack({.spacing = 16}, std::move(symbols)),
                   CenteredLabelStyle{}.makeBody(Image::system("gear"), Text("Centered label"))});
}

AnyView showcase(ColorScheme colors) {
    // Only the buttons are told the appearance. The other parts name their colours by token and
    // come out as style sheet variables, whose values depend on the block around the page.
    return VStack({.alignment = HAlign::leading, .spacing = 20},
                  {Text("Design system")
                       .font(Typography::titleStrongXL())
                       .foregroundColor(ColorAssets::typographyTitle()),
                   heading("Buttons"), buttons(colors), heading("Colours"), swatches(), heading("Type scale"),
                   fontSteps(), heading("Pictures"), pictures()})
        .padding(24)
        .background(ColorAssets::backgroundDefault());
}

/// The device shell serves "assets/<name>" from "<name>.svg"; a page opened from disk needs the suffix.
std::string withFileSuffixes(std::string html) {
    // The marker ends inside the attribute's value, past its opening quote, so the next quote
    // found is the closing one. src="assets/a" becomes src="assets/a.svg".
    const std::string marker = "src=\"assets/";
    // The suffix goes in behind the current match, so going on from at + 1 stays valid after the
    // insertion and does not find the same picture twice.
    for (auto at = html.find(marker); at != std::string::npos; at = html.find(marker, at + 1)) {
        auto end = html.find('"', at + marker.size());
        html.insert(end, ".svg");
    }
    return html;
}

TEST(Showcase, RendersEveryTokenAndFontThroughThePageVariables) {
    design_test::ensureFontProvider();
    std::string page;
    // The page is built and checked for both appearances, so a token or font that drops out in
    // only one of them is noticed.
    for (auto colors : {ColorScheme::light, ColorScheme::dark}) {
        TestHost host(showcase(colors));
        std::string html = renderHtml(host.tree());
        // The closing bracket in the searched text matters: without it, typographyText would be
        // found inside typographyTextSecondary.
        for (auto token : ColorAssets::allCases())
            EXPECT_NE(html.find("var(--color-" + std::string(ColorAssets::rawValue(token)) + ")"),
                      std::string::npos)
                << ColorAssets::rawValue(token);
        // Fonts too must arrive as variables, so that the style sheet decides their size and not
        // the rendered page.
        for (std::size_t i = 0; i < declarativeFontCount; ++i)
            EXPECT_NE(html.find("var(--font-" + std::string(name(static_cast<DeclarativeFont>(i))) + ")"),
                      std::string::npos)
                << name(static_cast<DeclarativeFont>(i));
        EXPECT_NE(html.find("src=\"assets/Illustrations/Auth/FaceId/120x120\""), std::string::npos);
        EXPECT_NE(html.find("data-symbol=\"chevron.right\""), std::string::npos);
        // Each appearance gets a block of its own with its data-appearance, the attribute that
        // web/tokens.css selects its dark values by. This lets both stand side by side on one
        // page.
        page += std::string("<div class=\"device\" data-appearance=\"") +
                (colors == ColorScheme::dark ? "dark" : "light") + "\"><div class=\"display\">" + html +
                "</div></div>\n";
    }
    // Without the variable the test ends here with all its checks done; writing the file is an
    // extra for looking at the page.
    const char* out = std::getenv("HVK_SHOWCASE_OUT");
    if (!out)
        return;
    // The sheets are linked from the source folder and not copied, so the page shows their current
    // content but needs that folder to stay where it is.
    auto web = design_test::sourceDir() / "web";
    // Replaces a file that is already there. The folder has to exist, as the stream does not
    // create it.
    std::ofstream file(out);
    file << "<!doctype html><html><head><meta charset=\"utf-8\"><title>Design system</title>\n";
    for (const char* sheet : {"base.css", "fonts/inter.css", "tokens.css"})
        file << "<link rel=\"stylesheet\" href=\"file://" << (web / sheet).string() << "\">\n";
    file << "<script type=\"module\" src=\"file://" << (web / "symbols.js").string() << "\"></script>\n"
         << "<style>body{margin:0;display:flex}.device{flex:1;position:relative}"
         << ".display,.display>.screen{position:relative;inset:auto;isolation:isolate;overflow:visible}"
         // Backgrounds are laid behind their element; each element with one must be its own layer.
         << ".display [style*=\"position:relative\"]{isolation:isolate}</style>"
         << "</head><body>\n"
         << withFileSuffixes(page) << "</body></html>\n";
    // A failed open leaves the stream in a failed state and drops the output that follows, so one
    // check after the last write is enough to report it with the path.
    ASSERT_TRUE(file.good()) << out;
}

} // namespace
} // namespace hvk
