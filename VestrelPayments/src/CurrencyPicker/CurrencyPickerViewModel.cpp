/*
 * Loads the currencies for a payment type, sorts them by priority and keeps the list that the
 * picker searches. The constructor gives the provider its input and then subscribes to its output
 * and error. Each loaded list is stored, checked for the selected currency and then narrowed to
 * the allowed codes, in that order. The selection, the supported flag and the picker's visibility
 * live with the caller and are reached through bindings.
 */
#include "VestrelPayments/CurrencyPicker/CurrencyPickerViewModel.h"

#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelPayments/Api/PaymentsAnswers.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/PaymentsModule.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

// With no delay, debounce or retries, a load starts without an added wait and a failure is
// reported after a single attempt.
CurrencyPickerViewModel::CurrencyProvider::Configuration loaderConfiguration(SchedulerPtr scheduler) {
    CurrencyPickerViewModel::CurrencyProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = std::move(scheduler);
    return configuration;
}

/// The payments client of the first load of any currency picker, kept for the process.
std::shared_ptr<const VeslApiPaymentsProtocol> sharedPickerApi() {
    static std::shared_ptr<const VeslApiPaymentsProtocol> api;
    // Only a client that was found is kept. While the module has none, the next load asks again.
    if (!api)
        api = PaymentsModule::apiClient();
    return api;
}

AnyPublisher<std::vector<Currency>, Error> loadSortedCurrencies(const VeslApiPaymentsProtocol& api,
                                                                PaymentType paymentType) {
    return api.getCurrencies(paymentType).map([](const PaymentsCurrenciesResponse& response) {
        auto currencies = response.currencies;
        // Lower priority numbers come first. The sort is stable, so for priorities 2, 1, 1 the two
        // currencies with 1 lead and keep the order of the answer between them.
        std::stable_sort(currencies.begin(), currencies.end(),
                         [](const Currency& a, const Currency& b) { return a.priority < b.priority; });
        return currencies;
    });
}

} // namespace

// Passes no client, which makes each load use the process-wide one.
CurrencyPickerViewModel::CurrencyPickerViewModel(Binding<Currency> selectedCurrency,
                                                 Binding<bool> isCurrencySupported,
                                                 Binding<bool> showCurrencyPicker,
                                                 std::optional<std::vector<std::string>> allowedCurrencyCodes,
                                                 PaymentType paymentType)
    : CurrencyPickerViewModel(std::move(selectedCurrency), std::move(isCurrencySupported),
                              std::move(showCurrencyPicker), std::move(allowedCurrencyCodes), paymentType,
                              nullptr, MainQueue::scheduler()) {}

CurrencyPickerViewModel::CurrencyPickerViewModel(
    Binding<Currency> selectedCurrency, Binding<bool> isCurrencySupported, Binding<bool> showCurrencyPicker,
    std::optional<std::vector<std::string>> allowedCurrencyCodes, PaymentType paymentType,
    std::shared_ptr<const VeslApiPaymentsProtocol> api, SchedulerPtr scheduler)
    : selectedCurrency(std::move(selectedCurrency))
    , isCurrencySupported(std::move(isCurrencySupported))
    , showCurrencyPicker(std::move(showCurrencyPicker))
    , lifetime_(std::make_shared<CurrencyPickerViewModel*>(this)) {
    // The loader captures the client but not the model, so a load in progress does not depend on
    // the model being alive.
    currencyProvider = std::make_shared<CurrencyProvider>(
        loaderConfiguration(std::move(scheduler)), [api = std::move(api)](const PaymentType& type) {
            const auto client = api ? api : sharedPickerApi();
            if (!client)
                return AnyPublisher<std::vector<Currency>, Error>(
                    Fail<std::vector<Currency>>(Error(APIError::general())));
            return loadSortedCurrencies(*client, type);
        });
    // Must be set before observeCurrencies subscribes, because its sink reads the allowed codes as
    // soon as a list is delivered.
    this->allowedCurrencyCodes = std::move(allowedCurrencyCodes);
    this->paymentType = paymentType;
    currencyProvider.value()->input = std::optional<PaymentType>(paymentType);
    observeCurrencies();
    observeErrors();
}

CurrencyPickerViewModel::~CurrencyPickerViewModel() {
    // Ends the subscriptions before the members they write to are destroyed.
    cancellables.clear();
}

void CurrencyPickerViewModel::observeCurrencies() {
    // lifetime_ holds a pointer to this model and ends with it, so a failed lock tells the sink
    // that the model is gone. The sink holds only the weak side and cannot keep the model alive.
    std::weak_ptr<CurrencyPickerViewModel*> weak = lifetime_;
    currencyProvider.value()
        ->output.publisher()
        .sink([weak](const std::optional<std::vector<Currency>>& output) {
            auto self = weak.lock();
            // An empty output leaves the last list in place instead of clearing it.
            if (!self || !output)
                return;
            auto& model = **self;
            model.currencies = *output;
            // Has to run before the narrowing, since it tests the full answer. With EUR and CHF
            // loaded, only EUR allowed and CHF selected, the flag becomes true although CHF is
            // then dropped from the list.
            model.updateIsCurrencySupported();
            model.applyAllowedCurrencyCodes();
        })
        .store(cancellables);
}

// Keeps only failures of type APIError. Any other failure, like the absence of one, sets the
// model's error to none.
void CurrencyPickerViewModel::observeErrors() {
    std::weak_ptr<CurrencyPickerViewModel*> weak = lifetime_;
    currencyProvider.value()
        ->error.publisher()
        .sink([weak](const std::optional<Error>& failure) {
            auto self = weak.lock();
            if (!self)
                return;
            (*self)->error = failure && failure->is<APIError>() ? failure : std::nullopt;
        })
        .store(cancellables);
}

// Compares by code. An empty list makes the flag false.
void CurrencyPickerViewModel::updateIsCurrencySupported() {
    const auto code = selectedCurrency.get().isoCode;
    const auto& list = currencies.value();
    isCurrencySupported.set(std::any_of(list.begin(), list.end(),
                                        [&](const Currency& currency) { return currency.isoCode == code; }));
}

void CurrencyPickerViewModel::applyAllowedCurrencyCodes() {
    const auto& allowed = allowedCurrencyCodes.value();
    // No list and an empty list both mean no restriction, not that nothing is allowed.
    if (!allowed || allowed->empty())
        return;
    // Walks the loaded list and not the allowed codes, so the priority order survives. The result
    // replaces the full list, so codes removed here return only with another load.
    std::vector<Currency> kept;
    for (const auto& currency : currencies.value())
        if (std::find(allowed->begin(), allowed->end(), currency.isoCode) != allowed->end())
            kept.push_back(currency);
    currencies = std::move(kept);
}

// The code must start with the query, while the description may contain it anywhere. " fran "
// becomes "FRAN" and finds "Swiss Franc"; "HF" does not find CHF by its code.
std::vector<Currency> CurrencyPickerViewModel::filteredCurrencies() const {
    const auto query = trimmingWhitespaceAndNewlines(uppercasedText(searchText.value()));
    // A query of nothing but spaces counts as empty and shows the whole list.
    if (query.empty())
        return currencies.value();
    std::vector<Currency> found;
    for (const auto& currency : currencies.value())
        if (currency.isoCode.starts_with(query) ||
            uppercasedText(currency.description).find(query) != std::string::npos)
            found.push_back(currency);
    return found;
}

bool CurrencyPickerViewModel::isSelected(const Currency& currency) const {
    return currency.isoCode == selectedCurrency.get().isoCode;
}

void CurrencyPickerViewModel::choose(const Currency& currency) {
    // The selection is stored first, so the caller already has the new currency when the picker is
    // told to hide.
    selectedCurrency.set(currency);
    showCurrencyPicker.set(false);
}

} // namespace hvk
