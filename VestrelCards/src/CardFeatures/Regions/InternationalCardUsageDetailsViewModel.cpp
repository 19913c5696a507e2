/*
 * Holds the edited use of a card in one region and sends it. The constructor copies the region's
 * state into the published fields, then installs the observers that keep the end after the start,
 * and last subscribes to the provider. The has...Changed() methods compare the fields with the
 * untouched `region`, and canSave() combines them with the check of the period. saveChanges()
 * writes the provider's input, and the answer comes back through the output subscription, which
 * reports it and closes the screen.
 */
#include "CardFeatures/Regions/InternationalCardUsageDetailsViewModel.h"

#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/UI/ErrorClassification.h"

namespace hvk {

InternationalCardUsageDetailsViewModel::InternationalCardUsageDetailsViewModel(
    Region region, Card card, std::function<void(const Region&)> onSuccess, CardSettingsLoaders loaders)
    : region(std::move(region))
    , card(std::move(card))
    , onSuccess(std::move(onSuccess))
    , updateRegionProvider(
          loaders.provider<Input, Region>([](const VeslApiCardsProtocol& api, const Input& input) {
              const auto& [id, issuer, regionId, body] = input;
              return api.updateRegionBlockingState(id, issuer, regionId, body);
          }))
    , loaders_(std::move(loaders)) {
    // Read once, so that without a stored range start and end are the same moment. It needs
    // `loaders_`, which is initialized last, so it can't move into the initializer list.
    const Date created = now();
    // `this->` matters here: the parameter of the same name has been moved from.
    const auto& range = this->region.timeRange;
    allowUse = this->region.allowsUse();
    timeRestriction = this->region.hasTimeRestriction();
    startDate = range ? range->from : created;
    initialStartDate = startDate.peek();
    endDate = range ? range->to : created;

    // Set after the initial values, so that these do not run.
    startDate.setDidSet([this](const Date&) {
        // With a period of 1 to 10 June, a start moved to 20 June sets the end to 4 July, while a
        // start moved to 5 June leaves it alone. If the calendar gives no date, the end stays as
        // it was.
        const Date start = startDate.peek();
        if (start > endDate.peek())
            if (auto end = twoWeeksAfter(start))
                endDate = *end;
    });
    // A period that is switched on ends after it starts, never at the same moment.
    timeRestriction.setDidSet([this](const bool& before) {
        // Acts only on the change from off to on. For a region without a range, opened on 3 March,
        // both dates are that moment and the end becomes 17 March; a later end is kept.
        if (!before && timeRestriction.peek() && !(endDate.peek() > startDate.peek()))
            if (auto end = twoWeeksAfter(startDate.peek()))
                endDate = *end;
    });

    const auto alive = lifetime();
    const auto& scheduler = loaders_.scheduler;
    updateRegionProvider->output.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<Region>& answer) {
            if (!answer || !alive.lock())
                return;
            // The caller gets the back-end's region, not the local choices, and gets it before the
            // screen is told to close.
            if (this->onSuccess)
                this->onSuccess(*answer);
            dismissView.send();
        })
        .store(cancellables);
    // A success clears the failure before it, so no stale banner stays beside it.
    updateRegionProvider->error.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<Error>& failure) {
            if (alive.lock())
                error = failure;
        })
        .store(cancellables);
    updateRegionProvider->isLoading.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

InternationalCardUsageDetailsViewModel::~InternationalCardUsageDetailsViewModel() {
    // `updateRegionProvider` is declared after the subscriptions and would otherwise be released
    // before them.
    cancellables.clear();
}

Date InternationalCardUsageDetailsViewModel::now() const {
    return loaders_.now ? loaders_.now() : Date::now();
}

std::optional<Date> InternationalCardUsageDetailsViewModel::twoWeeksAfter(Date start) const {
    // Counted in calendar days, not as a fixed number of hours.
    return loaders_.calendar.date(CalendarComponent::day, 14, start);
}

Region::BlockingState InternationalCardUsageDetailsViewModel::selectedBlockingState() const {
    if (!allowUse.value())
        return Region::BlockingState::blocked;
    return timeRestriction.value() ? Region::BlockingState::temporaryActive : Region::BlockingState::active;
}

bool InternationalCardUsageDetailsViewModel::hasAllowUseChanged() const {
    return allowUse.value() != region.allowsUse();
}

bool InternationalCardUsageDetailsViewModel::hasTimeRestrictionChanged() const {
    return timeRestriction.value() != region.hasTimeRestriction();
}

bool InternationalCardUsageDetailsViewModel::hasTimeRangeChanged() const {
    // Without a stored range there is nothing to compare; a period added to such a region counts
    // through hasTimeRestrictionChanged() instead.
    const auto& range = region.timeRange;
    return range && (range->from != startDate.value() || range->to != endDate.value());
}

bool InternationalCardUsageDetailsViewModel::hasValidPeriod() const {
    return selectedBlockingState() != Region::BlockingState::temporaryActive ||
           endDate.value() > startDate.value();
}

bool InternationalCardUsageDetailsViewModel::canSave() const {
    const bool changed = hasAllowUseChanged() || hasTimeRestrictionChanged() || hasTimeRangeChanged();
    return changed && hasValidPeriod();
}

bool InternationalCardUsageDetailsViewModel::showsStartDateOutOfRange() const {
    const Date start = startDate.value();
    // Marks a stored start that already lies in the past, for as long as it is untouched. A stored
    // 1 May seen on 5 May is marked; picking any date there stores at least the current moment,
    // which ends the mark.
    return start < now() && start == initialStartDate;
}

bool InternationalCardUsageDetailsViewModel::hasGeneralError() const {
    const auto& failure = error.value();
    return failure && !isNotConnectedToInternet(*failure) && !isInternalServerError(*failure);
}

Binding<Date> InternationalCardUsageDetailsViewModel::startBinding(
    const std::shared_ptr<InternationalCardUsageDetailsViewModel>& self) const {
    std::weak_ptr<InternationalCardUsageDetailsViewModel> weak = self;
    // The getter returns the value of this pass of the body, and the next pass builds a new
    // binding. The setter goes through the weak pointer, as this method is const, and its write
    // also runs the observer that may move the end.
    const Date shown = startDate.value();
    return Binding<Date>([shown] { return shown; },
                         [weak](Date date) {
                             auto model = weak.lock();
                             if (!model)
                                 return;
                             const Date current = model->now();
                             model->startDate = date < current ? current : date;
                         });
}

void InternationalCardUsageDetailsViewModel::saveChanges() {
    // The button is off then; a period that ends when it starts is never sent.
    if (!hasValidPeriod())
        return;
    const auto state = selectedBlockingState();
    UpdateRegionBlockingStateRequestBody body;
    body.blockingState = state;
    body.regionName = region.regionName;
    body.signature = region.signature;
    // The dates keep their values when the period is switched off, so they are added only for the
    // state that uses them.
    if (state == Region::BlockingState::temporaryActive)
        body.timeRange = TimeRange{startDate.peek(), endDate.peek()};
    updateRegionProvider->input = Input{card.id, card.product.issuer, region.regionId, std::move(body)};
}

} // namespace hvk
