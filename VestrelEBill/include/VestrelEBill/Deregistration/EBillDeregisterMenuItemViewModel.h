#pragma once
// `EBillDeregisterMenuItemViewModel`: the deregistration of the e-bill settings. It fetches the
// customer's e-bill id, sends the deregistration with it and reports through four bindings its
// creator hands in: in progress, success banner, error banner, and the settings page's options
// (closed on success). While the success banner shows, no further deregistration is sent. After a
// success the id is fetched again, ignoring the cache, so that no screen keeps the old id; that
// fetch fails as a rule (the customer has no id any more), and its failure raises no error banner.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelEBill/Settings/EBillScreenLoaders.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Completion.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <memory>
#include <string>

namespace hvk {

class EBillDeregisterMenuItemViewModel : public ObservableObject {
public:
    using EBillIdProvider = Provider<bool, std::string>;
    using DeregistrationProvider = Provider<std::string, Void>;

    EBillDeregisterMenuItemViewModel(Binding<bool> isDeregistrationInProgress,
                                     Binding<bool> isDeregistrationSuccessBannerPresented,
                                     Binding<bool> isDeregistrationErrorBannerPresented,
                                     Binding<bool> areOptionsPresented, EBillScreenLoaders loaders = {});
    ~EBillDeregisterMenuItemViewModel() override;

    std::shared_ptr<EBillIdProvider> ebillIdProvider;
    std::shared_ptr<DeregistrationProvider> deregistrationProvider;
    Binding<bool> isDeregistrationInProgress;
    Binding<bool> isDeregistrationSuccessBannerPresented;
    Binding<bool> isDeregistrationErrorBannerPresented;
    Binding<bool> areOptionsPresented;
    CancellableSet cancellables;

    /// The confirmed deregistration: clears an earlier error banner, then fetches the id, which
    /// sends the deregistration.
    void confirmDeregistration();

private:
    void observeEBillId();
    void observeDeregistration();
    void observeErrors();
    void observeLoading();

    /// The id fetch that follows a success is running: its failure is expected.
    bool refetchingAfterSuccess_ = false;
};

} // namespace hvk
