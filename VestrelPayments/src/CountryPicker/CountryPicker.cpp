/*
 * Builds a searchable country list from a provider's answer and hands the tapped country back
 * through a binding before closing the screen. The screen asks the provider to load when it
 * appears, then draws rows, overlay and fallback from the provider's output, loading flag and
 * error. Typing only filters the answer already held and starts no new request. The screen's
 * closures reach the provider through weak pointers, so they do not prolong its life.
 */
#include "VestrelPayments/CountryPicker/CountryPicker.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SearchBar.h"
#include "VestrelPayments/Api/PaymentsAnswers.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/PaymentsModule.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <map>
#include <string>
#include <utility>

namespace hvk {

std::shared_ptr<CountryPickerProvider>
makeCountryPickerProvider(std::shared_ptr<const VeslApiPaymentsProtocol> api, SchedulerPtr scheduler) {
    // Only the scheduler is set here; the other settings keep the defaults of Configuration. A
    // null scheduler means the main queue.
    CountryPickerProvider::Configuration configuration;
    configuration.scheduler = scheduler ? std::move(scheduler) : MainQueue::scheduler();
    return std::make_shared<CountryPickerProvider>(std::move(configuration), [api = std::move(api)](
                                                                                 const Void&) {
        // The client is looked up at each load, not when the provider is made, and a client passed
        // in wins over the module's own.
        const std::shared_ptr<const VeslApiPaymentsProtocol> client = api ? api : PaymentsModule::apiClient();
        // Without a client the load fails like a failed request, so the screen can show it through
        // the provider's error.
        if (!client)
            return AnyPublisher<CountriesResponse, Error>(
                Fail<CountriesResponse>(Error(APIError::general())));
        return client->getCountries();
    });
}

// Keeps the order of the input and matches prefixes only: "de" becomes "DE" for the code and "de"
// for the name, so both DE and Denmark match, while "mark" does not find Denmark. Codes are
// compared as they stand and so must be upper case. An empty text is a prefix of everything and
// keeps the whole list.
std::vector<SepaCountry> filteredCountries(const std::vector<SepaCountry>& countries,
                                           const std::string& searchText) {
    const auto codePrefix = uppercasedText(searchText);
    const auto namePrefix = lowercasedText(searchText);
    std::vector<SepaCountry> kept;
    for (const auto& country : countries)
        if (country.isoCode.starts_with(codePrefix) ||
            lowercasedText(country.description).starts_with(namePrefix))
            kept.push_back(country);
    return kept;
}

AnyView CountryCell::body() const {
    // Selection is decided by the ISO code alone, so a selected country from an earlier answer
    // still marks its row. With nothing selected no row is marked.
    const auto current = selected.get();
    const bool isSelected = current && current->isoCode == country.isoCode;
    const auto& accent = ColorAssets::standardAccent500();
    auto name = Text(country.description)
                    .lineLimit(1)
                    .foregroundColor(isSelected ? accent : ColorAssets::typographyText());
    if (isSelected)
        name = name.accessibilityAddTraits(AccessibilityTraits::isSelected);
    std::vector<AnyView> label{std::move(name), Spacer()};
    if (isSelected)
        label.push_back(Image::system("checkmark").foregroundColor(accent));
    // The action holds copies because it can run after this cell value is gone. The binding is set
    // before the dismissal, so the choice is in place when the screen starts to close.
    return Button(
        [selected = selected, country = country, dismiss = dismiss] {
            selected.set(country);
            dismiss();
        },
        HStack({.alignment = VAlign::center}, std::move(label)));
}

AnyView CountryPicker::body(ViewContext& cx) const {
    auto& text = cx.state<std::string>(searchText);
    auto& loader = cx.observedObject(countryPickerProvider);
    const auto dismiss = cx.dismiss();
    std::vector<AnyView> rows{AnyView(SearchBar::init(text.binding()))};
    // Until an answer with at least one country arrives, the list holds just the search bar.
    if (const auto& response = loader.output.value(); response && !response->countries.empty()) {
        std::vector<std::pair<std::string, SepaCountry>> shown;
        std::map<std::string, int> seen;
        for (auto& country : filteredCountries(response->countries, text.get())) {
            // An id the back-end sends twice still gives two rows, not one identity twice.
            const int repeat = seen[country.id]++;
            // Two countries with the id "12" become "12" and "12#1". The key is a string of its
            // own, finished before the country is moved into the pair, so the move cannot empty
            // it.
            shown.emplace_back(repeat == 0 ? country.id : country.id + "#" + std::to_string(repeat),
                               std::move(country));
        }
        rows.push_back(ForEach(
            shown, [](const auto& row) { return row.first; },
            [this, dismiss](const auto& row) {
                return AnyView(CountryCell{dismiss, selected, row.second})
                    .listRowBackground(ColorAssets::backgroundSurface());
            }));
    }
    auto screen =
        backport(AnyView(List(std::move(rows))).background(ColorAssets::backgroundDefault(), Edges::all))
            .listBackgroundHidden()
            .navigationTitle(L10n::payment_recipient_country())
            .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = themedListStyle(screen);
    screen = loadingOverlay(screen, {loader.isLoading.value()}, 0);
    const std::weak_ptr<CountryPickerProvider> weak = countryPickerProvider;
    screen = screen.onAppear([weak] {
        if (auto provider = weak.lock())
            provider->loadIfNeeded();
    });
    // Once the provider is gone the binding reads as no error and drops writes. Until then a write
    // goes straight into the provider's error, which lets the fallback clear it.
    Binding<std::optional<Error>> error(
        [weak]() -> std::optional<Error> {
            auto provider = weak.lock();
            return provider ? provider->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto provider = weak.lock())
                provider->error = std::move(value);
        });
    return networkFallback(screen, error, true, true, true, nullptr, nullptr);
}

} // namespace hvk
