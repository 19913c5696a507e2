/*
 * Settles the wording, colour and content of a result screen when the view is made, then lays them
 * out in body(). The constructor turns absent options into defaults chosen by the kind, so body()
 * has one option left to test, the subtitle. The kind is read again there for the icon and the
 * accessibility identifier.
 */
#include "VestrelCore/UI/ConfirmationView.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/Views.h"

namespace hvk {

// Absence, not emptiness, selects a default: an empty title string is kept as it is, while nullopt
// with the warning kind gives "Warning". A null makeContent is not called, and the content is then
// a default AnyView.
ConfirmationView::ConfirmationView(ConfirmationViewKind viewKind, std::optional<std::string> viewTitle,
                                   std::optional<std::string> viewSubtitle, std::optional<Color> color,
                                   const std::function<AnyView()>& makeContent)
    : kind(viewKind)
    , title(viewTitle ? std::move(*viewTitle) : std::string(viewKind == ConfirmationViewKind::success ? "Success" : "Warning"))
    , subtitle(std::move(viewSubtitle))
    , iconColor(color ? *color
                      : (viewKind == ConfirmationViewKind::success ? ColorAssets::semanticPositive500()
                                                                   : ColorAssets::semanticWarning500()))
    , content(makeContent ? makeContent() : AnyView()) {}

AnyView ConfirmationView::body() const {
    const std::string_view icon = kind == ConfirmationViewKind::success ? Asset::Icons::Indicators::Success::filled48
                                                                        : Asset::Icons::Indicators::Warning::inverted48;
    std::vector<AnyView> header{
        Image::asset(std::string(icon)).fixedSize().foregroundColor(iconColor).accessibilityHidden(),
        Text(title)
            .foregroundColor(ColorAssets::typographyTitle())
            .font(Typography::titleStrongL())
            .multilineTextAlignment(TextAlignment::center),
    };
    if (subtitle)
        header.push_back(
            Text(*subtitle).font(Typography::titleRegularL()).multilineTextAlignment(TextAlignment::center));
    // Zero spacing makes the two backgrounds meet without a gap. The header may grow in width
    // alone, while the content may also grow in height and so takes what the header leaves.
    return VStack({.alignment = HAlign::center, .spacing = 0},
                  {
                      VStack({.alignment = HAlign::center}, std::move(header))
                          .padding()
                          .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::center})
                          .background(ColorAssets::backgroundSurface(), Edges::all),
                      content
                          .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center})
                          .background(ColorAssets::backgroundDefault(), Edges::all),
                  })
        .accessibilityIdentifier(kind == ConfirmationViewKind::success ? "confirmation_success" : "confirmation_warning");
}

} // namespace hvk
