/*
 * Turns a card's daily or monthly limit into slider bounds, judges whether the user changed
 * anything and builds the entries to send. setupCurrentLimits fills the published values from the
 * card, the maximum held by AppCore and the increase factor; hasChanges and limitEntries later
 * compare those values with the card again instead of keeping a copy of the starting state. Setup
 * has to come before increaseMaximumLimit, because only the monthly branch of setup fills
 * limitIncreaseMaxValue, which starts at 0 and caps the raise. The temporary limit's dates and its
 * "still active" test share the clock now_.
 */
#include "CardFeatures/LimitManagement/ChangeSingleCardLimitViewModel.h"

#include "CardFeatures/LimitManagement/LimitRounding.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/L10n/L10n.h"
#include "foundation/Calendar.h"

#include <algorithm>

namespace hvk {

using limits::differsByMoreThanOne;
using limits::differsByOneOrMore;
using limits::roundedDown;
using limits::roundedUp;

double configuredLimitIncreaseFactor() {
    const auto config = DefaultConfig::shared().cardsConfig();
    if (!config || !config->maxLimitIncreaseFactor)
        return 2.0;
    return *config->maxLimitIncreaseFactor;
}

// The parameter `now` is called for the first date before it is moved into now_, which is declared
// after the dates and so initialised later. The selected dates copy the minimum start date, so all
// three begin at the same instant and the end only gets its one-day distance once the start is
// assigned.
ChangeSingleCardLimitViewModel::ChangeSingleCardLimitViewModel(Card card, CardLimitType limitType,
                                                               OnSuccess onSuccess, Now now)
    : ChangeCardLimitBaseViewModel(std::move(card), std::move(onSuccess))
    , temporaryLimitMinimumStartDate{this, now()}
    , temporaryLimitSelectedStartDate{this, temporaryLimitMinimumStartDate.peek()}
    , temporaryLimitSelectedEndDate{this, temporaryLimitMinimumStartDate.peek()}
    , limitType(limitType)
    , limitIncreaseFactor(configuredLimitIncreaseFactor())
    , now_(std::move(now)) {
    // Only an end date that has come too early is moved. With a start changed to 10 June, an end
    // of 5 June becomes 11 June, while an end of 20 June stays.
    temporaryLimitSelectedStartDate.setDidSet([this](const Date&) {
        const Date earliestEnd = temporaryLimitMinimumEndDate();
        if (temporaryLimitSelectedEndDate.peek() < earliestEnd)
            temporaryLimitSelectedEndDate = earliestEnd;
    });
    // Assignments made by setupCurrentLimits must not pass for a choice of the user's, hence the
    // settingUp_ test. Once set, the touched flag is not cleared again, not even by another setup.
    currentLimit.setDidSet([this](const Decimal&) {
        if (!settingUp_)
            currentLimitTouched_ = true;
    });
}

bool ChangeSingleCardLimitViewModel::handlesLimitType() const {
    return limitType == CardLimitType::daily || limitType == CardLimitType::monthly;
}

std::optional<Amount> ChangeSingleCardLimitViewModel::currentLimitAmount() const {
    const auto limits = debitLimit();
    if (!limits)
        return std::nullopt;
    if (limitType == CardLimitType::daily)
        return limits->daily;
    if (limitType == CardLimitType::monthly)
        return limits->monthly;
    return std::nullopt;
}

std::optional<Card::TemporaryLimit> ChangeSingleCardLimitViewModel::cardTemporaryLimit() const {
    const auto limits = debitLimit();
    if (!limits)
        return std::nullopt;
    if (limitType == CardLimitType::daily)
        return limits->dailyTemporary;
    if (limitType == CardLimitType::monthly)
        return limits->monthlyTemporary;
    return std::nullopt;
}

// The end instant itself still counts, and so does a limit whose period lies wholly in the future:
// only `to` is compared with the clock. The screen can therefore show and switch off a temporary
// limit that has yet to begin.
std::optional<Card::TemporaryLimit> ChangeSingleCardLimitViewModel::activeTemporaryLimit() const {
    auto temporary = cardTemporaryLimit();
    if (!temporary || temporary->to < now_())
        return std::nullopt;
    return temporary;
}

Date ChangeSingleCardLimitViewModel::temporaryLimitMinimumEndDate() const {
    const Date start = temporaryLimitSelectedStartDate.peek();
    return Calendar::current().date(CalendarComponent::day, 1, start).value_or(start);
}

bool ChangeSingleCardLimitViewModel::isCurrentLimitValid() const {
    return isValidLimitRange(minLimit, maxLimit, currentLimit, sliderStep);
}

bool ChangeSingleCardLimitViewModel::isCurrentTemporaryLimitValid() const {
    return isValidLimitRange(minLimit, maxLimit, currentTemporaryLimit, sliderStep);
}

// With a ceiling of 10000 and a maxLimit of 4000 the hint shows; once maxLimit is within one unit
// of the ceiling it goes away, as there is nothing left to raise.
bool ChangeSingleCardLimitViewModel::showsMaximumLimitHint() const {
    return limitType == CardLimitType::monthly && differsByMoreThanOne(limitIncreaseMaxValue, maxLimit.get());
}

std::string ChangeSingleCardLimitViewModel::sliderCurrency() const {
    const auto limits = debitLimit();
    return limits && limits->monthly ? limits->monthly->currency : std::string();
}

void ChangeSingleCardLimitViewModel::setupCurrentLimits() {
    settingUp_ = true;
    // The work sits in a lambda called on the spot, so its early returns leave only the lambda:
    // settingUp_ is still reset and the limit type still checked afterwards.
    [&] {
        const auto maximum = scannedMaximumLimit(AppCore::shared().cardMaxLimit.peek());
        if (!maximum) {
            setGeneralError(ChangeLimitsError::missingMaxMonthlyLimit);
            return;
        }
        const Decimal M = *maximum;
        // A first step taken from the overall maximum. It stands in for limits the card lacks, and
        // the monthly branch replaces it once the real upper bound is known.
        sliderStep = stepSize(M);
        const auto amount = currentLimitAmount();
        currentLimit = amount ? amount->value : sliderStep.peek();
        const auto active = activeTemporaryLimit();
        // Without an active temporary limit its slider starts at the standard limit, so merely
        // switching it on does not yet count as a change in hasChanges.
        currentTemporaryLimit = active ? active->limit.value : currentLimit.peek();
        const auto limits = debitLimit();
        // A daily limit may not exceed the monthly one. maxLimit keeps the exact monthly value
        // while the slider stops at the last whole step below: a monthly limit of 2550 with a step
        // of 100 gives maxLimit 2550 and sliderMax 2500.
        if (limitType == CardLimitType::daily) {
            const Decimal L = limits && limits->monthly ? limits->monthly->value : sliderStep.peek();
            const Decimal step = sliderStep.peek();
            minLimit = step;
            maxLimit = L;
            sliderMin = step;
            sliderMax = roundedDown(L, step);
        } else if (limitType == CardLimitType::monthly) {
            // A monthly limit may not fall below the daily one. Say the ceiling is 10000, the
            // standard limit 3000, the temporary one 4000 and the factor 2: reachable is 8000,
            // which is below the ceiling and becomes B. With a step of 500 and a daily limit of
            // 1250, maxLimit is 8000, minLimit 1250 and sliderMin 1500.
            const Decimal D = limits && limits->daily ? limits->daily->value : sliderStep.peek();
            minLimit = D;
            limitIncreaseMaxValue = roundedDown(M, stepSize(M));
            const auto reachable =
                scaledBy(std::max(currentLimit.peek(), currentTemporaryLimit.peek()), limitIncreaseFactor);
            if (!reachable) {
                // The card's limits times the factor are beyond any number: nothing to set up.
                setGeneralError(ChangeLimitsError::inputValidation);
                return;
            }
            const Decimal B = std::min(limitIncreaseMaxValue, *reachable);
            sliderStep = stepSize(B);
            const Decimal step = sliderStep.peek();
            maxLimit = roundedUp(B, step);
            sliderMin = roundedUp(D, step);
            sliderMax = maxLimit.peek();
        }
        temporaryLimitEnabled = active.has_value();
        // The start goes first because its observer may push the end date, which is then set
        // explicitly. A limit that ran from 1 to 20 June, opened on 10 June, shows 10 to 20 June:
        // the start is never before the minimum, the end never before start plus one day.
        temporaryLimitSelectedStartDate =
            std::max(temporaryLimitMinimumStartDate.peek(),
                     active ? active->from : temporaryLimitMinimumStartDate.peek());
        const Date earliestEnd = temporaryLimitMinimumEndDate();
        temporaryLimitSelectedEndDate = std::max(earliestEnd, active ? active->to : earliestEnd);
        if (!isCurrentLimitValid() || !isCurrentTemporaryLimitValid())
            setGeneralError(ChangeLimitsError::inputValidation);
    }();
    settingUp_ = false;
    if (!handlesLimitType())
        setGeneralError(ChangeLimitsError::invalidLimitType);
}

bool ChangeSingleCardLimitViewModel::standardLimitChanged() const {
    const auto amount = currentLimitAmount();
    // Without a limit on the card the slider starts at one step: that is no choice of the user's.
    if (!amount && !currentLimitTouched_)
        return false;
    // A missing limit compares as 0, so any touched slider standing at 1 or more counts. Against a
    // card limit of 3000, 3000.5 is unchanged and 3001 is changed.
    return differsByOneOrMore(currentLimit.get(), amount ? amount->value : Decimal(0));
}

bool ChangeSingleCardLimitViewModel::temporaryLimitChanged() const {
    const auto active = activeTemporaryLimit();
    const bool enabled = temporaryLimitEnabled.get();
    const bool switched = active.has_value() != enabled;
    const Date present = now_();
    const Date start = temporaryLimitSelectedStartDate.get();
    bool datesChanged = false;
    const bool datesUnchanged =
        start == temporaryLimitMinimumStartDate.get() && (active ? active->from : present) <= present;
    if (!datesUnchanged)
        datesChanged = !active || active->from != start || active->to != temporaryLimitSelectedEndDate.get();
    const bool amountChanged =
        differsByOneOrMore(currentTemporaryLimit.get(), active ? active->limit.value : Decimal(0));
    // Switching on or off is a change in itself; dates and amount matter only while the temporary
    // limit is on.
    return switched || (enabled && (datesChanged || amountChanged));
}

bool ChangeSingleCardLimitViewModel::hasChanges() const {
    // A temporary limit at most one unit from the standard one would have no effect, so it blocks
    // the whole change, even when the standard limit was moved too.
    if (temporaryLimitEnabled.get() && !differsByMoreThanOne(currentTemporaryLimit.get(), currentLimit.get()))
        return false;
    if (standardLimitChanged())
        return true;
    return temporaryLimitChanged();
}

std::vector<LimitEntry> ChangeSingleCardLimitViewModel::limitEntries() const {
    if (!handlesLimitType())
        return {};
    std::vector<LimitEntry> entries;
    if (standardLimitChanged())
        entries.push_back(LimitEntry{.type = limitType, .value = currentLimit.peek()});
    const CardLimitType temporaryType =
        limitType == CardLimitType::daily ? CardLimitType::dailyTemporary : CardLimitType::monthlyTemporary;
    const auto active = activeTemporaryLimit();
    // The entry carries the amount and both dates even if just one of them changed. It follows the
    // standard entry, so one request can hold both.
    if (temporaryLimitEnabled.peek() && temporaryLimitChanged()) {
        entries.push_back(LimitEntry{.type = temporaryType,
                                     .value = currentTemporaryLimit.peek(),
                                     .from = temporaryLimitSelectedStartDate.peek(),
                                     .to = temporaryLimitSelectedEndDate.peek()});
    } else if (active && !temporaryLimitEnabled.peek()) {
        // Switched off: the temporary limit ends now.
        entries.push_back(LimitEntry{.type = temporaryType,
                                     .value = Decimal(0),
                                     .from = std::max(now_(), active->from),
                                     .to = active->to});
    }
    return entries;
}

// Multiplies the current slider maximum, not the card's limit, so repeated calls keep climbing:
// with factor 2 and a ceiling of 10000, 4000 becomes 8000, then 10000. A product too large to
// represent leaves the bounds as they are.
void ChangeSingleCardLimitViewModel::increaseMaximumLimit() {
    const auto reachable = scaledBy(sliderMax.peek(), limitIncreaseFactor);
    if (!reachable)
        return;
    const Decimal V = std::min(limitIncreaseMaxValue, *reachable);
    sliderStep = stepSize(V);
    const Decimal step = sliderStep.peek();
    sliderMax = roundedUp(V, step);
    maxLimit = sliderMax.peek();
    const auto limits = debitLimit();
    // The step may have changed with the new maximum, so the lower end is rounded again to stay on
    // the same grid; minLimit keeps the exact daily limit.
    sliderMin = roundedUp(limits && limits->daily ? limits->daily->value : step, step);
}

void ChangeSingleCardLimitViewModel::onLimitChangeSuccess(const Card& updated) {
    dismissView.send();
    if (onSuccess)
        onSuccess(updated, L10n::cards_limit_management_change_single_limit_success_banner_title(),
                  L10n::cards_limit_management_change_single_limit_success_banner_message());
}

} // namespace hvk
