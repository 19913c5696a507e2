#include "VestrelPayments/ExchangeRate/IndicativeExchangeRateViewModel.h"

#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelPayments/Api/PaymentsAnswers.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/PaymentsModule.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <chrono>
#include <utility>

namespace hvk {

namespace {

using RateModel = IndicativeExchangeRateViewModel;

RateModel::CurrencyConvertProvider::Configuration conversionConfiguration(SchedulerPtr scheduler) {
    RateModel::CurrencyConvertProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = std::move(scheduler);
    return configuration;
}

NumberFormatter makeExchangeRateFormatter() {
    NumberFormatter formatter;
    formatter.numberStyle = NumberFormatter::Style::decimal;
    formatter.maximumFractionDigits = 6;
    formatter.minimumFractionDigits = 0;
    return formatter;
}

std::optional<std::string> balanceCurrency(const std::shared_ptr<const AccountProtocol>& account) {
    if (!account)
        return std::nullopt;
    const auto balance = account->balance();
    if (!balance)
        return std::nullopt;
    return balance->currency;
}

/// A present code that differs from the payment's currency (or there is none).
bool qualifies(const std::optional<std::string>& code, const std::optional<std::string>& selected) {
    return code && (!selected || *selected != *code);
}

} // namespace

RateModel::IndicativeExchangeRateViewModel(const std::shared_ptr<PaymentWizardViewModel>& wizard)
    : IndicativeExchangeRateViewModel(wizard, nullptr, MainQueue::scheduler()) {}

RateModel::IndicativeExchangeRateViewModel(const std::shared_ptr<PaymentWizardViewModel>& wizard,
                                           std::shared_ptr<const VeslApiPaymentsProtocol> api,
                                           SchedulerPtr scheduler)
    : paymentWizardViewModel(wizard)
    , exchangeRateFormatter(makeExchangeRateFormatter())
    , scheduler_(std::move(scheduler))
    , lifetime_(std::make_shared<RateModel*>(this)) {
    currencyConvertProvider = std::make_shared<CurrencyConvertProvider>(
        conversionConfiguration(scheduler_), [api = std::move(api)](const ConversionRequest& request) {
            const std::shared_ptr<const VeslApiPaymentsProtocol> client =
                api ? api : PaymentsModule::apiClient();
            if (!client)
                return AnyPublisher<CurrenciesConvertResponse, Error>(
                    Fail<CurrenciesConvertResponse>(Error(APIError::general())));
            return client->convertCurrency(Amount(request.amount, request.currency), request.target);
        });
    observeAmount();
    observeToAccount();
    observeFromAccount();
    observePaymentType();
    observeCurrency();
    observeExchangeRateProvider();
}

RateModel::~IndicativeExchangeRateViewModel() {
    cancellables.clear();
}

void RateModel::observeAmount() {
    auto wizard = paymentWizardViewModel.lock();
    if (!wizard || !wizard->amountFormatter.peek())
        return;
    std::weak_ptr<RateModel*> weak = lifetime_;
    // The formatter held now; a later replacement is not followed.
    wizard->amountFormatter.peek()
        ->amount.publisher()
        .throttle(std::chrono::seconds(1), scheduler_, true)
        .receiveOn(scheduler_)
        .sink([weak](const std::optional<Decimal>& value) {
            auto self = weak.lock();
            if (!self)
                return;
            auto& model = **self;
            if (model.amount == value)
                return;
            model.amount = value;
            model.updateExchangeRate();
        })
        .store(cancellables);
}

namespace {

/// Mirrors a property of the wizard into `member` as `map` makes it; an equal value asks nothing,
/// a different one updates the rate.
template <class T, class Value, class Map>
void mirror(const AnyPublisher<T, Never>& source, const SchedulerPtr& scheduler,
            const std::weak_ptr<RateModel*>& weak, Value RateModel::*member, Map map,
            CancellableSet& cancellables) {
    source.receiveOn(scheduler)
        .sink([weak, member, map](const T& value) {
            auto self = weak.lock();
            if (!self)
                return;
            auto& model = **self;
            auto mirrored = map(value);
            if (model.*member == mirrored)
                return;
            model.*member = std::move(mirrored);
            model.updateExchangeRate();
        })
        .store(cancellables);
}

} // namespace

void RateModel::observeToAccount() {
    if (auto wizard = paymentWizardViewModel.lock())
        mirror(wizard->toAccount.publisher(), scheduler_, lifetime_, &RateModel::toAccountCurrency,
               balanceCurrency, cancellables);
}

void RateModel::observeFromAccount() {
    if (auto wizard = paymentWizardViewModel.lock())
        mirror(wizard->fromAccount.publisher(), scheduler_, lifetime_, &RateModel::fromAccountCurrency,
               balanceCurrency, cancellables);
}

void RateModel::observePaymentType() {
    if (auto wizard = paymentWizardViewModel.lock())
        mirror(
            wizard->paymentType.publisher(), scheduler_, lifetime_, &RateModel::paymentType,
            [](const PaymentType& type) { return type; }, cancellables);
}

void RateModel::observeCurrency() {
    if (auto wizard = paymentWizardViewModel.lock())
        mirror(
            wizard->currency.publisher(), scheduler_, lifetime_, &RateModel::selectedCurrency,
            [](const Currency& currency) { return std::optional<std::string>(currency.isoCode); },
            cancellables);
}

void RateModel::observeExchangeRateProvider() {
    std::weak_ptr<RateModel*> weak = lifetime_;
    const auto& provider = currencyConvertProvider.peek();
    provider->output.publisher()
        .receiveOn(scheduler_)
        .sink([weak](const std::optional<CurrenciesConvertResponse>& answer) {
            auto self = weak.lock();
            if (!self || !answer)
                return;
            // An answer for another amount or pair of currencies is no rate for the one asked:
            // nothing is shown rather than a wrong amount.
            auto& model = **self;
            const auto& asked = model.currencyConvertProvider.peek()->input.value();
            const bool answersAsked =
                asked && answer->amountFrom.value == asked->amount &&
                uppercasedText(answer->amountFrom.currency) == uppercasedText(asked->currency) &&
                uppercasedText(answer->amountTo.currency) == uppercasedText(asked->target);
            model.currencyConvertRate = answersAsked ? answer : std::nullopt;
        })
        .store(cancellables);
    provider->error.publisher()
        .filter([](const std::optional<Error>& failure) { return failure.has_value(); })
        .receiveOn(scheduler_)
        .sink([weak](const std::optional<Error>&) {
            auto self = weak.lock();
            if (!self)
                return;
            auto& model = **self;
            model.currencyConvertRate = std::nullopt;
            if (auto wizard = model.paymentWizardViewModel.lock()) {
                wizard->showCurrencyMismatchInfoBanner = false;
                wizard->showAdjustedDebitAccountBanner = false;
            }
        })
        .store(cancellables);
}

bool RateModel::isExchangeRateRequired() const {
    if (auto wizard = paymentWizardViewModel.lock()) {
        if (!wizard->editable || wizard->paymentType.peek() == PaymentType::orangePaymentSlip ||
            wizard->shouldAuthorisePayment)
            return false;
    }
    if (!paymentType)
        return false;
    switch (*paymentType) {
    case PaymentType::domestic:
    case PaymentType::international:
        return fromAccountCurrency != selectedCurrency;
    case PaymentType::accountTransfer:
        return toAccountCurrency != selectedCurrency || fromAccountCurrency != selectedCurrency;
    default:
        return false;
    }
}

std::optional<std::string> RateModel::conversionCurrency() const {
    if (!paymentType)
        return std::nullopt;
    switch (*paymentType) {
    case PaymentType::accountTransfer:
        if (qualifies(toAccountCurrency, selectedCurrency))
            return toAccountCurrency;
        if (qualifies(fromAccountCurrency, selectedCurrency))
            return fromAccountCurrency;
        return std::nullopt;
    case PaymentType::domestic:
    case PaymentType::international:
        if (qualifies(fromAccountCurrency, selectedCurrency))
            return fromAccountCurrency;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void RateModel::clearConversion() {
    currencyConvertRate = std::nullopt;
    // No input cancels the conversion still running.
    currencyConvertProvider.peek()->input = std::nullopt;
}

void RateModel::updateExchangeRate() {
    if (!isExchangeRateRequired() || !amount || amount->isZero()) {
        clearConversion();
        return;
    }
    const auto target = conversionCurrency();
    if (!target || !selectedCurrency) {
        clearConversion();
        return;
    }
    currencyConvertProvider.peek()->input =
        std::optional<ConversionRequest>(ConversionRequest{*amount, *selectedCurrency, *target});
}

std::string RateModel::indicativeAmountText() const {
    const auto& rate = currencyConvertRate.value();
    if (!rate)
        return "";
    return L10n::payment_wizard_indicative_exchange_rate(
        Amount(rate->amountTo.value, uppercasedText(rate->amountTo.currency)).description());
}

std::string RateModel::exchangeRateDescriptionText() const {
    const auto& rate = currencyConvertRate.value();
    if (!rate)
        return "";
    return L10n::payment_wizard_indicative_exchange_rate_description(
        rate->amountFrom.currency, rate->amountTo.currency, longDateText(rate->exchangeRateDate),
        exchangeRateFormatter.string(rate->exchangeRate));
}

} // namespace hvk
