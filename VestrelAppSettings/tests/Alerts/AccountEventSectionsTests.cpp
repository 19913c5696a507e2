// When the alert sections send: an amount alert when its field ends editing and, when it leaves
// the screen, whatever is still unsaved (also a save that failed); an order switch as it is
// turned, one save after the other. A threshold that is not an amount is refused with its message.
#include "Alerts/AlertsScreenSupport.h"
#include "VestrelCore/Design/UIColor.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace appsettingstest;
using Kind = AccountNotificationSetting::NotificationType;

// WCAG 2 contrast of two opaque colours.
double contrast(const Color::RGBA& a, const Color::RGBA& b) {
    // Undoes the sRGB gamma for one channel in the range 0 to 1. A value of 0.5 becomes about
    // 0.214, so contrast is computed on light and not on stored values.
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto luminance = [&](const Color::RGBA& c) {
        // The weights add up to 1, so white has luminance 1 and black 0.
        return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
    };
    const auto la = luminance(a), lb = luminance(b);
    // Taking the larger value on top makes the order of the arguments irrelevant. White against
    // black gives 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The elements from `from` down to the first one `matches`, outermost first.
bool pathTo(const Element& from, const std::function<bool(const Element&)>& matches,
            std::vector<const Element*>& path) {
    // Depth first: an element is pushed before it is tested, so `from` itself may match and ends
    // up last in the path.
    path.push_back(&from);
    if (matches(from))
        return true;
    // Backgrounds and overlays are searched as well as children, since an element may hang in any
    // of the three lists.
    for (const auto* list : {&from.children, &from.backgrounds, &from.overlays})
        for (const auto& child : *list)
            if (pathTo(child, matches, path))
                return true;
    // A dead end takes itself off again, so after a failed search the path is as the caller passed
    // it.
    path.pop_back();
    return false;
}

// The threshold field's edge is a graphic the customer must find: at least 3:1 against the row
// it sits on, in light and in dark.
TEST(EventSection, TheThresholdFieldsOutlineStandsOutOfItsRowInBothAppearances) {
    AlertsScreen screen(AccountType::account);
    screen.answer("Lohn", {amountAlert(Kind::creditGreaterThan, 500)});
    std::vector<const Element*> path;
    // Two searches are needed: the first finds the credit section, the second a text field within
    // it. A single search for a text field could stop at one elsewhere on the screen.
    ASSERT_TRUE(pathTo(
        screen.host->tree(),
        [](const Element& e) { return e.accessibilityIdentifier == "account_alert_amount_credit"; }, path))
        << screen.host->dump();
    const auto* section = path.back();
    // The second search starts at the section and pushes it again, so without this pop it would be
    // in the path twice.
    path.pop_back();
    ASSERT_TRUE(pathTo(*section, [](const Element& e) { return e.kind == ElementKind::textField; }, path));
    std::optional<Color> stroke;
    std::optional<std::string> row;
    // Walking from the field outwards, with the first hit kept, picks the outline and the row
    // background nearest to the field and not those of an outer container.
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
        for (const auto& overlay : (*at)->overlays)
            if (!stroke && overlay.drawing && overlay.drawing->strokeColor)
                stroke = overlay.drawing->strokeColor;
        if (const auto* background = (*at)->attribute("rowBackground"); background && !row)
            row = *background;
    }
    ASSERT_TRUE(stroke) << "the field has an outline";
    ASSERT_TRUE(row) << "the field's row has a background";
    // Only a named colour has a token that can be resolved separately for light and dark.
    ASSERT_TRUE(stroke->isNamed());
    const auto strokeToken = ColorAssets::token(stroke->token());
    const auto rowToken = ColorAssets::token(*row);
    ASSERT_TRUE(strokeToken && rowToken) << stroke->token() << " on " << *row;
    // Pins the exact colour as well, since the ratio below would accept any colour with enough
    // contrast.
    EXPECT_EQ(*stroke, ColorAssets::standardGrey500());
    // Both colours are resolved anew for each appearance, because a pair that passes in light can
    // fail in dark.
    for (auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(scheme == ColorScheme::dark ? "dark" : "light");
        EXPECT_GE(contrast(UIColor::named(*strokeToken).resolved(scheme), UIColor::named(*rowToken).resolved(scheme)),
                  3.0)
            << stroke->token() << " on " << *row;
    }
}

// Each case loads one credit alert, acts on it and leaves. The expected list covers all that was
// sent, during the action as well as on leaving.
TEST(EventSection, LeavingSendsWhatIsUnsavedAndNothingElse) {
    struct Case {
        const char* name;
        // The loaded threshold. With none the alert starts switched off, so the same toggle that
        // turns off an alert of 500 turns this one on.
        std::optional<int> loaded;
        std::function<void(AlertsScreen&)> act;
        // A switched-off alert is recorded as its kind alone, a switched-on one with amount and
        // currency.
        std::vector<std::string> sent;
    };
    // Settling after each toggle lets the screen catch up, so a second toggle acts on the new
    // state.
    auto toggle = [](AlertsScreen& s) {
        s.host->find(byIdentifier("account_alert_switch_credit")).toggle();
        s.settle();
    };
    // Switched on without an amount, an alert is not saved on (the screen says so).
    const std::vector<Case> cases{
        {"switched on, nothing typed", std::nullopt, toggle, {}},
        {"switched off", 500, toggle, {"CREDIT_GREATER_THAN"}},
        {"switched off and on",
         500,
         [&](AlertsScreen& s) {
             // Two toggles lead back to the loaded state, so nothing is unsaved and nothing may be
             // sent.
             toggle(s);
             toggle(s);
         },
         {}},
        {"untouched", 500, [](AlertsScreen&) {}, {}},
        {"editing ended without a change",
         500,
         [](AlertsScreen& s) {
             auto field = s.inside("account_alert_amount_credit", ElementKind::textField);
             field.focus();
             s.settle();
             // Ending the edit sends the amount even though it is unchanged.
             field.focus(false);
             s.settle();
             // The save is answered before the screen is left, so the single expected entry also
             // shows that a completed save is not repeated.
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
        const bool on = screen.shows("account_alert_amount_credit");
        // The amount field is there only while the alert is on, so `on` must be tested before the
        // field is looked up.
        const bool empty =
            on && screen.inside("account_alert_amount_credit", ElementKind::textField).value().empty();
        // The message must appear exactly when the field is shown and empty, which among these
        // cases happens only in the first.
        EXPECT_EQ(
            screen.host->exists(byText(L10n::appsettings_notifications_accounts_events_amount_missing())),
            empty);
        screen.leave();
        EXPECT_EQ(screen.sentAlerts(), c.sent);
    }
}

TEST(EventSection, ATypedThresholdIsSentWhenEditingEndsInTheAlertsCurrency) {
    AlertsScreen screen(AccountType::account);
    // EUR differs from the CHF of the other tests, so a currency that is hard-wired and not taken
    // from the alert would show up here.
    screen.answer("Lohn", {amountAlert(Kind::balanceLessThan, 100, "EUR")});
    auto field = screen.inside("account_alert_amount_balance_below", ElementKind::textField);
    field.focus();
    field.clear();
    field.type("250.5");
    // Settling before the check gives a save triggered by typing the chance to appear.
    screen.settle();
    EXPECT_TRUE(screen.sentAlerts().empty()) << "nothing while typing";
    field.focus(false);
    screen.settle();
    // An assertion and not an expectation, because the next line reads the first entry.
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
    // Answers the save that ending the edit started. Until then it is merely pending and nothing
    // is marked as failed.
    screen.api->writes.fail(apiError(500, "Zurzeit nicht möglich"));
    screen.settle();
    EXPECT_TRUE(screen.shows("account_alert_not_saved_debit"));
    EXPECT_TRUE(screen.shows("account_alerts_error_update_settings")) << "the back-end's message";

    screen.leave();
    // The first entry is the failed attempt, the second the one made on leaving. Both carry 80, so
    // the loaded 50 has not come back.
    EXPECT_EQ(screen.sentAlerts(),
              (std::vector<std::string>{"DEBIT_GREATER_THAN 80 CHF", "DEBIT_GREATER_THAN 80 CHF"}))
        << "the unsaved value goes again";
}

TEST(EventSection, SectionsLeavingTogetherAreAllSavedOneAfterTheOther) {
    AlertsScreen screen(AccountType::account);
    screen.answer("Lohn", {amountAlert(Kind::creditGreaterThan, 5), amountAlert(Kind::debitGreaterThan, 7),
                           amountAlert(Kind::balanceLessThan, 10)});
    // All three alerts are switched off without a save being answered, which leaves three changes
    // to send at once.
    screen.host->find(byIdentifier("account_alert_switch_credit")).toggle();
    screen.host->find(byIdentifier("account_alert_switch_debit")).toggle();
    screen.host->find(byIdentifier("account_alert_switch_balance_below")).toggle();
    screen.settle();
    // A reload takes the sections away before the new answer: each sends its change.
    screen.model->load();
    screen.settle();
    // The first save is still unanswered and must hold back the other two.
    EXPECT_EQ(screen.sentAlerts().size(), 1u) << "one at a time";
    // Each answer lets the next save start: the first two release the debit and balance changes,
    // the third completes the last one.
    for (int i = 0; i < 3; ++i) {
        screen.api->writes.answer(Void{});
        screen.settle();
    }
    // The order is that of the loaded alerts, and the missing amounts show that each was sent as
    // switched off.
    EXPECT_EQ(screen.sentAlerts(),
              (std::vector<std::string>{"CREDIT_GREATER_THAN", "DEBIT_GREATER_THAN", "BALANCE_LESS_THAN"}));
}

// A threshold is read as every number field reads it: the amount meant is saved; a text that
// reads as none stays under its message and nothing is saved, never 0 or another amount.
TEST(EventSection, RefusesAThresholdThatIsNotAnAmountWithItsMessage) {
    struct Case {
        const char* typed;
        std::string message; // empty: read and saved
        // Null means that nothing may be sent, neither when editing ends nor on leaving.
        const char* sent;
    };
    // The refused texts must not be repaired: "12.345" has one decimal too many and is not
    // rounded, and "1e3" does not become 1000. In the accepted ones a comma counts as the decimal
    // separator, so "12,50" is sent as 12.50, while a leading currency and the apostrophe between
    // thousands are dropped.
    const std::vector<Case> cases{
        {"12a", L10n::generic_amount_input_digits_only(), nullptr},
        {"-50", L10n::generic_amount_input_sign(), nullptr},
        {"1e3", L10n::generic_amount_input_exponent(), nullptr},
        {"1.2.3", L10n::generic_amount_input_separator(), nullptr},
        {"12.345", L10n::generic_amount_input_decimals(2), nullptr},
        {"12345678901234567890", L10n::appsettings_notifications_accounts_events_amount_too_long(), nullptr},
        {"", L10n::appsettings_notifications_accounts_events_amount_missing(), nullptr},
        {"12,50", "", "CREDIT_GREATER_THAN 12.50 CHF"},
        {"CHF 1'234.50", "", "CREDIT_GREATER_THAN 1234.50 CHF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AlertsScreen screen(AccountType::account);
        screen.answer("Lohn", {amountAlert(Kind::creditGreaterThan, 500)});
        auto field = screen.inside("account_alert_amount_credit", ElementKind::textField);
        field.focus();
        field.clear();
        // For the empty text there is nothing to paste; the cleared field is itself the case.
        if (*c.typed)
            field.paste(c.typed);
        screen.settle();
        // Checked while the field still has the focus: the problem shows during editing, not just
        // after it.
        EXPECT_EQ(screen.shows("account_alert_amount_problem_credit"), !c.message.empty());
        if (!c.message.empty()) {
            EXPECT_TRUE(screen.host->exists(byText(c.message)));
        }
        field.focus(false);
        screen.settle();
        // Leaving comes before the check, so a refused text is tested at both moments at which an
        // alert can be sent.
        screen.leave();
        if (!c.sent) {
            EXPECT_TRUE(screen.sentAlerts().empty()) << "the text that reads as no amount is never saved";
            continue;
        }
        // Exactly one entry: the accepted amount went out when editing ended, and leaving, with
        // that save still unanswered, adds no second one.
        ASSERT_EQ(screen.sentAlerts().size(), 1u);
        EXPECT_EQ(screen.sentAlerts()[0], c.sent);
    }
    AlertsScreen screen(AccountType::account);
    screen.answer("Lohn", {amountAlert(Kind::creditGreaterThan, 500)});
    auto field = screen.inside("account_alert_amount_credit", ElementKind::textField);
    field.focus();
    field.clear();
    // The counterpart to the 20 digits refused above. The number does not fit into 32 bits, so the
    // comparison below also shows that no digit is lost and no exponent appears on the way.
    field.type("1234567890123");
    screen.settle();
    EXPECT_FALSE(screen.shows("account_alert_amount_problem_credit")) << "13 digits are fine";
    field.focus(false);
    screen.settle();
    EXPECT_EQ(screen.sentAlerts().back(), "CREDIT_GREATER_THAN 1234567890123 CHF");
}

TEST(CustodyEventSection, EachSwitchSendsOnlyItselfAndShowsItsOwnProgressAndRetry) {
    AlertsScreen screen(AccountType::custodyAccount);
    // Buy has no stored value and sell is on. Hence the first turn of buy sends true and that of
    // sell sends false.
    screen.answerCustody("Depot",
                         CustodyAccountSettingsResponse{SanityValue::dataComplete, std::nullopt, true});
    screen.inside("account_alert_switch_buy", ElementKind::toggle).toggle();
    screen.settle();
    EXPECT_EQ(screen.sentOrders(), (std::vector<std::string>{"buy=true"}));
    EXPECT_TRUE(screen.host->exists(byKind(ElementKind::progressView))) << "the buy row shows its progress";
    // The lookup throws when the row has no toggle, so this proves that progress on buy does not
    // replace the sell switch.
    EXPECT_NO_THROW(screen.inside("account_alert_switch_sell", ElementKind::toggle))
        << "the sell row stays normal";

    // Turned while the buy change is in flight: it waits for it instead of cancelling it.
    screen.inside("account_alert_switch_sell", ElementKind::toggle).toggle();
    screen.settle();
    // Still just the buy change: sell is queued until that one is answered.
    EXPECT_EQ(screen.sentOrders().size(), 1u);
    // The failure answers the buy change, the only one in flight.
    screen.api->writes.fail(apiError(500, "Zurzeit nicht möglich"));
    screen.settle();
    // A failed save does not hold up the queue: sell goes out although buy was refused.
    EXPECT_EQ(screen.sentOrders(), (std::vector<std::string>{"buy=true", "sell=false"}));
    screen.api->writes.answer(Void{});
    screen.settle();

    // The error belongs to buy and must outlast the successful sell that came after it.
    EXPECT_TRUE(screen.shows("account_alerts_error_update_custody_settings"));
    // After the failure the buy row holds a button, which repeats the change.
    auto retry = screen.inside("account_alert_switch_buy", ElementKind::button);
    retry.tap();
    screen.settle();
    EXPECT_EQ(screen.sentOrders().back(), "buy=true") << "the retry sends the same buy body";
    screen.api->writes.answer(Void{});
    screen.settle();
    // The switch keeps the position the customer chose through failure and retry; going back to
    // the loaded state would show it off.
    EXPECT_TRUE(screen.inside("account_alert_switch_buy", ElementKind::toggle).isOn())
        << "a failed change is not undone";
    // The message goes once the retry has succeeded.
    EXPECT_FALSE(screen.shows("account_alerts_error_update_custody_settings"));
}

} // namespace
} // namespace hvk
