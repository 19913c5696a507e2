/*
 * Supplies the gallery pages with ready-made captions, fields and dates, and turns a benchmark
 * page's address into a row count and a title. Its one stateful part is FormattedEntry, which
 * applies an edit to the old text, picks the formatters, and then computes the caret and the
 * regrouped text from the result.
 */
#include "GalleryHelpers.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/UI/IbanFormatter.h"
#include "foundation/URL.h"
#include "ui/Element.h"

#include <charconv>

#include <string_view>
#include <vector>

namespace hvk::gallery {

AnyView galleryCaption(std::string text, std::string identifier) {
    AnyView caption = Text(std::move(text)).font(Font::caption).foregroundColor(ColorAssets::typographyTextSecondary());
    return identifier.empty() ? caption : caption.accessibilityIdentifier(std::move(identifier));
}

AnyView galleryTitle(std::string text) {
    return Text(std::move(text)).font(Font::headline).foregroundColor(ColorAssets::typographyTitle());
}

CustomTextField galleryTextField(Binding<std::string> text, std::string label) {
    return CustomTextField{
        .text = std::move(text),
        .placeholder = "",
        .label = std::move(label),
        .accessibilityLabel = std::nullopt,
        .icon = std::nullopt,
        .maxLength = std::nullopt,
        .toNextResponder = [] {},
        .onFocusOut = [] {},
        .onFocusIn = [] {},
        .keyboardType = KeyboardType::default_,
        .isValidValue = true,
        .alwaysVisibleClearButton = false,
        .isBottomBorderVisible = true,
        .onTextChange = nullptr,
    };
}

Date galleryNoon(const Calendar& calendar, int year, int month, int day) {
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = 12;
    c.minute = 0;
    c.second = 0;
    // If the calendar cannot build the day, the caller gets a default-constructed Date and no
    // error.
    return calendar.date(c).value_or(Date());
}

FormattedEntry::FormattedEntry(bool alwaysIban)
    : alwaysIban_(alwaysIban) {
    if (alwaysIban_)
        useIban(true);
}

// An edit that cannot be applied returns the old text with caret -1. Otherwise the formatters are
// chosen before the caret is computed, since both the caret and the shown text depend on them.
TextChangeResult FormattedEntry::change(const std::string& current, NSRange range, const std::string& replacement) {
    auto edited = applyEdit(current, TextEdit{range.location, range.location + range.length, replacement});
    if (!edited)
        return {current, -1};
    // Two letters and two check digits: a name rarely starts like that.
    if (!alwaysIban_)
        useIban(matchesPattern(removingWhitespaceAndNewlines(edited->text), "^[A-Za-z]{2}[0-9]{2}"));
    const int index = cursorPosition(range, replacement, edited->text, formatter_, &unformatter_);
    std::string shown = formatter_.format(unformatter_.unformat(edited->text));
    // Must come before the return, which moves `shown` away. The caret is given in UTF-16 units.
    const int caret = utf16Offset(shown, index);
    return {std::move(shown), caret};
}

// Replaces both chains together, with one shared formatter or none, so that unformatting and
// formatting stay a pair.
void FormattedEntry::useIban(bool iban) {
    auto element = std::make_shared<IbanFormatter>(" ");
    unformatter_.formatters =
        iban ? std::vector<CompositeFormatter::Element>{element} : std::vector<CompositeFormatter::Element>{};
    formatter_.formatters = unformatter_.formatters;
}

// The last "rows" item wins, but one bad item ends the search: "rows=5&rows=10" gives 10, while
// "rows=12a", an empty value or a number too large for int gives none.
std::optional<int> benchRowCount(const URL& url, int defaultRows, int maxRows) {
    int rows = defaultRows;
    for (const auto& item : URLComponents(url).queryItems().value_or(std::vector<URLQueryItem>{})) {
        if (item.name != "rows")
            continue;
        const std::string text = item.value.value_or("");
        int asked = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), asked);
        if (text.empty() || failure != std::errc() || end != text.data() + text.size() || asked < 0 ||
            asked > maxRows)
            return std::nullopt;
        rows = asked;
    }
    return rows;
}

std::string benchRowsTitle(int rows, const std::string& singular, const std::string& plural) {
    std::string digits = std::to_string(rows);
    // Works from the right, so the places still to come do not shift: 1234567 gets commas at 4,
    // then 1, giving "1,234,567". The index is signed because it drops to zero or below for short
    // numbers.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits + " " + (rows == 1 ? singular : plural);
}

} // namespace hvk::gallery
