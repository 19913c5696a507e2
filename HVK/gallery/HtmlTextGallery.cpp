/*
 * Builds a scrolling page that draws HTML three ways, as styled text, in a string view and in a
 * web view, and then words hyphenated under three locales. The page's body owns the state and
 * hands it to plain helper functions, which return finished views. Buttons, the tap sample and the
 * link handler write to that state, and the captions beside them print it on the next build. The
 * string view and the web view share one document, so their handling of it can be compared.
 */
#include "HtmlTextGallery.h"

#include "DemoCaption.h"

#include "HyphenatedText/HyphenatedText.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/HtmlStringView.h"
#include "VestrelCore/UI/HtmlStringWebView.h"
#include "ui/LocaleKey.h"
#include "ui/Views.h"

#include <string>
#include <utility>

namespace hvk::gallery {

namespace {

AnyView sectionTitle(std::string text) {
    return Text(std::move(text))
        .font(Typography::titleStrongL())
        .foregroundColor(ColorAssets::typographyTitle())
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
}

// The order of the modifiers counts: padding and the full-width frame come before the background,
// so the surface colour also fills the inset and the rest of the row, and the rounding applies to
// that whole box.
AnyView sample(std::string id, AnyView content) {
    return std::move(content)
        .foregroundColor(ColorAssets::typographyText())
        .font(Typography::bodyRegularM())
        .padding(12)
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
        .background(ColorAssets::backgroundSurface())
        .cornerRadius(8)
        .accessibilityIdentifier(std::move(id));
}

AnyView fragments(const State<int>& taps) {
    // Captures the state by value, because a tap comes after this function and the body that holds
    // the state have returned. The first tap makes 0 into 1.
    auto tapped = [taps] { taps.set(*taps + 1); };
    // The malformed sample has a bare ampersand and a br without an end, which a strict XML parser
    // refuses. The tap sample passes none as its second argument just to reach the third, the
    // action.
    return VStack({.alignment = HAlign::leading, .spacing = 10},
                  {
                      sample("html_sample_styles",
                             HtmlAttributedText("Plain, <b>bold</b>, <strong>strong</strong>, <i>italic</i> and "
                                                "<u>underlined</u>.<br/>A second line&hellip;")),
                      sample("html_sample_accent",
                             HtmlAttributedText("Your card <b>ending 4711</b> is <strong>blocked</strong>.", true)),
                      sample("html_sample_heading",
                             HtmlAttributedText("<h1>Interest rates</h1>From 1 May: <b>0.75&nbsp;%</b> "
                                                "for<ul><li>savings</li><li><strong>youth</strong> accounts</li></ul>")),
                      sample("html_sample_link",
                             HtmlAttributedText("Read our <a href=\"https://bank.example/terms\">terms</a> "
                                                "&copy; 2026 &ldquo;Bank&rdquo;")),
                      sample("html_sample_malformed", HtmlAttributedText("Fees & charges<br>apply")),
                      sample("html_sample_tap", HtmlAttributedText("<b>Tap</b> this text", std::nullopt, tapped)),
                      caption("Tapped " + std::to_string(*taps) + " times", "html_tap_count"),
                  });
}

// Besides its text the document holds a style sheet, a script, an onclick handler, a javascript:
// link and a remote image, so a view that lets one of them through behaves differently from one
// that keeps the text alone.
const char* const documentHtml =
    "<html><head><style>p{color:red;font-size:40px}</style><script>document.title='x'</script></head>"
    "<body><h1>Your <b>e-banking</b> agreement</h1>"
    "<p onclick=\"alert(1)\">Please read the <a href=\"https://bank.example/terms\">terms</a> and "
    "<a href=\"javascript:alert(2)\">this</a>.<img src=\"https://tracker.example/pixel.gif\"></p>"
    "<ul><li>Transfers</li><li>Standing orders</li></ul></body></html>";

AnyView stringViews(const State<bool>& broken, const State<std::string>& opened) {
    // The short text is not valid UTF-8: 0xC3 opens a two-byte character, yet a space follows
    // where a byte from 0x80 to 0xBF must stand. std::string holds such bytes unchanged, so it is
    // the view's import that meets them.
    const std::string html = *broken ? std::string("<p>\xC3 not UTF-8</p>") : std::string(documentHtml);
    // A tapped link runs the action set in the environment, which puts the address into `opened`
    // for the caption. Switching the text leaves `opened` alone, so the last address stays on
    // show.
    return VStack({.alignment = HAlign::leading, .spacing = 10},
                  {
                      AnyView(HtmlStringView(html, Typography::bodyRegularS(), ColorAssets::typographyText()))
                          .environment<OpenURLKey>(OpenURLAction([opened](const std::string& url) { opened.set(url); }))
                          .cornerRadius(8)
                          .accessibilityIdentifier("html_string_sample"),
                      Button(*broken ? "Load the document again" : "Load text that does not import",
                             [broken] { broken.set(!*broken); })
                          .accessibilityIdentifier("html_string_toggle"),
                      caption(opened->empty() ? "No link opened" : "Opened " + *opened, "html_opened_link"),
                  });
}

// The same document in the plain web view: the page gets its text only, and every update of the
// view loads it again.
AnyView webViewSample(const State<int>& updates) {
    // The HTML is the same on every build; raising the counter is what makes the page build again.
    return VStack({.alignment = HAlign::leading, .spacing = 10},
                  {
                      AnyView(HtmlStringWebView(documentHtml))
                          .frame(FrameSpec{.height = 240, .maxWidth = infinity})
                          .cornerRadius(8)
                          .accessibilityIdentifier("html_string_web_sample"),
                      Button("Update the view", [updates] { updates.set(*updates + 1); })
                          .accessibilityIdentifier("html_string_web_update"),
                      caption("Updated " + std::to_string(*updates) + " times", "html_string_web_updates"),
                  });
}

// The 92-point frame with 8 points of padding on each side makes a box 108 wide, so three columns
// with two gaps of 8 take 340 points. A wider frame would let long words fit without a break.
AnyView hyphenatedColumn(const char* locale, std::string id, std::vector<std::string> words) {
    std::vector<AnyView> labels;
    labels.push_back(Text(locale).font(Font::footnote).foregroundColor(ColorAssets::typographyTextSecondary()));
    for (auto& word : words)
        labels.push_back(AnyView(HyphenatedText(std::move(word), true))
                             .font(Typography::bodyMediumM())
                             .foregroundColor(ColorAssets::typographyText())
                             .frame(FrameSpec{.width = 92, .alignment = Alignment::leading})
                             .padding(8)
                             .background(ColorAssets::backgroundSurface())
                             .cornerRadius(8));
    // The locale is set around the whole column, so the labels find their language in the
    // environment and not through a parameter.
    return VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(labels))
        .environment<LocaleKey>(Locale(locale))
        .accessibilityIdentifier(std::move(id));
}

// One German word stands in both the first and the last column, which shows that the locale
// decides and not the word.
AnyView hyphenatedLabels() {
    return HStack({.alignment = VAlign::top, .spacing = 8},
                  {
                      hyphenatedColumn("de_CH", "hyphenated_de",
                                       {"Zahlungsaufträge", "Vermögensübersicht", "Kontoeinstellungen"}),
                      hyphenatedColumn("en_US", "hyphenated_en",
                                       {"International transfers", "Notifications", "Authorization"}),
                      // No dictionary for French here: the labels stay as they are.
                      hyphenatedColumn("fr_CH", "hyphenated_none", {"Renseignements", "Vermögensübersicht"}),
                  });
}

} // namespace

AnyView HtmlTextGallery::body(ViewContext& cx) const {
    auto taps = cx.state<int>(0);
    auto broken = cx.state<bool>(false);
    auto opened = cx.state<std::string>();
    auto webUpdates = cx.state<int>(0);
    return ScrollView({
                          VStack({.alignment = HAlign::leading, .spacing = 16},
                                 {
                                     sectionTitle("HTML as text"),
                                     fragments(taps),
                                     sectionTitle("HTML document"),
                                     stringViews(broken, opened),
                                     sectionTitle("HTML in a web view"),
                                     webViewSample(webUpdates),
                                     sectionTitle("Hyphenated labels"),
                                     hyphenatedLabels(),
                                 })
                              .padding(16),
                      })
        .background(ColorAssets::backgroundDefault(), Edges::all)
        .navigationTitle("HTML and hyphenation")
        .accessibilityIdentifier("html_text_gallery");
}

} // namespace hvk::gallery
