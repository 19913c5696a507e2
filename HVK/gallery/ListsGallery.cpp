/*
 * Shows the app's list cells, filter pills, error cells, icons, indexed rows and list editor on
 * one page, with an editor screen and an info screen behind routes of their own. One model, made
 * on first use and shared, holds what the controls change. The page and the editor both observe
 * it: a closure copies a list out, changes the copy and assigns it back, and that assignment makes
 * the observers build again. The editor opens as a sheet through its route, and its changes show
 * in the page's caption. The function at the end maps paths to these screens.
 */
#include "ListsGallery.h"
#include "DemoCaption.h"
#include "GalleryRoutes.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/ActionCell.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/FilterPillView.h"
#include "VestrelCore/UI/ForEachWithIndex.h"
#include "VestrelCore/UI/HorizontalDetailsCell.h"
#include "VestrelCore/UI/IconView.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/InfoView.h"
#include "VestrelCore/UI/LinkCell.h"
#include "VestrelCore/UI/ListEditorView.h"
#include "reactive/Published.h"
#include "ui/AssistiveTechnology.h"
#include "ui/Views.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hvk::gallery {

/// An account of the editor's demonstration, grouped by its owner.
struct GalleryEditorAccount {
    std::string name;
    std::string ownerId;
    std::string ownerName;
    // Compares all three fields. The editor's select closure finds an account this way, so two
    // accounts of the same name with different owners stay apart.
    friend bool operator==(const GalleryEditorAccount&, const GalleryEditorAccount&) = default;
    // The section goes by the owner's id and not the name shown, so two owners of the same name
    // would not share one.
    std::string sectionId() const { return ownerId; }
    std::string sectionTitle() const { return ownerName; }
    AnyView editItemView() const {
        return Text(name).font(Typography::bodyRegularM()).accessibilityIdentifier("editor_item_" + name);
    }
};

} // namespace hvk::gallery

// Stands outside the gallery's namespace because std::hash has to be specialised in std, and
// before the first use that needs it.
template <> struct std::hash<hvk::gallery::GalleryEditorAccount> {
    std::size_t operator()(const hvk::gallery::GalleryEditorAccount& a) const noexcept {
        // Leaving out ownerName is allowed: equal accounts still get equal hashes, and equality
        // settles the rest. The separator keeps the fields apart, so "ab" with "c" and "a" with
        // "bc" give different strings to hash.
        return std::hash<std::string>{}(a.name + '\x1f' + a.ownerId);
    }
};

namespace hvk::gallery {

namespace {

/// What the page's controls changed, shared by the page and its screens.
class ListsGalleryModel final : public ObservableObject {
public:
    // Each property gets `this`, the object whose observers it tells about a change. Assign a
    // whole new value; changing a copy from get() reaches nobody.
    Published<std::vector<GalleryEditorAccount>> selected{this, {{"Private account", "o1", "Anna Muster"},
                                                    {"Savings account", "o1", "Anna Muster"}}};
    // The owners are not in order, one name starts in lower case, and one account carries a
    // right-to-left override in its name, so grouping and text display meet awkward input.
    Published<std::vector<GalleryEditorAccount>> unselected{this, {{"Household", "o2", "Ben Beispiel"},
                                                      {"Pillar 3a", "o1", "Anna Muster"},
                                                      {"Holiday", "o3", "carla exempel"},
                                                      {"Joint \u202Eaccount\u202C \xF0\x9F\x8F\xA0", "o2", "Ben Beispiel"}}};
    // The reset button repeats these three names, so change both places together.
    Published<std::vector<std::string>> pills{this, {"Last 30 days", "Incoming", "CHF 100 \xE2\x80\x93 500"}};
    Published<std::vector<std::string>> rows{this, {"Alpha", "Bravo", "Charlie", "Delta"}};
    Published<int> retries{this, 0};
    Published<int> actions{this, 0};
    // Counts the editor's calls to persist; the lists themselves live in this model and are not
    // written anywhere by it.
    Published<int> persisted{this, 0};
    // Bound to the Documents cell: the button sets it to true to push the detail, and the binding
    // lets the cell write it back.
    Published<bool> pushFromCode{this, false};
    Published<bool> screenReader{this, false};
};

// The static is made on the first call and lives until the program ends. The page, the editor and
// every binding therefore work on the same object, and counters and lists keep their values when
// the page is left and opened again.
const std::shared_ptr<ListsGalleryModel>& listsModel() {
    static const auto model = std::make_shared<ListsGalleryModel>();
    return model;
}

template <class T> Binding<T> bindListsModel(Published<T>& property) {
    // `property` has to be a member of this shared model. Both closures keep a reference to it,
    // which stays valid because the model is not destroyed while the page can be used. The setter
    // assigns through the property, so a change made by a cell tells the observers like one made
    // by a button.
    auto model = listsModel();
    return Binding<T>([&property] { return property.get(); }, [model, &property](T v) { property = std::move(v); });
}

AnyView listsSectionHeading(const std::string& text) {
    return Text(text).font(Typography::bodyStrongS()).foregroundColor(ColorAssets::typographyTextSecondary());
}

/// The pills two by two, so that each name stays on one line on a phone's width.
AnyView listsPillRows(std::vector<AnyView> pills) {
    std::vector<AnyView> rows;
    // An odd count leaves the last row with an empty view in second place: three pills give one
    // row of two and one row of one. The check on i + 1 keeps the loop from reading past the end,
    // and the spacer pushes the pills to the left.
    for (std::size_t i = 0; i < pills.size(); i += 2)
        rows.push_back(HStack({.spacing = 8}, {pills[i], i + 1 < pills.size() ? pills[i + 1] : AnyView(), Spacer()}));
    return VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(rows));
}

/// A row with a tap counter of its own: it must stay with its element when the rows move.
struct GalleryIndexedRow {
    std::size_t index;
    std::string name;
    AnyView body(ViewContext& cx) const {
        // The count belongs to this row's state and not to the model. The name is what identifies
        // the row, here and in its accessibility identifier; the index is just the number it shows
        // at present.
        auto& taps = cx.state<int>(0);
        return Button([taps] { taps.set(*taps + 1); },
                      HStack({Text(std::to_string(index) + ". " + name), Spacer(),
                              Text("taps " + std::to_string(*taps)).foregroundColor(ColorAssets::typographyTextSecondary())}))
            .accessibilityIdentifier("indexed_row_" + name);
    }
};

// The page keeps no state of its own. Each build reads the shared model again, so a control needs
// no more than to assign to the model for its caption to follow.
struct ListsGalleryPage {
    AnyView body(ViewContext& cx) const {
        auto model = listsModel();
        // Without this the closures would still change the model, but the page would not build
        // again and its captions would stay as they were.
        cx.observedObject(model);
        auto& navigation = cx.environmentObjectToActOn<NavigationModel>();
        // The editor button's closure runs long after this call, so it holds an owning pointer and
        // not the reference. The navigation model has to be owned by a shared pointer for this to
        // work.
        auto level = navigation.shared_from_this();

        // Built before the list, because the section below chooses between the pills and the "No
        // active filters" caption by whether this vector is empty.
        std::vector<AnyView> pills;
        for (const auto& name : model->pills.get())
            pills.push_back(FilterPillView{name, [model, name] {
                                               // The closure finds the pill by a copy of its name
                                               // and not by its position, so pills removed earlier
                                               // cannot make it hit the wrong one. Pills of the
                                               // same name would go together.
                                               auto now = model->pills.get();
                                               now.erase(std::remove(now.begin(), now.end(), name), now.end());
                                               model->pills = now;
                                           }}
                                .body());

        const auto& words = model->rows.get();
        // Some controls share a counter on purpose of the captions: both action cells raise
        // `actions`, and the two error cells that have an action raise `retries`. One tap on each
        // action cell gives "Actions: 2". The info and editor addresses are built from listsRoute
        // and have to match the paths answered at the end of this file.
        return List({
                   Section(
                       {
                           DestinationCell(Image::system("creditcard"), ColorAssets::graphicsIconStandard(), "Cards",
                                           std::nullopt, InfoView{"Cards", "Pushed", "A pushed <b>detail</b>."},
                                           std::nullopt, Typography::bodyRegularM()),
                           DestinationCell(Image::system("doc.text"), ColorAssets::graphicsIconStandard(), "Documents",
                                           "12 new", InfoView{"Documents", std::nullopt, "No title here."},
                                           bindListsModel(model->pushFromCode), Typography::bodyRegularM()),
                           Button("Push documents from code", [model] { model->pushFromCode = true; })
                               .accessibilityIdentifier("push_from_code"),
                           ActionCell{Image::system("doc.text"), "Order receipt", std::nullopt,
                                      [model] { model->actions = model->actions.get() + 1; }},
                           ActionCell{std::nullopt, "Without chevron", true,
                                      [model] { model->actions = model->actions.get() + 1; }},
                           caption("Actions: " + std::to_string(model->actions.get()), "actions_log"),
                           LinkCell{Image::system("info.circle"), "Cut-off times",
                                    *URL::parse(std::string(listsRoute) + "/info")},
                           LinkCell{std::nullopt, "A route nobody answers", *URL::parse("//nowhere/at-all")},
                       },
                       listsSectionHeading("Cells")),
                   Section(
                       {
                           HorizontalDetailsCell{"Interest rate", "1.25 %"},
                           HorizontalDetailsCell{"IBAN", "CH93 0076 2011 6238 5295 7",
                                                 "C H 9 3 0 0 7 6 2 0 1 1 6 2 3 8 5 2 9 5 7"},
                           HorizontalDetailsCell{"Purpose",
                                                 "Monthly rent for the flat in Bahnhofstrasse 12, including "
                                                 "heating and the garage, paid in advance"},
                           HorizontalDetailsCell{"Pasted \u202Etext\u202C",
                                                 std::string("\xF0\x9F\x92\xB8 ") + std::string(300, 'W')},
                       },
                       listsSectionHeading("Details")),
                   Section(
                       {
                           pills.empty() ? caption("No active filters", "pills_empty")
                                         : listsPillRows(std::move(pills)).accessibilityIdentifier("pills"),
                           Button("Reset filters",
                                  [model] {
                                      // Replaces the whole list, so the pills return in their
                                      // first order however many were removed, and pressing it
                                      // with all three present adds no duplicates.
                                      model->pills = std::vector<std::string>{"Last 30 days", "Incoming",
                                                                              "CHF 100 \xE2\x80\x93 500"};
                                  })
                               .accessibilityIdentifier("reset_pills"),
                       },
                       listsSectionHeading("Filter pills")),
                   Section(
                       {
                           ErrorCell{.image = Image::system("exclamationmark.triangle"),
                                     .imageBackground = ColorAssets::semanticWarning100(),
                                     .title = "Accounts could not be loaded",
                                     .description = "Check your connection. The list shows again as soon as the "
                                                    "bank answers; nothing you entered is lost.",
                                     .action = [model] { model->retries = model->retries.get() + 1; }}
                               .body()
                               .accessibilityIdentifier("error_full"),
                           caption("Retries: " + std::to_string(model->retries.get()), "retries_log"),
                           ErrorCell{.image = Image::system("exclamationmark.circle"), .title = "No description, no retry"}.body(),
                           ErrorCell{.imageView = IconView{Image::system("creditcard"), 40, true}.body(),
                                     .title = "With a view of its own",
                                     .action = [model] { model->retries = model->retries.get() + 1; }}
                               .body(),
                           ErrorCell{.title = "Neither image nor view", .description = std::string(600, 'x')}.body(),
                       },
                       listsSectionHeading("Error cells")),
                   Section(
                       {
                           HStack({.spacing = 16},
                                  {IconView{Image::system("magnifyingglass"), 25, std::nullopt}.body(),
                                   IconView{Image::system("person"), 40, true}.body(),
                                   IconView{Image::system("lock"), 60, true}.body()}),
                           ImageTitleSubtitleSectionItem(Image::system("house"), ColorAssets::standardAccent500(),
                                                         "Mortgage", "CHF 450,000 until 2031",
                                                         Typography::bodyStrongM(), Typography::bodyRegularS(),
                                                         std::nullopt),
                           ImageTitleSubtitleSectionItem(std::nullopt, std::nullopt, "Title only", std::nullopt,
                                                         Typography::bodyStrongM(), Typography::bodyRegularS(),
                                                         ColorAssets::semanticNegative500()),
                       },
                       listsSectionHeading("Icons and section items")),
                   Section(
                       {
                           ForEachWithIndex(words, [](const std::string& w) { return w; },
                                            [](std::size_t index, const std::string& w) {
                                                // The first closure makes the word itself the row's
                                                // identity, so the words have to be unique. After a
                                                // reversal Delta comes first with a new number, and
                                                // the taps counted on it go with it.
                                                return GalleryIndexedRow{index, w};
                                            }),
                           Button("Reverse the rows",
                                  [model] {
                                      auto now = model->rows.get();
                                      std::reverse(now.begin(), now.end());
                                      model->rows = now;
                                  })
                               .accessibilityIdentifier("reverse_rows"),
                       },
                       listsSectionHeading("Indexed rows")),
                   Section(
                       {
                           Toggle("Screen reader running", Binding<bool>([model] { return model->screenReader.get(); },
                                                                         [model](bool on) {
                                                                             // The flag is set before the model, so the build
                                                                             // that the model's change causes already finds the
                                                                             // new value.
                                                                             AssistiveTechnology::setVoiceOverRunning(on);
                                                                             model->screenReader = on;
                                                                         }))
                               .accessibilityIdentifier("screen_reader"),
                           Button("Edit the account list",
                                  [level] {
                                      level->present(*URL::parse(std::string(listsRoute) + "/editor"), {},
                                                     NavigationModel::NavigationType::sheet);
                                  })
                               .accessibilityIdentifier("open_editor"),
                           caption("Shown: " + [&] {
                               // This closure is called on the spot, so capturing by reference is
                               // fine. At the start it gives "Private account, Savings account",
                               // and the caption adds "(saved 0x)".
                               std::string names;
                               for (const auto& a : model->selected.get())
                                   names += (names.empty() ? "" : ", ") + a.name;
                               return names.empty() ? std::string("none") : names;
                           }() + " (saved " + std::to_string(model->persisted.get()) + "x)",
                                   "editor_log"),
                       },
                       listsSectionHeading("List editor")),
               })
            .navigationTitle("Lists")
            .accessibilityIdentifier("lists_gallery");
    }
};

/// The editor over the page's model: every closure changes the model, which rebuilds it.
struct ListsEditorScreen {
    // The editor gets the lists as they are at this build. Its closures do not touch those but
    // change the model, and the observed change brings the new lists in.
    AnyView body(ViewContext& cx) const {
        auto model = listsModel();
        cx.observedObject(model);
        return AnyView(ListEditorView<GalleryEditorAccount>{
                           .selected = model->selected.get(),
                           .unselected = model->unselected.get(),
                           .selectedHeader = "On the home screen",
                           .title = "Edit accounts",
                           .unselect =
                               [model](std::size_t index) {
                                   auto selected = model->selected.get();
                                   // An index that no longer fits the list is ignored, which
                                   // covers a tap that arrives after the list has become shorter.
                                   if (index >= selected.size())
                                       return;
                                   auto unselected = model->unselected.get();
                                   // Copied to the other list before the erase, which would leave
                                   // the index pointing at the next account or past the end. The
                                   // account joins at the end, so taking off index 0 puts "Private
                                   // account" last.
                                   unselected.push_back(selected[index]);
                                   selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(index));
                                   // The lists are published one after the other. With this order
                                   // the account is for a moment in both lists and not missing
                                   // from both.
                                   model->unselected = unselected;
                                   model->selected = selected;
                               },
                           .onDelete =
                               [model](const IndexSet& offsets) {
                                   auto selected = model->selected.get();
                                   auto unselected = model->unselected.get();
                                   // All accounts are copied over first, while the offsets still
                                   // match the list.
                                   for (auto i : offsets)
                                       if (i < selected.size())
                                           unselected.push_back(selected[i]);
                                   // Takes out the whole set in one call. Erasing one by one from
                                   // the front would shift the rest: after removing 0, the account
                                   // once at 1 would be at 0.
                                   remove(selected, offsets);
                                   model->unselected = unselected;
                                   model->selected = selected;
                               },
                           .onMove =
                               [model](const IndexSet& from, std::size_t to) {
                                   auto selected = model->selected.get();
                                   // The move for index sets, not std::move. It changes the order
                                   // within the selected accounts, so the other list needs no
                                   // update.
                                   move(selected, from, to);
                                   model->selected = selected;
                               },
                           .select =
                               [model](const GalleryEditorAccount& account) {
                                   auto unselected = model->unselected.get();
                                   auto at = std::find(unselected.begin(), unselected.end(), account);
                                   // An account that has already left this list is ignored, so a
                                   // second tap on the same row cannot add it twice.
                                   if (at == unselected.end())
                                       return;
                                   unselected.erase(at);
                                   auto selected = model->selected.get();
                                   // `account` is a reference that may point into the model's own
                                   // list, so it is copied here, before the assignments below
                                   // replace those lists.
                                   selected.push_back(account);
                                   model->unselected = unselected;
                                   model->selected = selected;
                               },
                           .persist = [model] { model->persisted = model->persisted.get() + 1; },
                       })
            .accessibilityIdentifier("lists_editor");
    }
};

} // namespace

// The second parameter has no name because no route here takes an input. Paths are compared in
// full, so "/lists/editor/x" gets no answer.
std::optional<ModularResponse> listsGalleryResponse(const URL& url, const std::any&) {
    const std::string path = url.path();
    if (path == "/lists")
        return ModularResponse::makeView(ListsGalleryPage{});
    // The editor is presented as a sheet, apart from the page's own navigation, and so brings a
    // navigation stack with it.
    if (path == "/lists/editor")
        return ModularResponse::makeView(NavigationStack(ListsEditorScreen{}));
    // Reached from the "Cut-off times" link cell, which goes through the route and not through a
    // view given to the cell.
    if (path == "/lists/info")
        return ModularResponse::makeView(
            InfoView{"Cut-off times", "Payments",
                     "Orders placed after <b>16:00</b> are carried out on the next bank working day.<br/>"
                     "Standing orders run at <i>06:00</i>."});
    return std::nullopt;
}

} // namespace hvk::gallery
