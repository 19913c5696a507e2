#pragma once
// `TextView`: the composer's multi-line message input. It shows its placeholder (in the tertiary
// label colour) while it is empty and not being edited, grows and shrinks with its text (no
// minimum, no maximum: its height is what the page measures the text needs, 0 until the first
// measurement), and carries a toolbar of image buttons above the keyboard while it is edited.
// `TextViewRepresentable` is the input itself, with the placeholder's state; its coordinator
// hands the edits to the bound text and follows editing's begin and end.
#include "ui/Binding.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class FontProvider;

/// One button of the keyboard toolbar: an image asset (the app's, then the core's) and its action.
struct KeyboardAccessoryItem {
    std::string imageName;
    std::function<void()> action;

    /// Items are equal when their images are (a toolbar is redrawn only when its images change).
    friend bool operator==(const KeyboardAccessoryItem& a, const KeyboardAccessoryItem& b) {
        return a.imageName == b.imageName;
    }
};

struct TextViewRepresentable {
    /// The placeholder's state lives in the view; `isPlaceholderShown` starts true.
    class Coordinator {
    public:
        Coordinator(Binding<std::string> text, Binding<bool> isPlaceholderShown)
            : text(std::move(text))
            , isPlaceholderShown(std::move(isPlaceholderShown)) {}
        Coordinator() = delete;

        /// The bound text becomes the input's text.
        void textViewDidChange(const std::string& textOfTheInput);
        /// The placeholder goes away while the user edits.
        void textViewDidBeginEditing();
        /// The placeholder comes back when the input was left empty.
        void textViewDidEndEditing(const std::string& textOfTheInput);

        Binding<std::string> text;
        Binding<bool> isPlaceholderShown;
    };

    Binding<double> height;
    Binding<std::string> text;
    Color textColor;
    std::string placeholder;
    Color placeholderColor;
    std::vector<KeyboardAccessoryItem> accessoryItems;
    Color backgroundColor;
    Font font;

    static constexpr std::string_view identifier = "securemail_text_view";

    AnyView body(ViewContext& cx) const;
};

struct TextView {
    Binding<std::string> text;
    std::string placeholder;
    std::vector<KeyboardAccessoryItem> accessoryItems;
    /// None: the font provider's `bodyRegularM`.
    std::optional<Font> font;

    TextView(Binding<std::string> text, std::string placeholder, std::optional<Font> font = std::nullopt,
             std::vector<KeyboardAccessoryItem> accessoryItems = {});

    static constexpr std::string_view identifier = "securemail_text_view_container";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
