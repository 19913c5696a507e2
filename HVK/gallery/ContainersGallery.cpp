/*
 * Shows the container controls, such as menus, disclosure groups, pages, editable lists, grids,
 * remote images and sheets, in one long list. The page's state sits in the view context: the
 * controls write to it through bindings or actions, and captions beside several of them print the
 * value so that a change can be checked as text. The two editable lists replace their whole stored
 * list after an edit, and the edit mode is shared with the list through the environment. The sheet
 * and the textual disclosure style are small types of their own, used once each.
 */
#include "ContainersGallery.h"
#include "DemoCaption.h"

#include "ui/AsyncImage.h"
#include "ui/Disclosure.h"
#include "ui/Grids.h"
#include "ui/ListEditing.h"
#include "ui/Menu.h"
#include "ui/Paging.h"
#include "ui/SheetDetents.h"

#include <limits>

namespace hvk {

namespace {

// An 8x8 PNG, so the gallery shows a loaded picture without any network.
constexpr const char* kPictureURL =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAe0lEQVR4nA3JIQEEIRAAwE9CDWpsCAwNRqNpgCHEhsDQgDB/Y+dXvOIUWexiFopWxK961amy2tWsVK1+EV44IcMOMwgtvuhed7rsdjc7XetfDG84Qw57mIOhjS+Wt5wll73MxdLWF+mlkzLtNJPU8ovrXefKa1/zcrUr/uyWYOFutAWdAAAAAElFTkSuQmCC";

/// The header shows "Show" or "Hide" on its right, as the overview's groups do.
struct TextualDisclosureStyle final : DisclosureGroupStyle {
    // Draws the whole group itself, header and content. The caller supplies the label, the content
    // and a binding for the open state, so the style keeps no state and works for groups that
    // manage their state themselves, such as "Portfolios" below.
    AnyView makeBody(const Configuration& configuration, ViewContext&) const override {
        // Copied out of the configuration because the button's action runs after this call has
        // returned, when the configuration may no longer exist.
        auto expanded = configuration.isExpanded;
        // The header word names what a tap will do, not the present state: an open group says
        // "Hide". The content is part of the stack just while the group is open.
        return VStack({.alignment = HAlign::leading, .spacing = 8},
                      {
                          Button([expanded] { expanded.set(!expanded.get()); },
                                 HStack({configuration.label, Spacer(),
                                         Text(expanded.get() ? "Hide" : "Show").font(Font::footnote)})),
                          If(expanded.get(), configuration.content),
                      });
    }
};

// The content of the sheet opened from the last section. It receives nothing from the page and
// closes itself.
struct DetentSheet {
    AnyView body(ViewContext& cx) const {
        // Taken from the sheet's own context, so it closes this sheet and not the page beneath it.
        // The action holds it by value, as it runs after `body` has returned.
        auto dismiss = cx.dismiss();
        // The spacer at the end keeps the text and the button at the top when the sheet is pulled
        // up to its large height.
        return VStack({.spacing = 16},
                      {
                          Text("Half a screen").font(Font::headline).padding(Edges::top, 24),
                          Text("This sheet opens at its medium height and can grow to the large one."),
                          Button("Close", [dismiss] { dismiss(); }).accessibilityIdentifier("close_detent_sheet"),
                          Spacer(),
                      })
            .padding(Edges::horizontal, 16)
            .presentationDetents({PresentationDetent::medium(), PresentationDetent::large()})
            .presentationDragIndicator(Visibility::visible);
    }
};

struct Gallery {
    // The values given to `cx.state` are starting values; later passes read what the controls have
    // stored. Actions capture the state handles by copy, so they can write after this call is
    // over, and a write through the copy reaches the same stored value.
    AnyView body(ViewContext& cx) const {
        auto& lastAction = cx.state<std::string>("none");
        // Holds the tag of the chosen entry and not its title: choosing "By amount" stores
        // "amount", and the caption then ends in "sorted by amount". The starting value has to be
        // one of the picker's tags.
        auto& sortOrder = cx.state<std::string>("date");
        // The same rule holds here: "CHF" must be among the tags for the picker to open with a
        // selection.
        auto& currency = cx.state<std::string>("CHF");
        auto& detailsExpanded = cx.state<bool>(false);
        // Holds the id of the visible page. The ids are "p0" to "p2", and swiping and the "Last
        // card" button both change this one value.
        auto& page = cx.state<std::string>("p0");
        // The names serve as their own row ids in `ForEach`, so they have to stay distinct; two
        // equal names could not be told apart. The same applies to the standing orders.
        auto& payees = cx.state<std::vector<std::string>>({"Anna Muster", "Landlord", "Electricity", "Gym"});
        // Link rows of an editable list, one with a one-line title longer than the row.
        auto& orders = cx.state<std::vector<std::string>>(
            {"Monthly rent for the flat in Bahnhofstrasse 12, paid on the first bank working day", "Newspaper"});
        // The binding to this state is put into the environment around the whole page, toolbar
        // included. The edit button and the lists thereby work with the same mode.
        auto& editMode = cx.state<EditMode>(EditMode::inactive);
        // True while the sheet is open. The button sets it, and the binding lets the sheet clear
        // it when it is dismissed.
        auto& sheet = cx.state<bool>(false);

        // Built before the list because the tab view takes finished pages.
        std::vector<Tab> pages;
        const char* titles[] = {"Private account", "Savings account", "Credit card"};
        const Color colors[] = {Color::blue, Color::green, Color::orange};
        // The pass with `i` = 1 gives id "p1", "Savings account", "Card 2 of 3" and green. Both
        // arrays need an entry for each pass. Another page also means changing the "of 3" text and
        // the "p2" that the "Last card" button jumps to.
        for (int i = 0; i < 3; ++i)
            pages.push_back({"p" + std::to_string(i), {},
                             VStack({Text(titles[i]).font(Font::headline).foregroundColor(Color::white),
                                     Text("Card " + std::to_string(i + 1) + " of 3").foregroundColor(Color::white)})
                                 .frame(FrameSpec{.height = 120, .maxWidth = infinity})
                                 .background(colors[i])
                                 .cornerRadius(12)});

        // Captures nothing, so it can be passed to `ForEach` as it is. The unlimited width lets a
        // tile fill its grid column, while the fixed height keeps the rows of the grid even.
        auto tile = [](const std::string& name) {
            return VStack({Image::system("creditcard"), Text(name).font(Font::caption)})
                .frame(FrameSpec{.height = 64, .maxWidth = infinity})
                .background(Color::named("surface"))
                .cornerRadius(8);
        };
        // Static, so the list is built once and shared by later passes. The names double as row
        // ids and must differ.
        static const std::vector<std::string> tiles{"Pay", "Scan", "Transfer", "Cards", "Funds", "Help"};

        // The menu's actions do nothing but store a word in `lastAction`, even "Delete", so the
        // caption shows which entry was chosen. In the image section, the first picture comes from
        // the data URL and needs no network. The second uses a host under ".invalid", a name
        // reserved never to resolve, so it ends in the "No picture" text. "Details" is opened
        // through the page's state, while "Portfolios" is given no binding.
        return List({
                        Section("Menu",
                                {
                                    Menu(Label("Actions", Image::system("ellipsis")),
                                         {
                                             Button("Mark as read", [lastAction] { lastAction.set("marked"); }),
                                             Section("Share",
                                                     {Button("Copy IBAN", [lastAction] { lastAction.set("copied"); }),
                                                      Button("Send by mail", [lastAction] { lastAction.set("mailed"); })}),
                                             Divider(),
                                             Picker<std::string>("Sort", sortOrder.binding(),
                                                                 {{"date", "By date"}, {"amount", "By amount"}}),
                                             Button("Delete", [lastAction] { lastAction.set("deleted"); },
                                                    ButtonRole::destructive),
                                         })
                                        .accessibilityIdentifier("actions_menu"),
                                    caption("Last action: " + *lastAction + ", sorted by " + *sortOrder, "menu_log"),
                                    Picker<std::string>("Currency", currency.binding(),
                                                        {{"CHF", "CHF"}, {"EUR", "EUR"}, {"USD", "USD"}})
                                        .accessibilityIdentifier("currency_picker"),
                                    caption("Currency: " + *currency, "currency_log"),
                                }),
                        Section("Disclosure",
                                {
                                    DisclosureGroup("Details", detailsExpanded.binding(),
                                                    VStack({.alignment = HAlign::leading},
                                                           {Text("IBAN CH93 0076 2011 6238 5295 7"),
                                                            Text("Opened 12 March 2019")}))
                                        .accessibilityIdentifier("details_group"),
                                    DisclosureGroup(Text("Portfolios"),
                                                    VStack({.alignment = HAlign::leading},
                                                           {Text("Growth fund"), Text("Bond fund")}))
                                        .disclosureGroupStyle(std::make_shared<TextualDisclosureStyle>()),
                                }),
                        Section("Pages",
                                {
                                    TabView(page.binding(), pages)
                                        .tabViewStyle(TabViewStyle::page, IndexDisplayMode::always)
                                        .accessibilityIdentifier("cards_pager"),
                                    HStack({caption("Page: " + *page, "page_log"), Spacer(),
                                            Button("Last card", [page] { page.set("p2"); })
                                                .accessibilityIdentifier("last_card")}),
                                }),
                        Section("Payees",
                                {ForEach(*payees, [](const std::string& p) { return p; },
                                         [](const std::string& p) { return Text(p); })
                                     .onDelete([payees](const IndexSet& offsets) {
                                         // Reads the list when the action runs, not when the row
                                         // was drawn, so the offsets apply to the current
                                         // contents. The change is made on a copy and stored in
                                         // one write: deleting offset 1 of the starting list
                                         // leaves "Anna Muster", "Electricity" and "Gym".
                                         auto next = *payees;
                                         remove(next, offsets);
                                         payees.set(next);
                                     })
                                     .onMove([payees](const IndexSet& offsets, std::size_t to) {
                                         auto next = *payees;
                                         // The offsets and the target go to `move` together and
                                         // unchanged, as both refer to the list as it was before
                                         // the move.
                                         move(next, offsets, to);
                                         // Changing `next` alone has no effect on the page; this
                                         // write is what stores the new order.
                                         payees.set(next);
                                     })})
                            .accessibilityIdentifier("payees"),
                        Section("Standing orders",
                                {ForEach(*orders, [](const std::string& o) { return o; },
                                         [](const std::string& o) {
                                             // As a maximum width, infinity makes the text column
                                             // take all the room left beside the icon, so the
                                             // amount sits at the right edge for short and long
                                             // titles alike.
                                             constexpr double wide = std::numeric_limits<double>::infinity();
                                             // The title is held to one line here, so the long one
                                             // is cut; the page behind the link shows it in full.
                                             // That page's function copies `o`, because the
                                             // reference is not sure to last until the link is
                                             // opened.
                                             return NavigationLink(
                                                 HStack({Image::system("arrow.2.squarepath"),
                                                         VStack({.alignment = HAlign::leading},
                                                                {HStack({Text(o).lineLimit(1), Spacer(),
                                                                         Text("CHF 1,850.00")}),
                                                                 Text("Every month").font(Font::footnote)})
                                                             .frame(FrameSpec{.maxWidth = wide,
                                                                              .alignment = Alignment::leading})}),
                                                 [o] { return Text(o).navigationTitle("Standing order"); });
                                         })
                                     .onDelete([orders](const IndexSet& offsets) {
                                         // The same copy, remove and store as for the payees. This
                                         // list has no move handler, so its rows can be deleted
                                         // but not put in another order.
                                         auto next = *orders;
                                         remove(next, offsets);
                                         orders.set(next);
                                     })})
                            .accessibilityIdentifier("standing_orders"),
                        Section("Grid",
                                {LazyVGrid({GridItem::adaptive(90)}, 8,
                                           {ForEach(tiles, [](const std::string& t) { return t; }, tile)}),
                                 Grid({.alignment = Alignment::leading, .horizontalSpacing = 16},
                                      {GridRow({Text("Balance").foregroundColor(Color::secondary), Text("CHF 12'345.60")}),
                                       GridRow({Text("Available").foregroundColor(Color::secondary), Text("CHF 11'000.00")})})}),
                        Section("Image",
                                {HStack({.spacing = 16},
                                        {AsyncImage(
                                             kPictureURL,
                                             [](AnyView image) { return image.resizable().frame(48, 48); },
                                             [] { return ProgressView(); })
                                             .accessibilityIdentifier("loaded_image"),
                                         AsyncImage(
                                             "https://example.invalid/picture.png",
                                             [](AnyView image) { return image.resizable().frame(48, 48); },
                                             [] { return ProgressView(); },
                                             [] { return Text("No picture").font(Font::footnote); })
                                             .accessibilityIdentifier("failed_image")})}),
                        Section("Sheet", {Button("Show a sheet with detents", [sheet] { sheet.set(true); })
                                              .accessibilityIdentifier("show_detent_sheet")}),
                    })
            .navigationTitle("Containers")
            .toolbar({ToolbarItemAt(ToolbarPlacement::trailing, EditButton().accessibilityIdentifier("edit_button"))})
            .environment(EditModeKey{}, editMode.binding())
            .sheet(sheet.binding(), [] { return AnyView(DetentSheet{}); });
    }
};

} // namespace

// The way in from outside: `Gallery` is local to this code, so callers get it as an `AnyView` and
// do not depend on its type.
AnyView containersGallery() {
    return AnyView(Gallery{});
}

} // namespace hvk
