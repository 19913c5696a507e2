#pragma once
// `CurrencyPickerViewModel`: the currencies the back-end offers for one payment type, ordered by
// priority and restricted to the codes the wizard allows, narrowed by the search text. It loads
// once, when it is made, and reports to the wizard whether its currency is offered at all; a
// choice writes the whole currency back and closes the picker.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Models/Reference/Currency.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiPaymentsProtocol;

class CurrencyPickerViewModel : public ObservableObject {
public:
    using CurrencyProvider = Provider<PaymentType, std::vector<Currency>>;

    /// Loads through the payments client of the shared container, on the main queue.
    CurrencyPickerViewModel(Binding<Currency> selectedCurrency, Binding<bool> isCurrencySupported,
                            Binding<bool> showCurrencyPicker,
                            std::optional<std::vector<std::string>> allowedCurrencyCodes,
                            PaymentType paymentType);
    /// Loads through `api`, on `scheduler` (tests, galleries).
    CurrencyPickerViewModel(Binding<Currency> selectedCurrency, Binding<bool> isCurrencySupported,
                            Binding<bool> showCurrencyPicker,
                            std::optional<std::vector<std::string>> allowedCurrencyCodes,
                            PaymentType paymentType, std::shared_ptr<const VeslApiPaymentsProtocol> api,
                            SchedulerPtr scheduler);
    ~CurrencyPickerViewModel() override;

    Published<std::shared_ptr<CurrencyProvider>> currencyProvider{this, nullptr};
    /// The loaded list after ordering and restriction.
    Published<std::vector<Currency>> currencies{this, {}};
    /// The provider's last error when it is an `APIError`.
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::string> searchText{this, {}};
    /// None or empty: no restriction.
    Published<std::optional<std::vector<std::string>>> allowedCurrencyCodes{this, std::nullopt};
    Published<PaymentType> paymentType{this, PaymentType::undefined};
    Binding<Currency> selectedCurrency;
    Binding<bool> isCurrencySupported;
    Binding<bool> showCurrencyPicker;
    CancellableSet cancellables;

    /// `currencies` narrowed by the search text: codes that begin with it, descriptions that
    /// contain it (both upper-cased, the text trimmed).
    std::vector<Currency> filteredCurrencies() const;
    /// Keeps only the allowed codes, when there are any.
    void applyAllowedCurrencyCodes();
    /// Whether the wizard's currency is among `currencies`.
    void updateIsCurrencySupported();
    void observeCurrencies();
    void observeErrors();
    /// The row's mark: the wizard holds a currency of the same code.
    bool isSelected(const Currency& currency) const;
    /// Writes `currency` to the wizard and closes the picker.
    void choose(const Currency& currency);

private:
    std::shared_ptr<CurrencyPickerViewModel*> lifetime_;
};

} // namespace hvk
