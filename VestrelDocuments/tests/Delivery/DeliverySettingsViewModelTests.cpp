// The contract's delivery settings: what loads when, the account rows by owner, the default switch
// with its save, failure and retry, and what the profile lets the customer change.
#include "DeliveryTestSupport.h"
#include "VestrelCore/Configuration/ProfileParameters.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelDocuments/Delivery/DocumentDeliverySettingsViewModel.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::deliverytest {
namespace {

using Option = DocumentDeliveryOption;
using Options = std::vector<DocumentDeliveryOption>;
using Model = DocumentDeliverySettingsViewModel;

// Takes the contract's settings screen through appearing, switching the default, failing and
// retrying, against a fake documents service and counted loads of accounts and profile. The
// harness first collects the inputs, then builds the model, and nothing is requested until the
// screen appears; after each action the scheduler is advanced so that its effects can be read. The
// tests check how the four sources combine into rows, switch state and permissions, and which
// calls are repeated on a return or a retry.
DocumentDeliverySettings settingsEntry(const std::string& accountId, std::optional<Options> selected,
                                       std::optional<Options> pending = std::nullopt) {
    DocumentDeliverySettings entry;
    entry.account = DocumentDeliverySettings::DocumentDeliveryAccount{accountId, "n", "wire owner", std::nullopt,
                                                                      std::nullopt};
    entry.editable = true;
    entry.newOptions = std::move(pending);
    entry.selectedOptions = std::move(selected);
    return entry;
}

// The services given to the model capture this harness by its address, so it must stay where it
// was built for as long as the model can load. Tests change the fields before the screen appears;
// the closures read them at the moment of the load.
struct SettingsHarness {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeDeliveryDocumentsApi> api = std::make_shared<FakeDeliveryDocumentsApi>();
    Model::Accounts accounts{
        fixtures::FakeAccount::make("A1", "Ann", "Household", std::nullopt, std::nullopt, "1.001"),
        fixtures::FakeAccount::make("B1", "Ben", "Car", std::nullopt, std::nullopt, "2.001"),
        fixtures::FakeAccount::make("A2", "Ann", "Savings", std::nullopt, std::nullopt, "1.002"),
        fixtures::FakeAccount::make("A3", "Ann", "Closed", std::nullopt, std::nullopt, "1.003"),
    };
    // With "0" the contract offers one channel at a time and allows going back to post, and with
    // "1" in the next field post costs a fee. Tests that need another contract overwrite these
    // texts.
    std::optional<std::string> webarchiveMode = "0";
    std::optional<std::string> edocChargewarn = "1";
    bool accountsArrive = true;
    int accountLoads = 0;
    int profileLoads = 0;
    std::shared_ptr<Model> model;

    SettingsHarness() {
        // The four entries cover the states a row can have: a selected channel, a selected channel
        // with a pending change, an empty list and an absent one.
        api->settings.deliverySettings = {settingsEntry("A1", Options{Option::post}),
                                          settingsEntry("B1", Options{Option::eDoc}, Options{Option::post}),
                                          settingsEntry("A2", Options{}), settingsEntry("A3", std::nullopt)};
    }
    Model& make() {
        model = std::make_shared<Model>(Model::Services{
            .documents = api,
            .accounts =
                [this]() -> AnyPublisher<Model::Accounts, Error> {
                    ++accountLoads;
                    // A subject that nobody sends to neither delivers nor fails, so the accounts
                    // stay outstanding for the whole test. That differs from an empty list, which
                    // would count as loaded.
                    if (!accountsArrive)
                        return PassthroughSubject<Model::Accounts, Error>();
                    return Just(accounts).setFailureType<Error>();
                },
            .profile =
                [this] {
                    // Counted when the profile is asked for, like the accounts above, so a test
                    // can tell a repeated load from a value that was merely kept.
                    ++profileLoads;
                    contract::ProfileParameters parameters;
                    parameters.webarchiveMode = webarchiveMode;
                    parameters.edocChargewarn = edocChargewarn;
                    return Just(parameters).setFailureType<Error>();
                },
            .scheduler = scheduler,
        });
        // Anything scheduled by the construction has run after this, which gives the check that
        // nothing loads before the screen appears its meaning.
        scheduler->advance();
        return *model;
    }
    void appear() {
        model->onAppear();
        scheduler->advance();
    }
};

TEST(DeliverySettings, NothingLoadsBeforeTheScreenAppearsAndReturningReloadsOnlyTheSettings) {
    SettingsHarness harness;
    auto& model = harness.make();
    EXPECT_TRUE(harness.api->calls.empty());
    EXPECT_EQ(harness.accountLoads + harness.profileLoads, 0);
    // Before the first answer there is no confirmed default to show, so the row is hidden instead
    // of showing a position of the switch that may be wrong.
    EXPECT_TRUE(model.defaultDeliveryToggleHidden());
    EXPECT_FALSE(model.availableDeliveryOptions.value()) << "the content starts disabled";

    harness.appear();
    EXPECT_EQ(model.selectedDefaultDelivery.value(), Option::post);
    EXPECT_FALSE(model.defaultDeliveryToggleHidden());
    EXPECT_EQ(model.availableDeliveryOptions.value(), AvailableDeliveryOptions::eitherDigitalOrPost(true));
    EXPECT_EQ(model.feesOnCertainChannels.value(), FeesOnDeliveryChannel::deliveryFee);

    // The second appearance stands for coming back to the screen. The default and the entries may
    // have changed meanwhile and are fetched again, which makes two calls each, while the counters
    // of accounts and profile stay at one.
    harness.appear();
    EXPECT_EQ(harness.api->callCount("getDefaultDeliverySetting"), 2U);
    EXPECT_EQ(harness.api->callCount("getDeliverySettings"), 2U);
    EXPECT_EQ(harness.accountLoads, 1) << "accounts and profile load once";
    EXPECT_EQ(harness.profileLoads, 1);
}

TEST(DeliverySettings, RowsAreGroupedByOwnerInOrderAndOnlyWithAKnownDelivery) {
    SettingsHarness harness;
    auto& model = harness.make();
    harness.appear();
    // All four entries have an account and are joined, but the groups below hold only three rows:
    // A3 has no delivery list and is left out there. A1 and A2 come together under Ann although
    // Ben's B1 stands between them.
    ASSERT_EQ(model.documentDeliveryAccountsSettings.value().size(), 4U) << "an absent delivery is still joined";
    const auto groups = model.groupedAccountsSettings();
    ASSERT_EQ(groups.size(), 2U);
    ASSERT_EQ(groups[0].size(), 2U);
    EXPECT_EQ(groups[0][0].accountOwnerName, "Ann");
    EXPECT_EQ(groups[0][0].accountNumber, "1.001");
    EXPECT_EQ(groups[0][1].accountNumber, "1.002") << "an empty list of channels is shown";
    ASSERT_EQ(groups[1].size(), 1U);
    EXPECT_EQ(groups[1][0].accountOwnerName, "Ben");
    EXPECT_TRUE(groups[1][0].hasPendingChange());
}

TEST(DeliverySettings, WithoutTheAccountsTheDefaultStillWorksAndNoRowShows) {
    SettingsHarness harness;
    // The join never gets its accounts, so there are no rows. The default must not wait for them:
    // it is loaded, shown and saved on its own.
    harness.accountsArrive = false;
    auto& model = harness.make();
    harness.appear();
    EXPECT_TRUE(model.groupedAccountsSettings().empty());
    EXPECT_EQ(model.selectedDefaultDelivery.value(), Option::post);
    model.setDefaultDeliveryIsOn(true);
    harness.scheduler->advance();
    EXPECT_TRUE(model.defaultDeliveryIsOn());
}

TEST(DeliverySettings, AnElectronicDefaultIsLockedOnlyWhereTheContractForbidsGoingBack) {
    struct Case {
        std::optional<std::string> mode;
        Option confirmed;
        bool disabled;
    };
    // Only mode "2" with an electronic default locks the switch. With post confirmed the customer
    // may still turn it on, the modes "0" and "1" do not forbid going back, and an absent mode
    // locks nothing either.
    for (const auto& [mode, confirmed, disabled] : std::vector<Case>{{"2", Option::eDoc, true},
                                                                      {"2", Option::post, false},
                                                                      {"0", Option::eDoc, false},
                                                                      {"1", Option::eDoc, false},
                                                                      {std::nullopt, Option::eDoc, false}}) {
        SettingsHarness harness;
        harness.webarchiveMode = mode;
        // Must be set before the screen appears, because the switch takes its position from the
        // loaded default.
        harness.api->defaultSetting.defaultOption = confirmed;
        auto& model = harness.make();
        harness.appear();
        EXPECT_EQ(model.defaultDeliveryIsOn(), confirmed == Option::eDoc);
        EXPECT_EQ(model.defaultDeliveryToggleDisabled(), disabled) << mode.value_or("(absent)");
    }
}

TEST(DeliverySettings, FlippingTheSwitchSendsAtOnceAndMovesOnlyWhenSaved) {
    SettingsHarness harness;
    auto& model = harness.make();
    harness.appear();
    // Added after the first load, so the save alone is held open and the state between sending and
    // saving can be seen.
    harness.api->awaited.insert("updateDefaultDeliverySetting");
    model.setDefaultDeliveryIsOn(true);
    harness.scheduler->advance();
    ASSERT_EQ(harness.api->defaultUpdates, std::vector{DefaultDeliverySetting{Option::eDoc}});
    // The switch reads the confirmed default and not the requested one. Until the save is answered
    // it stays on post, with the loading flag telling that a change is under way.
    EXPECT_FALSE(model.defaultDeliveryIsOn()) << "still the confirmed default";
    EXPECT_TRUE(model.defaultSettingsAreLoading.value());

    harness.api->pending<Void>("updateDefaultDeliverySetting").answer(Void{});
    harness.scheduler->advance();
    EXPECT_TRUE(model.defaultDeliveryIsOn());
    EXPECT_FALSE(model.defaultSettingsAreLoading.value());
    EXPECT_FALSE(model.defaultSettingsErrorExists.value());
}

TEST(DeliverySettings, TheRetryResendsAFailedSaveOrReloadsAFailedLoad) {
    SettingsHarness harness;
    auto& model = harness.make();
    harness.appear();
    // The failure is stored under the name of the call and stays in force until it is cleared, so
    // the retry below could not succeed without the clear before it.
    harness.api->failures.emplace("updateDefaultDeliverySetting", deliveryApiError(500));
    model.setDefaultDeliveryIsOn(true);
    harness.scheduler->advance();
    EXPECT_TRUE(model.defaultSettingsErrorExists.value());
    EXPECT_FALSE(model.defaultDeliveryIsOn()) << "the last confirmed value";
    harness.api->failures.clear();
    model.retryDefaultDeliverySettings();
    harness.scheduler->advance();
    // Two equal requests: the one that failed and the one sent again. The retry repeats the option
    // the customer asked for, not the confirmed one, which is still post at that time.
    EXPECT_EQ(harness.api->defaultUpdates,
              (std::vector{DefaultDeliverySetting{Option::eDoc}, DefaultDeliverySetting{Option::eDoc}}));
    EXPECT_TRUE(model.defaultDeliveryIsOn());
    EXPECT_FALSE(model.defaultSettingsErrorExists.value());

    // Now the load fails after a save that went well. The retry has to follow the newer failure
    // and must not send the earlier save once more.
    harness.api->failures.emplace("getDefaultDeliverySetting", deliveryApiError(500));
    harness.appear();
    EXPECT_TRUE(model.defaultSettingsErrorExists.value());
    EXPECT_FALSE(model.defaultDeliveryToggleHidden()) << "a failure keeps the row with its retry";
    harness.api->failures.clear();
    model.retryDefaultDeliverySettings();
    harness.scheduler->advance();
    // Three calls: the first appearance, the second one that failed, and the retry.
    EXPECT_EQ(harness.api->callCount("getDefaultDeliverySetting"), 3U);
    EXPECT_EQ(harness.api->defaultUpdates.size(), 2U) << "the load is retried, not the save";
    EXPECT_FALSE(model.defaultSettingsErrorExists.value());
}

TEST(DeliverySettings, TheLatestReportOfEitherDefaultLoaderDecidesTheRetryAndTheSpinner) {
    SettingsHarness harness;
    auto& model = harness.make();
    // The load fails, so there is no confirmed default when the switch is used. The save that
    // follows succeeds, which clears the error and supplies the confirmed value itself.
    harness.api->failures.emplace("getDefaultDeliverySetting", deliveryApiError(503));
    harness.appear();
    ASSERT_TRUE(model.defaultSettingsErrorExists.value());
    model.setDefaultDeliveryIsOn(true);
    harness.scheduler->advance();
    EXPECT_FALSE(model.defaultSettingsErrorExists.value()) << "the save succeeded last";
    EXPECT_TRUE(model.defaultDeliveryIsOn()) << "the saved default is the confirmed one";

    harness.api->failures.clear();
    // Both calls are held open to have a load and a save under way at the same time and to choose
    // the order of their answers.
    harness.api->awaited.insert("getDefaultDeliverySetting");
    harness.api->awaited.insert("updateDefaultDeliverySetting");
    harness.appear();
    model.setDefaultDeliveryIsOn(false);
    harness.scheduler->advance();
    EXPECT_TRUE(model.defaultSettingsAreLoading.value());
    harness.api->pending<Void>("updateDefaultDeliverySetting").answer(Void{});
    harness.scheduler->advance();
    // The load is still open at this point. The flag follows the latest report of either call and
    // is not a count of open ones, so it falls although one answer is outstanding.
    EXPECT_FALSE(model.defaultSettingsAreLoading.value()) << "the finished save reported last";
    harness.api->pending<DefaultDeliverySetting>("getDefaultDeliverySetting").answer({Option::eDoc});
    harness.scheduler->advance();
    EXPECT_FALSE(model.defaultSettingsAreLoading.value());
    // The save had confirmed post, and the load's eDoc arrives after it. The later answer wins, so
    // the switch is on again; nothing compares when the two calls were started.
    EXPECT_TRUE(model.defaultDeliveryIsOn()) << "the load's answer overwrites the confirmed default";
}

TEST(DeliverySettings, AFailedSettingsLoadReachesTheFallbackAndAnUnknownProfileKeepsTheContentDisabled) {
    SettingsHarness harness;
    // Neither this text nor the fee text in the next line is one the profile reading accepts. Both
    // results stay absent, and that keeps the content disabled rather than falling back to some
    // variant.
    harness.webarchiveMode = "A";
    harness.edocChargewarn = "true";
    harness.api->failures.emplace("getDeliverySettings", deliveryApiError(500));
    auto& model = harness.make();
    harness.appear();
    // The failed load leaves its error in the provider and ends the loading. The accounts did
    // arrive, but without entries there is nothing to join them with, so no row shows.
    EXPECT_TRUE(model.accountsDocumentDeliverySettingsProvider->error.value());
    EXPECT_FALSE(model.accountsSettingsAreLoading.value());
    EXPECT_TRUE(model.groupedAccountsSettings().empty());
    EXPECT_FALSE(model.availableDeliveryOptions.value());
    EXPECT_FALSE(model.feesOnCertainChannels.value());
}

} // namespace
} // namespace hvk::deliverytest
