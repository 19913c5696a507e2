/*
 * Builds one scrolling page of sample input fields over a single model object that holds the
 * texts, the amount and the tap count. The fields write through bindings made by boundMember, and
 * the captions are worked out from the same published values when body runs. The IBAN and
 * recipient fields also send their edits through a FormattedEntry, which answers with the text to
 * show and the caret. Body sets up the fields first, then lists them as rows, and last adds the
 * tap, drag and keyboard handling.
 */
#include "FormattersGallery.h"
#include "GalleryHelpers.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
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
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

class FormattersValues final : public ObservableObject {
public:
    Published<std::string> iban{this, ""};
    // Formatted right here because this field gets no onTextChange, so no later step would group
    // the lower-case sample.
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

    // Each field needs its own entry: the recipient's formatter chains change with its text, so
    // with a shared entry an edit in one field would switch the grouping of the other.
    std::shared_ptr<FormattedEntry> ibanEntry = std::make_shared<FormattedEntry>(true);
    std::shared_ptr<FormattedEntry> recipientEntry = std::make_shared<FormattedEntry>(false);
};

/// The names the demonstration search finds.
const std::vector<std::string>& searchNames() {
    static const std::vector<std::string> names = {"Anna Muster", "Anton Beispiel", "Ben Beispiel", "Berta Muster"};
    return names;
}

// Counts the names that contain the query anywhere, ignoring case: "be" gives 3 (Anton Beispiel,
// Ben Beispiel and Berta Muster), "Anna" gives 1.
int demoSearchCount(const std::string& query) {
    // Searching for an empty string succeeds at position 0, so without this check an empty query
    // would count all four names.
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

    CustomTextField iban = galleryTextField(boundMember(values, &FormattersValues::iban), "IBAN");
    // The lambda holds its own shared pointer, so the entry stays alive after body returns. It
    // passes on the text before the edit, the range and the replacement; the field's new text
    // comes from the entry's result.
    iban.onTextChange = [entry = values->ibanEntry](const std::string& current, NSRange range,
                                                    const std::string& replacement, bool) {
        return entry->change(current, range, replacement);
    };
    CustomTextField filledIban = galleryTextField(boundMember(values, &FormattersValues::filledIban), "IBAN");
    CustomTextField recipient = galleryTextField(boundMember(values, &FormattersValues::recipient), "Name or IBAN");
    // Same path as the IBAN field, but this entry decides anew at each edit: "CH5" stays
    // ungrouped, and typing "6" after it completes the pattern and turns the IBAN formatter on.
    recipient.onTextChange = [entry = values->recipientEntry](const std::string& current, NSRange range,
                                                              const std::string& replacement, bool) {
        return entry->change(current, range, replacement);
    };
    recipient.icon = Image::system("magnifyingglass");

    DecimalField amount = DecimalField::withDecimalPlaces(boundMember(values, &FormattersValues::amount), 2,
                                                          std::nullopt, std::nullopt, 0, nullptr, nullptr,
                                                          KeyboardType::decimalPad, ColorAssets::backgroundSurface(), true);

    CustomTextField code = galleryTextField(boundMember(values, &FormattersValues::code), "One-time code");
    // The limit holds for this field alone: galleryTextField leaves maxLength empty, so the PIN
    // and reference fields have none.
    code.maxLength = 6;
    CustomTextField filledCode = galleryTextField(boundMember(values, &FormattersValues::filledCode), "PIN");
    CustomTextField reference = galleryTextField(boundMember(values, &FormattersValues::reference), "Reference");

    // Read once, so that the result count given to the search bar and the caption under it come
    // from the same text.
    const auto searchText = values->search.get();
    // Tests whether an amount is present, not its value: a committed zero shows its description,
    // and only an empty optional shows "none".
    const auto amountText = values->amount.get() ? values->amount.get()->description() : std::string("none");

    // Rows appear in this order. The disabled search bar shares its binding with the first one, so
    // it shows what is typed there; the busy bar has its own text and a fixed count of 0. The note
    // and the clearable amount pass the same member twice, to the field and to its decoration, and
    // both must keep naming one value.
    std::vector<AnyView> rows = {
        galleryTitle("Formatted input"),
        AnyView(iban).accessibilityIdentifier("formatters_iban"),
        galleryCaption("Raw: " + removingWhitespaceAndNewlines(values->iban.get()), "formatters_iban_raw"),
        isReadOnly(AnyView(filledIban), true).accessibilityIdentifier("formatters_iban_filled"),
        galleryCaption("Read-only, formatted when it was filled in"),
        AnyView(recipient).accessibilityIdentifier("formatters_recipient"),
        galleryCaption("Grouped only while it looks like an IBAN"),
        galleryCaption("Amount, 2 decimals"),
        AnyView(amount).accessibilityIdentifier("formatters_amount"),
        galleryCaption("Committed: " + amountText, "formatters_amount_committed"),

        galleryTitle("Secure text field"),
        sensitiveField(AnyView(code)).accessibilityIdentifier("formatters_code"),
        galleryCaption("Sensitive, at most 6 characters: paste, select and select all only"),
        sensitiveField(AnyView(filledCode)).accessibilityIdentifier("formatters_code_filled"),
        isReadOnly(AnyView(reference), true).accessibilityIdentifier("formatters_reference"),
        galleryCaption("Read-only"),
        floatingLabel(plainTextFieldStyle(TextField("", boundMember(values, &FormattersValues::note),
                                                    {.multiline = true}))
                          .frame(FrameSpec{.minHeight = 60}),
                      "Note to the recipient", boundMember(values, &FormattersValues::note), true)
            .accessibilityIdentifier("formatters_note"),

        galleryTitle("Search bar"),
        AnyView(SearchBar::fullInit(boundMember(values, &FormattersValues::search), demoSearchCount(searchText), false,
                                    false, [] {}))
            .accessibilityIdentifier("formatters_search"),
        galleryCaption(searchText.empty() ? "Type a name" : std::to_string(demoSearchCount(searchText)) + " found",
                          "formatters_search_count"),
        AnyView(SearchBar::fullInit(boundMember(values, &FormattersValues::busySearch), 0, true, false, [] {}))
            .accessibilityIdentifier("formatters_search_busy"),
        galleryCaption("Searching"),
        AnyView(SearchBar::init(boundMember(values, &FormattersValues::search)))
            .disabled(true)
            .accessibilityIdentifier("formatters_search_disabled"),
        galleryCaption("Disabled"),

        galleryTitle("Clear button and keyboard"),
        textFieldClearButton(TextField("Amount", boundMember(values, &FormattersValues::clearable)),
                             boundMember(values, &FormattersValues::clearable), false, true)
            .accessibilityIdentifier("formatters_clearable"),
        galleryCaption("Clear button always visible"),
        keyboardDoneButton(TextField("With a Done button", boundMember(values, &FormattersValues::doneField)))
            .accessibilityIdentifier("formatters_done"),
        galleryCaption("Taps on the page: " + std::to_string(values->formTaps.get()) +
                              " (a drag over the page ends editing)",
                          "formatters_taps"),
    };
    AnyView form = VStack({.alignment = HAlign::leading, .spacing = 14}, std::move(rows))
                       .padding(Edges::all, 16)
                       .accessibilityIdentifier("formatters_gallery");
    // Counts every tap, also those that the fields and buttons take themselves.
    form = focusControl(form, [values] { values->formTaps = values->formTaps.get() + 1; });
    // The drag gesture goes around the scroll view and the keyboard adaptation around both, while
    // the tap counter sits inside, around the stack of rows.
    return NavigationStack(adaptsToSoftwareKeyboard(resignKeyboardOnDragGesture(ScrollView({form})))
                               .background(ColorAssets::backgroundDefault())
                               .navigationTitle("Formatters"));
}

} // namespace hvk::gallery
