/*
 * Builds the three links and the screens they open. Each screen keeps what it did in view state or
 * in a small model and prints it as text with a fixed identifier, so a driver acts on a control
 * and then reads the result from the page. The long list needs no state, the form routes focus
 * through one integer in its model, and the last screen counts refreshes and closed sheets.
 */
#include "BrowserChecks.h"

#include "reactive/Published.h"
#include "ui/Views.h"

#include <string>

namespace hvk {

namespace {

// Rows are numbered from 1 up to and including this value.
constexpr int longListRows = 2000;

// Makes the small grey captions in which the screens print their state; the identifier stays the
// same while the text changes.
AnyView note(std::string text, std::string identifier) {
    return Text(std::move(text))
        .font(Font::footnote)
        .foregroundColor(Color::secondary)
        .accessibilityIdentifier(std::move(identifier));
}

// The destination of a long list row. The identifier is the same for each row, so the number in
// the text tells which row was opened.
struct RowDetail {
    int row;
    AnyView body() const {
        return VStack({Text("Row " + std::to_string(row)).font(Font::title2).accessibilityIdentifier("row_detail"),
                       Spacer()})
            .padding(16)
            .navigationTitle("Row " + std::to_string(row));
    }
};

struct LongList {
    AnyView body() const {
        // Built on the first evaluation of the body and shared by the later ones, so redrawing the
        // list does not fill 2000 numbers again.
        static const auto rows = [] {
            std::vector<int> numbers(longListRows);
            // Index 0 holds 1, so the stored number serves both as the row's identity and as its
            // label.
            for (int i = 0; i < longListRows; ++i)
                numbers[i] = i + 1;
            return numbers;
        }();
        return List({ForEach(
                        rows, [](int row) { return row; },
                        [](int row) {
                            // The amount is derived from the row number so that it is the same in
                            // each run: row 3 gives 21.00, row 143 gives 1.00 (1001 % 1000) and
                            // row 2000 gives 0.00. The link's closure holds the number by value
                            // and needs nothing from the list.
                            return NavigationLink(
                                HStack({Text("Row " + std::to_string(row)), Spacer(),
                                        Text(std::to_string(row * 7 % 1000) + ".00").foregroundColor(Color::secondary)})
                                    .accessibilityIdentifier("row_" + std::to_string(row)),
                                [row] { return AnyView(RowDetail{row}); });
                        })})
            .listStyle(ListStyleKind::plain)
            .accessibilityIdentifier("long_list")
            .navigationTitle("Long list");
    }
};

/// Which field has the focus, as a screen's view model keeps it (0: none).
class FocusFormModel : public ObservableObject {
public:
    // 1 stands for the name field and 2 for the city field; the form also uses the value as an
    // index into its table of names.
    Published<int> focused{this, 0};
    Published<std::string> submitted{this, "Nothing submitted."};
    // Turns the single integer into a yes-or-no binding for one field, so at most one field reads
    // true at a time. The binding captures this object by plain pointer and must not be used after
    // the model is gone.
    Binding<bool> focus(int field) {
        return Binding<bool>([this, field] { return focused.get() == field; },
                             [this, field](bool on) {
                                 // A field that loses focus clears the value only while it still
                                 // owns it. When focus moves from 1 to 2 and field 2 reports true
                                 // first, the late false from field 1 finds 2 and leaves it;
                                 // without the test it would reset the focus to 0.
                                 if (on)
                                     focused = field;
                                 else if (focused.get() == field)
                                     focused = 0;
                             });
    }
};

// Shows focus moved from both sides: tapping a field writes through its binding, and the submit
// action and buttons write the model's number directly.
struct FocusForm {
    AnyView body(ViewContext& cx) const {
        auto model = cx.stateObject([] { return std::make_shared<FocusFormModel>(); });
        auto& name = cx.state<std::string>("");
        auto& city = cx.state<std::string>("");
        // Indexed by the focused number, so a further field needs an entry here at the position of
        // its number.
        static const char* names[] = {"none", "name", "city"};
        // Submitting the name moves the focus to 2, the city. Submitting the city only records
        // both texts, while the keyboard's Done button sets 0, which makes both bindings read
        // false.
        return VStack({.alignment = HAlign::leading, .spacing = 12},
                      {
                          TextField("Name", name.binding())
                              .focused(model->focus(1))
                              .submitLabel(SubmitLabel::next)
                              .onSubmit([model] { model->focused = 2; })
                              .accessibilityIdentifier("focus_name"),
                          TextField("City", city.binding())
                              .focused(model->focus(2))
                              .submitLabel(SubmitLabel::done)
                              .onSubmit([model, name, city] { model->submitted = "Submitted " + *name + ", " + *city; })
                              .accessibilityIdentifier("focus_city"),
                          note(std::string("Focus: ") + names[model->focused.get()], "focus_state"),
                          note(model->submitted.get(), "focus_submitted"),
                          Button("Edit the city", [model] { model->focused = 2; })
                              .accessibilityIdentifier("focus_city_button"),
                          Spacer(),
                      })
            .padding(16)
            .navigationTitle("Focus form")
            .toolbar({ToolbarItemAt(ToolbarPlacement::keyboard,
                                    Button("Done", [model] { model->focused = 0; })
                                        .accessibilityIdentifier("keyboard_done"))});
    }
};

// Closes a presented screen by clearing the flag that its presentation is bound to, so the caller
// must pass the same state that it gave to the sheet or cover.
AnyView closeButton(State<bool> shown, std::string identifier) {
    return Button("Close", [shown] { shown.set(false); }).accessibilityIdentifier(std::move(identifier));
}

// Each presentation has its own flag, so opening one leaves the others alone.
struct RefreshAndSheets {
    AnyView body(ViewContext& cx) const {
        auto& refreshes = cx.state<int>(0);
        auto& sheet = cx.state<bool>(false);
        auto& locked = cx.state<bool>(false);
        auto& cover = cx.state<bool>(false);
        // Shared by both sheets: closing each of them once brings it to 2. The cover passes no
        // closing action and is not counted.
        auto& sheetsClosed = cx.state<int>(0);
        std::vector<int> items(30);
        for (int i = 0; i < 30; ++i)
            items[i] = i + 1;
        // The refresh action only adds one to the counter and returns; the thirty items stay the
        // same, so the count is the visible proof that the pull worked.
        return List({
                        Section("Presentations",
                                {
                                    Button("Show a sheet", [sheet] { sheet.set(true); })
                                        .accessibilityIdentifier("swipe_sheet"),
                                    Button("Show a sheet that stays", [locked] { locked.set(true); })
                                        .accessibilityIdentifier("locked_sheet"),
                                    Button("Show a full-screen cover", [cover] { cover.set(true); })
                                        .accessibilityIdentifier("show_cover"),
                                    note("Sheets closed: " + std::to_string(*sheetsClosed), "sheets_closed"),
                                }),
                        Section("Pull down to refresh",
                                {
                                    note("Refreshed " + std::to_string(*refreshes) + " times", "refresh_count"),
                                    ForEach(
                                        items, [](int i) { return i; },
                                        [](int i) { return Text("Item " + std::to_string(i)); }),
                                }),
                    })
            .refreshable([refreshes] { refreshes.set(*refreshes + 1); })
            .accessibilityIdentifier("refresh_list")
            .navigationTitle("Refresh and sheets")
            .sheet(
                sheet.binding(),
                [sheet] {
                    return AnyView(VStack({.spacing = 16}, {Text("Swipe me down").font(Font::title2),
                                                            closeButton(sheet, "close_swipe_sheet"), Spacer()})
                                       .padding(24));
                },
                [sheetsClosed] { sheetsClosed.set(*sheetsClosed + 1); })
            .sheet(
                locked.binding(),
                [locked] {
                    // With interactive dismissal disabled a swipe leaves this sheet open, so
                    // clearing the flag through its button is the way out.
                    return AnyView(VStack({.spacing = 16}, {Text("Only Close closes me").font(Font::title2),
                                                            closeButton(locked, "close_locked_sheet"), Spacer()})
                                       .padding(24)
                                       .interactiveDismissDisabled());
                },
                [sheetsClosed] { sheetsClosed.set(*sheetsClosed + 1); })
            .fullScreenCover(cover.binding(), [cover] {
                return AnyView(VStack({.spacing = 16}, {Text("A full-screen cover").font(Font::title2),
                                                        closeButton(cover, "close_cover"), Spacer()})
                                   .padding(Edges::all, 60));
            });
    }
};

} // namespace

// Returns bare rows in a group, so the caller has to place them inside a navigation container for
// the links to open anything.
AnyView browserCheckLinks() {
    return Group({
        NavigationLink(Text("Long list").accessibilityIdentifier("open_long_list"),
                       [] { return AnyView(LongList{}); }),
        NavigationLink(Text("Focus form").accessibilityIdentifier("open_focus_form"),
                       [] { return AnyView(FocusForm{}); }),
        NavigationLink(Text("Refresh and sheets").accessibilityIdentifier("open_refresh_sheets"),
                       [] { return AnyView(RefreshAndSheets{}); }),
    });
}

} // namespace hvk
