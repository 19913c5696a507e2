#pragma once
// The screens the unlock helper shows while it needs the user: the SDK PIN entry, and the
// hard-lock page once the SDK PIN is locked for good.
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"

namespace hvk {

class FuturaePinEntryScreens final : public FuturaeUnlockScreens {
public:
    AnyView pinEntry(const FuturaeAppPinEntryActions& actions) const override;
    AnyView hardLock() const override;
};

} // namespace hvk
