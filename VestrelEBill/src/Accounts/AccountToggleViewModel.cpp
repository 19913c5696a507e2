/*
 * Holds the position of one account's e-bill toggle and sends each change to the back-end. A flip
 * stores the position and then hands it to the provider as input; the provider's loading, error
 * and output values flow back through subscriptions into this model and the shared
 * `accountEBillMap`. When a request fails, the toggle keeps the new position while the map keeps
 * the old one, until a retry succeeds.
 */
#include "VestrelEBill/Accounts/AccountToggleViewModel.h"

#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "VestrelEBill/Flow/EBillViewModel.h"

namespace hvk {

AccountToggleViewModel::AccountToggleViewModel(bool associatedWithEBill, Binding<bool> showBanner,
                                               std::shared_ptr<const AccountProtocol> account,
                                               std::shared_ptr<EBillViewModel> eBillViewModel,
                                               EBillScreenLoaders loaders)
    : provider(loaders.provider<ActivationInput, Void>(
          [](const VeslApiEBillProtocol& api, const ActivationInput& input) {
              // The input pair is the wanted position first, then the account id.
              return api.setAccountEBillActive(input.first, input.second);
          }))
    , eBillViewModel(std::move(eBillViewModel))
    , associatedWithEBill(this, associatedWithEBill)
    , showBanner(std::move(showBanner))
    , account(std::move(account)) {
    // The starting position is stored without the banner rule; every later one runs it.
    this->associatedWithEBill.setDidSet([this](const bool&) { applyBannerRule(this->associatedWithEBill.peek()); });
    subscribeToProvider();
}

AccountToggleViewModel::~AccountToggleViewModel() {
    // The subscriptions capture `this`, so they are ended before the members they write to are
    // destroyed.
    cancellables.clear();
}

ReloadingToggleStyle::State AccountToggleViewModel::toggleState() const {
    // Loading is checked before the error, so a retry in progress shows as loading even if the
    // error flag of the last attempt is still set.
    if (isLoading.value())
        return ReloadingToggleStyle::State::loading;
    if (hasError.value())
        return ReloadingToggleStyle::State::retry;
    return ReloadingToggleStyle::State::active;
}

// This rule can only hide the banner. Switching a savings account on leaves the banner as it is,
// and any other change clears it, including one made in another account's row.
void AccountToggleViewModel::applyBannerRule(bool active) {
    if (!(account->isSavingsGroup() && active))
        showBanner.set(false);
}

void AccountToggleViewModel::switchTo(bool active) {
    // The position must be stored first, because the next call reads it back to build the request.
    // Storing it also runs the banner rule before the banner may be shown.
    associatedWithEBill = active;
    toggleEBillActivation();
}

void AccountToggleViewModel::toggleEBillActivation() {
    const bool active = associatedWithEBill.peek();
    // The request carries the position itself, not a flip, so a retry after a failed switch to on
    // asks for on again.
    provider->input = std::optional<ActivationInput>(ActivationInput{active, account->id()});
    if (account->isSavingsGroup() && active)
        showBanner.set(true);
}

void AccountToggleViewModel::subscribeToProvider() {
    // The sinks check this token before they touch `this`, in case a value arrives when the model
    // is already gone.
    const auto alive = lifetime();
    provider->isLoading.publisher()
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
    provider->hasError.publisher()
        .sink([this, alive](const bool& failed) {
            if (alive.lock())
                hasError = failed;
        })
        .store(cancellables);
    // The map follows the back-end: the position the answered request sent, and only on success.
    provider->output.publisher()
        .sink([this, alive](const std::optional<Void>& answer) {
            if (!alive.lock() || !answer || !eBillViewModel)
                return;
            const auto& sent = provider->input.peek();
            if (!sent)
                return;
            // The map is copied, changed and assigned as a whole, so observers get one complete
            // new value. With {A: false, B: true} and the sent pair (true, A), it becomes {A:
            // true, B: true}.
            auto map = eBillViewModel->accountEBillMap.peek();
            map[sent->second] = sent->first;
            eBillViewModel->accountEBillMap = std::move(map);
        })
        .store(cancellables);
}

} // namespace hvk
