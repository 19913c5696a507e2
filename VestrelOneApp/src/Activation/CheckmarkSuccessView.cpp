/*
 * Shows the success illustration with a fade transition, adds an animation only when one was
 * given, and hides the back button.
 */
#include "VestrelOneApp/Activation/CheckmarkSuccessView.h"

#include "VestrelCore/Design/AssetImages.h"

namespace hvk {

AnyView CheckmarkSuccessView::body() const {
    auto view = assetImage("Illustrations/Auth/Success/120x120").transition(Transition::fade());
    if (animation)
        view = view.animation(*animation);
    return view.navigationBarBackButtonHidden().accessibilityIdentifier("checkmark_success_view");
}

} // namespace hvk
