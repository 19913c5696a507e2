#pragma once
// The daily and the monthly limit of a card changed together: the daily limit never above the
// monthly one, the monthly one never above the contract's maximum card limit. Only the limits
// that the user changed are sent, daily first.
#include "CardFeatures/LimitManagement/ChangeCardLimitBaseViewModel.h"

#include <string>

namespace hvk {

class ChangeMultipleCardLimitsViewModel : public ChangeCardLimitBaseViewModel {
public:
    /// Use `make<ChangeMultipleCardLimitsViewModel>(card, onSuccess)`.
    ChangeMultipleCardLimitsViewModel(Card card, OnSuccess onSuccess);

    Published<Decimal> currentMonthly{this, Decimal(0)};
    Published<Decimal> currentDaily{this, Decimal(0)};
    Published<Decimal> minDailyLimit{this, Decimal(100)};
    Published<Decimal> maxMonthlyLimit{this, Decimal(0)};

    bool monthlyLimitChanged() const;
    bool dailyLimitChanged() const;
    Decimal monthlySliderMinimum() const;
    Decimal dailySliderMaximum() const;
    bool isMonthlySliderValid() const;
    bool isDailySliderValid() const;
    /// The currency of the card's monthly limit, empty when it has none.
    std::string sliderCurrency() const;

    bool hasChanges() const override { return monthlyLimitChanged() || dailyLimitChanged(); }
    std::vector<LimitEntry> limitEntries() const override;
    void onLimitChangeSuccess(const Card& card) override;
    void setupCurrentLimits() override;

private:
    bool settingUp_ = false;
    bool dailyTouched_ = false;
    bool monthlyTouched_ = false;
};

} // namespace hvk
