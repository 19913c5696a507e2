#pragma once
// The primitive views. Each returns an `AnyView`, so modifiers chain on it:
//
//     VStack({.alignment = HAlign::leading, .spacing = 0}, {
//         Text(title).font(Font::headline),
//         Spacer(),
//         Button("Continue", [model] { model->next(); }).disabled(!model->canContinue()),
//     })
#include "foundation/Date.h"
#include "ui/View.h"

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VStackOptions {
    HAlign alignment = HAlign::center;
    std::optional<double> spacing = std::nullopt;
};
struct HStackOptions {
    VAlign alignment = VAlign::center;
    std::optional<double> spacing = std::nullopt;
};
struct ZStackOptions {
    Alignment alignment = Alignment::center;
};

AnyView EmptyView();
AnyView Text(std::string text);
inline AnyView Text(const char* text) {
    return Text(std::string(text));
}
/// Nothing when `text` is absent or empty.
AnyView Text(const std::optional<std::string>& text);

struct Image {
    static AnyView asset(std::string name);
    static AnyView system(std::string symbolName);
    static AnyView data(std::string mimeType, std::string base64);
};

AnyView VStack(VStackOptions options, std::vector<AnyView> children);
AnyView VStack(std::vector<AnyView> children);
AnyView HStack(HStackOptions options, std::vector<AnyView> children);
AnyView HStack(std::vector<AnyView> children);
AnyView ZStack(ZStackOptions options, std::vector<AnyView> children);
AnyView ZStack(std::vector<AnyView> children);
AnyView Spacer(std::optional<double> minLength = std::nullopt);
AnyView Divider();
/// Children without a container of their own; modifiers apply to each child.
AnyView Group(std::vector<AnyView> children);
/// `then` when `condition` holds, else `otherwise`; each branch keeps its own identity.
AnyView If(bool condition, AnyView then, AnyView otherwise = {});
/// What `make` returns, built only when `shown`; the slot holds its place while hidden, so views
/// after it keep their identities when it comes or goes.
template <class Make>
requires std::invocable<Make&> && std::convertible_to<std::invoke_result_t<Make&>, AnyView>
    AnyView If(bool shown, Make&& make) {
    return If(shown, shown ? AnyView(make()) : AnyView());
}

AnyView Button(std::string title, std::function<void()> action, ButtonRole role = ButtonRole::none);
AnyView Button(std::function<void()> action, AnyView label, ButtonRole role = ButtonRole::none);
AnyView Label(std::string title, AnyView icon);
/// A label whose title is a view of its own (a text with a badge beside it); a label style lays
/// it out as it lays out a text title.
AnyView Label(AnyView title, AnyView icon);
/// A label with an image asset as its icon.
AnyView Label(std::string title, std::string assetName);

/// The per-edit hook of a text field: the text before, the edit (UTF-16 range, replacement,
/// pasted) -> the new text and caret, or none to refuse the edit.
using TextEditHook =
    std::function<std::optional<TextEditResult>(const std::string& oldText, const TextEdit& edit)>;

struct TextFieldOptions {
    TextEditHook onEdit = nullptr;
    bool multiline = false;
};
AnyView TextField(std::string prompt, Binding<std::string> text, TextFieldOptions options = {});
/// Its text is never shown: the element tree and the page only get a mask.
AnyView SecureField(std::string prompt, Binding<std::string> text, TextFieldOptions options = {});
AnyView Toggle(std::string label, Binding<bool> isOn);
AnyView Toggle(Binding<bool> isOn, AnyView label);

/// A value chosen between `lowerBound` and `upperBound` by moving a thumb (drag, touch, the arrow
/// keys). With a step above 0 the thumb moves in whole steps counted from the lower bound, and
/// every value written is the lower bound plus whole steps, never past the upper bound; a value
/// between steps is shown unchanged until the thumb moves. Bounds that are equal or the wrong
/// way round leave nothing to choose: the slider is then disabled.
struct SliderOptions {
    double step = 0; // 0: continuous
};
AnyView Slider(Binding<double> value, double lowerBound, double upperBound, SliderOptions options = {});
namespace detail {
/// Where a slider puts a value the thumb was moved to (none when it is no number).
std::optional<double> sliderValue(double moved, double lowerBound, double upperBound, double step);
} // namespace detail

template <class T> struct PickerItem {
    T tag;
    std::string label;
    std::string accessibilityLabel = {}; // empty: the label is spoken
};
namespace detail {
AnyView picker(std::string title, std::vector<PickerOption> options, std::optional<std::size_t> selected,
               std::function<void(std::size_t)> select);
}
/// A choice among `items`, bound to the chosen item's tag.
template <class T> AnyView Picker(std::string title, Binding<T> selection, std::vector<PickerItem<T>> items) {
    std::vector<PickerOption> options;
    std::optional<std::size_t> selected;
    auto current = selection.get();
    for (std::size_t i = 0; i < items.size(); ++i) {
        options.push_back({std::to_string(i), items[i].label, items[i].accessibilityLabel});
        if (!selected && items[i].tag == current)
            selected = i;
    }
    return detail::picker(std::move(title), std::move(options), selected,
                          [selection, items](std::size_t i) { selection.set(items[i].tag); });
}

enum class DatePickerComponents { date, hourAndMinute, dateAndTime };
AnyView DatePicker(std::string title, Binding<Date> selection,
                   DatePickerComponents components = DatePickerComponents::date);
/// The dates a date picker offers, both ends inclusive; an absent end is open.
struct DateRange {
    std::optional<Date> from = std::nullopt;
    std::optional<Date> through = std::nullopt;
};
/// A date picker confined to `range`: the page offers only its days, and a date picked
/// outside it (typed in) is stored as the nearer end.
AnyView DatePicker(std::string title, Binding<Date> selection, DateRange range,
                   DatePickerComponents components = DatePickerComponents::date);
/// As above; `onPick` hears every date picked in the page as it was picked, before the range
/// confines it, so that a screen can say that another day was stored.
AnyView DatePicker(std::string title, Binding<Date> selection, DateRange range,
                   DatePickerComponents components, std::function<void(const Date&)> onPick);

AnyView ProgressView();
AnyView ProgressView(double fractionCompleted);

AnyView List(std::vector<AnyView> rows);
AnyView Section(std::vector<AnyView> rows, AnyView header = {}, AnyView footer = {});
AnyView Section(std::string header, std::vector<AnyView> rows);

enum class Axis : unsigned { vertical = 1, horizontal = 2 };
AnyView ScrollView(std::vector<AnyView> content, Axis axis = Axis::vertical, bool showsIndicators = true);

namespace detail {
AnyView forEach(std::vector<std::pair<std::string, AnyView>> rows);
}
/// One view per element of `data`, each with the identity `id(element)`.
template <class C, class IdFn, class RowFn> AnyView ForEach(const C& data, IdFn id, RowFn row) {
    std::vector<std::pair<std::string, AnyView>> rows;
    for (const auto& element : data)
        rows.emplace_back(detail::identityString(id(element)), AnyView(row(element)));
    return detail::forEach(std::move(rows));
}
/// One view per element of `data`, identified by the element's `id`.
template <class C, class RowFn> AnyView ForEach(const C& data, RowFn row) {
    return ForEach(
        data, [](const auto& element) { return detail::identityString(element); }, std::move(row));
}

namespace detail {
template <class Input, class Make> struct MemoisedView {
    Input input;
    Make make;
    AnyView body() const { return AnyView(make(input)); }
    friend bool operator==(const MemoisedView& a, const MemoisedView& b) { return a.input == b.input; }
};
} // namespace detail
/// `make(input)`, made and built again only when `input` differs (`operator==`) from the one at
/// this place the last time: else it keeps its elements, its state and its markup, and nothing in
/// it is made, built or drawn again. `make` must depend on `input` alone. The rows of a long list,
/// a part (a month's) in each, so cost a change in one part, not in all.
template <class Input, class Make> AnyView Memoised(Input input, Make make) {
    return AnyView(detail::MemoisedView<Input, Make>{std::move(input), std::move(make)});
}

/// A navigation stack: `root` first; screens pushed by active navigation links above it.
AnyView NavigationStack(AnyView root);
/// Pushes `destination` while `isActive` is true; "back" writes false.
AnyView NavigationLink(Binding<bool> isActive, std::function<AnyView()> destination, AnyView label = {});
/// Pushes `destination` when the label is tapped.
AnyView NavigationLink(AnyView label, std::function<AnyView()> destination);

struct Tab {
    std::string tag;
    AnyView item; // usually a Label
    AnyView content;
};
/// Only the selected tab is built; the others keep their state until they show again.
AnyView TabView(Binding<std::string> selection, std::vector<Tab> tabs);

/// A view that a later layer draws natively (web view, PDF, camera preview, chart).
AnyView NativeView(std::string kind, std::map<std::string, std::string> properties);

/// A toolbar item at `placement`.
ToolbarItem ToolbarItemAt(ToolbarPlacement placement, AnyView content);

} // namespace hvk
