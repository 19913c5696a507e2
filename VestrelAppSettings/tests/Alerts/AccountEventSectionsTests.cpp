// When the alert sections send: an amount alert when its field ends editing and, when it leaves
// the screen, whatever is still unsaved (also a save that failed); an order switch as it is
// turned, one save after the other. A threshold that is not an amount is refused with its message.
#include "Alerts/AlertsScreenSupport.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace appsettingstest;
using Kind = AccountNotificationSetting::NotificationType;

TEST(EventSection, LeavingSendsWhatIsUnsavedAndNothingElse) {
    struct Case {
        const char* name;
        std::optional<int> loaded;
        std::function<void(AlertsScreen&)> act;
        std::vector<std::string> sent;
    };
    auto toggle = [](AlertsScreen& s) {
        s.host->find(byIdentifier("account_alert_switch_credit")).toggle();
        s.settle();
    };
    const std::vector<Case> cases{
        {"switched on, nothing typed", std::nullopt, toggle, {"CREDIT_GREATER_THAN 0 CHF"}},
        {"switched off", 500, toggle, {"CREDIT_GREATER_THAN"}},
        {"switched off and on",
         500,
         [&](AlertsScreen& s) {
             toggle(s);
             toggle(s);
         },
         {"CREDIT_GREATER_THAN 0 CHF"}},
        {"untouched", 500, [](AlertsScreen&) {}, {}},
        {"editing ended without a change",
         500,
         [](AlertsScreen& s) {
             auto field = s.inside("account_alert_amount_credit", ElementKind::textField);
             field.focus();
             s.settle();
             field.focus(false);
             s.settle();
             s.api->writes.answer(Void{});
             s.settle();
         },
         {"CREDIT_GREATER_THAN 500 CHF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertsScreen screen(AccountType::account);
        screen.answer("Lohn", {amountAlert(Kind::creditGreaterThan, c.loaded)});
        c.act(screen);
        screen.leave();
        EXPECT_EQ(screen.sentAlerts(), c.sent);
    }
}

TEST(EventSection, ATypedThresholdIsSentWhenEditingEndsInTheAlertsCurrency) {
    AlertsScreen screen(AccountType::account);
    screen.answer("Lohn", {amountAlert(Kind::balanceLessThan, 100, "EUR")});
    auto field = screen.inside("account_alert_amount_balance_below", ElementKind::textField);
    field.focus();
    field.clear();
    field.type("250.5");
    screen.settle();
    EXPECT_TRUE(screen.sentAlerts().empty()) << "nothing while typing";
    field.focus(false);
    screen.settle();
    ASSERT_EQ(screen.sentAlerts().size(), 1u);
    EXPECT_EQ(screen.sentAlerts()[0], "BALANCE_LESS_THAN 250.5 EUR");
    EXPECT_TRUE(screen.host->exists(byText("EUR")));
}

TEST(EventSection, AFailedSaveStaysMarkedAndIsSentAgainOnLeaving) {
    AlertsScreen screen(AccountType::account);
    screen.answer("Lohn", {amountAlert(Kind::debitGreaterThan, 50)});
    auto field = screen.inside("account_alert_amount_debit", ElementKind::textField);
    field.focus();
    field.clear();
    field.type("80");
    field.focus(false);
    screen.settle();
    screen.api->writes.fail(apiError(500, "Zurzeit nicht möglich"));
    screen.settle();
    EXPECT_TRUE(screen.shows("account_alert_not_saved_debit"));
    EXPECT_TRUE(screen.shows("account_alerts_error_update_settings")) << "the back-end's message";

    screen.leave();
    EXPECT_EQ(screen.sentAlerts(),
              (std::vector<std::string>{"DEBIT_GREATER_THAN 80 CHF", "DEBIT_GREATER_THAN 80 CHF"}))
        << "the unsaved value goes again";
}

TEST(EventSection, SectionsLeavingTogetherAreAllSavedOneAfterTheOther) {
    AlertsScreen screen(AccountType::account);
    screen.answer("Lohn", {amountAlert(Kind::creditGreaterThan), amountAlert(Kind::debitGreaterThan),
                           amountAlert(Kind::balanceLessThan, 10)});
    screen.host->find(byIdentifier("account_alert_switch_credit")).toggle();
    screen.host->find(byIdentifier("account_alert_switch_debit")).toggle();
    screen.host->find(byIdentifier("account_alert_switch_balance_below")).toggle();
    screen.settle();
    // A reload takes the sections away before the new answer: each sends its change.
    screen.model->load();
    screen.settle();
    EXPECT_EQ(screen.sentAlerts().size(), 1u) << "one at a time";
    for (int i = 0; i < 3; ++i) {
        screen.api->writes.answer(Void{});
        screen.settle();
    }
    EXPECT_EQ(screen.sentAlerts(),
              (std::vector<std::string>{"CREDIT_GREATER_THAN 0 CHF", "DEBIT_GREATER_THAN 0 CHF",
                                        "BALANCE_LESS_THAN"}));
}

TEST(EventSection, RefusesAThresholdThatIsNotAnAmountWithItsMessage) {
    struct Case {
        const char* typed;
        std::string message;
    };
    const std::vector<Case> cases{
        {"12a", L10n::appsettings_notifications_accounts_events_amount_digits_only()},
        {"-5", L10n::appsettings_notifications_accounts_events_amount_digits_only()},
        {"1.2.3", L10n::appsettings_notifications_accounts_events_amount_digits_only()},
        {"12345678901234567890", L10n::appsettings_notifications_accounts_events_amount_too_long()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AlertsScreen screen(AccountType::account);
        screen.answer("Lohn", {amountAlert(Kind::creditGreaterThan, 500)});
        auto field = screen.inside("account_alert_amount_credit", ElementKind::textField);
        field.focus();
        field.clear();
        field.paste(c.typed);
        screen.settle();
        EXPECT_TRUE(screen.host->exists(byText(c.message)));
        field.focus(false);
        screen.settle();
        ASSERT_EQ(screen.sentAlerts().size(), 1u);
        EXPECT_EQ(screen.sentAlerts()[0], "CREDIT_GREATER_THAN 0 CHF")
            << "the refused text never becomes the amount";
    }
    AlertsScreen screen(AccountType::account);
    screen.answer("Lohn", {amountAlert(Kind::creditGreaterThan, 500)});
    auto field = screen.inside("account_alert_amount_credit", ElementKind::textField);
    field.focus();
    field.clear();
    field.type("1234567890123");
    screen.settle();
    EXPECT_FALSE(screen.shows("account_alert_amount_problem_credit")) << "13 digits are fine";
    field.focus(false);
    screen.settle();
    EXPECT_EQ(screen.sentAlerts().back(), "CREDIT_GREATER_THAN 1234567890123 CHF");
}

TEST(CustodyEventSection, EachSwitchSendsOnlyItselfAndShowsItsOwnProgressAndRetry) {
    AlertsScreen screen(AccountType::custodyAccount);
    screen.answerCustody("Depot",
                         CustodyAccountSettingsResponse{SanityValue::dataComplete, std::nullopt, true});
    screen.inside("account_alert_switch_buy", ElementKind::toggle).toggle();
    screen.settle();
    EXPECT_EQ(screen.sentOrders(), (std::vector<std::string>{"buy=true"}));
    EXPECT_TRUE(screen.host->exists(byKind(ElementKind::progressView))) << "the buy row shows its progress";
    EXPECT_NO_THROW(screen.inside("account_alert_switch_sell", ElementKind::toggle))
        << "the sell row stays normal";

    // Turned while the buy change is in flight: it waits for it instead of cancelling it.
    screen.inside("account_alert_switch_sell", ElementKind::toggle).toggle();
    screen.settle();
    EXPECT_EQ(screen.sentOrders().size(), 1u);
    screen.api->writes.fail(apiError(500, "Zurzeit nicht möglich"));
    screen.settle();
    EXPECT_EQ(screen.sentOrders(), (std::vector<std::string>{"buy=true", "sell=false"}));
    screen.api->writes.answer(Void{});
    screen.settle();

    EXPECT_TRUE(screen.shows("account_alerts_error_update_custody_settings"));
    auto retry = screen.inside("account_alert_switch_buy", ElementKind::button);
    retry.tap();
    screen.settle();
    EXPECT_EQ(screen.sentOrders().back(), "buy=true") << "the retry sends the same buy body";
    screen.api->writes.answer(Void{});
    screen.settle();
    EXPECT_TRUE(screen.inside("account_alert_switch_buy", ElementKind::toggle).isOn())
        << "a failed change is not undone";
    EXPECT_FALSE(screen.shows("account_alerts_error_update_custody_settings"));
}

} // namespace
} // namespace hvk
