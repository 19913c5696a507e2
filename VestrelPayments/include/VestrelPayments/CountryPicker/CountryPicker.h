#pragma once
// `CountryPicker`: the searchable list of the countries a recipient's address may be in, with
// the chosen one marked; `CountryCell` is one row, whose tap chooses its country and closes the
// picker. The list lives in the loader the opener passes in, so a second opening with the same
// loader shows it without a new request.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelPayments/Models/Reference/CountriesResponse.h"
#include "dispatch/Scheduler.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiPaymentsProtocol;

using CountryPickerProvider = Provider<Void, CountriesResponse>;

struct CountryPicker {
    Binding<std::optional<SepaCountry>> selected;
    /// The search text's start value; the picker keeps the typed text as its own state.
    std::string searchText;
    std::shared_ptr<CountryPickerProvider> countryPickerProvider;

    AnyView body(ViewContext& cx) const;
};

struct CountryCell {
    DismissAction dismiss;
    Binding<std::optional<SepaCountry>> selected;
    SepaCountry country;

    AnyView body() const;
};

/// The loader of GET "payments/countries" for the opener to keep: through `api` (the shared
/// container's payments client when null), delivering on `scheduler` (the main queue when null).
std::shared_ptr<CountryPickerProvider>
makeCountryPickerProvider(std::shared_ptr<const VeslApiPaymentsProtocol> api = nullptr,
                          SchedulerPtr scheduler = nullptr);

/// The countries whose code starts with the upper-cased text or whose name, lower-cased, starts
/// with the lower-cased text, in the given order; the text is not trimmed.
std::vector<SepaCountry> filteredCountries(const std::vector<SepaCountry>& countries,
                                           const std::string& searchText);

} // namespace hvk
