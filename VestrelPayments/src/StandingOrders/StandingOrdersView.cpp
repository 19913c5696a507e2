/*
 * Builds the form rows for a standing order: start, repetition, weekend rule, end rule and a
 * preview of the next dates. Which rows appear follows from the model's current repetition and end
 * rule. Edits go through bindings into the view model, whose change handlers ask for new dates;
 * the answer comes back as dates, a loading flag or a warning. Only the raw text of the count
 * field and its focus are kept in the view.
 */
#include "VestrelPayments/StandingOrders/StandingOrdersView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CustomDatePicker.h"
#include "VestrelCore/UI/KeyboardDoneButtonViewModifier.h"
#include "VestrelCore/UI/MenuPicker.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelCore/UI/WheelPicker.h"
#include "VestrelPayments/StandingOrders/FutureExecutionsView.h"
#include "VestrelPayments/StandingOrders/StandingOrderBindings.h"
#include "VestrelPayments/StandingOrders/StandingOrdersViewModel.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

namespace {

// Has to stay equal to the view model's pausedStateId, because both decide when a paused order has
// dates to show.
constexpr int pausedOrderStateId = 901;

// Must split the frequencies as the view model does: it sends the weekday for these two, so
// another split would show a picker whose value is not used.
bool hasWeekdayRule(EventFrequency frequency) {
    return frequency == EventFrequency::weekly || frequency == EventFrequency::biweekly;
}

} // namespace

// Follows the condition under which the view model requests dates. A new order shows them, an
// edited one only while active, or while paused with the pause switched off. An edited order
// without a known state shows none, and an order marked invalid shows the warning instead.
bool StandingOrdersView::showsNextExecutionDates(const StandingOrdersViewModel& model) {
    if (model.invalidStandingOrderDetails.get())
        return false;
    const auto& state = model.paymentState.get();
    return !model.updatingStandingOrder || model.isActiveStandingOrder() ||
           (!model.isStandingOrderSuspended.get() && state && state->id == pausedOrderStateId);
}

AnyView StandingOrdersView::body(ViewContext& cx) const {
    const auto& viewModel = standingOrdersViewModel;
    auto& model = cx.observedObject(viewModel);
    const bool isReadOnly = cx.environment(ReadOnlyKey{});
    // The typed text lives apart from the model so that an entry which is no valid count can stay
    // in the field.
    auto& inputText = cx.state<std::string>(std::string());
    auto& isEditing = cx.state<bool>(false);

    std::vector<AnyView> rows;
    rows.push_back(AnyView(CustomDatePicker(L10n::payment_wizard_standing_order_first_execution(),
                                            bindStandingOrder(viewModel, &StandingOrdersViewModel::eventRangeBeginDate),
                                            model.firstPossibleExecutionDate.get(),
                                            model.lastPossibleExecutionDate.get(), false, true))
                       .accessibilityIdentifier("standing_order_first_execution"));
    // Read once, so the title of the picker and the choice of the row below it rest on the same
    // value.
    const auto repetition = model.repetition.get();
    rows.push_back(AnyView(MenuPicker<EventFrequency>(
                               L10n::payment_wizard_standing_order_repetition(), localizedTitle(repetition),
                               bindStandingOrder(viewModel, &StandingOrdersViewModel::repetition),
                               optionType<EventFrequency>))
                       .accessibilityIdentifier("standing_order_repetition"));
    // Weekly and biweekly orders take a weekday, daily ones need no further choice, and the
    // remaining frequencies take a day of the month. That day uses its own binding, which also
    // records that the user picked it; a plain binding would let the next change of the start date
    // overwrite the choice.
    if (hasWeekdayRule(repetition))
        rows.push_back(AnyView(MenuPicker<DayOfWeek>(
                                   L10n::payment_wizard_standing_order_weekly_repetition_preference(),
                                   localizedTitle(model.weeklyRepetitionDetails.get()),
                                   bindStandingOrder(viewModel, &StandingOrdersViewModel::weeklyRepetitionDetails),
                                   optionType<DayOfWeek>))
                           .accessibilityIdentifier("standing_order_weekday"));
    else if (repetition != EventFrequency::daily)
        rows.push_back(AnyView(WheelPicker<DayOfMonth>(
                                   L10n::payment_wizard_standing_order_monthly_repetition_preference(),
                                   localizedTitle(model.monthlyRepetitionDetails.get()),
                                   dayOfMonthBinding(viewModel), optionType<DayOfMonth>))
                           .accessibilityIdentifier("standing_order_day_of_month"));
    rows.push_back(AnyView(MenuPicker<NonWorkingDayExecution>(
                               L10n::payment_wizard_standing_order_weekend_holiday_label(),
                               localizedTitle(model.weekendAndHolidayMode.get()),
                               bindStandingOrder(viewModel, &StandingOrdersViewModel::weekendAndHolidayMode),
                               optionType<NonWorkingDayExecution>))
                       .accessibilityIdentifier("standing_order_weekend_rule"));
    const auto end = model.endOfExecution.get();
    rows.push_back(AnyView(MenuPicker<ExecutionEnd>(L10n::payment_wizard_standing_order_valid_until_label(),
                                                    localizedTitle(end),
                                                    bindStandingOrder(viewModel, &StandingOrdersViewModel::endOfExecution),
                                                    optionType<ExecutionEnd>))
                       .accessibilityIdentifier("standing_order_end_rule"));
    if (end == ExecutionEnd::date) {
        // The range begins at the later of the start date and the first possible date, so no end
        // before the start is offered. With a start on 10 May and a first possible date of 3 May
        // it opens at 10 May.
        rows.push_back(AnyView(CustomDatePicker(L10n::payment_wizard_standing_order_ending_on_date(),
                                                bindStandingOrder(viewModel, &StandingOrdersViewModel::endOfExecutionDate),
                                                model.earliestEndDate(), model.lastPossibleExecutionDate.get(), false,
                                                false))
                           .accessibilityIdentifier("standing_order_end_date"));
    } else if (end == ExecutionEnd::executions) {
        const NumberOfExecutionsText text{viewModel, numberOfExecutionsMaxCount};
        // Reading depends on the focus: typed text while editing or under a problem, the model's
        // count otherwise.
        Binding<std::string> binding(
            [text, isEditing, inputText] { return text.read(*isEditing, *inputText); },
            [text, inputText](std::string value) {
                // The write works on a plain string, so it gets a copy, which is then put back
                // into the view state. It is stored even when the count is rejected.
                auto typed = *inputText;
                text.write(typed, value);
                inputText.set(typed);
            });
        // Ties the focus to isEditing. When the focus leaves, a field whose text gave neither
        // number nor problem therefore changes to 1, the count the model holds by then.
        Binding<bool> editing([isEditing] { return *isEditing; }, [isEditing](bool now) { isEditing.set(now); });
        auto field = keyboardDoneButton(TextField("", binding)
                                            .keyboardType(KeyboardType::numberPad)
                                            .multilineTextAlignment(TextAlignment::trailing)
                                            .fixedSize()
                                            .focused(editing)
                                            .disabled(isReadOnly)
                                            .accessibilityLabel(L10n::payment_wizard_standing_order_number_of_repetitions()));
        // The visible label is hidden from accessibility because the field carries the same text
        // as its own label; otherwise it would be announced twice.
        rows.push_back(HStack({.alignment = VAlign::center},
                              {Text(L10n::payment_wizard_standing_order_number_of_repetitions())
                                   .layoutPriority(1)
                                   .accessibilityHidden(),
                               Spacer(), field})
                           .accessibilityIdentifier("standing_order_number_of_executions"));
        // The rejected text stays in the field above this message, while the model keeps its last
        // valid count.
        if (const auto& problem = model.numberOfExecutionsProblem.get())
            rows.push_back(Text(numberProblemMessage(*problem, 0))
                               .font(Typography::bodyRegularXS())
                               .foregroundColor(ColorAssets::semanticNegative500())
                               .accessibilityIdentifier("standing_order_number_of_executions_problem"));
    }
    // While a request runs the spinner takes the place of the earlier dates, which may no longer
    // fit the form. An empty list adds no row.
    if (showsNextExecutionDates(model)) {
        if (model.recurringEventsAreLoading.get())
            rows.push_back(HStack({Spacer(), ProgressView(), Spacer()}).accessibilityIdentifier("standing_order_dates_loading"));
        else if (!model.nextExecutionDates.get().empty())
            rows.push_back(AnyView(FutureExecutionsView(model.nextExecutionDates.get())));
    }
    // The warning waits for the end of loading, since until then the flag still belongs to the
    // previous answer. Its binding is constantly true, so it goes away only when the model clears
    // the flag or a new request starts loading.
    if (model.invalidStandingOrderDetails.get() && !model.recurringEventsAreLoading.get())
        rows.push_back(AnyView(StatusBanner::initWithHtmlContent(
                                   status_banner::Warning{.autoDismiss = false},
                                   L10n::payment_wizard_execution_standing_order_no_execution_dates_warning_title(), {},
                                   L10n::payment_wizard_execution_standing_order_no_execution_dates_warning_description(),
                                   false, true, Binding<bool>::constant(true), 20, 5))
                           .fixedSize(false, true)
                           .accessibilityIdentifier("standing_order_no_dates_warning"));
    return Group(std::move(rows));
}

} // namespace hvk
