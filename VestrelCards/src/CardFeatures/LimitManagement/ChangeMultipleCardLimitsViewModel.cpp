/*
 * Holds the daily and monthly limit while both are edited and works out which of them changed.
 * Setup reads the contract's maximum, derives step and bounds from it, then takes the card's
 * limits or one step where the card has none. Two flags record whether a value was set after
 * setup, which matters only for limits missing on the card. The same comparisons decide what is
 * sent and which success message is reported.
 */
#include "CardFeatures/LimitManagement/ChangeMultipleCardLimitsViewModel.h"

#include "CardFeatures/LimitManagement/LimitRounding.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"

namespace hvk {

using limits::differsByOneOrMore;
using limits::roundedDown;
using limits::roundedUp;

ChangeMultipleCardLimitsViewModel::ChangeMultipleCardLimitsViewModel(Card card, OnSuccess onSuccess)
    : ChangeCardLimitBaseViewModel(std::move(card), std::move(onSuccess)) {
    // Both hooks see the assignments made during setup as well; settingUp_ keeps those from
    // counting as a touch. Once a flag is true it stays so.
    currentDaily.setDidSet([this](const Decimal&) { dailyTouched_ = dailyTouched_ || !settingUp_; });
    currentMonthly.setDidSet([this](const Decimal&) { monthlyTouched_ = monthlyTouched_ || !settingUp_; });
}

bool ChangeMultipleCardLimitsViewModel::monthlyLimitChanged() const {
    const auto limits = debitLimit();
    const bool onCard = limits && limits->monthly;
    // A limit the card lacks starts at one step: that is no choice of the user's.
    if (!onCard && !monthlyTouched_)
        return false;
    // A missing limit counts as 0, so once touched, a value of 100 is a change even if the user
    // went back to the starting step.
    return differsByOneOrMore(currentMonthly.get(), onCard ? limits->monthly->value : Decimal(0));
}

bool ChangeMultipleCardLimitsViewModel::dailyLimitChanged() const {
    const auto limits = debitLimit();
    const bool onCard = limits && limits->daily;
    if (!onCard && !dailyTouched_)
        return false;
    return differsByOneOrMore(currentDaily.get(), onCard ? limits->daily->value : Decimal(0));
}

// Rounding up here and down in dailySliderMaximum keeps daily at or below monthly: with step 100,
// a daily limit of 250 lets monthly start at 300, and a monthly limit of 1250 lets daily reach
// 1200.
Decimal ChangeMultipleCardLimitsViewModel::monthlySliderMinimum() const {
    return roundedUp(currentDaily.get(), sliderStep.get());
}

Decimal ChangeMultipleCardLimitsViewModel::dailySliderMaximum() const {
    return roundedDown(currentMonthly.get(), sliderStep.get());
}

// Checks the exact daily limit, not the rounded slider minimum: with daily at 950, a maximum of
// 1000 and step 100, the range of 50 is too narrow.
bool ChangeMultipleCardLimitsViewModel::isMonthlySliderValid() const {
    return isValidLimitRange(currentDaily, maxMonthlyLimit, currentMonthly, sliderStep);
}

bool ChangeMultipleCardLimitsViewModel::isDailySliderValid() const {
    return isValidLimitRange(minDailyLimit, maxMonthlyLimit, currentDaily, sliderStep);
}

std::string ChangeMultipleCardLimitsViewModel::sliderCurrency() const {
    const auto limits = debitLimit();
    return limits && limits->monthly ? limits->monthly->currency : std::string();
}

void ChangeMultipleCardLimitsViewModel::setupCurrentLimits() {
    const auto maximum = scannedMaximumLimit(AppCore::shared().cardMaxLimit.peek());
    if (!maximum) {
        // Leaving here keeps maxMonthlyLimit at its initial 0, which both validity checks refuse,
        // so no slider is offered.
        setGeneralError(ChangeLimitsError::missingMaxMonthlyLimit);
        return;
    }
    settingUp_ = true;
    const Decimal max = *maximum;
    // The step must come first, as both bounds are built from it: a maximum of 7250 gives step
    // 500, a monthly maximum of 7000 and a daily minimum of 500.
    sliderStep = stepSize(max);
    const Decimal step = sliderStep.peek();
    maxMonthlyLimit = roundedDown(max, step);
    minDailyLimit = step;
    const auto limits = debitLimit();
    currentDaily = limits && limits->daily ? limits->daily->value : minDailyLimit.peek();
    currentMonthly = limits && limits->monthly ? limits->monthly->value : minDailyLimit.peek();
    settingUp_ = false;
    // Catches card limits that contradict each other or the contract, such as a daily limit of 800
    // beside a monthly one of 500.
    if (!isMonthlySliderValid() || !isDailySliderValid())
        setGeneralError(ChangeLimitsError::inputValidation);
}

std::vector<LimitEntry> ChangeMultipleCardLimitsViewModel::limitEntries() const {
    std::vector<LimitEntry> entries;
    if (dailyLimitChanged())
        entries.push_back(LimitEntry{.type = CardLimitType::daily, .value = currentDaily.peek()});
    if (monthlyLimitChanged())
        entries.push_back(LimitEntry{.type = CardLimitType::monthly, .value = currentMonthly.peek()});
    return entries;
}

void ChangeMultipleCardLimitsViewModel::onLimitChangeSuccess(const Card& updated) {
    dismissView.send();
    // `card` still holds the limits the screen opened with, so these comparisons tell what
    // changed. Replacing it with `updated` first would make the change vanish and no message would
    // be reported.
    const bool monthly = monthlyLimitChanged();
    const bool daily = dailyLimitChanged();
    if (!onSuccess || (!monthly && !daily))
        return;
    if (monthly && daily)
        onSuccess(updated, L10n::cards_limit_management_change_multiple_limits_success_banner_both_title(),
                  L10n::cards_limit_management_change_multiple_limits_success_banner_both_message());
    else if (monthly)
        onSuccess(updated, L10n::cards_limit_management_change_multiple_limits_success_banner_monthly_title(),
                  L10n::cards_limit_management_change_multiple_limits_success_banner_monthly_message());
    else
        onSuccess(updated, L10n::cards_limit_management_change_multiple_limits_success_banner_daily_title(),
                  L10n::cards_limit_management_change_multiple_limits_success_banner_daily_message());
}

} // namespace hvk
