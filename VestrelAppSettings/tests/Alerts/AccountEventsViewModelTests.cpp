// The alert settings of one account: which calls a load makes for each kind of account, the
// channel check, the alias checks (sent whatever they say), and the save queue that sends alert
// saves one after the other, keeps a failure until a save of that alert succeeds, and forgets
// everything when the session ends.
#include "Testing/FakeNotificationSettingsApi.h"
#include "VestrelAppSettings/Alerts/AccountEventsViewModel.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace appsettingstest;
using Kind = AccountNotificationSetting::NotificationType;

// Drives the alert settings model of one account against a fake client in virtual time. A test
// builds the model, calls load, saveAlias or a queue's save, and runs the scheduler so that the
// requests reach the fake's call list. It then answers or fails the waiting request and runs the
// scheduler again, which carries the reply into the model's published values. Both steps are
// needed: without the second run the assertions would read the state from before the answer. The
// session has to exist while a model works, so the fixture holds it as its first member and
// releases it last.
struct AlertsFixture {
    LoggedInSession session;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeNotificationSettingsApi> api = std::make_shared<FakeNotificationSettingsApi>();

    /// Saves nobody answered time out, so the queues that keep themselves alive for them let go.
    ~AlertsFixture() {
        // This body runs before the members are destroyed, so the scheduler still works here. The
        // minute has to be longer than the queues' timeout, and the second advance gives a turn to
        // work that those timeouts scheduled.
        scheduler->advance(std::chrono::minutes(1));
        scheduler->advance();
    }

    // Builds the model without running the scheduler, so a test can look at it before and after
    // its first turn. No type stands for an account whose kind is unknown, and an empty id is
    // passed on as it is.
    std::shared_ptr<AccountEventsViewModel> make(std::optional<AccountType> type, std::string id = "ACC-1") {
        return std::make_shared<AccountEventsViewModel>(std::move(id), "Privatkonto", type,
                                                        AccountEventsDependencies{api, scheduler});
    }
    void run() { scheduler->advance(); }
    // Joins the operation and the account id of the recorded calls in the order they were made.
    // The channel request belongs to no account, so its entry is "getNotificationChannels " with
    // the blank at the end, and the expected lists have to spell it that way.
    std::vector<std::string> operations() const {
        std::vector<std::string> names;
        for (const auto& call : api->calls)
            names.push_back(call.operation + " " + call.accountId);
        return names;
    }
};

// Without a value the alert has no amount and the currency goes unused. With one,
// alert(Kind::creditGreaterThan, 500) is what the fake client records as "CREDIT_GREATER_THAN 500
// CHF" once it is saved.
AccountNotificationSetting alert(Kind kind, std::optional<int> value = std::nullopt,
                                 std::string currency = "CHF") {
    AccountNotificationSetting setting;
    setting.notificationType = kind;
    if (value)
        setting.amount = Amount(Decimal(*value), std::move(currency));
    return setting;
}

TEST(AccountEventsViewModel, LoadsTheCallsOfTheAccountsKindOnly) {
    struct Case {
        const char* name;
        std::optional<AccountType> type;
        std::vector<std::string> calls;
    };
    // An unknown kind loads like an ordinary account, and both custody kinds share the custody
    // calls. The channels are asked for in the same way in the four cases, because they do not
    // depend on the account.
    const std::vector<Case> cases{
        {"unknown kind",
         std::nullopt,
         {"getAccountAlias ACC-1", "getAccountNotificationSettings ACC-1", "getNotificationChannels "}},
        {"ordinary",
         AccountType::account,
         {"getAccountAlias ACC-1", "getAccountNotificationSettings ACC-1", "getNotificationChannels "}},
        {"custody",
         AccountType::custodyAccount,
         {"getCustodyAccountAlias ACC-1", "getCustodyAccountSettings ACC-1", "getNotificationChannels "}},
        {"retirement custody",
         AccountType::retirementCustodyAccount,
         {"getCustodyAccountAlias ACC-1", "getCustodyAccountSettings ACC-1", "getNotificationChannels "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertsFixture f;
        auto model = f.make(c.type);
        // The scheduler runs before load, so a request that the constructor had merely scheduled
        // would show up here too.
        f.run();
        EXPECT_TRUE(f.api->calls.empty()) << "creation starts no request";
        model->load();
        f.run();
        // Comparing whole lists checks the order of the calls and also that no call of another
        // kind slipped in.
        EXPECT_EQ(f.operations(), c.calls);
    }
}

TEST(AccountEventsViewModel, AnEmptyAccountIdSendsNothing) {
    AlertsFixture f;
    auto model = f.make(AccountType::account, "");
    model->load();
    // The alias has text so that the empty id is the one thing that can hold the save back. An
    // empty alias would be no obstacle either, but the test would then be harder to read.
    model->alias = std::string("Ferien");
    model->saveAlias();
    f.run();
    EXPECT_TRUE(f.api->calls.empty());
}

TEST(AccountEventsViewModel, EveryLoadClearsTheAlertsAndAsksAgainButNotTheChannelsWhileTheyLoad) {
    AlertsFixture f;
    auto model = f.make(AccountType::account);
    model->load();
    f.run();
    // Answers the alerts alone. The alias and channel requests stay open, which is what the counts
    // after the second load depend on.
    f.api->accountSettings.answer(AccountNotificationSettings{{alert(Kind::creditGreaterThan, 500)}});
    f.run();
    ASSERT_TRUE(model->accountNotificationSettings.value().has_value());

    model->load();
    // Checked before the scheduler runs: load itself clears the alerts, so the old ones are gone
    // before the new request is answered.
    EXPECT_FALSE(model->accountNotificationSettings.value().has_value()) << "cleared before the new answer";
    f.run();
    EXPECT_EQ(f.api->callsOf("getAccountNotificationSettings").size(), 2u);
    // The alias is asked for again although its first request is still open, while the open
    // channel request is left to finish and is not repeated.
    EXPECT_EQ(f.api->callsOf("getAccountAlias").size(), 2u);
    EXPECT_EQ(f.api->callsOf("getNotificationChannels").size(), 1u) << "the first channel load still runs";

    // Fails the second request. The alerts cleared by load must stay cleared, and the provider has
    // to carry the error so that the screen can tell a failure from a load that still runs.
    f.api->accountSettings.fail(apiError(500));
    f.run();
    EXPECT_FALSE(model->accountNotificationSettings.value().has_value())
        << "a failed reload leaves no alerts";
    EXPECT_TRUE(model->accountSettingsProvider->error.value().has_value());
}

TEST(AccountEventsViewModel, AllChannelsDisabledFollowsTheEnabledEntries) {
    using Type = ChannelSetting::ChannelType;
    struct Case {
        const char* name;
        std::vector<ChannelSetting> channels;
        bool allDisabled;
    };
    // One enabled entry is enough to give false: with SMS off and push on, the channels are not
    // all disabled. An address does not count, since an SMS entry with a number but switched off
    // is still off. An empty list gives true because nothing in it is enabled.
    const std::vector<Case> cases{
        {"empty list", {}, true},
        {"all off", {{Type::sms, "+41791234567", false}, {Type::email, std::nullopt, false}}, true},
        {"push on", {{Type::sms, std::nullopt, false}, {Type::push, std::nullopt, true}}, false},
        {"e-mail on", {{Type::email, "anna@example.ch", true}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertsFixture f;
        auto model = f.make(AccountType::account);
        model->load();
        f.run();
        f.api->channels.answer(NotificationsChannelResponse{c.channels});
        f.run();
        EXPECT_EQ(model->areAllChannelsDisabled.value(), c.allDisabled);
    }
    AlertsFixture f;
    auto model = f.make(AccountType::account);
    model->load();
    f.run();
    // A failure is not treated like an empty list, which would give true. What is unknown must not
    // lock the user out.
    f.api->channels.fail(apiError(500));
    f.run();
    EXPECT_FALSE(model->areAllChannelsDisabled.value()) << "a failed channel load leaves the screen unlocked";
}

TEST(AccountEventsViewModel, ALoadedEmptyAliasAsksForOneWithoutSaving) {
    AlertsFixture f;
    auto model = f.make(std::nullopt);
    model->load();
    f.run();
    // The empty text comes from the back-end and not from the user, so it sets the flag that asks
    // for an alias but must not be written back.
    f.api->aliases.answer(AliasResponse{""});
    f.run();
    EXPECT_TRUE(model->emptyAlias.value());
    EXPECT_FALSE(model->invalidAlias.value());
    EXPECT_TRUE(f.api->callsOf("updateAccountAlias").empty());

    // A second load on the same model shows that the flag follows the newest answer. The alias has
    // 18 characters, more than the ten the alias field keeps, and still arrives whole, because the
    // limit belongs to typing.
    model->load();
    f.run();
    f.api->aliases.answer(AliasResponse{"Ferienkonto Tessin"});
    f.run();
    EXPECT_EQ(model->alias.value(), "Ferienkonto Tessin") << "a loaded alias is not shortened";
    EXPECT_FALSE(model->emptyAlias.value());
}

TEST(AccountEventsViewModel, SavesEveryAliasUnchangedAndFlagsAccountNumbers) {
    struct Case {
        const char* alias;
        bool empty, invalid;
    };
    // The pairs differ in one digit: 12-470-0 is flagged and 12-470-1 is not, and the same goes
    // for the IBAN ending in 7 and the one ending in 8. So the shape of a number is not enough,
    // its check digits must fit as well. "1-2" lacks the third group and passes as ordinary text.
    // The blanks around "Sparen" show that nothing is trimmed before sending.
    const std::vector<Case> cases{
        {"Ferien", false, false},
        {"", true, false},
        {" Sparen ", false, false},
        {"12-470-0", false, true},  // postal account, short middle part, correct check digit
        {"12-470-1", false, false}, // wrong check digit
        {"80-2-2", false, true},
        {"CH9300762011623852957", false, true}, // a valid IBAN from the back-end
        {"CH9300762011623852958", false, false},
        {"1-2", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alias);
        AlertsFixture f;
        auto model = f.make(AccountType::account);
        model->alias = std::string(c.alias);
        model->saveAlias();
        f.run();
        EXPECT_EQ(model->emptyAlias.value(), c.empty);
        EXPECT_EQ(model->invalidAlias.value(), c.invalid);
        // The count is asserted and not just expected, since the first entry is read right after
        // it. The flags are warnings, so exactly one request goes out even for an empty or flagged
        // alias.
        const auto sent = f.api->callsOf("updateAccountAlias");
        ASSERT_EQ(sent.size(), 1u) << "the checks never hold the alias back";
        EXPECT_EQ(sent[0].body, c.alias);
        EXPECT_EQ(sent[0].accountId, "ACC-1");
    }
    // Custody accounts save their alias through a call of their own. The ordinary call must stay
    // unused, or the alias would be written to the wrong kind of account.
    AlertsFixture f;
    auto custody = f.make(AccountType::retirementCustodyAccount);
    custody->alias = std::string("Depot");
    custody->saveAlias();
    f.run();
    EXPECT_EQ(f.api->callsOf("updateCustodyAccountAlias").size(), 1u);
    EXPECT_TRUE(f.api->callsOf("updateAccountAlias").empty());
}

TEST(AccountEventsViewModel, AlertSavesGoOneAfterTheOtherAndNoneIsLost) {
    AlertsFixture f;
    auto model = f.make(AccountType::account);
    auto& queue = *model->updateAccountSettingsProvider;
    int saved = 0;
    // This save counts as running from the moment it is queued, before the scheduler has had a
    // turn. That is why the later credit save of 600 does not replace it but waits behind the
    // others.
    queue.save("ACC-1", Kind::creditGreaterThan, alert(Kind::creditGreaterThan, 500), [&] { ++saved; });
    queue.save("ACC-1", Kind::balanceLessThan, alert(Kind::balanceLessThan, 100), [&] { ++saved; });
    queue.save("ACC-1", Kind::debitGreaterThan, alert(Kind::debitGreaterThan, 20), [&] { ++saved; });
    // A newer save of a waiting alert replaces it; the running one is not cancelled.
    queue.save("ACC-1", Kind::balanceLessThan, alert(Kind::balanceLessThan, 150), [&] { ++saved; });
    queue.save("ACC-1", Kind::creditGreaterThan, alert(Kind::creditGreaterThan, 600), [&] { ++saved; });
    f.run();
    ASSERT_EQ(f.api->calls.size(), 1u) << "one save at a time";
    EXPECT_TRUE(queue.isLoading.value());

    // Each round answers the one save under way, and the run that follows sends the next. The
    // answers cannot be given in one go, because the later requests do not exist until the earlier
    // ones are done.
    for (std::size_t answered = 0; answered < 4; ++answered) {
        f.api->writes.answer(Void{});
        f.run();
    }
    std::vector<std::string> bodies;
    for (const auto& call : f.api->callsOf("updateAccountNotificationSetting"))
        bodies.push_back(call.body);
    // The balance alert goes out with 150 in the place its first save of 100 had taken, ahead of
    // the debit alert. The credit alert is sent twice, as 500 and later as 600.
    EXPECT_EQ(bodies, (std::vector<std::string>{"CREDIT_GREATER_THAN 500 CHF", "BALANCE_LESS_THAN 150 CHF",
                                                "DEBIT_GREATER_THAN 20 CHF", "CREDIT_GREATER_THAN 600 CHF"}));
    // Five saves were queued but one was replaced while it waited, so four requests and four
    // callbacks remain. The callback of a replaced save does not run.
    EXPECT_EQ(saved, 4);
    EXPECT_FALSE(queue.isLoading.value());
    for (auto kind : {Kind::creditGreaterThan, Kind::debitGreaterThan, Kind::balanceLessThan})
        EXPECT_EQ(queue.state(kind)->status,
                  AccountEventsViewModel::UpdateAccountSettingsQueue::Status::saved);
}

TEST(AccountEventsViewModel, AFailedAlertSaveStaysMarkedUntilASaveOfItSucceeds) {
    using Status = AccountEventsViewModel::UpdateAccountSettingsQueue::Status;
    AlertsFixture f;
    auto model = f.make(AccountType::account);
    auto& queue = *model->updateAccountSettingsProvider;
    bool saved = false;
    queue.save("ACC-1", Kind::creditGreaterThan, alert(Kind::creditGreaterThan, 500), [&] { saved = true; });
    queue.save("ACC-1", Kind::balanceLessThan, alert(Kind::balanceLessThan, 100));
    f.run();
    // Fails the credit save, the one under way. The queue has to note the failure for that alert
    // and still move on to the balance alert.
    f.api->writes.fail(apiError(422));
    f.run();
    EXPECT_FALSE(saved) << "a failed save never counts as saved";
    EXPECT_EQ(queue.state(Kind::creditGreaterThan)->status, Status::failed);
    ASSERT_TRUE(queue.error.value().has_value());
    EXPECT_EQ(f.api->calls.size(), 2u) << "the next alert is still sent";

    // This success belongs to the balance alert. If it cleared the error, the user would take the
    // credit alert for saved.
    f.api->writes.answer(Void{});
    f.run();
    EXPECT_TRUE(queue.error.value().has_value()) << "the failed alert is still unsaved";

    // The retry names the alert only. The queue has kept the failed setting and sends the same 500
    // CHF again, and this success is the one that clears the error.
    queue.retry(Kind::creditGreaterThan);
    f.run();
    ASSERT_EQ(f.api->calls.size(), 3u);
    EXPECT_EQ(f.api->calls.back().body, "CREDIT_GREATER_THAN 500 CHF");
    f.api->writes.answer(Void{});
    f.run();
    EXPECT_EQ(queue.state(Kind::creditGreaterThan)->status, Status::saved);
    EXPECT_FALSE(queue.error.value().has_value());
}

TEST(AccountEventsViewModel, ASilentSaveTimesOutAndTheNextOneFollows) {
    AlertsFixture f;
    auto model = f.make(AccountType::custodyAccount);
    auto& queue = *model->updateCustodyAccountSettingsProvider;
    // The custody queue works the same way but is keyed by order side. A side left without a value
    // is left out of the request: the second save is recorded as "sell=false" and so does not
    // touch the buy switch.
    queue.save("ACC-1", CustodyOrderAlert::buy, CustodyAccountSettingsRequestBody{true, std::nullopt});
    queue.save("ACC-1", CustodyOrderAlert::sell, CustodyAccountSettingsRequestBody{std::nullopt, false});
    f.run();
    ASSERT_EQ(f.api->calls.size(), 1u);
    // The timeout is read from the queue, so the test stays right when the value changes. The
    // first save gets no answer at all, and the time passing must end it and let the second one
    // go.
    f.scheduler->advance(queue.configuration().timeout);
    f.run();
    ASSERT_EQ(f.api->calls.size(), 2u);
    EXPECT_EQ(f.api->calls.back().body, "sell=false");
    const auto buy = queue.state(CustodyOrderAlert::buy);
    ASSERT_TRUE(buy && buy->error);
    const auto* failure = buy->error->as<APIError>();
    ASSERT_TRUE(failure);
    // The timeout reaches the caller as an API error with status 408, the HTTP code for a request
    // that timed out, so it can be handled like an error from the back-end.
    EXPECT_EQ(failure->status, 408);
}

TEST(AccountEventsViewModel, SavesSentAsTheScreenGoesAwayStillReachTheBackEnd) {
    AlertsFixture f;
    auto model = f.make(AccountType::account);
    // A weak pointer lets the test watch the queue without keeping it alive. A shared one would
    // make the check that it goes at the end fail.
    std::weak_ptr<AccountEventsViewModel::UpdateAccountSettingsQueue> queue =
        model->updateAccountSettingsProvider;
    model->updateAccountSettingsProvider->save("ACC-1", Kind::creditGreaterThan,
                                               alert(Kind::creditGreaterThan, 5));
    model->updateAccountSettingsProvider->save("ACC-1", Kind::debitGreaterThan,
                                               alert(Kind::debitGreaterThan, 6));
    // The model goes before the scheduler has had a turn, with both saves still unanswered. From
    // here on nothing in the test owns the queue, so it has to keep itself alive until the second
    // save is answered.
    model.reset();
    f.run();
    ASSERT_EQ(f.api->calls.size(), 1u);
    f.api->writes.answer(Void{});
    f.run();
    ASSERT_EQ(f.api->calls.size(), 2u) << "the waiting save follows after the screen's model has gone";
    EXPECT_FALSE(queue.expired());
    f.api->writes.answer(Void{});
    f.run();
    EXPECT_TRUE(queue.expired()) << "and the queue goes once it has nothing left to send";
}

// Sets up its parts by hand instead of using the fixture, because the session has to end in the
// middle of the test while the scheduler, the client and the model live on.
TEST(AccountEventsViewModel, TheEndOfTheSessionDropsWaitingSaves) {
    auto scheduler = std::make_shared<TestScheduler>();
    auto api = std::make_shared<FakeNotificationSettingsApi>();
    std::shared_ptr<AccountEventsViewModel> model;
    {
        LoggedInSession session;
        model = std::make_shared<AccountEventsViewModel>("ACC-1", "", AccountType::account,
                                                         AccountEventsDependencies{api, scheduler});
        scheduler->advance();
        auto& queue = *model->updateAccountSettingsProvider;
        queue.save("ACC-1", Kind::creditGreaterThan, alert(Kind::creditGreaterThan, 1));
        queue.save("ACC-1", Kind::debitGreaterThan, alert(Kind::debitGreaterThan, 2));
        scheduler->advance();
        // One save is under way and one waits when the block closes and the session ends with it.
        ASSERT_EQ(api->calls.size(), 1u);
    }
    scheduler->advance();
    // The answer to the running save arrives after the end of the session. In a live session it
    // would send the waiting debit save, but here that save has been dropped.
    api->writes.answer(Void{});
    scheduler->advance();
    EXPECT_EQ(api->calls.size(), 1u) << "nothing is sent for a session that ended";
    // The states are forgotten too, so the model shows no alert as saving, saved or failed from a
    // session that is over.
    EXPECT_TRUE(model->updateAccountSettingsProvider->states.value().empty());
}

} // namespace
} // namespace hvk
