/*
 * Builds one list of sections that feed row, cell and field components with ordinary values and
 * with edge cases such as missing, blank, zero, negative and overlong ones. The whole page is made
 * in body from five boolean states and fixed sample data. Toggles, rows and groups write to those
 * states through bindings, and captions or neighbouring components read them back, so an
 * interaction is visible on the page itself. The performance screen is the one entry with a model,
 * which gets its contract parameters from a publisher that answers at once.
 */
#include "RowsGallery.h"
#include "DemoCaption.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/BottomBorder.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/FinanceItems.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelCore/UI/PortfolioPerformanceInfoViewModel.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelCore/UI/Spinner.h"
#include "VestrelCore/UI/TintedImage.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "ui/Disclosure.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk::gallery {

namespace {

/// The explanation screen as a contract with net, money-weighted figures would get it.
std::shared_ptr<PortfolioPerformanceInfoViewModel> rowsPerformanceModel() {
    // The model takes a request closure and a scheduler. The closure ignores its argument and
    // answers with fixed parameters, so the screen needs no network.
    return std::make_shared<PortfolioPerformanceInfoViewModel>(
        [](const Void&) -> AnyPublisher<ContractResponse::ProfileParameters, Error> {
            ContractResponse::ProfileParameters parameters;
            parameters.perfNetbrut = "NET";
            parameters.perfMwrtwr = "MWR";
            // Just cannot fail, so its failure type has to be widened to Error to match the
            // declared publisher.
            return Just(parameters).setFailureType<Error>();
        },
        MainQueue::scheduler());
}

} // namespace

AnyView RowsGalleryPage::body(ViewContext& cx) const {
    // Each flag serves one component: the bound navigation row, the underlined field, the rounded
    // title and the two disclosure groups. Sharing one between two of them would make them move
    // together.
    auto mailActive = cx.state<bool>(false);
    auto selected = cx.state<bool>(false);
    auto editing = cx.state<bool>(false);
    auto expanded = cx.state<bool>(false);
    auto hiddenExpanded = cx.state<bool>(false);

    const Color surface = ColorAssets::backgroundSurface();
    // Used wherever wrapping is to be seen. The no-break space gives no place to wrap, and the
    // emoji is written as UTF-8 bytes. A \x escape takes in every hex digit that follows it, so a
    // digit or a letter from a to f must not directly follow the last one.
    const std::string longText = "A very long entry that keeps going so that the row has to wrap its text over more "
                                 "than one line, with an unusual\u00a0space and emoji \xF0\x9F\x92\xB8";

    // The third argument is the badge count, and the rows run through unknown, 0, 1 and 1234. Only
    // the 1234 row gets a binding, so it is the one whose push the caption below can report. The
    // performance row hands over the function rowsPerformanceModel itself and not a finished
    // model.
    auto navigationRows = Section(
        {
            NavigationRow(Image::system("envelope"), Text("Count unknown"), std::nullopt, Text("Inbox screen"),
                          std::nullopt),
            NavigationRow(Image::system("gear"), Text("No badge (0)"), 0, Text("Settings screen"), std::nullopt),
            NavigationRow(Image::system("bell"), Text("One message"), 1, Text("One message screen"), std::nullopt),
            NavigationRow(Image::system("tray"), Text("Many (1234)"), 1234, Text("Many screen"), mailActive.binding()),
            NavigationRow(Image::system("info.circle"), Text("Performance explained"), 0,
                          AnyView(PortfolioPerformanceInfoView{std::nullopt, rowsPerformanceModel}), std::nullopt),
            caption(std::string("Bound row pushed: ") + (mailActive.get() ? "yes" : "no"), "rows_bound_log"),
        },
        Text("Navigation rows"));

    // The same blank text " \n" appears with nullopt and with false as the third argument, because
    // an unset choice hides a blank value while an explicit false shows it. The wide blank uses a
    // no-break and an ideographic space, which a test for ASCII blanks alone would miss. The link
    // is dereferenced straight after parsing, so a replacement must be a valid URL.
    auto valueRows = Section(
        {
            SimpleListItem("Interest", std::optional<std::string>("1.25 %"), std::nullopt, surface),
            SimpleListItem("Hidden blank", std::optional<std::string>(" \n"), std::nullopt, surface),
            SimpleListItem("Blank shown", std::optional<std::string>(" \n"), false, surface),
            SimpleListItem("Hidden wide blank", std::optional<std::string>("\u00a0\u3000"), std::nullopt, surface),
            SimpleListItem("No value", std::nullopt, false, surface),
            SimpleListItem("ISIN", Text("CH0012032048"), false, *URL::parse("//gallery/push-target"), surface),
            SimpleListItem(longText, std::optional<std::string>(longText), std::nullopt, surface),
            // A plain text as the value, longer than half the row.
            SimpleListItem("Holders", Text("Regula Brunner-Zwahlen and Beat Brunner"), false, std::nullopt, surface),
        },
        Text("Value rows"));

    // The middle text entry has neither title nor text, to show what an empty entry does between
    // two filled ones.
    auto blocks = Section(
        {
            MultilineAddress{{"Bank Muster AG", "Bahnhofstrasse 1", "8001 Zürich"}},
            MultilineContent{{{"Blocking", "The card is blocked at once."}, {std::nullopt, ""}, {"Long", longText}}},
        },
        Text("Address and text blocks"));

    // Both colours go to each nullable amount, and the view picks between them.
    const Color negative = ColorAssets::semanticNegative500();
    const Color positive = ColorAssets::standardAccent500();
    // Covers zero, the smallest negative cent, a value with three decimals, a missing amount, and
    // currency codes in both cases. The fractions are parsed from text because a binary
    // floating-point literal cannot hold 0.01 exactly.
    auto amounts = Section(
        {
            HStack({Text("Zero"), Spacer(), NullableAmountView{Decimal(0), "chf", negative, positive}}),
            HStack({Text("Minus a cent"), Spacer(), NullableAmountView{*Decimal::parse("-0.01"), "CHF", negative, positive}}),
            HStack({Text("Positive"), Spacer(), NullableAmountView{*Decimal::parse("98765.439"), "eur", negative, positive}}),
            HStack({Text("No amount"), Spacer(), NullableAmountView{std::nullopt, "CHF", negative, positive}}),
            HStack({Text("Percent"), Spacer(), PercentView{Percent(*Decimal::parse("0.12345"), 1)}}),
        },
        Text("Amounts"));

    // The extra lines of a summary row are a list of optional strings: none, three with a gap in
    // the middle, one with the last flag set, and one overlong. The second details cell leaves out
    // both of its optional texts.
    auto summaries = Section(
        {
            SummaryRowView{"To", "Anna Muster", {}, false},
            SummaryRowView{"To", "Anna Muster", {"CH93 0076 2011 6238 5295 7", std::nullopt, "8001 Zürich"}, false},
            SummaryRowView{"To", "Anna Muster", {"CH93 0076 2011 6238 5295 7"}, true},
            SummaryRowView{longText, longText, {longText}, false},
            VerticalDetailsCell{"Interest rate", "1.25 %", "one point two five percent", "Fixed until 2030"},
            VerticalDetailsCell{"Term", "5 years", std::nullopt, std::nullopt},
            StockMarketInformationView{*URL::parse("//gallery/push-target")},
        },
        Text("Summary and details"));

    // The underline receives the plain value of selected, so it changes only when the page is
    // built again, while the rounded title receives a binding and can change editing itself. The
    // disabled field is passed a fixed true, to show an active underline on a disabled field.
    auto fields = Section(
        {
            Toggle("Field selected", selected.binding()).accessibilityIdentifier("rows_selected"),
            bottomBorder(Text("Underlined field"), ColorAssets::standardAccent500(), selected.get()),
            bottomBorder(Text("Disabled field"), ColorAssets::standardAccent500(), true).disabled(),
            Toggle("Title editing", editing.binding()).accessibilityIdentifier("rows_editing"),
            highlightedRoundedTitle(Text("Amount field"), "Amount", ColorAssets::standardAccent500(),
                                    ColorAssets::backgroundSurface(), editing.binding()),
        },
        Text("Fields"));

    // The second group hides its header, so it offers nothing to tap. The toggle above it writes
    // to the same state and is the way to open it.
    auto groups = Section(
        {
            customDisclosureGroupStyle(DisclosureGroup(Text("Accounts"), expanded.binding(),
                                                       VStack({Text("Savings"), Text("Private")})),
                                       false),
            Toggle("Open the headless group", hiddenExpanded.binding()).accessibilityIdentifier("rows_hidden_toggle"),
            customDisclosureGroupStyle(DisclosureGroup(Text("Hidden header"), hiddenExpanded.binding(),
                                                       Text("Headless content")),
                                       true),
            caption(std::string("Group: ") + (expanded.get() ? "expanded" : "collapsed"), "rows_group_log"),
        },
        Text("Disclosure groups"));

    // The same picture stands plain and tinted side by side for comparison. The privacy overlay is
    // held to a height of 160 and clipped, so it cannot draw over the neighbouring rows.
    auto pictures = Section(
        {
            HStack({.spacing = 16},
                   {Image::asset("Brand/AppStart/Initial/Large").resizable().aspectRatio(ContentMode::fit).frame(60, 60),
                    tintedOverlay(Image::asset("Brand/AppStart/Initial/Large").resizable().aspectRatio(ContentMode::fit),
                                  ColorAssets::semanticNegative500())
                        .frame(60, 60),
                    AnyView(Spinner{.lineWidth = 4}).frame(40, 40)}),
            AnyView(PrivacyOverlay{}).frame(FrameSpec{.height = 160.0}).clipShape(Rectangle()),
        },
        Text("Pictures, spinner, privacy overlay"));

    // The order in this list is the order on screen, whatever the order in which the sections were
    // built above.
    return NavigationStack(
        List({PlainListHeaderItem(std::nullopt, [] { return Text("A plain header: regular text, kept in its case"); }),
              navigationRows, valueRows, blocks, amounts, summaries, fields, groups, pictures})
            .navigationTitle("Rows and cells")
            .accessibilityIdentifier("rows_gallery"));
}

} // namespace hvk::gallery
