#include "TextInputGallery.h"
#include "GalleryHelpers.h"

#include "TransformingTextField/TransformingTextField.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/AmountFilterItem.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/DecimalField.h"
#include "VestrelCore/UI/SecureTextFieldView.h"
#include "VestrelCore/UI/TextFieldAccess.h"
#include "ui/Views.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace hvk::gallery {

namespace {

/// What the page's fields write: the committed amounts and the texts.
class TextInputValues final : public ObservableObject {
public:
    Published<std::optional<Decimal>> amount{this, std::nullopt};
    Published<std::optional<Decimal>> tradingAmount{this, std::nullopt};
    Published<std::optional<Decimal>> limitedAmount{this, Decimal(150)};
    Published<std::optional<Decimal>> disabledAmount{this, Decimal::parse("1234.5")};
    Published<std::optional<std::int64_t>> filterFrom{this, 500};
    Published<std::optional<std::int64_t>> filterTo{this, std::nullopt};
    Published<std::string> name{this, ""};
    Published<std::string> city{this, "Z\xC3\xBCrich"};
    Published<std::string> readOnlyName{this, "Anna Muster"};
    Published<std::string> iban{this, ""};
    Published<std::string> code{this, ""};
    Published<std::string> upper{this, ""};
    Published<std::string> reference{this, ""};
    Published<std::string> message{this, ""};

    std::shared_ptr<FormattedEntry> ibanEntry = std::make_shared<FormattedEntry>(true);
};

std::string committedText(const std::optional<Decimal>& amount) {
    return amount ? amount->description() : "none";
}

AnyView amountRow(std::string title, AnyView field, std::string identifier, const std::optional<Decimal>& committed,
                  std::optional<std::string> note = std::nullopt) {
    return VStack({.alignment = HAlign::leading, .spacing = 4},
                  {
                      galleryCaption(title),
                      // The caption above names the field for the reader too.
                      textFieldAccessibilityLabel(field, title).accessibilityIdentifier(identifier),
                      HStack({.alignment = VAlign::center, .spacing = 4},
                             {galleryCaption("Committed:"),
                              Text(committedText(committed))
                                  .font(Font::caption)
                                  .foregroundColor(ColorAssets::typographyText())
                                  .accessibilityIdentifier(identifier + "_committed")}),
                      note ? galleryCaption(*note).accessibilityIdentifier(identifier + "_note") : AnyView(),
                  });
}

} // namespace

AnyView TextInputPage::body(ViewContext& cx) const {
    auto values = cx.stateObject([] { return std::make_shared<TextInputValues>(); });

    DecimalField amount = DecimalField::withDecimalPlaces(boundMember(values, &TextInputValues::amount), 2, std::nullopt,
                                                          std::nullopt, 0, nullptr, nullptr, KeyboardType::decimalPad,
                                                          ColorAssets::backgroundSurface(), true);
    DecimalField trading{.amount = boundMember(values, &TextInputValues::tradingAmount),
                         .minimumDecimalPlaces = 0,
                         .maximumDecimalPlaces = 5,
                         .minValue = std::nullopt,
                         .maxValue = std::nullopt,
                         .maxNumberOfDigits = 13,
                         .onEditingChanged = nullptr,
                         .onCommit = nullptr,
                         .keyboardType = KeyboardType::decimalPad,
                         .backgroundColor = ColorAssets::backgroundSurface(),
                         .textValueEnabled = true,
                         .inFocus = false};
    DecimalField limited = DecimalField::withDecimalPlaces(boundMember(values, &TextInputValues::limitedAmount), 2,
                                                           std::nullopt, Decimal(100), 0, nullptr, nullptr,
                                                           KeyboardType::decimalPad, ColorAssets::backgroundSurface(), true);
    DecimalField disabled = DecimalField::withDecimalPlaces(boundMember(values, &TextInputValues::disabledAmount), 2,
                                                            std::nullopt, std::nullopt, 0, nullptr, nullptr,
                                                            KeyboardType::decimalPad, ColorAssets::backgroundSurface(), true);
    const auto limitedValue = values->limitedAmount.get();
    const bool limitedInvalid = !limitedValue || *limitedValue <= Decimal() || *limitedValue > Decimal(100);

    CustomTextField name = galleryTextField(boundMember(values, &TextInputValues::name), "Recipient name");
    name.icon = Image::system("person");
    name.maxLength = 35;
    CustomTextField city = galleryTextField(boundMember(values, &TextInputValues::city), "City");
    city.alwaysVisibleClearButton = true;
    city.isValidValue = false;
    CustomTextField readOnly = galleryTextField(boundMember(values, &TextInputValues::readOnlyName), "Account holder");
    CustomTextField iban = galleryTextField(boundMember(values, &TextInputValues::iban), "IBAN");
    iban.onTextChange = [entry = values->ibanEntry](const std::string& current, NSRange range,
                                                    const std::string& replacement, bool) {
        return entry->change(current, range, replacement);
    };
    iban.isBottomBorderVisible = false;

    auto upperText = boundMember(values, &TextInputValues::upper);
    auto referenceText = boundMember(values, &TextInputValues::reference);
    auto messageText = boundMember(values, &TextInputValues::message);

    std::vector<AnyView> rows = {
        galleryTitle("Amount fields"),
        amountRow("Amount, 2 decimals", AnyView(amount), "gallery_amount", values->amount.get()),
        amountRow("Order quantity, up to 5 decimals and 13 digits", AnyView(trading), "gallery_trading",
                  values->tradingAmount.get()),
        amountRow("At most 100", AnyView(limited), "gallery_limited", limitedValue,
                  limitedInvalid ? std::optional<std::string>("Invalid amount") : std::nullopt),
        amountRow("Disabled", AnyView(disabled).disabled(true), "gallery_disabled", values->disabledAmount.get()),
        AnyView(AmountFilterItem{.amount = boundMember(values, &TextInputValues::filterFrom), .title = "From", .currency = std::nullopt})
            .accessibilityIdentifier("gallery_filter_from"),
        AnyView(AmountFilterItem{.amount = boundMember(values, &TextInputValues::filterTo), .title = "To", .currency = std::nullopt})
            .accessibilityIdentifier("gallery_filter_to"),
        AnyView(AmountFilterItem{.amount = boundMember(values, &TextInputValues::filterFrom), .title = "Disabled", .currency = std::nullopt})
            .disabled(true)
            .accessibilityIdentifier("gallery_filter_disabled"),
        galleryCaption("Filter: " + (values->filterFrom.get() ? std::to_string(*values->filterFrom.get()) : std::string("none")) +
                " to " + (values->filterTo.get() ? std::to_string(*values->filterTo.get()) : std::string("none")))
            .accessibilityIdentifier("gallery_filter_committed"),

        galleryTitle("Text fields"),
        AnyView(name).accessibilityIdentifier("gallery_name"),
        AnyView(city).accessibilityIdentifier("gallery_city"),
        galleryCaption("Kept as invalid; the field draws no mark for it"),
        isReadOnly(AnyView(readOnly), true).accessibilityIdentifier("gallery_read_only"),
        AnyView(iban).accessibilityIdentifier("gallery_iban"),
        AnyView(galleryTextField(boundMember(values, &TextInputValues::code), "One-time code"))
            .environment<IsSensitiveFieldKey>(true)
            .accessibilityIdentifier("gallery_sensitive"),

        galleryTitle("Transforming text fields"),
        galleryCaption("Upper case"),
        uppercasingTextField(TextField("Upper case", upperText), upperText).accessibilityIdentifier("gallery_upper"),
        galleryCaption("Digits only"),
        characterFilteringTextField(TextField("Digits", referenceText), referenceText, ScalarSet::decimalDigits())
            .accessibilityIdentifier("gallery_digits"),
        galleryCaption("At most 10 characters, without accents"),
        diacriticsStrippingTextField(transformingTextField(TextField("Message", messageText), messageText, 10),
                                     messageText)
            .accessibilityIdentifier("gallery_message"),
        galleryCaption("Disabled"),
        uppercasingTextField(TextField("Disabled", boundMember(values, &TextInputValues::readOnlyName)).disabled(true),
                             boundMember(values, &TextInputValues::readOnlyName))
            .accessibilityIdentifier("gallery_upper_disabled"),
    };
    return NavigationStack(ScrollView({VStack({.alignment = HAlign::leading, .spacing = 14}, std::move(rows))
                                           .padding(Edges::all, 16)
                                           .accessibilityIdentifier("text_input_gallery")})
                               .background(ColorAssets::backgroundDefault())
                               .navigationTitle("Text input"));
}

} // namespace hvk::gallery
