#include "PaymentPickersGallery.h"
#include "DemoCaption.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelPayments/CountryPicker/CountryPicker.h"
#include "VestrelPayments/CurrencyPicker/CurrencyPicker.h"
#include "VestrelPayments/ExchangeRate/IndicativeExchangeRateView.h"
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk::gallery {

namespace {

using Wizard = PaymentWizardViewModel;

std::shared_ptr<Wizard> makeDomesticPayment() {
    auto wizard = std::make_shared<Wizard>(std::make_shared<RecipientFormViewModel>(PaymentType::domestic),
                                           std::make_shared<StandingOrdersViewModel>());
    wizard->fromAccount =
        fixtures::FakeAccount::make("VST-0835-000100471001", "Regula Brunner-Zwahlen", "Privatkonto",
                                    std::nullopt, Amount(Decimal(8412), "CHF"));
    wizard->amountFormatter.peek()->amount = Decimal(480);
    return wizard;
}

Binding<bool> flag(const std::shared_ptr<Wizard>& wizard, Published<bool> Wizard::*member) {
    const std::weak_ptr<Wizard> weak = wizard;
    return Binding<bool>(
        [weak, member] {
            auto self = weak.lock();
            return self && ((*self).*member).value();
        },
        [weak, member](bool value) {
            if (auto self = weak.lock())
                (*self).*member = value;
        });
}

/// The wizard's currency row as the form shows it, the picker it opens and the rate below it.
struct CurrencySection {
    std::shared_ptr<Wizard> wizard;
    std::shared_ptr<IndicativeExchangeRateViewModel> rate;

    AnyView body(ViewContext& cx) const {
        auto& model = cx.observedObject(wizard);
        const auto code = model.currency.value().isoCode;
        const bool supported = model.isCurrencySupported.value();
        const std::weak_ptr<Wizard> weak = wizard;
        auto row = Button(
                       [weak] {
                           if (auto self = weak.lock())
                               self->openCurrencyPicker();
                       },
                       HStack({.alignment = VAlign::center},
                              {Text("Currency"), Spacer(),
                               Text(code)
                                   .foregroundColor(ColorAssets::standardAccent500())
                                   .accessibilityIdentifier("payment_pickers_currency")}))
                       .accessibilityIdentifier("payment_pickers_currency_row")
                       .navigationDestination(flag(wizard, &Wizard::showCurrencyPicker), [weak] {
                           auto self = weak.lock();
                           if (!self)
                               return AnyView(EmptyView());
                           return AnyView(CurrencyPicker([self] {
                               return std::make_shared<CurrencyPickerViewModel>(
                                   self->currencySelection(), flag(self, &Wizard::isCurrencySupported),
                                   flag(self, &Wizard::showCurrencyPicker), self->allowedCurrencyCodes(),
                                   self->paymentType.value());
                           }));
                       });
        const auto rateModel = rate;
        return Section(
            "Currency of a domestic payment of 480 from a franc account",
            {
                row,
                AnyView(IndicativeExchangeRateView([rateModel] { return rateModel; })),
                caption(supported ? "Offered for the payment type" : "Not offered for the payment type",
                        "payment_pickers_currency_supported"),
            });
    }
};

struct CountrySection {
    std::shared_ptr<CountryPickerProvider> loader;

    AnyView body(ViewContext& cx) const {
        auto& chosen = cx.state<std::optional<SepaCountry>>(std::nullopt);
        auto& isPushed = cx.state<bool>(false);
        const auto name =
            chosen.get() ? chosen.get()->description + " (" + chosen.get()->isoCode + ")" : "none";
        auto row = Button([isPushed] { isPushed.set(true); },
                          HStack({.alignment = VAlign::center},
                                 {Text("Country"), Spacer(),
                                  Text(name).accessibilityIdentifier("payment_pickers_country")}))
                       .accessibilityIdentifier("payment_pickers_country_row")
                       .navigationDestination(isPushed.binding(), [chosen, loader = loader] {
                           return AnyView(CountryPicker{chosen.binding(), "", loader});
                       });
        return Section("Country of a recipient's address", {row});
    }
};

} // namespace

AnyView PaymentPickersGalleryPage::body(ViewContext& cx) const {
    auto& wizard = cx.state<std::shared_ptr<Wizard>>(nullptr);
    if (!wizard.get())
        wizard.set(makeDomesticPayment());
    auto& rate = cx.state<std::shared_ptr<IndicativeExchangeRateViewModel>>(nullptr);
    if (!rate.get())
        rate.set(std::make_shared<IndicativeExchangeRateViewModel>(wizard.get()));
    auto& loader = cx.state<std::shared_ptr<CountryPickerProvider>>(nullptr);
    if (!loader.get())
        loader.set(makeCountryPickerProvider());
    auto list = themedListStyle(List({
        AnyView(CurrencySection{wizard.get(), rate.get()}),
        AnyView(CountrySection{loader.get()}),
    }));
    return NavigationStack(list.navigationTitle("Payment pickers")
                               .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                               .accessibilityIdentifier("payment_pickers_gallery"));
}

} // namespace hvk::gallery
