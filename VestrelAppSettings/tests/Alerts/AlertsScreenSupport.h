/*
 * Puts one account's alert screen on a test host with a fake client and virtual time. The
 * constructor builds the model and the view and settles, which lets the screen send its first
 * requests. A test then supplies the replies, acts on elements it has looked up, and reads the
 * requests that were sent. The scheduler and the host are driven together by settle, since nothing
 * moves by itself.
 */
#pragma once
// One account's alert screen on the fake client, in virtual time, inside a presence switch that
// takes it off the screen as leaving it would.
#include "Testing/FakeNotificationSettingsApi.h"
#include "VestrelAppSettings/Alerts/AccountEventsView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::appsettingstest {

/// Whether the screen is shown.
struct Presence : ObservableObject {
    // Tied to its owner, so that a change reaches the views observing it and the screen is drawn
    // again.
    Published<bool> shown{this, true};
};

// Puts an empty view in place of the content while shown is false. The content leaves the tree,
// but the model lives on because AlertsScreen holds it too.
struct PresenceView {
    std::shared_ptr<Presence> presence;
    AnyView content;
    AnyView body(ViewContext& cx) const {
        return cx.observedObject(presence).shown.value() ? content : EmptyView();
    }
};

// An alert with a value has its switch on, one without has it off: amountAlert(kind, 9000) is on
// with 9000 CHF.
inline AccountNotificationSetting amountAlert(AccountNotificationSetting::NotificationType kind,
                                              std::optional<int> value = std::nullopt,
                                              std::string currency = "CHF") {
    AccountNotificationSetting setting;
    setting.notificationType = kind;
    if (value)
        setting.amount = Amount(Decimal(*value), std::move(currency));
    return setting;
}

// The push entry is the whole list, so pushOn(false) describes an account with no enabled channel
// and locks the screen.
inline NotificationsChannelResponse pushOn(bool on = true) {
    return NotificationsChannelResponse{{{ChannelSetting::ChannelType::push, std::nullopt, on}}};
}

struct AlertsScreen {
    LoggedInSession session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeNotificationSettingsApi> api = std::make_shared<FakeNotificationSettingsApi>();
    std::shared_ptr<AccountEventsViewModel> model;
    std::shared_ptr<Presence> presence = std::make_shared<Presence>();
    std::unique_ptr<TestHost> host;

    // Once this returns the first requests are waiting and can be answered. The model is kept here
    // as well as in the view, so that tests can read its values directly.
    explicit AlertsScreen(std::optional<AccountType> type, std::string title = "Privatkonto") {
        fixtures::useDesignFonts();
        model = std::make_shared<AccountEventsViewModel>("ACC-1", std::move(title), type,
                                                         AccountEventsDependencies{api, scheduler});
        host = std::make_unique<TestHost>(
            AnyView(PresenceView{presence, AnyView(NavigationStack(AnyView(AccountEventsView(model))))})
                .environmentObject(AppCore::sharedPointer()));
        settle();
    }
    /// Saves nobody answered time out, so the queues that keep themselves alive for them let go.
    ~AlertsScreen() {
        // Needs the host as well as the scheduler, which is fine because the members are destroyed
        // after this body.
        scheduler->advance(std::chrono::minutes(1));
        settle();
    }
    AlertsScreen(const AlertsScreen&) = delete;
    AlertsScreen& operator=(const AlertsScreen&) = delete;
    // The scheduler goes first so that answers reach the model, then the host draws what changed.
    // Drawing can schedule more work, hence the rounds; a chain longer than four would not be
    // finished.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    /// Answers the first load of an ordinary account.
    void answer(std::string alias, std::vector<AccountNotificationSetting> alerts,
                NotificationsChannelResponse channels = pushOn()) {
        // The three replies are given together and settled once, so the screen is not seen half
        // loaded. A custody account asks for other settings and needs answerCustody.
        api->aliases.answer(AliasResponse{std::move(alias)});
        api->accountSettings.answer(AccountNotificationSettings{std::move(alerts)});
        api->channels.answer(std::move(channels));
        settle();
    }
    void answerCustody(std::string alias, CustodyAccountSettingsResponse settings) {
        api->aliases.answer(AliasResponse{std::move(alias)});
        api->custodySettings.answer(settings);
        // Push is on here, so the switches of a custody account are not locked for want of a
        // channel.
        api->channels.answer(pushOn());
        settle();
    }
    // Takes the screen away as navigation would, without destroying the model, so a test can check
    // what happens to unsaved input and running saves.
    void leave() {
        presence->shown = false;
        settle();
    }
    bool shows(const std::string& identifier) { return host->exists(byIdentifier(identifier)); }
    /// The first element of `kind` inside the element with `identifier`.
    ElementRef inside(const std::string& identifier, ElementKind kind) {
        const auto& outer = host->find(byIdentifier(identifier)).element();
        const Element* found = nullptr;
        // Searches level by level, starting with the outer element itself, so the match nearest to
        // it wins over one nested deeper.
        std::vector<const Element*> open{&outer};
        while (!open.empty() && !found) {
            const auto* next = open.front();
            open.erase(open.begin());
            if (next->kind == kind)
                found = next;
            for (const auto& child : next->children)
                open.push_back(&child);
        }
        // Adds the whole screen to the message, since a missing element often means that the
        // screen is in another state than expected.
        if (!found)
            throw UiTestFailure("nothing of that kind inside " + identifier + "\n" + host->dump());
        // Hands out the id and not the pointer found above, which is used only within this search
        // and could be out of date once the screen is drawn again.
        return ElementRef(*host, found->id);
    }
    // Lists the alert saves in the order they were sent, such as "CREDIT_GREATER_THAN 500 CHF". A
    // save still waiting in the queue is not among them.
    std::vector<std::string> sentAlerts() const {
        std::vector<std::string> bodies;
        for (const auto& call : api->callsOf("updateAccountNotificationSetting"))
            bodies.push_back(call.body);
        return bodies;
    }
    // The same for the order switches of a custody account, with entries such as "sell=false".
    std::vector<std::string> sentOrders() const {
        std::vector<std::string> bodies;
        for (const auto& call : api->callsOf("updateCustodyAccountSettings"))
            bodies.push_back(call.body);
        return bodies;
    }
};

} // namespace hvk::appsettingstest
