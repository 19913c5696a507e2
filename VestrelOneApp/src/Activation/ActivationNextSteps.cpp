#include "VestrelOneApp/Activation/ActivationNextSteps.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelOneApp/ActivationSetup/AskForCameraAccess.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationAppPin.h"
#include "VestrelOneApp/ActivationSetup/OneAppActivationSuccess.h"
#include "ui/Views.h"

#include <cmath>
#include <string>

namespace hvk::activation {

AnyView placeholderView(const char* screenName) {
    return addBackgroundColor(VStack({Spacer(),
                                      Text(std::string(screenName))
                                          .font(Typography::titleStrongL())
                                          .foregroundColor(ColorAssets::standardMain500()),
                                      Spacer()})
                                  .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY}))
        .accessibilityIdentifier(std::string("placeholder_") + screenName);
}

AnyView askForCameraAccessView() { return AnyView(AskForCameraAccessView{}); }
AnyView infoActivateAppPinView() { return AnyView(InfoActivateAppPinView{}); }
AnyView oneAppActivationSuccessView() { return AnyView(OneAppActivationSuccessView{}); }

} // namespace hvk::activation
