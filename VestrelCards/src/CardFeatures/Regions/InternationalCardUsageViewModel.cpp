/*
 * Loads the regions of a card and words each region's state, once for the eye and once for speech.
 * loadRegions sets the provider's input, which starts the call; the constructor's subscriptions
 * bring the answer, the failure and the loading flag back into the published members.
 * replaceRegion edits the list already held, and the two text methods need only a region and a
 * calendar.
 */
#include "CardFeatures/Regions/InternationalCardUsageViewModel.h"

#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorClassification.h"

namespace hvk {

// The provider copies `loaders` before the last initializer moves it away. This works because
// regionsProvider is declared ahead of loaders_; with the declarations swapped, the provider would
// be built from a moved-from object.
InternationalCardUsageViewModel::InternationalCardUsageViewModel(Card card, CardSettingsLoaders loaders)
    : card(std::move(card))
    , regionsProvider(loaders.provider<Input, CardRegionsResponse>(
          [](const VeslApiCardsProtocol& api, const Input& input) {
              return api.getRegions(input.first, input.second);
          }))
    , loaders_(std::move(loaders)) {
    // Values arrive through the scheduler, so a sink could run after this object is gone. Each
    // sink checks this token before it touches a member through `this`.
    const auto alive = lifetime();
    const auto& scheduler = loaders_.scheduler;
    regionsProvider->output.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<CardRegionsResponse>& answer) {
            // An empty output is skipped, so rows already held stay as they are.
            if (answer && alive.lock())
                regions = answer->regions;
        })
        .store(cancellables);
    // A load that succeeds clears the failure of the one before.
    regionsProvider->error.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<Error>& failure) {
            if (alive.lock())
                error = failure;
        })
        .store(cancellables);
    regionsProvider->isLoading.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

InternationalCardUsageViewModel::~InternationalCardUsageViewModel() {
    cancellables.clear();
}

void InternationalCardUsageViewModel::loadRegions() {
    // A failed first load or an answer without regions leaves the list empty, so the next call
    // loads again.
    if (!regions.peek().empty())
        return;
    regionsProvider->input = Input{card.id, card.product.issuer};
}

// False without a failure, and also for a missing connection or an internal server error.
bool InternationalCardUsageViewModel::hasGeneralError() const {
    const auto& failure = error.value();
    return failure && !isNotConnectedToInternet(*failure) && !isInternalServerError(*failure);
}

// Works on a copy and assigns it once, so observers see one finished list. An id that is not in
// the list adds nothing.
void InternationalCardUsageViewModel::replaceRegion(const Region& region) {
    auto updated = regions.peek();
    for (auto& existing : updated)
        if (existing.regionId == region.regionId)
            existing = region;
    regions = std::move(updated);
}

std::string InternationalCardUsageItemViewModel::stateText() const {
    using enum Region::BlockingState;
    const auto& range = region.timeRange;
    switch (region.blockingState) {
    case active:
        return L10n::cards_geo_blocking_state_active();
    case blocked:
        if (range)
            return L10n::cards_geo_blocking_state_blocked_with_dates(longDateText(range->from, calendar),
                                                                     longDateText(range->to, calendar));
        return L10n::cards_geo_blocking_state_blocked();
    // Without both dates in a range, a temporary permission reads like a plain active one.
    case temporaryActive:
        if (range)
            return L10n::cards_geo_blocking_state_temporary_active(longDateText(range->from, calendar),
                                                                   longDateText(range->to, calendar));
        return L10n::cards_geo_blocking_state_active();
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

std::string InternationalCardUsageItemViewModel::stateVoiceOverText() const {
    using enum Region::BlockingState;
    const auto& range = region.timeRange;
    switch (region.blockingState) {
    case active:
        return L10n::cards_geo_blocking_state_permitted_usage_voice();
    case blocked:
        // With dates the spoken text equals the visible one; only the undated wording differs.
        if (range)
            return L10n::cards_geo_blocking_state_blocked_with_dates(longDateText(range->from, calendar),
                                                                     longDateText(range->to, calendar));
        return L10n::cards_geo_blocking_state_blocked_voice();
    case temporaryActive:
        if (range)
            return L10n::cards_geo_blocking_state_permitted_usage_voice_with_params(
                longDateText(range->from, calendar), longDateText(range->to, calendar));
        return L10n::cards_geo_blocking_state_permitted_usage_voice();
    }
    return {};
}

} // namespace hvk
