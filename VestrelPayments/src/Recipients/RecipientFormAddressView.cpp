// The name and address part of the recipient form: the four loose lines of an international
// payment, or the structured address with the country row of the others. Every field keeps to
// the payment character set and its length.
#include "RecipientViewParts.h"

#include "TransformingTextField/TransformingTextField.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/KeyboardDoneButtonViewModifier.h"
#include "VestrelPayments/Recipients/RecipientFormView.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"
#include "VestrelPayments/Text/SwissPaymentStandards.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

using namespace recipient_views;
using AddressModel = RecipientFormAddressViewModel;
using Tag = RecipientTextFieldTag;

constexpr double rowMinimumHeight = 50;
constexpr double rowSpacing = 8;

// What each field builder needs, passed by value: the shared pointers keep both models alive
// inside callbacks that run after body has returned.
struct AddressParts {
    std::shared_ptr<RecipientFormViewModel> form;
    std::shared_ptr<AddressModel> address;
    FocusState focused;
};

// The settings of one field. They are given by designated initialisers, which C++ accepts only in
// the order of declaration, so moving a member here breaks the calls below.
struct FieldSpec {
    Binding<std::string> text;
    std::string label;
    std::optional<std::string> accessibilityLabel;
    // Fields for a house number or a postcode replace this with shortMaxLength.
    int maxLength = AddressModel::defaultMaxLength;
    KeyboardType keyboard = KeyboardType::default_;
    bool doneButton = false;
    // A field without a tag takes no part in the focus handling: it neither records itself as the
    // first responder nor moves on to the next field.
    std::optional<Tag> tag;
    std::function<void()> onFocusOut = [] {};
    /// A share of its row; without one the field takes all the width it is offered.
    std::optional<double> width = std::nullopt;
    const char* id = "";
};

/// The characters outside the payment set go first, then an edit past the limit is refused. A
/// name or a town keeps its accented letters: they are in the set.
TextTransformer paymentTextTransformer(int maximumLength) {
    // The limiter is built once and kept in the closure. It sees the filtered text, so dropped
    // characters do not count: with a limit of 5 and "1234" in the field, pasting "5" and one
    // character outside the set makes 5 characters and is accepted, where the raw paste would make
    // 6.
    return [limit = maximumLengthTransformer(maximumLength)](const std::string& current, UTF16Range range,
                                                             const std::string& replacement) {
        return limit(current, range, filteredToAllowedCharacters(replacement));
    };
}

// Builds one input in layers: the text field, the transformer, the done button, the focus, the
// width and last the identifier. Both address forms go through here, so a change reaches all their
// fields.
AnyView field(const AddressParts& parts, FieldSpec spec) {
    // Form and tag are copied out because the callbacks below capture them by value and run long
    // after this call.
    const auto form = parts.form;
    const auto tag = spec.tag;
    auto input = AnyView(CustomTextField{.text = spec.text,
                                         .placeholder = "",
                                         .label = spec.label,
                                         .accessibilityLabel = spec.accessibilityLabel,
                                         .toNextResponder =
                                             [form, tag] {
                                                 // Moving on starts from the position that onFocusIn
                                                 // has stored, so only tagged fields may ask for it.
                                                 if (tag)
                                                     form->moveToNextField();
                                             },
                                         .onFocusOut = spec.onFocusOut,
                                         .onFocusIn =
                                             [form, tag] {
                                                 // Keeps the form's idea of the current field in step
                                                 // with a tap by the user, not only with moves the
                                                 // form itself has started.
                                                 if (tag)
                                                     form->firstResponderIndex = *tag;
                                             },
                                         .keyboardType = spec.keyboard,
                                         .isValidValue = false,
                                         .alwaysVisibleClearButton = false,
                                         .isBottomBorderVisible = true});
    // The transformer gets the same binding as the field, so both work on one text.
    input = fullWidthInput(transformingTextField(input, spec.text, paymentTextTransformer(spec.maxLength)));
    if (spec.doneButton)
        input = keyboardDoneButton(input);
    // Ties the field to the shared focus state under its tag; domesticFields reads that state to
    // know whether the postcode is being edited.
    if (tag)
        input = focusedField(input, parts.focused, *tag);
    // The two fields of a measured row bring a fixed width; the others stretch over the card.
    input = spec.width ? input.frame(FrameSpec{.width = *spec.width})
                       : input.frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
    return input.accessibilityIdentifier(spec.id);
}

// Binds a field straight to one member of the address record, with no text of its own in between.
// Such a field needs no commit when it is left.
Binding<std::string> addressField(const std::shared_ptr<AddressModel>& model, std::string Address::*member) {
    return Binding<std::string>([model, member] { return model->address.get().*member; },
                                [model, member](std::string text) {
                                    // The whole record is copied, changed and assigned back, since
                                    // only an assignment runs addressDidChange. That happens at
                                    // each edit and refills street and streetNumber from the
                                    // record, which is why these two have to be committed when
                                    // their fields are left.
                                    auto address = model->address.peek();
                                    address.*member = std::move(text);
                                    model->address = std::move(address);
                                });
}

// Name, street and location are typed into strings of their own and reach the beneficiary record
// when the field loses focus. Dropping an onFocusOut here would leave the record with the old
// line.
AnyView internationalFields(const AddressParts& parts) {
    const auto model = parts.address;
    // An absent supplement is shown as empty text, and setSupplement turns empty text back into an
    // absent one. It writes to the record at each edit, so its field has no commit.
    const auto supplement =
        Binding<std::string>([model] { return model->beneficiaryAddress.get().supplement.value_or(""); },
                             [model](std::string text) { model->setSupplement(text); });
    // The supplement has no tag, so the keyboard's way through the fields goes by name, street and
    // location.
    return VStack(
               {.alignment = HAlign::leading},
               {field(parts, {.text = bind(model, &AddressModel::beneficiaryName),
                              .label = L10n::payment_recipient_name(),
                              .accessibilityLabel = L10n::payment_recipient_first_and_last_name_voice(),
                              .tag = Tag::nameField,
                              .onFocusOut = [model] { model->commitBeneficiaryName(); },
                              .id = "recipient_name_field"}),
                field(parts, {.text = bind(model, &AddressModel::beneficiaryStreet),
                              .label = L10n::payment_recipient_street(),
                              .accessibilityLabel = L10n::payment_recipient_address_and_house_number_voice(),
                              .tag = Tag::streetField,
                              .onFocusOut = [model] { model->commitBeneficiaryStreet(); },
                              .id = "recipient_street_field"}),
                field(parts, {.text = supplement,
                              .label = L10n::payment_recipient_address_supplement(),
                              .id = "recipient_supplement_field"}),
                field(parts, {.text = bind(model, &AddressModel::beneficiaryLocation),
                              .label = L10n::payment_recipient_zip_city(),
                              .accessibilityLabel = L10n::payment_recipient_zip_city_voice(),
                              .keyboard = KeyboardType::numbersAndPunctuation,
                              .tag = Tag::zipCodeField,
                              .onFocusOut = [model] { model->commitBeneficiaryLocation(); },
                              .id = "recipient_location_field"})})
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
}

// Passes the measured width to the content, which needs it to divide the row between two fields.
// The content may be called again with another width, so it must depend on nothing but its
// captures and that number.
AnyView measuredRow(std::function<AnyView(double width)> content) {
    return GeometryReader([content](const GeometryProxy& proxy) { return content(proxy.size.width); })
        .frame(FrameSpec{.maxWidth = infinity, .minHeight = rowMinimumHeight});
}

// The structured form. Name, postcode and town are bound to the record itself, street and house
// number to separate strings that are committed on leaving.
AnyView domesticFields(const AddressParts& parts) {
    const auto model = parts.address;
    auto name = field(parts, {.text = addressField(model, &Address::name),
                              .label = L10n::payment_recipient_name(),
                              .accessibilityLabel = L10n::payment_recipient_first_and_last_name_voice(),
                              .tag = Tag::nameField,
                              .id = "recipient_name_field"});
    // The closure runs at layout time, after this function has returned, hence the captures by
    // value.
    auto streetRow = measuredRow([parts, model](double width) {
        // Both widths are given: the row's fields never overlap or stand out of the card.
        const double number = width * 0.25 + 18;
        // At a width of 320 the number gets 320 * 0.25 + 18 = 98 and the street 320 - 98 - 8 =
        // 214, which with the spacing makes 320 again. At 30 the street would come to -3.5, so it
        // is held at 0.
        return HStack({.alignment = VAlign::bottom, .spacing = rowSpacing},
                      {field(parts, {.text = bind(model, &AddressModel::street),
                                     .label = L10n::payment_recipient_structured_address_street(),
                                     .onFocusOut = [model] { model->commitStreet(); },
                                     .width = std::max(0.0, width - number - rowSpacing),
                                     .id = "recipient_street_field"}),
                       field(parts, {.text = bind(model, &AddressModel::streetNumber),
                                     .label = L10n::payment_recipient_structured_address_street_number(),
                                     .maxLength = AddressModel::shortMaxLength,
                                     .keyboard = KeyboardType::numbersAndPunctuation,
                                     .doneButton = true,
                                     .onFocusOut = [model] { model->commitStreetNumber(); },
                                     .width = number,
                                     .id = "recipient_street_number_field"})});
    });
    // Both fields of this row carry tags, unlike those of the street row, so the form can move the
    // focus to them.
    auto townRow = measuredRow([parts, model](double width) {
        // A third goes to the postcode: of 300 it takes 100, and the town gets 300 - 100 - 8 =
        // 192.
        const double postcode = width / 3;
        return HStack({.alignment = VAlign::bottom, .spacing = rowSpacing},
                      {field(parts, {.text = addressField(model, &Address::zipCode),
                                     .label = L10n::payment_recipient_postcode(),
                                     .maxLength = AddressModel::shortMaxLength,
                                     .keyboard = KeyboardType::numbersAndPunctuation,
                                     .doneButton = true,
                                     .tag = Tag::zipCodeField,
                                     .width = postcode,
                                     .id = "recipient_zip_field"}),
                       field(parts, {.text = addressField(model, &Address::city),
                                     .label = L10n::payment_recipient_city(),
                                     .tag = Tag::locationField,
                                     .width = std::max(0.0, width - postcode - rowSpacing),
                                     .id = "recipient_city_field"})});
    });
    // Said once the postcode is left, not at its first digit; below the row, so that the town
    // field the user goes to does not move away from the finger.
    const bool postcodeInvalid =
        model->hasInvalidSwissPostcode() && parts.focused.get() != std::optional(Tag::zipCodeField);
    // With the country CH, "800" brings up the banner as soon as the focus is elsewhere and "8001"
    // does not. A postcode that was filled in beforehand is judged at once, because no field has
    // the focus at the start.
    auto postcodeError = fieldBanner(postcodeInvalid, L10n::payment_recipient_postcode_not_valid(), std::nullopt,
                                     EmptyView())
                             .accessibilityIdentifier("recipient_zip_error");
    return VStack({.alignment = HAlign::leading}, {name, streetRow, townRow, postcodeError})
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
}

} // namespace

AnyView RecipientFormAddressView::body(ViewContext& cx) const {
    const bool readOnly = isReadOnly(cx.environmentValues());
    auto& form = cx.environmentObject<RecipientFormViewModel>();
    auto& model = cx.environmentObject<AddressModel>();
    // The list of countries belongs to a separate object, so it is observed on its own; its
    // arrival has to redraw the country row.
    cx.observedObject(model.countriesProvider);
    // The references above serve this call only. Callbacks get the shared pointers instead, which
    // stay valid after it.
    const AddressParts parts{.form = cx.environmentValues().object<RecipientFormViewModel>(),
                             .address = cx.environmentValues().object<AddressModel>(),
                             .focused = cx.state<std::optional<Tag>>(std::nullopt)};

    std::vector<AnyView> rows;
    // A form whose payment kind is not yet known shows the structured address too, as only the
    // international kind is singled out.
    if (form.paymentType == PaymentType::international) {
        rows.push_back(internationalFields(parts));
    } else {
        rows.push_back(domesticFields(parts));
        // The row disappears only when the form is read-only and the country is missing; while it
        // can be edited the row stays, since it is the way to choose one.
        const bool showsCountry = !(readOnly && form.isRecipientCountryMissing());
        AnyView countryRow;
        if (showsCountry) {
            const auto& selected = model.selectedCountry.get();
            // Until a country is selected, the voice text falls back to what the record holds, for
            // example the bare code "CH".
            const auto countryText = selected ? selected->description : model.address.get().country;
            // The inner texts are hidden from the screen reader and replaced by one label that
            // names the country.
            countryRow = AnyView(RecipientAddressCountryItem{
                                     .selected = bind(parts.address, &AddressModel::selectedCountry),
                                     .countryPickerProvider = model.countriesProvider})
                             .accessibilityElement(AccessibilityChildBehavior::ignore)
                             .accessibilityLabel(L10n::payment_recipient_country_voice(countryText))
                             .accessibilityAddTraits(AccessibilityTraits::isButton)
                             .accessibilityIdentifier("recipient_country_row");
        }
        // When the row is hidden, countryRow is still the empty view it was declared as.
        rows.push_back(If(showsCountry, countryRow));
    }
    // The address follows its country text once the list is there (a code in lower case, or
    // one that is not in the list).
    return followingRequestedField(
               VStack({.alignment = HAlign::leading}, std::move(rows))
                   .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
               parts.form, parts.focused)
        .onChange<std::string>(model.address.get().country,
                               [address = parts.address](const std::string&, const std::string& country) {
                                   // Selecting a country writes its code to the record and so
                                   // triggers this once more; followAddressCountry stops there
                                   // because code and selection then agree.
                                   address->followAddressCountry(country);
                               })
        .accessibilityIdentifier("recipient_address_section");
}

// Shows the chosen country as a label and, when editing is allowed, makes that label the link to
// the picker.
AnyView RecipientAddressCountryItem::body(ViewContext& cx) const {
    const bool readOnly = isReadOnly(cx.environmentValues());
    cx.observedObject(countryPickerProvider);
    const auto& country = selected.get();
    // Three quarters of its size from the leading edge, as the fields' floating labels above it.
    Font small = Typography::bodyRegularXS();
    small.size *= 0.75;
    // Without a selection the second line is an empty text, so the label keeps both its lines.
    auto label = VStack({.alignment = HAlign::leading, .spacing = 6},
                        {Text(L10n::payment_recipient_country())
                             .font(small)
                             .foregroundColor(ColorAssets::standardMain500()),
                         Text(country ? country->description : "")
                             .foregroundColor(ColorAssets::typographyText())
                             .font(Typography::bodyRegularM())})
                     .padding(Edges::vertical, 5);
    // A read-only form gets the bare label, with no link to open the picker.
    if (readOnly)
        return label;
    // The picker is built only when the link is followed, so the closure keeps its own copies of
    // binding and provider. A choice made there goes through the binding to selectedCountry, whose
    // reaction updates the address code and countryId.
    return NavigationLink(label, [selected = selected, provider = countryPickerProvider] {
        return AnyView(
            CountryPicker{.selected = selected, .searchText = "", .countryPickerProvider = provider});
    });
}

} // namespace hvk
