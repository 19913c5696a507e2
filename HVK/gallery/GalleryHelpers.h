#pragma once
// What several gallery pages build alike: bindings onto a page model's published values, the
// caption and title lines, a plain labelled text field, a noon date, and the formatted IBAN entry
// of the recipient screens, and the row count and title of the benchmark pages.
#include "VestrelCore/UI/CompositeFormatter.h"
#include "VestrelCore/UI/CursorPositionCalculator.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {
class URL;
}

namespace hvk::gallery {

/// A binding that reads and writes one published value of a page's model.
template <class Model, class T> Binding<T> boundMember(const std::shared_ptr<Model>& model, Published<T> Model::*member) {
    return Binding<T>([model, member] { return ((*model).*member).get(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

/// A small secondary line; with an identifier for the tests that read it.
AnyView galleryCaption(std::string text, std::string identifier = "");
/// A section's headline.
AnyView galleryTitle(std::string text);
/// A labelled field with the defaults of the form screens (bottom border, valid, no icon).
CustomTextField galleryTextField(Binding<std::string> text, std::string label);
/// Noon of a day in `calendar`, far from any day boundary a time zone could move it over.
Date galleryNoon(const Calendar& calendar, int year, int month, int day);

/// The rows a benchmark page asks for with "?rows=N": `defaultRows` without the item; none when N
/// is no number from 0 to `maxRows`.
std::optional<int> benchRowCount(const URL& url, int defaultRows, int maxRows);
/// "1,000 transactions": the count with thousands separators and the noun, singular for one.
std::string benchRowsTitle(int rows, const std::string& singular, const std::string& plural);

/// A formatted field's view model as the recipient screens keep one: two chains that are either
/// both one IBAN formatter or both empty, and the marker computation for the caret.
class FormattedEntry final : public CursorPositionCalculator {
public:
    /// `alwaysIban`: the beneficiary-account field; otherwise the recipient search, which
    /// groups only a text that looks like an IBAN.
    explicit FormattedEntry(bool alwaysIban);
    TextChangeResult change(const std::string& current, NSRange range, const std::string& replacement);

private:
    void useIban(bool iban);

    bool alwaysIban_;
    CompositeFormatter unformatter_;
    CompositeFormatter formatter_;
};

} // namespace hvk::gallery
