#include "VestrelPayments/ExchangeRate/IndicativeExchangeRateView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/Views.h"

namespace hvk {

AnyView IndicativeExchangeRateView::body(ViewContext& cx) const {
    auto model = cx.stateObject(viewModel);
    if (!model->currencyConvertRate.value())
        return EmptyView();
    const auto line = [](std::string text, const char* identifier) {
        return Text(std::move(text))
            .font(Typography::bodyRegularXS())
            .foregroundColor(ColorAssets::typographyTextSecondary())
            .accessibilityIdentifier(identifier);
    };
    return VStack({.alignment = HAlign::leading, .spacing = 4},
                  {
                      line(model->indicativeAmountText(), "indicative_exchange_rate_amount"),
                      line(model->exchangeRateDescriptionText(), "indicative_exchange_rate_description"),
                  })
        .padding()
        .accessibilityIdentifier("indicative_exchange_rate");
}

} // namespace hvk
