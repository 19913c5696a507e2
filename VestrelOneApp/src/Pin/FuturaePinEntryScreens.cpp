#include "VestrelOneApp/Pin/FuturaePinEntryScreens.h"

#include "VestrelAuthenticationCore/WelcomeBack/HardLockView.h"
#include "VestrelOneApp/Pin/FuturaeAppPinEntryView.h"
#include "ui/Views.h"

namespace hvk {

AnyView FuturaePinEntryScreens::pinEntry(const FuturaeAppPinEntryActions& actions) const {
    // Its own stack: the forgotten-PIN screen goes away with the entry when the helper moves on.
    return NavigationStack(AnyView(FuturaeAppPinEntryView{[actions] { return FuturaeAppPinEntryViewModel::make(actions); }}));
}

AnyView FuturaePinEntryScreens::hardLock() const {
    return HardLockView();
}

} // namespace hvk
