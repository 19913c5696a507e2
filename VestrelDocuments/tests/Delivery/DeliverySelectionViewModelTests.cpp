// One account's delivery choice: what the contract offers, which choice carries the check mark,
// which is locked, and how a saved, delayed or refused change shows.
#include "DeliveryTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDocuments/Delivery/DocumentDeliverySelectionViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace hvk::deliverytest {
namespace {

using Option = DocumentDeliveryOption;
using Options = std::vector<DocumentDeliveryOption>;
using Available = AvailableDeliveryOptions;
using Fees = FeesOnDeliveryChannel;

// Drives the model of one account's delivery choice from construction through a tap to the answer
// of the back-end. A harness owns a test scheduler, a fake documents service and the model; a tap
// sends an update that stays open until the test answers or fails it, and the scheduler has to be
// advanced before the result can be seen. Tests start from an account with chosen selected,
// pending and editable values and read the model's published values after each step.
DocumentDeliveryAccountSettings selectionAccount(std::optional<Options> selected,
                                                 std::optional<Options> pending = std::nullopt, bool editable = true) {
    return DocumentDeliveryAccountSettings{
        .accountId = "ACC-1",
        .accountOwnerName = "Regula Brunner",
        .icon = std::nullopt,
        .categoryGroupName = "Household",
        .groupName = "Payments",
        .iban = std::nullopt,
        .accountNumber = "100.471.001",
        .newDeliveryOptions = std::move(pending),
        .selectedDeliveryOptions = std::move(selected),
        .deliveryOptionsEditable = editable,
    };
}

// The scheduler and the service are declared before the model and exist when the constructor body
// hands them over. The defaults, both channels offered and no fee, let most tests name only the
// account they care about.
struct SelectionHarness {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeDeliveryDocumentsApi> api = std::make_shared<FakeDeliveryDocumentsApi>();
    std::shared_ptr<DocumentDeliverySelectionViewModel> model;

    explicit SelectionHarness(DocumentDeliveryAccountSettings account,
                              std::optional<Available> available = Available::bothDigitalAndPost(),
                              std::optional<Fees> fees = Fees::noDeliveryFee) {
        // Must be set before the first tap: it keeps the update open, so a test can look at the
        // state between sending and answering.
        api->awaited.insert("updateDeliverySettings");
        model = std::make_shared<DocumentDeliverySelectionViewModel>(std::move(account), available, fees,
                                                                     DocumentDeliverySelectionViewModel::Services{api, scheduler});
        // Runs what the model scheduled while it was built, so that the first expectation sees
        // settled values.
        scheduler->advance();
    }
    // Compares the ids as vectors, so order matters here: {post, eDoc} finds the combined row
    // while {eDoc, post} does not. Asking for a row that is not offered throws and ends the test,
    // instead of going on with a wrong option.
    const OfferedDeliveryOption& offered(const Options& id) const {
        for (const auto& option : model->offeredDeliveryOptions.value())
            if (option.id == id)
                return option;
        throw std::runtime_error("not offered");
    }
    // Gives the id of the checked row, or nullopt when no row is checked. It reports the row's own
    // order of channels, which may differ from the order in the account.
    std::optional<Options> checked() const {
        const auto& selected = model->selectedDeliveryOption.value();
        return selected ? std::optional<Options>(selected->id) : std::nullopt;
    }
    void tap(const Options& id) {
        model->updateDeliveryOption(offered(id));
        scheduler->advance();
    }
    // The answer names post whatever was sent. Tests that tap another option can thereby tell
    // whether the model takes the new choice from its request or from the answer.
    void answer(bool delayed, bool saveError) {
        api->pending<UpdateDocumentDeliverySettingsResponseBody>("updateDeliverySettings")
            .answer({{{"ACC-1", delayed, saveError, {Option::post}}}});
        scheduler->advance();
    }
    void fail(const Error& error) {
        api->pending<UpdateDocumentDeliverySettingsResponseBody>("updateDeliverySettings").fail(error);
        scheduler->advance();
    }
};

TEST(DeliverySelection, TheContractsVariantAndFeeChooseTheOfferedRows) {
    const auto digital = L10n::documents_settings_digital_delivery();
    // Each case lists the expected rows in order, as the channels and the title. The fee changes
    // the titles of rows that contain post and leaves the digital one alone; the combined row
    // comes last and only with the variant that allows both.
    const std::vector<std::tuple<std::optional<Available>, std::optional<Fees>, std::vector<OfferedDeliveryOption>>>
        cases{
            {Available::eitherDigitalOrPost(true), Fees::noDeliveryFee,
             {{{Option::eDoc}, digital}, {{Option::post}, L10n::documents_settings_post_delivery()}}},
            {Available::eitherDigitalOrPost(false), Fees::deliveryFee,
             {{{Option::eDoc}, digital}, {{Option::post}, L10n::documents_settings_post_delivery_with_fee()}}},
            {Available::bothDigitalAndPost(), Fees::noDeliveryFee,
             {{{Option::eDoc}, digital},
              {{Option::post}, L10n::documents_settings_post_delivery()},
              {{Option::post, Option::eDoc}, L10n::documents_settings_both_delivery()}}},
            {Available::bothDigitalAndPost(), Fees::deliveryFee,
             {{{Option::eDoc}, digital},
              {{Option::post}, L10n::documents_settings_post_delivery_with_fee()},
              {{Option::post, Option::eDoc}, L10n::documents_settings_both_delivery_with_fee()}}},
            {std::nullopt, Fees::noDeliveryFee, {}},
            {Available::bothDigitalAndPost(), std::nullopt, {}},
        };
    for (const auto& [available, fees, expected] : cases) {
        SelectionHarness harness(selectionAccount(Options{Option::post}), available, fees);
        EXPECT_EQ(harness.model->offeredDeliveryOptions.value(), expected);
        // The account is on post in all cases, so a missing check mark in the last two comes from
        // the empty list of rows: without a known variant or fee nothing is offered, and nothing
        // can be checked.
        EXPECT_EQ(harness.checked(), expected.empty() ? std::nullopt : std::optional<Options>(Options{Option::post}));
    }
    // If both titles were the same text, the cases with a fee would pass even when the model
    // ignored the fee.
    EXPECT_NE(L10n::documents_settings_post_delivery(), L10n::documents_settings_post_delivery_with_fee());
}

TEST(DeliverySelection, AnElectronicAccountThatMayNotGoBackHasItsPostRowLocked) {
    // The lock needs two things together: the account is electronic now and the variant does not
    // allow the way back. The two harnesses further down change one of them each, and the post row
    // is free in both.
    SelectionHarness locked(selectionAccount(Options{Option::eDoc}), Available::eitherDigitalOrPost(false));
    const auto& post = locked.offered({Option::post});
    const auto& digital = locked.offered({Option::eDoc});
    EXPECT_TRUE(locked.model->isLocked(post));
    EXPECT_EQ(locked.model->optionTextColor(post), std::nullopt) << "the inherited colour";
    EXPECT_FALSE(locked.model->isLocked(digital));
    EXPECT_TRUE(locked.model->isSelected(digital));
    // Three outcomes are told apart by colour: the checked row has the accent, a free row the
    // normal text colour, and a locked row no colour of its own.
    EXPECT_EQ(locked.model->optionTextColor(digital), ColorAssets::standardAccent500());

    SelectionHarness open(selectionAccount(Options{Option::eDoc}), Available::eitherDigitalOrPost(true));
    EXPECT_FALSE(open.model->isLocked(open.offered({Option::post})));
    EXPECT_EQ(open.model->optionTextColor(open.offered({Option::post})), ColorAssets::typographyText());
    SelectionHarness postNow(selectionAccount(Options{Option::post}), Available::eitherDigitalOrPost(false));
    EXPECT_FALSE(postNow.model->isLocked(postNow.offered({Option::post}))) << "locked only coming from electronic";
}

TEST(DeliverySelection, TheCheckMarkFollowsTheSetOfChannelsPendingFirst) {
    EXPECT_EQ(SelectionHarness(selectionAccount(Options{Option::eDoc, Option::post})).checked(),
              (Options{Option::post, Option::eDoc}))
        << "order does not count";
    // The match must be exact. With only {eDoc} and {post} on offer, an account that has both
    // channels checks neither row, rather than the first one that overlaps.
    EXPECT_EQ(SelectionHarness(selectionAccount(Options{Option::eDoc, Option::post}), Available::eitherDigitalOrPost(true))
                  .checked(),
              std::nullopt)
        << "both is not offered one channel at a time";
    // An absent selection and an empty one look the same here: no row stands for zero channels.
    EXPECT_EQ(SelectionHarness(selectionAccount(std::nullopt)).checked(), std::nullopt);
    EXPECT_EQ(SelectionHarness(selectionAccount(Options{})).checked(), std::nullopt);

    // The account still has eDoc selected, but the pending {post} wins: it takes the check mark
    // and chooses the banner's text. The choice is locked as long as the change waits.
    SelectionHarness pending(selectionAccount(Options{Option::eDoc}, Options{Option::post}));
    EXPECT_EQ(pending.checked(), Options{Option::post});
    EXPECT_TRUE(pending.model->selectionDisabled.value());
    EXPECT_TRUE(pending.model->showPendingBankCheckBanner.value());
    EXPECT_EQ(pending.model->pendingBankCheckText(), L10n::documents_settings_pending_bank_check_to_postal_delivery());
    EXPECT_EQ(pending.model->optionTextColor(pending.offered({Option::post})), std::nullopt);

    // Not editable and with an empty pending list: the choice is locked by the flag alone. The
    // banner must stay away, since there is no change to wait for, and the check mark falls back
    // to the selected channels.
    SelectionHarness fixed(selectionAccount(Options{Option::eDoc}, Options{}, false));
    EXPECT_TRUE(fixed.model->selectionDisabled.value());
    EXPECT_FALSE(fixed.model->showPendingBankCheckBanner.value());
    EXPECT_EQ(fixed.model->pendingBankCheckText(), std::nullopt);
    EXPECT_EQ(fixed.checked(), Options{Option::eDoc});

    SelectionHarness free(selectionAccount(Options{Option::eDoc}, Options{}));
    EXPECT_FALSE(free.model->selectionDisabled.value()) << "an empty pending list is no pending change";
}

TEST(DeliverySelection, ASavedChangeMovesTheCheckMarkOnlyWithTheAnswer) {
    SelectionHarness harness(selectionAccount(Options{Option::post}));
    harness.tap({Option::eDoc});
    ASSERT_EQ(harness.api->updates.size(), 1U);
    EXPECT_EQ(harness.api->updates[0],
              (UpdateDocumentDeliverySettingsRequestBody{{{std::string("ACC-1"), Options{Option::eDoc}}}}));
    EXPECT_TRUE(harness.model->updateIsLoading.value());
    EXPECT_EQ(harness.checked(), Options{Option::post}) << "nothing moves before the answer";

    // The answer says post although eDoc was sent, so the check mark can land on eDoc only if the
    // model uses the options of its own request.
    harness.answer(false, false);
    EXPECT_FALSE(harness.model->updateIsLoading.value());
    EXPECT_TRUE(harness.model->showUpdateSuccessfulBanner.value());
    EXPECT_FALSE(harness.model->showUpdateErrorBanner.value());
    EXPECT_EQ(harness.checked(), Options{Option::eDoc}) << "the answer's own options are not compared";
    EXPECT_FALSE(harness.model->selectionDisabled.value()) << "further choices stay possible";

    // The checked row is tapped once more. The model does not filter out a choice that equals the
    // current one, so the count of requests goes from one to two.
    harness.tap({Option::eDoc});
    EXPECT_EQ(harness.api->updates.size(), 2U) << "the selected option can be sent again";
}

TEST(DeliverySelection, ADelayedChangeNamesTheOptionsSentAndLocksTheChoice) {
    SelectionHarness harness(selectionAccount(Options{Option::eDoc}));
    harness.tap({Option::post, Option::eDoc});
    // Both flags are set on purpose. The delay is looked at first, so the change counts as pending
    // and saveError has no effect.
    harness.answer(true, true);
    EXPECT_TRUE(harness.model->selectionDisabled.value());
    EXPECT_TRUE(harness.model->showPendingBankCheckBanner.value());
    EXPECT_TRUE(harness.model->showDelayedUpdateInformation.value());
    EXPECT_FALSE(harness.model->showUpdateErrorBanner.value()) << "a delayed answer does not look at saveError";
    EXPECT_EQ(harness.model->pendingBankCheckText(),
              L10n::documents_settings_pending_bank_check_to_digital_and_postal_delivery());
    EXPECT_EQ(harness.checked(), (Options{Option::post, Option::eDoc}));
}

TEST(DeliverySelection, ARefusedChangeWarnsAndALaterSaveClearsTheWarning) {
    SelectionHarness harness(selectionAccount(Options{Option::post}));
    harness.tap({Option::eDoc});
    // Refused by the flag inside an answer that arrived normally, not by a failed call. The check
    // mark stays on post because the change was not saved.
    harness.answer(false, true);
    EXPECT_TRUE(harness.model->showUpdateErrorBanner.value());
    EXPECT_EQ(harness.checked(), Options{Option::post});

    harness.tap({Option::post, Option::eDoc});
    harness.answer(false, false);
    EXPECT_FALSE(harness.model->showUpdateErrorBanner.value());
    EXPECT_TRUE(harness.model->showUpdateSuccessfulBanner.value());
    EXPECT_EQ(harness.checked(), (Options{Option::post, Option::eDoc}));
}

TEST(DeliverySelection, BadRequestAndNotFoundWarnWhileOtherFailuresGoToTheFallback) {
    // These two statuses are shown like a refused change, with the model's own warning. The
    // loading flag must fall as well, as a failed call ends the update just as an answer does.
    for (const std::int64_t status : {400, 404}) {
        SelectionHarness harness(selectionAccount(Options{Option::post}));
        harness.tap({Option::eDoc});
        harness.fail(deliveryApiError(status));
        EXPECT_TRUE(harness.model->showUpdateErrorBanner.value()) << status;
        EXPECT_EQ(harness.checked(), Options{Option::post}) << status;
        EXPECT_FALSE(harness.model->updateIsLoading.value());
    }
    SelectionHarness server(selectionAccount(Options{Option::post}));
    server.tap({Option::eDoc});
    // Any error would satisfy the loop above if all of them raised the banner; status 500 shows
    // the other way, where the error is kept in the model and the banner stays down.
    server.fail(deliveryApiError(500));
    EXPECT_FALSE(server.model->showUpdateErrorBanner.value());
    EXPECT_TRUE(server.model->updateAccountDeliverySettingsError.value()) << "left to the network fallback";
}

TEST(DeliverySelection, AnEmptyAnswerChangesNothingAndADoubleTapSendsOnce) {
    SelectionHarness harness(selectionAccount(Options{Option::post}));
    // The model is called directly because tap would advance the scheduler between the two calls.
    // This way the second choice arrives while the first has not been answered, and it must be
    // dropped.
    harness.model->updateDeliveryOption(harness.offered({Option::eDoc}));
    harness.model->updateDeliveryOption(harness.offered({Option::eDoc}));
    harness.scheduler->advance();
    EXPECT_EQ(harness.api->updates.size(), 1U);
    // An answer with no entry is a success without a result: it ends the loading but leaves the
    // response unset, so neither the banner nor the check mark has anything to act on.
    harness.api->pending<UpdateDocumentDeliverySettingsResponseBody>("updateDeliverySettings").answer({});
    harness.scheduler->advance();
    EXPECT_FALSE(harness.model->updateAccountDeliverySettingsResponse.value());
    EXPECT_FALSE(harness.model->showUpdateSuccessfulBanner.value());
    EXPECT_FALSE(harness.model->updateIsLoading.value());
    EXPECT_EQ(harness.checked(), Options{Option::post});
    harness.tap({Option::eDoc});
    EXPECT_EQ(harness.api->updates.size(), 2U) << "after the answer a new choice is sent";
}

TEST(DeliverySelection, AClosedScreenDropsALateAnswer) {
    SelectionHarness harness(selectionAccount(Options{Option::post}));
    harness.tap({Option::eDoc});
    // The harness holds the only strong reference of the test. If the open request captured the
    // model strongly, the weak pointer would still be alive after the reset below.
    std::weak_ptr<DocumentDeliverySelectionViewModel> weak = harness.model;
    harness.model.reset();
    EXPECT_TRUE(weak.expired()) << "a running update does not keep the screen's model";
    // The answer comes when the model is gone. There is no value left to compare; the test holds
    // if delivering it and running the scheduler ends without touching the destroyed model.
    harness.api->pending<UpdateDocumentDeliverySettingsResponseBody>("updateDeliverySettings").answer({});
    harness.scheduler->advance();
}

} // namespace
} // namespace hvk::deliverytest
