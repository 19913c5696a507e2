#include "FormattersGallery.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/CompositeFormatter.h"
#include "VestrelCore/UI/CursorPositionCalculator.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/DecimalField.h"
#include "VestrelCore/UI/FloatingLabel.h"
#include "VestrelCore/UI/FocusControl.h"
#include "VestrelCore/UI/IbanFormatter.h"
#include "VestrelCore/UI/KeyboardDoneButtonViewModifier.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/SearchBar.h"
#include "VestrelCore/UI/SecureTextFieldView.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "VestrelCore/UI/TextFieldClearButton.h"
#include "ui/Element.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk::gallery {

namespace {

/// A formatted field's view model as the recipient screens keep one: two chains that are either
/// both one IBAN formatter or both empty, and the marker computation for the caret.
class FormattedEntry final : public CursorPositionCalculator {
public:
    /// `alwaysIban`: the beneficiary-account field; otherwise the recipient search, which
    /// groups only a text that looks like an IBAN.
    explicit FormattedEntry(bool alwaysIban)
        : alwaysIban_(alwaysIban) {
        if (alwaysIban_)
            useIban(true);
    }

    TextChangeResult change(const std::string& current, NSRange range, const std::string& replacement) {
        auto edited = applyEdit(current, TextEdit{range.location, range.location + range.length, replacement});
        if (!edited)
            return {current, -1};
        if (!alwaysIban_)
            useIban(looksLikeIban(removingWhitespaceAndNewlines(edited->text)));
        const int index = cursorPosition(range, replacement, edited->text, formatter_, &unformatter_);
        std::string shown = formatter_.format(unformatter_.unformat(edited->text));
        const int caret = utf16Offset(shown, index);
        return {std::move(shown), caret};
    }

private:
    /// Two letters and two check digits: a name rarely starts like that.
    static bool looksLikeIban(std::string_view text) {
        return matchesPattern(text, "^[A-Za-z]{2}[0-9]{2}");
    }
    void useIban(bool iban) {
        auto element = std::make_shared<IbanFormatter>(" ");
        unformatter_.formatters = iban ? std::vector<CompositeFormatter::Element>{element} : std::vector<CompositeFormatter::Element>{};
        formatter_.formatters = unformatter_.formatters;
    }

    bool alwaysIban_;
    CompositeFormatter unformatter_;
    CompositeFormatter formatter_;
};

class FormattersValues final : public ObservableObject {
public:
    Published<std::string> iban{this, ""};
    Published<std::string> filledIban{this, IbanFormatter(" ").format("ch5604835012345678009")};
    Published<std::string> recipient{this, ""};
    Published<std::optional<Decimal>> amount{this, std::nullopt};
    Published<std::string> code{this, ""};
    Published<std::string> filledCode{this, "4711"};
    Published<std::string> note{this, ""};
    Published<std::string> reference{this, "RF18 5390 0754 7034"};
    Published<std::string> search{this, ""};
    Published<std::string> busySearch{this, "Anna"};
    Published<std::string> clearable{this, "120.50"};
    Published<std::string> doneField{this, ""};
    Published<int> formTaps{this, 0};

    std::shared_ptr<FormattedEntry> ibanEntry = std::make_shared<FormattedEntry>(true);
    std::shared_ptr<FormattedEntry> recipientEntry = std::make_shared<FormattedEntry>(false);
};

template <class T>
Binding<T> formattersValue(const std::shared_ptr<FormattersValues>& values, Published<T> FormattersValues::*member) {
    return Binding<T>([values, member] { return ((*values).*member).get(); },
                      [values, member](T value) { (*values).*member = std::move(value); });
}

AnyView formattersCaption(std::string text, std::string identifier = "") {
    AnyView caption = Text(std::move(text)).font(Font::caption).foregroundColor(ColorAssets::typographyTextSecondary());
    return identifier.empty() ? caption : caption.accessibilityIdentifier(std::move(identifier));
}

AnyView formattersTitle(std::string text) {
    return Text(std::move(text)).font(Font::headline).foregroundColor(ColorAssets::typographyTitle());
}

CustomTextField formattersField(Binding<std::string> text, std::string label) {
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

/// The names the demonstration search finds.
const std::vector<std::string>& searchNames() {
    static const std::vector<std::string> names = {"Anna Muster", "Anton Beispiel", "Ben Beispiel", "Berta Muster"};
    return names;
}

int demoSearchCount(const std::string& query) {
    if (query.empty())
        return 0;
    int count = 0;
    for (const auto& name : searchNames())
        if (lowercasedText(name).find(lowercasedText(query)) != std::string::npos)
            ++count;
    return count;
}

} // namespace

AnyView FormattersPage::body(ViewContext& cx) const {
    auto values = cx.stateObject([] { return std::make_shared<FormattersValues>(); });

    CustomTextField iban = formattersField(formattersValue(values, &FormattersValues::iban), "IBAN");
    iban.onTextChange = [entry = values->ibanEntry](const std::string& current, NSRange range,
                                                    const std::string& replacement, bool) {
        return entry->change(current, range, replacement);
    };
    CustomTextField filledIban = formattersField(formattersValue(values, &FormattersValues::filledIban), "IBAN");
    CustomTextField recipient = formattersField(formattersValue(values, &FormattersValues::recipient), "Name or IBAN");
    recipient.onTextChange = [entry = values->recipientEntry](const std::string& current, NSRange range,
                                                              const std::string& replacement, bool) {
        return entry->change(current, range, replacement);
    };
    recipient.icon = Image::system("magnifyingglass");

    DecimalField amount = DecimalField::withDecimalPlaces(formattersValue(values, &FormattersValues::amount), 2,
                                                          std::nullopt, std::nullopt, 0, nullptr, nullptr,
                                                          KeyboardType::decimalPad, ColorAssets::backgroundSurface(), true);

    CustomTextField code = formattersField(formattersValue(values, &FormattersValues::code), "One-time code");
    code.maxLength = 6;
    CustomTextField filledCode = formattersField(formattersValue(values, &FormattersValues::filledCode), "PIN");
    CustomTextField reference = formattersField(formattersValue(values, &FormattersValues::reference), "Reference");

    const auto searchText = values->search.get();
    const auto amountText = values->amount.get() ? values->amount.get()->description() : std::string("none");

    std::vector<AnyView> rows = {
        formattersTitle("Formatted input"),
        AnyView(iban).accessibilityIdentifier("formatters_iban"),
        formattersCaption("Raw: " + removingWhitespaceAndNewlines(values->iban.get()), "formatters_iban_raw"),
        isReadOnly(AnyView(filledIban), true).accessibilityIdentifier("formatters_iban_filled"),
        formattersCaption("Read-only, formatted when it was filled in"),
        AnyView(recipient).accessibilityIdentifier("formatters_recipient"),
        formattersCaption("Grouped only while it looks like an IBAN"),
        formattersCaption("Amount, 2 decimals"),
        AnyView(amount).accessibilityIdentifier("formatters_amount"),
        formattersCaption("Committed: " + amountText, "formatters_amount_committed"),

        formattersTitle("Secure text field"),
        sensitiveField(AnyView(code)).accessibilityIdentifier("formatters_code"),
        formattersCaption("Sensitive, at most 6 characters: paste, select and select all only"),
        sensitiveField(AnyView(filledCode)).accessibilityIdentifier("formatters_code_filled"),
        isReadOnly(AnyView(reference), true).accessibilityIdentifier("formatters_reference"),
        formattersCaption("Read-only"),
        floatingLabel(plainTextFieldStyle(TextField("", formattersValue(values, &FormattersValues::note),
                                                    {.multiline = true}))
                          .frame(FrameSpec{.minHeight = 60}),
                      "Note to the recipient", formattersValue(values, &FormattersValues::note), true)
            .accessibilityIdentifier("formatters_note"),

        formattersTitle("Search bar"),
        AnyView(SearchBar::fullInit(formattersValue(values, &FormattersValues::search), demoSearchCount(searchText), false,
                                    false, [] {}))
            .accessibilityIdentifier("formatters_search"),
        formattersCaption(searchText.empty() ? "Type a name" : std::to_string(demoSearchCount(searchText)) + " found",
                          "formatters_search_count"),
        AnyView(SearchBar::fullInit(formattersValue(values, &FormattersValues::busySearch), 0, true, false, [] {}))
            .accessibilityIdentifier("formatters_search_busy"),
        formattersCaption("Searching"),
        AnyView(SearchBar::init(formattersValue(values, &FormattersValues::search)))
            .disabled(true)
            .accessibilityIdentifier("formatters_search_disabled"),
        formattersCaption("Disabled"),

        formattersTitle("Clear button and keyboard"),
        textFieldClearButton(TextField("Amount", formattersValue(values, &FormattersValues::clearable)),
                             formattersValue(values, &FormattersValues::clearable), false, true)
            .accessibilityIdentifier("formatters_clearable"),
        formattersCaption("Clear button always visible"),
        keyboardDoneButton(TextField("With a Done button", formattersValue(values, &FormattersValues::doneField)))
            .accessibilityIdentifier("formatters_done"),
        formattersCaption("Taps on the page: " + std::to_string(values->formTaps.get()) +
                              " (a drag over the page ends editing)",
                          "formatters_taps"),
    };
    AnyView form = VStack({.alignment = HAlign::leading, .spacing = 14}, std::move(rows))
                       .padding(Edges::all, 16)
                       .accessibilityIdentifier("formatters_gallery");
    // Counts every tap, also those that the fields and buttons take themselves.
    form = focusControl(form, [values] { values->formTaps = values->formTaps.get() + 1; });
    return NavigationStack(adaptsToSoftwareKeyboard(resignKeyboardOnDragGesture(ScrollView({form})))
                               .background(ColorAssets::backgroundDefault())
                               .navigationTitle("Formatters"));
}

} // namespace hvk::gallery
