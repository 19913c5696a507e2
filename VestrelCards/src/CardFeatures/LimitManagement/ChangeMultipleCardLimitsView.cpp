/*
 * Lays out the two sliders, the information text and the change button for the daily and the
 * monthly limit. The sliders write straight into the shared model, and each takes one bound from
 * the other's current value, so moving one shifts the range of the other at the next drawing. The
 * validity checks of the model decide whether a slider appears at all. Every section is stored
 * with a name as its key, and the list is built from those pairs.
 */
#include "CardFeatures/LimitManagement/ChangeMultipleCardLimitsView.h"

#include "CardFeatures/LimitManagement/CardLimitSlider.h"
#include "CardFeatures/LimitManagement/ChangeMultipleCardLimitsViewModel.h"
#include "CardFeatures/LimitManagement/LimitScreenParts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

AnyView ChangeMultipleCardLimitsView::body(ViewContext& cx) const {
    using Model = ChangeMultipleCardLimitsViewModel;
    using limit_screen::bind;
    using limit_screen::footerText;
    auto& model = cx.observedObject(viewModel);
    const std::string currency = model.sliderCurrency();
    const Decimal step = model.sliderStep.get();

    // Each section in a slot of its own: the failure banner that comes above the sliders leaves
    // the identity of the controls after it alone, so the one touched at that moment still takes
    // the touch.
    std::vector<std::pair<std::string, AnyView>> sections;
    if (auto banner = limit_screen::errorBannerSection(viewModel))
        sections.emplace_back("error_banner", std::move(*banner));

    std::vector<AnyView> monthly;
    // The lower label shows the exact daily limit while the slider begins at a whole step: with a
    // daily limit of 250 and step 100 the label says 250 and the slider starts at 300. When the
    // range is not valid the section keeps its header and footer but has no slider.
    if (model.isMonthlySliderValid())
        monthly.push_back(AnyView(CardLimitSlider{.currentValue = bind(viewModel, &Model::currentMonthly),
                                                  .minValue = model.monthlySliderMinimum(),
                                                  .maxValue = model.maxMonthlyLimit.get(),
                                                  .minLabelValue = model.currentDaily.get(),
                                                  .maxLabelValue = model.maxMonthlyLimit.get(),
                                                  .step = step,
                                                  .currency = currency})
                              .padding(Edges::vertical, 16)
                              .accessibilityIdentifier("card_limit_monthly_slider"));
    sections.emplace_back(
        "monthly",
        Section(std::move(monthly),
                footerText(L10n::cards_limit_management_change_multiple_limits_monthly_section_header()),
                footerText(L10n::cards_limit_management_change_multiple_limits_monthly_section_footer())));

    // The daily slider's bounds cross when the monthly limit is below one step; it is then left out.
    std::vector<AnyView> daily;
    // isDailySliderValid measures against the contract's maximum and not the chosen monthly limit,
    // so the second test is needed. With step 100 and a monthly limit of 50 the upper bound is 0,
    // below the minimum of 100, and the slider goes. At a monthly limit of 100 both bounds are
    // 100, and it stays but cannot be moved.
    if (model.isDailySliderValid() && model.minDailyLimit.get() <= model.dailySliderMaximum())
        daily.push_back(AnyView(CardLimitSlider{.currentValue = bind(viewModel, &Model::currentDaily),
                                                .minValue = model.minDailyLimit.get(),
                                                .maxValue = model.dailySliderMaximum(),
                                                .minLabelValue = model.minDailyLimit.get(),
                                                .maxLabelValue = model.currentMonthly.get(),
                                                .step = step,
                                                .currency = currency})
                            .padding(Edges::vertical, 16)
                            .accessibilityIdentifier("card_limit_daily_slider"));
    // Added whether or not the slider is there, so the texts stay when a low monthly limit takes
    // the slider away.
    sections.emplace_back(
        "daily",
        Section(std::move(daily),
                footerText(L10n::cards_limit_management_change_multiple_limits_daily_section_header()),
                footerText(L10n::cards_limit_management_change_multiple_limits_daily_section_footer())));

    sections.emplace_back(
        "information",
        limit_screen::informationSection(
            L10n::cards_limit_management_change_multiple_limits_information_section_title(),
            L10n::cards_limit_management_change_multiple_limits_information_section_description()));
    sections.emplace_back("change", limit_screen::changeButtonSection(viewModel, model.hasChanges()));

    // The names paired with the sections identify them from one drawing to the next, so they must
    // be distinct and must not depend on a section's position.
    return limit_screen::screenFrame(List({detail::forEach(std::move(sections))}), viewModel, isPresented,
                                     L10n::cards_limit_management_change_multiple_limits_screen_title())
        .accessibilityIdentifier("card_limit_combined");
}

} // namespace hvk
