#pragma once
// `IndicativeExchangeRateViewModel`: the indicative conversion of a payment whose currency
// differs from the currency of an account involved. It follows the wizard's amount (at most once
// a second), accounts, payment type and currency, asks the back-end for a new conversion when one
// of them changes and keeps the conversion on display until the answer or an error arrives. A
// new question cancels the one still running, so an answer for an earlier state never shows.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Models/Reference/CurrenciesConvertResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Decimal.h"
#include "foundation/NumberFormatter.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class PaymentWizardViewModel;
struct VeslApiPaymentsProtocol;

class IndicativeExchangeRateViewModel : public ObservableObject {
public:
    /// The amount, its currency and the currency to convert it into.
    struct ConversionRequest {
        Decimal amount;
        std::string currency;
        std::string target;
        friend bool operator==(const ConversionRequest&, const ConversionRequest&) = default;
    };
    using CurrencyConvertProvider = Provider<ConversionRequest, CurrenciesConvertResponse>;

    /// Converts through the payments client of the shared container, on the main queue.
    explicit IndicativeExchangeRateViewModel(const std::shared_ptr<PaymentWizardViewModel>& wizard);
    /// Converts through `api`, on `scheduler` (tests, galleries).
    IndicativeExchangeRateViewModel(const std::shared_ptr<PaymentWizardViewModel>& wizard,
                                    std::shared_ptr<const VeslApiPaymentsProtocol> api,
                                    SchedulerPtr scheduler);
    ~IndicativeExchangeRateViewModel() override;

    std::weak_ptr<PaymentWizardViewModel> paymentWizardViewModel;
    /// The conversion on display; none hides the view.
    Published<std::optional<CurrenciesConvertResponse>> currencyConvertRate{this, std::nullopt};
    Published<std::shared_ptr<CurrencyConvertProvider>> currencyConvertProvider{this, nullptr};
    CancellableSet cancellables;
    /// Up to six decimals in the user's locale.
    NumberFormatter exchangeRateFormatter;
    // Mirrors of the wizard's state.
    std::optional<std::string> fromAccountCurrency;
    std::optional<std::string> toAccountCurrency;
    std::optional<std::string> selectedCurrency;
    std::optional<Decimal> amount;
    std::optional<PaymentType> paymentType;

    /// "Approx." and the converted amount; empty without a conversion.
    std::string indicativeAmountText() const;
    /// The two currencies, the rate's date and the rate; empty without a conversion.
    std::string exchangeRateDescriptionText() const;
    bool isExchangeRateRequired() const;
    /// The currency to convert into, none when no account's currency qualifies.
    std::optional<std::string> conversionCurrency() const;
    /// Hides the conversion, or asks for a new one.
    void updateExchangeRate();
    void observeAmount();
    void observeToAccount();
    void observeFromAccount();
    void observePaymentType();
    void observeCurrency();
    void observeExchangeRateProvider();

private:
    void clearConversion();

    SchedulerPtr scheduler_;
    std::shared_ptr<IndicativeExchangeRateViewModel*> lifetime_;
};

} // namespace hvk
