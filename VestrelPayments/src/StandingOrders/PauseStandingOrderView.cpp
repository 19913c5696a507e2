/*
 * Draws the section that pauses a standing order: a switch, and below it the start and end of the
 * pause. The dates live in the view model, while the view state holds one flag that keeps the end
 * picker open. Pickers, taps and the switch go through Actions, which changes the model and the
 * flag together. A pause without an end date runs until it is revoked.
 */
#include "VestrelPayments/StandingOrders/PauseStandingOrderView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelPayments/StandingOrders/StandingOrderBindings.h"
#include "VestrelPayments/StandingOrders/StandingOrdersViewModel.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

namespace {

constexpr int runningPauseStateId = 901;

// An order whose state is not known counts as not paused.
bool isPausedOrder(const StandingOrdersViewModel& model) {
    const auto& state = model.paymentState.peek();
    return state && state->id == runningPauseStateId;
}

} // namespace

using Actions = PauseStandingOrderView::Actions;

// Without a chosen start the first possible execution date stands in, so the picker and the
// comparisons have a date to work with.
Date Actions::pauseStart() const {
    return viewModel->selectedSuspensionBeginDate.peek().value_or(viewModel->firstPossibleExecutionDate.peek());
}

// With no end chosen, the picker stands on the start date.
Date Actions::pauseEnd() const { return viewModel->selectedSuspensionEndDate.peek().value_or(pauseStart()); }

void Actions::setPauseStart(Date date, bool& showClearEndDateButton) const {
    viewModel->selectedSuspensionBeginDate = date;
    // A start moved past the end makes the pause open-ended again. With the end on 10 March, a
    // start on 12 March clears it, and a start on 10 March keeps it.
    if (const auto end = viewModel->selectedSuspensionEndDate.peek(); end && *end < date)
        clearEnd(showClearEndDateButton);
}

void Actions::setPauseEnd(Date date, bool& showClearEndDateButton) const {
    // Changing the end of a running pause restarts it on the first possible date.
    if (isPausedOrder(*viewModel)) {
        viewModel->suspensionRangeBeginDate = viewModel->firstPossibleExecutionDate.peek();
        // The flag does more than show the notice: in body it also brings back the start row,
        // which is hidden for a running pause.
        viewModel->adjustedDateBannerPresented = true;
    }
    // The end has to lie after the start. The same day or an earlier one is not stored and clears
    // the end instead.
    if (pauseStart() < date)
        viewModel->selectedSuspensionEndDate = date;
    else
        clearEnd(showClearEndDateButton);
}

// The date and the flag go together, because body returns to the "until revoked" row when there is
// neither an end date nor the flag.
void Actions::clearEnd(bool& showClearEndDateButton) const {
    viewModel->selectedSuspensionEndDate = std::nullopt;
    showClearEndDateButton = false;
}

void Actions::chooseEnd(bool& showClearEndDateButton) const {
    // An end that is already chosen is kept; the model proposes one just when there is none.
    if (!viewModel->selectedSuspensionEndDate.peek())
        viewModel->resetSelectedSuspensionEndDate();
    showClearEndDateButton = true;
}

void Actions::pauseSwitched(bool isOn, bool& showClearEndDateButton) const {
    if (isOn) {
        viewModel->resetSelectedSuspensionBeginDate();
        // Takes over the end of the order's existing pause range. If there is none, the new pause
        // starts out open-ended.
        viewModel->selectedSuspensionEndDate = viewModel->suspensionRangeEndDate.peek();
        return;
    }
    // The end date is not touched when switching off; switching on again overwrites it.
    viewModel->selectedSuspensionBeginDate = std::nullopt;
    showClearEndDateButton = false;
}

AnyView PauseStandingOrderView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    auto& showClear = cx.state<bool>(showClearEndDateButton);
    const Actions actions{viewModel};
    // Runs an action on a copy of the view state and stores what it left.
    const auto withClear = [showClear](auto action) {
        bool value = *showClear;
        action(value);
        // The state is written on a real change alone, so an action that leaves the flag as it was
        // does not set it again.
        if (value != *showClear)
            showClear.set(value);
    };

    std::vector<AnyView> rows;
    rows.push_back(Toggle(L10n::payment_wizard_standing_order_pause_label(),
                          bindStandingOrder(viewModel, &StandingOrdersViewModel::isStandingOrderSuspended))
                       .toggleStyle(ToggleStyle::switch_)
                       .tint(ColorAssets::standardMain500())
                       .accessibilityIdentifier("standing_order_pause"));
    if (model.isStandingOrderSuspended.get()) {
        const bool paused = isPausedOrder(model);
        // A running pause has already begun, so its start is not offered for editing. Once its end
        // has been changed, the pause restarts and the start row appears along with the notice.
        if (!paused || model.adjustedDateBannerPresented.get()) {
            Binding<Date> start([actions] { return actions.pauseStart(); },
                                [actions, withClear](Date date) {
                                    withClear([&](bool& clear) { actions.setPauseStart(date, clear); });
                                });
            rows.push_back(HStack({.alignment = VAlign::center},
                                  {DatePicker(L10n::payment_wizard_standing_order_start_label(), start,
                                              DateRange{.from = model.firstPossibleExecutionDate.get()})})
                               .accessibilityIdentifier("standing_order_pause_start"));
        }
        // The notice is bound to the flag tested above, so dismissing it also hides the start row
        // of a running pause.
        if (model.adjustedDateBannerPresented.get())
            rows.push_back(AnyView(StatusBanner{
                .kind = status_banner::Information{.dismissible = true, .autoDismiss = false},
                .title = L10n::payment_wizard_standing_order_adjusted_pausing_start_date(),
                .useSystemPadding = true,
                .horizontalPadding = 20,
                .verticalPadding = 5,
                .changeContentFont = true,
                .keepContentOnDismiss = true,
                .isPresented = bindStandingOrder(viewModel, &StandingOrdersViewModel::adjustedDateBannerPresented),
            }));
        // Either an end date or the flag is enough for the picker. An order that comes with an end
        // date thus shows it without a tap.
        if (!*showClear && !model.selectedSuspensionEndDate.get()) {
            rows.push_back(HStack({.alignment = VAlign::center},
                                  {Text(L10n::payment_wizard_standing_order_end_label()), Spacer(),
                                   Text(L10n::payment_wizard_standing_order_end_pausing_until_revoked())
                                       .foregroundColor(ColorAssets::typographyTextSecondary())
                                       .onTapGesture([actions, withClear] {
                                           withClear([&](bool& clear) { actions.chooseEnd(clear); });
                                       })
                                       .accessibilityIdentifier("standing_order_pause_until_revoked")})
                               .accessibilityIdentifier("standing_order_pause_end"));
        } else {
            Binding<Date> end([actions] { return actions.pauseEnd(); },
                              [actions, withClear](Date date) {
                                  withClear([&](bool& clear) { actions.setPauseEnd(date, clear); });
                              });
            rows.push_back(
                HStack({.alignment = VAlign::center},
                       {DatePicker(L10n::payment_wizard_standing_order_end_label(), end,
                                   DateRange{.from = model.earliestSuspensionEndDate()}),
                        Button([actions, withClear] { withClear([&](bool& clear) { actions.clearEnd(clear); }); },
                               assetImage("Icons/Actions/Clear/Inverted-20"))
                            .accessibilityIdentifier("standing_order_pause_clear_end")})
                    .accessibilityIdentifier("standing_order_pause_end"));
        }
    }
    // The toggle writes just the model's suspended property; the dates are set up or cleared by
    // this change handler. A switch made elsewhere in the model therefore has the same effect as a
    // tap.
    return Section(std::move(rows))
        .onChange(model.isStandingOrderSuspended.get(), std::function<void(const bool&, const bool&)>(
                                                            [actions, withClear](const bool&, const bool& isOn) {
                                                                withClear([&](bool& clear) {
                                                                    actions.pauseSwitched(isOn, clear);
                                                                });
                                                            }));
}

} // namespace hvk
