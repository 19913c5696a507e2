/*
 * Draws the alert switches of one account and hands changed values to a save queue found in the
 * view environment. An amount alert is edited in view state first and sent when editing of its
 * field ends, on a retry, or when its section leaves the screen; the buy and sell switches of a
 * custody account are sent at the moment they are flipped. Both kinds of section look at the queue
 * before the values they were given, because the queue may hold a newer change. They observe the
 * queue too, so its progress and failures show up in the rows.
 */
#include "VestrelAppSettings/Alerts/AccountEventSections.h"

#include "Alerts/AlertThresholdField.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/UI/ReloadingToggle.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using AlertKind = AccountNotificationSetting::NotificationType;
using AmountQueue = AccountEventsViewModel::UpdateAccountSettingsQueue;
using OrderQueue = AccountEventsViewModel::UpdateCustodyAccountSettingsQueue;

// The last kind breaks out to the return below the switch. With no default case, the compiler can
// point out a kind that is added later and not handled here; until then such a kind would get the
// high balance text.
const std::string& eventSectionSwitchLabel(AlertKind kind) {
    switch (kind) {
    case AlertKind::creditGreaterThan:
        return L10n::appsettings_notifications_accounts_events_income();
    case AlertKind::debitGreaterThan:
        return L10n::appsettings_notifications_accounts_events_cost();
    case AlertKind::balanceLessThan:
        return L10n::appsettings_notifications_accounts_events_low_balance();
    case AlertKind::balanceGreaterThan:
        break;
    }
    return L10n::appsettings_notifications_accounts_events_high_balance();
}

// Credits and debits share one wording because both alerts start from an amount, while the two
// balance alerts need "under" and "over". The text also serves as the accessibility label of the
// field, since the visible label is hidden from accessibility.
const std::string& eventSectionAmountLabel(AlertKind kind) {
    switch (kind) {
    case AlertKind::creditGreaterThan:
    case AlertKind::debitGreaterThan:
        return L10n::generic_from_amount();
    case AlertKind::balanceLessThan:
        return L10n::generic_under_amount();
    case AlertKind::balanceGreaterThan:
        break;
    }
    return L10n::generic_over_amount();
}

// Becomes the last part of the accessibility identifiers, as in "account_alert_switch_credit".
// These are fixed strings and not translated texts, so they stay the same in every language.
const char* eventSectionName(AlertKind kind) {
    switch (kind) {
    case AlertKind::creditGreaterThan:
        return "credit";
    case AlertKind::debitGreaterThan:
        return "debit";
    case AlertKind::balanceLessThan:
        return "balance_below";
    case AlertKind::balanceGreaterThan:
        break;
    }
    return "balance_above";
}

// No amount means that the alert is off, which differs from an amount of 0: that one is on with a
// threshold of zero. Keep the two apart, as the switch and the check for unsaved changes both rest
// on it.
std::optional<Decimal> eventSectionValue(const AccountNotificationSetting& setting) {
    if (!setting.amount)
        return std::nullopt;
    return setting.amount->value;
}

// Only the value counts, not the currency.
bool eventSectionIsSaved(const AccountNotificationSetting& setting, const std::optional<Decimal>& saved) {
    // Two empty values are equal as well, so an alert that was off and is still off counts as
    // saved.
    return eventSectionValue(setting) == saved;
}

// Callers need the shared pointer to make a weak one for their closures; the observing call alone
// does not give them that.
template <class Queue> std::shared_ptr<Queue> alertSectionQueue(ViewContext& cx) {
    // Observes it; a missing one stops the program.
    (void)cx.environmentObject<Queue>();
    return cx.environmentValues().object<Queue>();
}

std::optional<bool> custodySectionField(const CustodyAccountSettingsRequestBody& body,
                                        CustodyOrderAlert alert) {
    return alert == CustodyOrderAlert::buy ? body.buyOrderEnabled : body.sellOrderEnabled;
}

// Fills one side and leaves the other as the body's default, so a buy switch does not send along a
// value for sell orders. For buy and true, just buyOrderEnabled is set.
CustodyAccountSettingsRequestBody custodySectionBody(CustodyOrderAlert alert, std::optional<bool> value) {
    CustodyAccountSettingsRequestBody body;
    (alert == CustodyOrderAlert::buy ? body.buyOrderEnabled : body.sellOrderEnabled) = value;
    return body;
}

// A queue entry counts for the row when it carries the same value that the row shows. If the queue
// failed to save "on" but the row shows "off", the entry is about another value and the row is
// drawn as active, without a retry.
ReloadingToggleStyle::State custodySectionRowState(const OrderQueue& queue, CustodyOrderAlert alert,
                                                   std::optional<bool> rowState) {
    const auto state = queue.state(alert);
    if (!state || custodySectionField(state->body, alert) != rowState)
        return ReloadingToggleStyle::State::active;
    // Waiting and running look the same to the user. A saved entry needs no sign and falls through
    // to the active state.
    switch (state->status) {
    case OrderQueue::Status::waiting:
    case OrderQueue::Status::running:
        return ReloadingToggleStyle::State::loading;
    case OrderQueue::Status::failed:
        return ReloadingToggleStyle::State::retry;
    case OrderQueue::Status::saved:
        break;
    }
    return ReloadingToggleStyle::State::active;
}

} // namespace

// Keeps three things apart: the setting as edited, the value last known to be saved, and whatever
// is wrong with the typed text. The edited copy drives the rows, and comparing it with the saved
// value tells whether something is left to send.
AnyView EventSection::body(ViewContext& cx) const {
    const auto queue = alertSectionQueue<AmountQueue>(cx);
    const auto kind = notificationSetting.notificationType;
    // A save of this alert made on an earlier showing of the screen is newer than the answer the
    // screen was reloaded with: the section starts from it.
    const auto queued = queue->state(kind);
    auto start = notificationSetting;
    auto startSaved = eventSectionValue(notificationSetting);
    // The queued body is shown whatever became of it, but it counts as saved only with that
    // status. If the answer says 100 and a save of 250 failed, the field starts at 250 while the
    // saved value stays 100, so the change is still known to be unsaved. Had it been saved, both
    // would start at 250.
    if (queued) {
        start = queued->body;
        if (queued->status == AmountQueue::Status::saved)
            startSaved = eventSectionValue(queued->body);
    }
    auto setting = cx.state<AccountNotificationSetting>(start);
    auto initialValue = cx.state<std::optional<Decimal>>(startSaved);
    auto problem = cx.state<std::optional<NumberProblem>>(std::nullopt);
    // The field holds no amount (empty, or a text that reads as none): the alert is not saved on.
    auto missing = cx.state<bool>(false);

    // The closures below outlive this call. They hold the queue weakly so that a view does not
    // keep it alive, and do nothing once it is gone.
    const std::weak_ptr<AmountQueue> weak = queue;
    auto send = [weak, setting, initialValue, missing, problem, id = id, kind] {
        auto target = weak.lock();
        if (!target)
            return;
        const auto sent = setting.get();
        // An empty or faulty field must not be saved, as the setting then holds a stand-by amount
        // or an older one. The check applies while the alert is on; switching it off has no amount
        // to check and may go out whatever the field last reported.
        if (sent.amount && (missing.get() || problem.get()))
            return;
        // The callback records the value that was sent, not the one in the field when it runs. If
        // 250 is sent and the user has typed 300 by then, 250 becomes the saved value and 300
        // still counts as unsaved.
        target->save(id, kind, sent,
                     [initialValue, value = eventSectionValue(sent)] { initialValue.set(value); });
    };

    // Flipping the switch changes the local copy and sends nothing by itself. Switching on starts
    // at 0 in the default currency, so an amount removed by switching off does not come back.
    Binding<bool> isOn([setting] { return setting->amount.has_value(); },
                       [setting, currency = defaultCurrency](bool on) {
                           auto changed = setting.get();
                           if (on)
                               changed.amount = Amount(Decimal(0), currency);
                           else
                               changed.amount = std::nullopt;
                           setting.set(std::move(changed));
                       });
    const auto name = std::string(eventSectionName(kind));
    std::vector<AnyView> rows{
        Toggle(isOn, Text(eventSectionSwitchLabel(kind)))
            .tint(ColorAssets::standardMain500())
            .accessibilityIdentifier("account_alert_switch_" + name),
    };

    // The amount row exists only while the alert is on. The number of decimals follows the
    // currency of the amount itself, which may differ from the default currency.
    if (setting->amount) {
        const auto currency = setting->amount->currency;
        const auto decimals = CurrenciesStore::shared().decimals(currency);
        Binding<std::optional<Decimal>> threshold(
            [setting] { return eventSectionValue(setting.get()); },
            [setting, missing, currency = defaultCurrency](std::optional<Decimal> value) {
                // An empty field is noted in this flag because the amount below becomes 0 instead
                // of being removed; removing it would turn the switch off while the user is
                // typing. Writing only on a change avoids needless redraws.
                if (missing.get() != !value)
                    missing.set(!value);
                auto changed = setting.get();
                // The currency that came with the alert is kept when the number changes. The
                // default is used if the amount has gone in the meantime.
                const auto code = changed.amount ? changed.amount->currency : currency;
                changed.amount = Amount(value.value_or(Decimal(0)), code);
                if (!(changed == setting.get()))
                    setting.set(std::move(changed));
            });
        auto onEditingChanged = [send](bool editing) {
            if (!editing)
                send();
        };
        auto onProblem = [problem](std::optional<NumberProblem> now) {
            if (problem.get() != now)
                problem.set(now);
        };
        const auto& amountLabel = eventSectionAmountLabel(kind);
        rows.push_back(
            HStack({.alignment = VAlign::center},
                   {
                       Text(amountLabel).fixedSize(true, false).accessibilityHidden(true),
                       Spacer(),
                       AnyView(AlertThresholdField{.amount = threshold,
                                                   .decimalPlaces = decimals,
                                                   .accessibilityLabel = amountLabel,
                                                   .onEditingChanged = onEditingChanged,
                                                   .onProblem = onProblem})
                           .frame(FrameSpec{.maxWidth = 180, .alignment = Alignment::trailing})
                           .accessibilityIdentifier("account_alert_amount_" + name),
                       Text(currency).accessibilityLabel(L10n::payment_wizard_currency_voice(currency)),
                   }));
        // A problem with the typed text comes before the message for a missing amount, so one
        // message shows at a time. Too many digits has its own text, and other problems get the
        // general one, which takes the allowed decimals.
        if (problem.get() || missing.get())
            rows.push_back(Text(!problem.get()
                                    ? L10n::appsettings_notifications_accounts_events_amount_missing()
                                : *problem.get() == NumberProblem::tooManyDigits
                                    ? L10n::appsettings_notifications_accounts_events_amount_too_long()
                                    : numberProblemMessage(*problem.get(), decimals))
                               .font(Typography::bodyRegularS())
                               .foregroundColor(ColorAssets::semanticWarning500())
                               .accessibilityIdentifier("account_alert_amount_problem_" + name));
    }

    // Retry runs the same send as the field, so it sends the setting as it stands now, which may
    // differ from the one that failed.
    if (queued && queued->status == AmountQueue::Status::failed)
        rows.push_back(HStack({.alignment = VAlign::center},
                              {
                                  Text(L10n::appsettings_notifications_accounts_events_not_saved())
                                      .font(Typography::bodyRegularS())
                                      .foregroundColor(ColorAssets::semanticWarning500()),
                                  Spacer(),
                                  Button(L10n::generic_retry(), send),
                              })
                           .accessibilityIdentifier("account_alert_not_saved_" + name));

    // Whatever is still unsaved goes when the section leaves the screen (leaving, or a reload).
    auto onDisappear = [weak, setting, initialValue, send, kind] {
        auto target = weak.lock();
        if (!target)
            return;
        const auto& now = setting.get();
        // Leaving the screen can also end the editing of the field, which has then already handed
        // over this setting. Asking the queue prevents a second save of the same value.
        if (eventSectionIsSaved(now, initialValue.get()) || target->isQueued(kind, now))
            return;
        send();
    };
    return Section(std::move(rows))
        .listRowBackground(ColorAssets::backgroundSurface())
        .onDisappear(onDisappear);
}

// Unlike the amount alerts, these rows keep no separate saved value: a flip is sent at once, and
// the queue's entry tells what became of it.
AnyView CustodyEventSection::body(ViewContext& cx) const {
    const auto queue = alertSectionQueue<OrderQueue>(cx);
    auto startOf = [&](CustodyOrderAlert alert, std::optional<bool> given) {
        // A queued value wins even if its save failed. With "off" in the answer and a failed "on"
        // in the queue, the row starts as on and offers a retry, since row and entry then agree.
        const auto queued = queue->state(alert);
        return queued ? custodySectionField(queued->body, alert) : given;
    };
    auto buy = cx.state<std::optional<bool>>(startOf(CustodyOrderAlert::buy, buyOrders));
    auto sell = cx.state<std::optional<bool>>(startOf(CustodyOrderAlert::sell, sellOrders));
    const std::weak_ptr<OrderQueue> weak = queue;

    auto row = [&](CustodyOrderAlert alert, const State<std::optional<bool>>& state, const std::string& label,
                   const char* name) {
        // The outer lambda captures by reference and is used up within this call. This inner one
        // is kept by the switch, so it copies the account id and holds the queue weakly.
        auto send = [weak, id = id, alert](std::optional<bool> value) {
            if (auto target = weak.lock())
                target->save(id, alert, custodySectionBody(alert, value));
        };
        // An unknown value is shown as off but stays unknown in the state until the user flips the
        // switch.
        Binding<bool> isOn([state] { return state.get().value_or(false); },
                           [state, send](bool on) {
                               // The state changes before the save is queued, so that the row
                               // already shows the value which the new queue entry carries and can
                               // be drawn as loading.
                               state.set(on);
                               send(on);
                           });
        const ReloadingToggleStyle style{custodySectionRowState(*queue, alert, state.get()),
                                         [state, send] { send(state.get()); }, 10};
        return style.makeBody({isOn, Text(label)})
            .tint(ColorAssets::standardMain500())
            .accessibilityIdentifier(std::string("account_alert_switch_") + name);
    };
    return Section(
               {
                   row(CustodyOrderAlert::buy, buy,
                       L10n::appsettings_notifications_custody_accounts_events_buy_order_title(), "buy"),
                   row(CustodyOrderAlert::sell, sell,
                       L10n::appsettings_notifications_custody_accounts_events_sell_order_title(), "sell"),
               })
        .listRowBackground(ColorAssets::backgroundSurface());
}

} // namespace hvk
