/*
 * Builds the contact sheet and the opening hours row that shares its texts. The sheet is a short
 * list with one button that calls general support, followed by a footer with the two columns of
 * hours from OpeningHoursView::columns(). Its Done button goes through close(), which hands the
 * navigation level, the sheet's route host and the presenter's flag to closePresentation(). The
 * call button leaves the sheet's presentation alone.
 */
#include "VestrelDashboard/Contact/ContactSheet.h"

#include "Menu/PresentationClosing.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// The spacer takes the free width, which keeps the icon and text at the leading edge and the
// chevron at the trailing one. The row has no action of its own; body() wraps it in the button.
AnyView contactCallRow() {
    return HStack({.alignment = VAlign::center},
                  {
                      assetImage("Icons/Contact/Phone/Outlined-20").foregroundColor(ColorAssets::graphicsIconStandard()),
                      Text(L10n::menu_call_button_text())
                          .font(Typography::bodyRegularM())
                          .foregroundColor(ColorAssets::typographyText()),
                      Spacer(),
                      Image::system("chevron.right")
                          .font(Typography::bodyRegularM())
                          .foregroundColor(ColorAssets::typographyTextSecondary()),
                  });
}

AnyView contactOpeningHoursFooter() {
    const auto columns = OpeningHoursView::columns();
    return HStack({.alignment = VAlign::center, .spacing = 20},
                  {
                      Text(columns[0]).font(Typography::bodyRegularS()).padding(Edges::vertical, 8),
                      Text(columns[1]).font(Typography::bodyRegularS()).padding(Edges::vertical, 8),
                      Spacer(),
                  })
        .accessibilityIdentifier("contact_sheet_opening_hours");
}

} // namespace

// Index 0 is the left column and index 1 the right one. Both the sheet's footer and the row read
// them by position, so swapping them here swaps both displays.
std::array<std::string, 2> OpeningHoursView::columns() {
    return {L10n::menu_opening_hours_column_1(), L10n::menu_opening_hours_column_2()};
}

AnyView OpeningHoursView::body() const {
    const auto texts = columns();
    auto row = HStack({.alignment = VAlign::center, .spacing = 16},
                      {
                          Text(texts[0]).font(Typography::bodyRegularS()).foregroundColor(ColorAssets::typographyTextSecondary()),
                          Text(texts[1]).font(Typography::bodyRegularS()).foregroundColor(ColorAssets::typographyTextSecondary()),
                      });
    // Combined into one accessibility element, so a screen reader treats the two columns as a
    // single entry and not as two loose texts.
    return themedMenuRowInsets(VStack({.alignment = HAlign::leading, .spacing = 2}, {row}))
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityIdentifier("opening_hours_view");
}

ContactSheet::ContactSheet(Binding<bool> isPresented)
    : isPresented(std::move(isPresented)) {}

void ContactSheet::close(NavigationModel* navigationModel, const Binding<bool>& isPresented) {
    // The host must stay the same as the one DashboardModule::response() answers with this sheet.
    dashboard_menu::closePresentation(navigationModel, {"contact-sheet"}, isPresented);
}

AnyView ContactSheet::body(ViewContext& cx) const {
    // Looked up without insisting: a presenter's sheet may sit where no level was put.
    auto navigationModel = cx.environmentValues().object<NavigationModel>();
    // The action runs after this const body has returned, so it captures copies of the flag and
    // the navigation pointer. Without a level in the environment, close() is called with a null
    // navigation model.
    auto flag = isPresented;
    auto done = Button(L10n::menu_done_button_text(), [navigationModel, flag] { close(navigationModel.get(), flag); })
                    .accessibilityIdentifier("contact_sheet_done");
    auto callButton = Button([] { CallCenter::callGeneralSupport(); }, contactCallRow())
                          .accessibilityIdentifier("contact_sheet_call");
    auto content = Section({callButton.listRowBackground(ColorAssets::backgroundSurface())}, AnyView(),
                           contactOpeningHoursFooter());
    // The list holds a single row and its footer, so scrolling is switched off.
    auto list = themedListStyle(List({content})).scrollDisabled(true);
    return VStack({.alignment = HAlign::leading, .spacing = 0}, {list})
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .navigationTitle("")
        .toolbar({ToolbarItemAt(ToolbarPlacement::trailing, done)})
        .accessibilityIdentifier("contact_sheet");
}

} // namespace hvk
