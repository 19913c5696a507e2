#pragma once
// Text fields whose every keystroke or paste is rewritten before it lands: upper-cased, cut to
// a maximum length, stripped of diacritics, filtered to a set of characters, or by the caller's
// own transformer. The caret ends after the inserted text; the optional binding of the field's
// text is kept in step.
//
//     uppercasingTextField(TextField("IBAN", iban), iban)
//     transformingTextField(TextField("Message", message), message, 140)
#include "TransformingTextField/TransformingTextFieldDelegate.h"
#include "ui/Environment.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

/// The clock the delegates read when they compare replacements (the main queue's unless set).
struct TransformingTextFieldClockKey {
    using Value = SchedulerPtr;
    static Value defaultValue();
};

struct TransformingTextFieldModifier {
    /// Used when the modified view first appears; later modifiers keep that first delegate.
    TextTransformer transformer;
    std::optional<Binding<std::string>> text;

    AnyView body(AnyView content, ViewContext& cx) const;
};

/// A set of Unicode scalars.
class ScalarSet {
public:
    explicit ScalarSet(std::function<bool(char32_t)> contains)
        : contains_(std::move(contains)) {}
    /// Unicode decimal digits (general category Nd).
    static ScalarSet decimalDigits();
    /// The scalars of `characters` (UTF-8).
    static ScalarSet characters(std::string_view characters);
    bool contains(char32_t scalar) const { return contains_(scalar); }

private:
    std::function<bool(char32_t)> contains_;
};

AnyView transformingTextField(const AnyView& view, std::optional<Binding<std::string>> text,
                              TextTransformer transformer);
/// The replacement as typed while the text after the edit has at most `maximumLength`
/// characters; else the edit is refused whole and the replaced text stays.
AnyView transformingTextField(const AnyView& view, std::optional<Binding<std::string>> text, int maximumLength);
/// Upper-cased, whatever the language.
AnyView uppercasingTextField(const AnyView& view, std::optional<Binding<std::string>> text);
/// Without diacritics ("é" becomes "e").
AnyView diacriticsStrippingTextField(const AnyView& view, std::optional<Binding<std::string>> text);
/// Only the characters whose scalars all lie in `allowed`, in order.
AnyView characterFilteringTextField(const AnyView& view, std::optional<Binding<std::string>> text, ScalarSet allowed);

/// The transformers of the operations above.
TextTransformer maximumLengthTransformer(int maximumLength);
TextTransformer uppercasingTransformer();
TextTransformer diacriticsStrippingTransformer();
TextTransformer characterFilteringTransformer(ScalarSet allowed);

} // namespace hvk
