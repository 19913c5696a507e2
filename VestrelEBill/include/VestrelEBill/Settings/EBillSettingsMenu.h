#pragma once
// `EBillSettingsMenuItem`: the e-bill row of the app's settings. It shows only for a customer
// whose contract offers e-bills and whose registration is complete, which it checks with loaders
// of its own (e-bill id, contract, registration status); any failure hides it. It pushes
// `EBillSettingsMenu`: the accounts used for e-bills, the deregistration, and a warning banner
// after a failed deregistration (gone when the page is left). Both read the shared
// `EBillViewModel` from the environment.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelEBill/Settings/EBillScreenLoaders.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Completion.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <memory>
#include <string>
#include <string_view>

namespace hvk {

/// The row's loaders and whether it shows; kept while the row keeps its identity.
class EBillSettingsMenuItemState : public ObservableObject {
public:
    explicit EBillSettingsMenuItemState(EBillScreenLoaders loaders = {});
    ~EBillSettingsMenuItemState() override;

    std::shared_ptr<Provider<Void, std::string>> ebillIdProvider;
    std::shared_ptr<Provider<Void, ContractResponse>> contractProvider;
    std::shared_ptr<Provider<std::string, bool>> registrationStatusProvider;
    Published<bool> showMenuItem{this, false};
    CancellableSet cancellables;

    /// Each appearance asks for the e-bill id again (unless a load runs).
    void onAppear();
};

struct EBillSettingsMenuItem {
    StateObjectFactory<EBillSettingsMenuItemState> makeState = [] {
        return std::make_shared<EBillSettingsMenuItemState>();
    };
    /// The deregistration's and the account rows' requests.
    EBillScreenLoaders loaders;

    static constexpr std::string_view identifier = "ebill_settings_row";

    bool operator==(const EBillSettingsMenuItem&) const { return true; }
    AnyView body(ViewContext& cx) const;
};

struct EBillSettingsMenu {
    Binding<bool> areOptionsPresented;
    EBillScreenLoaders loaders;

    static constexpr std::string_view identifier = "ebill_settings_menu";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
