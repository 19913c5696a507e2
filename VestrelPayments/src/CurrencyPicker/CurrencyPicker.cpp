/*
 * Draws the currency list of a view model: the search bar writes the model's search text, and
 * filteredCurrencies turns that text into the rows shown here. Each row is a snapshot taken while
 * the body is built, with its selection mark already decided. A tap goes back to the model's
 * choose, which stores the currency and hides the picker. Load failures are read from the model's
 * provider, not from the model's own error.
 */
#include "VestrelPayments/CurrencyPicker/CurrencyPicker.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SearchBar.h"
#include "ui/Views.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using PickerModel = CurrencyPickerViewModel;

// Holds everything a row needs to draw itself, so drawing does not touch the model; only a tap
// does.
struct CurrencyRow {
    /// The code, and for a code the answer repeats, its place among the rows with it.
    std::string identity;
    Currency currency;
    bool isSelected = false;
    // Weak, so a row does not keep the model alive. A tap after the model is gone does nothing.
    std::weak_ptr<PickerModel> model;

    // The model is left out, so rows with the same content are equal whichever model they came
    // from. The decimal places and the priority count although they are not drawn, because a tap
    // passes the whole currency on. A new field of Currency that matters to the receiver belongs
    // here too.
    bool operator==(const CurrencyRow& other) const {
        return identity == other.identity && currency.isoCode == other.currency.isoCode &&
               currency.description == other.currency.description &&
               currency.decimalPlaces == other.currency.decimalPlaces &&
               currency.priority == other.currency.priority && isSelected == other.isSelected;
    }

    AnyView body() const {
        const auto& accent = ColorAssets::standardAccent500();
        // Shows "EUR - Euro", while the accessibility label is built from the description alone,
        // without the code.
        auto text = Text(currency.isoCode + " - " + currency.description)
                        .lineLimit(1)
                        .foregroundColor(isSelected ? accent : ColorAssets::typographyText())
                        .accessibilityLabel(L10n::payment_wizard_currency_voice(currency.description));
        if (isSelected)
            text = text.accessibilityAddTraits(AccessibilityTraits::isSelected);
        std::vector<AnyView> label{std::move(text), Spacer()};
        if (isSelected)
            label.push_back(Image::system("checkmark").foregroundColor(accent));
        return Button(
                   [weak = model, currency = currency] {
                       if (auto self = weak.lock())
                           self->choose(currency);
                   },
                   HStack({.alignment = VAlign::center}, std::move(label))
                       .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::center}))
            .listRowBackground(ColorAssets::backgroundSurface());
    }
};

// Turns a published member of the model into a binding that does not own the model. After the
// model is gone, reads give the value the member had when the binding was made, and writes are
// dropped. If the search text was "eu" at that moment, "eu" is what later reads return.
template <class T>
Binding<T> currencyPickerBinding(const std::shared_ptr<PickerModel>& model,
                                 Published<T> PickerModel::*member) {
    const std::weak_ptr<PickerModel> weak = model;
    return Binding<T>(
        [weak, member, fallback = ((*model).*member).peek()] {
            auto self = weak.lock();
            return self ? ((*self).*member).value() : fallback;
        },
        [weak, member](T value) {
            if (auto self = weak.lock())
                (*self).*member = std::move(value);
        });
}

} // namespace

AnyView CurrencyPicker::body(ViewContext& cx) const {
    auto model = cx.stateObject(viewModel);
    auto provider = model->currencyProvider.value();
    const bool failed = cx.observedObject(provider).error.value().has_value();
    (void)failed;
    std::vector<AnyView> rows{
        AnyView(SearchBar::init(currencyPickerBinding(model, &PickerModel::searchText)))
            .tint(ColorAssets::standardAccent500()),
    };
    std::vector<CurrencyRow> currencyRows;
    // Counts how often each code has come up so far in this pass; it starts afresh with each build
    // of the body.
    std::map<std::string, int> seen;
    for (const auto& currency : model->filteredCurrencies()) {
        // A code the back-end sends twice still gives two rows, not one identity twice.
        const int repeat = seen[currency.isoCode]++;
        // Two entries with the code EUR get the identities "EUR" and "EUR#1".
        auto identity = repeat == 0 ? currency.isoCode : currency.isoCode + "#" + std::to_string(repeat);
        // The mark goes by code, so rows that repeat the selected code are all marked.
        currencyRows.push_back({std::move(identity), currency, model->isSelected(currency), model});
    }
    rows.push_back(ForEach(
        currencyRows, [](const CurrencyRow& row) { return row.identity; },
        [](const CurrencyRow& row) { return AnyView(row); }));

    auto screen = AnyView(List(std::move(rows)))
                      .navigationTitle(L10n::payment_wizard_currency())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                      .background(ColorAssets::backgroundDefault(), Edges::all);
    screen = themedListStyle(backport(screen).listBackgroundHidden());
    const std::weak_ptr<CurrencyPickerViewModel::CurrencyProvider> weakProvider = provider;
    // Reads and writes the provider's error directly. With the provider gone there is no error to
    // show and nothing to write to.
    Binding<std::optional<Error>> providerError(
        [weakProvider]() -> std::optional<Error> {
            if (auto loader = weakProvider.lock())
                return loader->error.value();
            return std::nullopt;
        },
        [weakProvider](std::optional<Error> value) {
            if (auto loader = weakProvider.lock())
                loader->error = std::move(value);
        });
    return networkFallback(screen, providerError, true, true, true, nullptr, nullptr);
}

} // namespace hvk
