#pragma once
// The country of a new postal address, chosen from the domicile countries the change-address
// form loaded. A search text narrows the list (by the start of the ISO code or a piece of the
// name, case ignored, umlauts not folded); a tap writes the country into the form and closes the
// picker. The list is the form's at the moment the picker was made.
#include "VestrelCore/Models/Country.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class DomicileCountryPickerViewModel : public ObservableObject {
public:
    DomicileCountryPickerViewModel(std::vector<Country> countries,
                                   Binding<std::optional<Country>> selectedCountry,
                                   Binding<bool> showCountryPicker);

    Published<std::string> searchText{this, std::string()};
    Binding<std::optional<Country>> selectedCountry;
    Binding<bool> showCountryPicker;
    std::vector<Country> countries;

    /// `countries` in their order, narrowed by `searchText` upper-cased and trimmed.
    std::vector<Country> filteredCountries() const;
    /// Whether the form holds a country of this ISO code.
    bool isSelected(const Country& country) const;
    /// Writes the country into the form (also when it is the selected one) and closes the picker.
    void choose(const Country& country);
};

struct DomicileCountryPicker {
    /// Called once for the screen's identity: the picker owns the model it makes.
    std::function<std::shared_ptr<DomicileCountryPickerViewModel>()> makeViewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
