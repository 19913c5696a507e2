// The alert screen of one account: sections in the order of the kinds, locked while the alias is
// empty and all of it locked without a channel; the alias field keeps ten characters and saves
// when it loses the focus; the custody account shows its order switches only.
#include "Alerts/AlertsScreenSupport.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace appsettingstest;
using Kind = AccountNotificationSetting::NotificationType;

// Renders the alert screen on the fake client and checks what a user would see and what is sent.
// AlertsScreen builds the screen and lets it start its load, then answer or answerCustody supplies
// the replies. The tests find elements by identifier, text or kind, type into the alias field or
// move its focus, and settle before they look again. Switches are read by position, so their order
// stands for the order of the sections.
TEST(AccountEventsView, ShowsTheListedAlertsInKindOrderLockedUntilTheAliasHasText) {
    AlertsScreen screen(AccountType::account);
    EXPECT_FALSE(screen.shows("account_alert_switch_credit")) << "no section before the answer";
    // The balance alert is listed first and the credit alert second, the reverse of what the
    // screen must show, so the order cannot simply come from the answer.
    screen.answer("", {amountAlert(Kind::balanceGreaterThan, 9000), amountAlert(Kind::creditGreaterThan)});

    const auto switches = screen.host->findAll(byKind(ElementKind::toggle));
    ASSERT_EQ(switches.size(), 2u) << "only the listed kinds";
    EXPECT_EQ(switches[0].element().accessibilityIdentifier, "account_alert_switch_credit");
    EXPECT_EQ(switches[1].element().accessibilityIdentifier, "account_alert_switch_balance_above");
    EXPECT_TRUE(switches[1].isOn()) << "an alert with an amount is on";
    EXPECT_FALSE(switches[0].isOn());
    EXPECT_TRUE(screen.shows("account_alert_amount_balance_above"));
    EXPECT_FALSE(screen.shows("account_alert_amount_credit"));

    EXPECT_TRUE(screen.shows("account_alerts_banner_alias_needed"));
    for (const auto& toggle : screen.host->findAll(byKind(ElementKind::toggle)))
        EXPECT_FALSE(toggle.isEnabled()) << "locked while the alias is empty";

    // Types without moving the focus away. That unlocks the switches but saves nothing, because
    // saving waits for the field to lose the focus.
    screen.inside("account_alerts_alias", ElementKind::textField).type("F");
    screen.settle();
    // The switches are looked up again so that the check sees the screen as it stands after the
    // typing.
    for (const auto& toggle : screen.host->findAll(byKind(ElementKind::toggle)))
        EXPECT_TRUE(toggle.isEnabled()) << "one character unlocks at once";
    EXPECT_TRUE(screen.shows("account_alerts_banner_alias_needed"))
        << "the banner stays until closed or saved";
    EXPECT_TRUE(screen.api->callsOf("updateAccountAlias").empty()) << "nothing is saved while typing";
}

TEST(AccountEventsView, WithoutAnEnabledChannelWarnsAndLocksEverything) {
    AlertsScreen screen(AccountType::account);
    // The alias is empty here as well, which would lock the switches by itself. The disabled alias
    // field is what tells the two locks apart: with a channel it stays usable, as the user needs
    // it to unlock the rest.
    screen.answer("", {amountAlert(Kind::creditGreaterThan)}, pushOn(false));
    EXPECT_TRUE(screen.shows("account_alerts_banner_no_channel"));
    EXPECT_FALSE(screen.inside("account_alerts_alias", ElementKind::textField).isEnabled());
    EXPECT_FALSE(screen.host->find(byKind(ElementKind::toggle)).isEnabled());
}

TEST(AccountEventsView, TheAliasKeepsTenCharactersAndIsSavedWhenTheFieldLosesTheFocus) {
    AlertsScreen screen(AccountType::account);
    screen.answer("", {});
    auto field = screen.inside("account_alerts_alias", ElementKind::textField);
    field.focus();
    // Eleven characters are typed and the last one is dropped, so the model holds "Ferienkont"
    // before anything is saved.
    field.type("Ferienkonto");
    screen.settle();
    EXPECT_EQ(screen.model->alias.value(), "Ferienkont");
    // Losing the focus is what sends the alias. The count of one below also shows that the typing
    // itself sent nothing.
    field.focus(false);
    screen.settle();
    const auto sent = screen.api->callsOf("updateAccountAlias");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "Ferienkont");
    // The write has not been answered yet, so the banner goes when the alias is sent and does not
    // wait for the reply.
    EXPECT_FALSE(screen.shows("account_alerts_banner_alias_needed")) << "saved non-empty";
    // The sections' container is there even though the account lists no alerts.
    EXPECT_TRUE(screen.shows("account_alerts_sections"));
}

TEST(AccountEventsView, AnAccountNumberAsAliasWarnsAndAFailedAliasSaveShowsTheMessage) {
    AlertsScreen screen(AccountType::account);
    screen.answer("Alt", {});
    auto field = screen.inside("account_alerts_alias", ElementKind::textField);
    field.focus();
    // Clears the loaded "Alt" so that the alias is the typed number alone. With eight characters
    // it fits within the limit of ten and is not cut.
    field.clear();
    field.type("12-470-0");
    field.focus(false);
    screen.settle();
    // The warning appears while the request is still open, so it comes from the check on the
    // device and not from the back-end.
    EXPECT_TRUE(screen.shows("account_alerts_banner_invalid_alias"));
    ASSERT_EQ(screen.api->callsOf("updateAccountAlias").size(), 1u) << "sent all the same";
    screen.api->writes.fail(apiError(400, "Ungültige Bezeichnung"));
    screen.settle();
    EXPECT_TRUE(screen.shows("account_alerts_error_update_alias"));
    // A failed save does not bring back "Alt". The user can correct the text instead of typing it
    // again.
    EXPECT_EQ(screen.model->alias.value(), "12-470-0") << "what the user typed stays";
}

TEST(AccountEventsView, ACustodyAccountShowsItsOrderSwitchesAndItsOwnTexts) {
    AlertsScreen screen(AccountType::custodyAccount, "Wertschriften");
    EXPECT_TRUE(screen.api->callsOf("getAccountNotificationSettings").empty());
    // The buy side has no value and the sell side is on. The switches come in that order, buy
    // first, and a missing value is shown as off and not left out.
    screen.answerCustody("Depot",
                         CustodyAccountSettingsResponse{SanityValue::dataComplete, std::nullopt, true});
    EXPECT_TRUE(screen.host->exists(
        byText(L10n::appsettings_notifications_custody_accounts_events_alias_disclaimer())));
    EXPECT_TRUE(screen.host->exists(
        byText(L10n::appsettings_notifications_custody_accounts_events_buy_order_title())));
    const auto switches = screen.host->findAll(byKind(ElementKind::toggle));
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_FALSE(switches[0].isOn()) << "no buy value shows off";
    EXPECT_TRUE(switches[1].isOn());
    EXPECT_TRUE(screen.host->exists(byText("Wertschriften")));
}

TEST(AccountEventsView, ACustodyAccountWhoseAnswerFailedShowsNoAlertSection) {
    AlertsScreen screen(AccountType::custodyAccount);
    // Answers by hand, because answerCustody delivers settings that loaded. The alias succeeds, so
    // the missing switches can only be due to the failed settings.
    screen.api->aliases.answer(AliasResponse{"Depot"});
    screen.api->custodySettings.fail(apiError(400, "Depot gesperrt"));
    screen.settle();
    // No switch at all is shown, unlike a missing value, which shows as off. A switch here would
    // claim a state that nobody has confirmed.
    EXPECT_FALSE(screen.host->exists(byKind(ElementKind::toggle)));
    EXPECT_TRUE(screen.shows("account_alerts_error_custody_settings"));
}

} // namespace
} // namespace hvk
