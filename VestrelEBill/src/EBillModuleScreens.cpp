// The e-bill screens that registration, account selection, the deregistration banners and the
// settings row build. Until they are part of the app each route answers an empty view.
#include "VestrelEBill/EBillModule.h"

#include "VestrelEBill/Flow/EBillViewModel.h"
#include "ui/Views.h"

namespace hvk {

AnyView EBillModule::screenView(Route, const std::any&) {
    return EmptyView();
}

} // namespace hvk
