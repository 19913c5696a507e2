/*
 * Shows a searchable list of countries and writes the chosen one back to the caller. The search
 * field feeds the model's search text, and each pass of the body asks the model for the matching
 * countries and marks the current one. A tap goes back through the model, which sets the caller's
 * selection and then the flag that closes the picker. Both are bindings, so the model holds no
 * selection of its own.
 */
#include "VestrelMdm/Views/DomicileCountryPicker.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/SearchBar.h"
#include "VestrelMdm/Views/MdmViewBindings.h"
#include "ui/Views.h"

#include <map>
#include <utility>

namespace hvk {

// The parameters carry the same names as the members; inside the parentheses the names mean the
// parameters, so each one is moved into its member.
DomicileCountryPickerViewModel::DomicileCountryPickerViewModel(
    std::vector<Country> countries, Binding<std::optional<Country>> selectedCountry,
    Binding<bool> showCountryPicker)
    : selectedCountry(std::move(selectedCountry))
    , showCountryPicker(std::move(showCountryPicker))
    , countries(std::move(countries)) {}

// A country matches if its code starts with the query or its name contains it anywhere, ignoring
// case. Typing "ch " becomes "CH", which finds the code "CH" and also a name such as "China". A
// search of blanks only counts as no search and returns the full list; the order of the list is
// kept.
std::vector<Country> DomicileCountryPickerViewModel::filteredCountries() const {
    // Unicode's blanks too: a pasted search often ends in a no-break space.
    const auto query = trimmingWhitespaceAndNewlines(uppercasedText(searchText.value()));
    if (query.empty())
        return countries;
    std::vector<Country> kept;
    // The query is in upper case but the code is compared as it stands, so matching by code counts
    // on upper-case codes. The name is converted first and has no such condition.
    for (const auto& country : countries)
        if (country.isoCode.starts_with(query) ||
            uppercasedText(country.description).find(query) != std::string::npos)
            kept.push_back(country);
    return kept;
}

// Compares codes only, so a selection whose description differs, for example in another language,
// is still recognised. Two rows with the same code are both marked.
bool DomicileCountryPickerViewModel::isSelected(const Country& country) const {
    const auto current = selectedCountry.get();
    return current && current->isoCode == country.isoCode;
}

// The selection is written before the picker is told to close, so whoever reacts to the closing
// already finds the new country.
void DomicileCountryPickerViewModel::choose(const Country& country) {
    selectedCountry.set(country);
    showCountryPicker.set(false);
}

namespace {

AnyView countryPickerRow(const std::shared_ptr<DomicileCountryPickerViewModel>& viewModel,
                         const Country& country, bool isSelected) {
    const auto& accent = ColorAssets::standardAccent500();
    auto name = Text(country.description)
                    .lineLimit(1)
                    .foregroundColor(isSelected ? accent : ColorAssets::typographyText());
    std::vector<AnyView> label{std::move(name), Spacer()};
    // Colour alone would not tell a screen reader which row is chosen; the trait on the checkmark
    // does.
    if (isSelected)
        label.push_back(Image::system("checkmark")
                            .foregroundColor(accent)
                            .accessibilityAddTraits(AccessibilityTraits::isSelected));
    const std::weak_ptr<DomicileCountryPickerViewModel> weak = viewModel;
    // The action owns a copy of the country, since the list it came from is rebuilt with each
    // search.
    return Button(
               [weak, country] {
                   if (auto self = weak.lock())
                       self->choose(country);
               },
               HStack({.alignment = VAlign::center}, std::move(label))
                   .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::center}))
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("mdm_country_picker_row_" + country.isoCode);
}

} // namespace

AnyView DomicileCountryPicker::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject([make = makeViewModel] { return make(); });
    const auto& model = cx.observedObject(viewModel);
    // The search field is a row of the list itself, added ahead of the filtered ones, so it
    // remains when nothing matches.
    std::vector<AnyView> rows{
        AnyView(SearchBar::init(mdmBinding(viewModel, &DomicileCountryPickerViewModel::searchText)))
            .tint(ColorAssets::standardAccent500())};
    std::vector<std::pair<std::string, Country>> shown;
    // Counts how often a code has come up so far: "CH", "FR", "CH" get the keys "CH", "FR" and
    // "CH#1". Keys must be unique, because the list tells its rows apart by them.
    std::map<std::string, int> seen;
    for (auto& country : model.filteredCountries()) {
        // A code the back-end sends twice still gives two rows, not one identity twice.
        const int repeat = seen[country.isoCode]++;
        // Moving the country is fine here: filteredCountries returns its own list, and the key is
        // a separate copy of the code.
        shown.emplace_back(repeat == 0 ? country.isoCode : country.isoCode + "#" + std::to_string(repeat),
                           std::move(country));
    }
    rows.push_back(ForEach(
        shown, [](const auto& row) { return row.first; },
        [&model, viewModel](const auto& row) {
            return countryPickerRow(viewModel, row.second, model.isSelected(row.second));
        }));
    auto screen =
        backport(AnyView(List(std::move(rows))).background(ColorAssets::backgroundDefault(), Edges::all))
            .listBackgroundHidden()
            .navigationTitle(L10n::mdm_change_address_country())
            .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    return themedListStyle(screen).accessibilityIdentifier("mdm_country_picker");
}

} // namespace hvk
