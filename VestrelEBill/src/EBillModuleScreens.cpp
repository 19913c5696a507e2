// The e-bill screens the module's routes answer, each with the one shared e-bill state in its
// environment.
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelEBill/Accounts/AccountSelectionView.h"
#include "VestrelEBill/Deregistration/EBillDeregisterMenuItem.h"
#include "VestrelEBill/EBillModule.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "VestrelEBill/Registration/EBillRegistrationView.h"
#include "VestrelEBill/Settings/EBillSettingsMenu.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

namespace {

// A missing ServerConfig is not an error here; the registration screen then receives an empty
// list.
std::vector<URL> ebillScreensUrlWhiteList() {
    if (const auto config = Container::shared().optional<ServerConfig>())
        return config->urlWhiteList();
    return {};
}

} // namespace

AnyView EBillModule::screenView(Route route, const std::any& data) {
    AnyView view;
    switch (route) {
    case Route::registration:
        view = AnyView(EBillRegistrationView{.urlWhiteList = ebillScreensUrlWhiteList()});
        break;
    // The payload must be a bool and sets showAccountsMenuItem: std::any(false), as the main
    // flow's link passes, hides that item. With another type or no payload the screen stays empty.
    case Route::accounts: {
        const auto* menuMode = std::any_cast<bool>(&data);
        if (!menuMode)
            return EmptyView();
        view = AnyView(AccountSelectionView{.showAccountsMenuItem = *menuMode});
        break;
    }
    case Route::deregistrationSuccessBanner:
        view = AnyView(EBillDeregistrationSuccessBanner{});
        break;
    case Route::settingsItem:
        view = AnyView(EBillSettingsMenuItem{});
        break;
    // Routes answered with data or by the main flow have no screen here.
    default:
        return EmptyView();
    }
    // The success banner reads the EBillViewModel from its environment, so the shared instance is
    // attached here, once for the four screens above.
    return view.environmentObject(eBillViewModel());
}

} // namespace hvk
