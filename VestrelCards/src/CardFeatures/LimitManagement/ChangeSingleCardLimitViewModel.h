#pragma once
// One limit of a card, daily or monthly, and where the card allows it a temporary limit of the
// same kind for a chosen period. The slider bounds come from the card, the contract's maximum
// card limit and the configured increase factor; only what the user changed is sent.
#include "CardFeatures/LimitManagement/ChangeCardLimitBaseViewModel.h"
#include "VestrelCards/Models/CardLimitType.h"
#include "foundation/Date.h"

#include <functional>
#include <optional>

namespace hvk {

class ChangeSingleCardLimitViewModel : public ChangeCardLimitBaseViewModel {
public:
    using Now = std::function<Date()>;

    /// Use `make<ChangeSingleCardLimitViewModel>(card, limitType, onSuccess)`; `now` is the clock
    /// of the temporary limit's dates.
    ChangeSingleCardLimitViewModel(Card card, CardLimitType limitType, OnSuccess onSuccess,
                                   Now now = Date::now);

    Published<Decimal> currentLimit{this, Decimal(0)};
    Published<Decimal> currentTemporaryLimit{this, Decimal(0)};
    Published<Decimal> minLimit{this, Decimal(100)};
    Published<Decimal> maxLimit{this, Decimal(0)};
    Published<Decimal> sliderMin{this, Decimal(100)};
    Published<Decimal> sliderMax{this, Decimal(0)};
    Published<bool> temporaryLimitEnabled{this, false};
    Published<Date> temporaryLimitMinimumStartDate;
    /// Every assignment moves the end date to at least one day after it.
    Published<Date> temporaryLimitSelectedStartDate;
    Published<Date> temporaryLimitSelectedEndDate;
    const CardLimitType limitType;
    const double limitIncreaseFactor;
    Decimal limitIncreaseMaxValue = 0;

    std::optional<Amount> currentLimitAmount() const;
    std::optional<Card::TemporaryLimit> cardTemporaryLimit() const;
    /// The card's temporary limit unless it has ended.
    std::optional<Card::TemporaryLimit> activeTemporaryLimit() const;
    Date temporaryLimitMinimumEndDate() const;
    bool isCurrentLimitValid() const;
    bool isCurrentTemporaryLimitValid() const;
    bool showsMaximumLimitHint() const;
    bool temporaryLimitChanged() const;
    /// The user moved the main slider since the screen opened.
    bool currentLimitTouched() const { return currentLimitTouched_; }

    /// The limit type is daily or monthly.
    bool handlesLimitType() const;
    /// The currency of the card's monthly limit, empty when it has none.
    std::string sliderCurrency() const;

    /// Raises the reachable maximum by the increase factor, up to the contract's maximum.
    void increaseMaximumLimit();

    bool hasChanges() const override;
    std::vector<LimitEntry> limitEntries() const override;
    void onLimitChangeSuccess(const Card& card) override;
    void setupCurrentLimits() override;

private:
    /// The standard limit counts as changed: it differs by 1 or more from the card's, and, when
    /// the card has none, the user has moved the slider.
    bool standardLimitChanged() const;

    Now now_;
    bool currentLimitTouched_ = false;
    bool settingUp_ = false;
};

/// The configured `maxLimitIncreaseFactor`, 2.0 when the configuration has none.
double configuredLimitIncreaseFactor();

} // namespace hvk
