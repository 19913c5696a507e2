/*
 * Lays out the screen for changing one limit of a card, daily or monthly, with a temporary limit
 * beneath it where the card allows one. The sliders, the toggle and the date pickers are bound to
 * the model, whose state decides at each drawing which rows and sections are there. Sections are
 * gathered in order under fixed names and then framed as a list. The link in the maximum hint does
 * not open a page: an action placed around the screen recognises its address and calls the model
 * instead.
 */
#include "CardFeatures/LimitManagement/ChangeSingleCardLimitView.h"

#include "CardFeatures/LimitManagement/CardLimitSlider.h"
#include "CardFeatures/LimitManagement/ChangeSingleCardLimitViewModel.h"
#include "CardFeatures/LimitManagement/LimitScreenParts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomDatePicker.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "ui/RichText.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

using limit_screen::bind;
using SingleLimitModel = ChangeSingleCardLimitViewModel;

// The three texts that depend on the kind of limit, chosen together so that footer, description
// and title cannot disagree.
struct SingleLimitTexts {
    std::string footer, description, title;
};

SingleLimitTexts singleLimitTexts(CardLimitType type) {
    if (type == CardLimitType::daily)
        return {L10n::cards_limit_management_change_single_limit_daily_limit_section_footer(),
                L10n::cards_limit_management_change_single_limit_daily_information_section_description(),
                L10n::cards_limit_management_change_single_limit_daily_limit_screen_title()};
    if (type == CardLimitType::monthly)
        return {L10n::cards_limit_management_change_single_limit_monthly_limit_section_footer(),
                L10n::cards_limit_management_change_single_limit_monthly_information_section_description(),
                L10n::cards_limit_management_change_single_limit_monthly_limit_screen_title()};
    // Other kinds of limit have no texts here and give three empty strings; the screen is still
    // drawn.
    return {};
}

// The member pointer says which value of the model the slider edits, so the permanent and the
// temporary limit share one function. Bounds, labels and step are the same for both; only the
// bound value and the identifier differ.
AnyView singleLimitSlider(const std::shared_ptr<SingleLimitModel>& model,
                          Published<Decimal> SingleLimitModel::*value, const char* identifier) {
    const auto& m = *model;
    return AnyView(CardLimitSlider{.currentValue = bind(model, value),
                                   .minValue = m.sliderMin.get(),
                                   .maxValue = m.sliderMax.get(),
                                   .minLabelValue = m.minLimit.get(),
                                   .maxLabelValue = m.maxLimit.get(),
                                   .step = m.sliderStep.get(),
                                   .currency = m.sliderCurrency()})
        .padding(Edges::vertical, 16)
        .accessibilityIdentifier(identifier);
}

} // namespace

AnyView ChangeSingleCardLimitView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    const auto texts = singleLimitTexts(model.limitType);
    // Each section in a slot of its own: the failure banner that comes above the limits, or the
    // maximum hint that goes when the maximum is raised, leaves the identity of the controls
    // after it alone, so the one touched at that moment still takes the touch.
    std::vector<std::pair<std::string, AnyView>> sections;
    if (auto banner = limit_screen::errorBannerSection(viewModel))
        sections.emplace_back("error_banner", std::move(*banner));

    std::vector<AnyView> limitRows;
    // Without a valid limit the section holds no slider but still shows its footer.
    if (model.isCurrentLimitValid())
        limitRows.push_back(
            singleLimitSlider(viewModel, &SingleLimitModel::currentLimit, "card_limit_slider"));
    sections.emplace_back("limit",
                          Section(std::move(limitRows), AnyView(), limit_screen::footerText(texts.footer)));

    // Cards with another limit option get no temporary section at all, not even the toggle.
    if (model.card.actions.cardLimit == Card::LimitOption::temporaryChangeable) {
        std::vector<AnyView> rows{
            Toggle(L10n::cards_limit_management_change_single_limit_temporary_limit_toggle(),
                   bind(viewModel, &SingleLimitModel::temporaryLimitEnabled))
                .toggleStyle(ToggleStyle::switch_)
                .tint(ColorAssets::standardMain500())
                .accessibilityIdentifier("card_limit_temporary_toggle")};
        // While the toggle is off it is the section's only row. The slider and dates are bound to
        // the model's own values, so taking the rows away does not by itself reset what was
        // chosen.
        if (model.temporaryLimitEnabled.get()) {
            // Checked apart from the permanent limit: when only the temporary value is out of
            // range, its slider is missing while both date pickers remain.
            if (model.isCurrentTemporaryLimitValid())
                rows.push_back(singleLimitSlider(viewModel, &SingleLimitModel::currentTemporaryLimit,
                                                 "card_limit_temporary_slider"));
            rows.push_back(
                AnyView(
                    CustomDatePicker(
                        L10n::cards_limit_management_change_single_limit_temporary_limit_start_date_label(),
                        bind(viewModel, &SingleLimitModel::temporaryLimitSelectedStartDate),
                        model.temporaryLimitMinimumStartDate.get(), std::nullopt, false, false))
                    .accessibilityIdentifier("card_limit_temporary_start"));
            rows.push_back(
                AnyView(CustomDatePicker(
                            L10n::cards_limit_management_change_single_limit_temporary_limit_end_date_label(),
                            bind(viewModel, &SingleLimitModel::temporaryLimitSelectedEndDate),
                            model.temporaryLimitMinimumEndDate(), std::nullopt, false, false))
                    .accessibilityIdentifier("card_limit_temporary_end"));
        }
        // Done once after the rows are gathered, so that the optional ones get the same background
        // as the toggle.
        for (auto& row : rows)
            row = row.listRowBackground(ColorAssets::backgroundSurface());
        sections.emplace_back("temporary", Section(std::move(rows)));
    }

    sections.emplace_back(
        "information",
        limit_screen::informationSection(
            L10n::cards_limit_management_change_single_limit_information_section_title(), texts.description));

    // The hint is a plain sentence followed by a link word. Its link target is the same constant
    // that the open action below compares with; if the two differed, a tap would go to the
    // system's handling.
    if (model.showsMaximumLimitHint()) {
        AttributedText hint;
        hint.plain(
                L10n::
                    cards_limit_management_change_single_limit_monthly_information_section_description_maximum_limit())
            .link(
                L10n::
                    cards_limit_management_change_single_limit_monthly_information_section_description_maximum_limit_link_word(),
                urlStringForMaxLimitIncrease);
        sections.emplace_back(
            "maximum_hint",
            initWithFooter(
                VStack(
                    {.alignment = HAlign::leading, .spacing = 4},
                    {Text(
                         L10n::
                             cards_limit_management_change_single_limit_information_section_title_maximum_limit())
                         .font(Typography::bodyStrongXS()),
                     Text(hint)
                         .font(Typography::bodyRegularXS())
                         .tint(ColorAssets::typographyTextSecondary())})
                    .foregroundColor(ColorAssets::typographyTextSecondary())
                    .accessibilityIdentifier("card_limit_maximum_hint")));
    }

    sections.emplace_back("change", limit_screen::changeButtonSection(viewModel, model.hasChanges()));

    auto screen = limit_screen::screenFrame(List({detail::forEach(std::move(sections))}), viewModel,
                                            isPresented, texts.title);
    // The raise link is caught here; every other link opens as usual.
    const auto system = cx.environment(OpenURLKey{});
    // The action lives in the screen's environment, so it holds the model weakly and does not
    // extend its life.
    std::weak_ptr<SingleLimitModel> weak = viewModel;
    screen = screen.environment<OpenURLKey>(
        OpenURLAction([weak, system, target = urlStringForMaxLimitIncrease](const std::string& url) {
            // The whole string must match. A match ends here even when the model is already gone,
            // so the raise link never reaches the surrounding action.
            if (url == target) {
                if (auto m = weak.lock())
                    m->increaseMaximumLimit();
                return;
            }
            system(url);
        }));
    return screen.accessibilityIdentifier("card_limit_single");
}

} // namespace hvk
