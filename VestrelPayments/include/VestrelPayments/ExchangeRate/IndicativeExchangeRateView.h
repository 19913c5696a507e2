#pragma once
// `IndicativeExchangeRateView`: two small lines under the amount, the converted amount and the
// indicative rate with its date, shown while there is a conversion. The view owns its view model,
// made on first display from the form's factory.
#include "VestrelPayments/ExchangeRate/IndicativeExchangeRateViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <utility>

namespace hvk {

struct IndicativeExchangeRateView {
    StateObjectFactory<IndicativeExchangeRateViewModel> viewModel;

    explicit IndicativeExchangeRateView(
        std::function<std::shared_ptr<IndicativeExchangeRateViewModel>()> makeViewModel)
        : viewModel(std::move(makeViewModel)) {}

    bool operator==(const IndicativeExchangeRateView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
