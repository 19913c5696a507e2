/*
 * Runs a deregistration as a chain of two providers that feed each other through their inputs and
 * outputs. Confirming requests the e-bill id, the id becomes the input of the deregistration, and
 * its answer raises the success banner, closes the options and requests the id once more. Failures
 * go to the error banner, except for that last request, which refetchingAfterSuccess_ marks as
 * expected to fail. Results reach the screen through the bindings handed to the constructor.
 */
#include "VestrelEBill/Deregistration/EBillDeregisterMenuItemViewModel.h"

#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"

#include <utility>

namespace hvk {

// The providers are built in the initializer list because the observers subscribe to them in the
// body.
EBillDeregisterMenuItemViewModel::EBillDeregisterMenuItemViewModel(
    Binding<bool> isDeregistrationInProgress, Binding<bool> isDeregistrationSuccessBannerPresented,
    Binding<bool> isDeregistrationErrorBannerPresented, Binding<bool> areOptionsPresented,
    EBillScreenLoaders loaders)
    : ebillIdProvider(
          loaders.provider<bool, std::string>([](const VeslApiEBillProtocol& api, const bool& reload) {
              return api.getEBillId(reload).map([](const EBillIdResponse& answer) { return answer.ebillId; });
          }))
    , deregistrationProvider(loaders.provider<std::string, Void>(
          [](const VeslApiEBillProtocol& api, const std::string& ebillId) {
              return api.deregisterEBill(ebillId);
          }))
    , isDeregistrationInProgress(std::move(isDeregistrationInProgress))
    , isDeregistrationSuccessBannerPresented(std::move(isDeregistrationSuccessBannerPresented))
    , isDeregistrationErrorBannerPresented(std::move(isDeregistrationErrorBannerPresented))
    , areOptionsPresented(std::move(areOptionsPresented)) {
    observeEBillId();
    observeDeregistration();
    observeErrors();
    observeLoading();
}

// The subscriptions end here, before the members are destroyed, since their callbacks use the
// bindings and providers through a raw this.
EBillDeregisterMenuItemViewModel::~EBillDeregisterMenuItemViewModel() {
    cancellables.clear();
}

void EBillDeregisterMenuItemViewModel::confirmDeregistration() {
    // Resetting the mark first makes a failure of this new run visible; left at true, it would be
    // swallowed as the end of an earlier follow-up fetch.
    refetchingAfterSuccess_ = false;
    isDeregistrationErrorBannerPresented.set(false);
    ebillIdProvider->input = std::optional<bool>(false);
}

void EBillDeregisterMenuItemViewModel::observeEBillId() {
    // The sinks capture a raw this, so they check this token before touching a member.
    const auto alive = lifetime();
    ebillIdProvider->output.publisher()
        .sink([this, alive](const std::optional<std::string>& ebillId) {
            if (!alive.lock() || !ebillId)
                return;
            // The answer of the follow-up fetch ends it, whatever the banner shows.
            refetchingAfterSuccess_ = false;
            // While the success banner is up, an id that arrives comes from the follow-up fetch
            // and must not start a second deregistration.
            if (isDeregistrationSuccessBannerPresented.get())
                return;
            deregistrationProvider->input = std::optional<std::string>(*ebillId);
        })
        .store(cancellables);
}

void EBillDeregisterMenuItemViewModel::observeDeregistration() {
    const auto alive = lifetime();
    deregistrationProvider->output.publisher()
        .sink([this, alive](const std::optional<Void>& answer) {
            if (!alive.lock() || !answer)
                return;
            // The banner flag and the mark must both be set before the new input: the id observer
            // reads the first and the error observer the second, and either may run as soon as the
            // fetch answers.
            isDeregistrationSuccessBannerPresented.set(true);
            areOptionsPresented.set(false);
            refetchingAfterSuccess_ = true;
            ebillIdProvider->input = std::optional<bool>(true);
        })
        .store(cancellables);
}

void EBillDeregisterMenuItemViewModel::observeErrors() {
    const auto alive = lifetime();
    ebillIdProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& failure) {
            if (!alive.lock() || !failure)
                return;
            // A deregistered customer has no id: the follow-up fetch failing is the success itself.
            if (refetchingAfterSuccess_) {
                refetchingAfterSuccess_ = false;
                return;
            }
            isDeregistrationErrorBannerPresented.set(true);
        })
        .store(cancellables);
    deregistrationProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& failure) {
            // No mark is checked here: a failed deregistration request is a real failure and is
            // shown.
            if (alive.lock() && failure)
                isDeregistrationErrorBannerPresented.set(true);
        })
        .store(cancellables);
}

void EBillDeregisterMenuItemViewModel::observeLoading() {
    const auto alive = lifetime();
    // Both providers write the same progress flag, and the latest value from either one wins.
    // Delivery uses the id provider's scheduler.
    const auto& scheduler = ebillIdProvider->configuration().scheduler;
    ebillIdProvider->isLoading.publisher()
        .merge(deregistrationProvider->isLoading.publisher())
        .receiveOn(scheduler)
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isDeregistrationInProgress.set(loading);
        })
        .store(cancellables);
}

} // namespace hvk
