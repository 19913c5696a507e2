/*
 * Shows an error screen with a general title and no further text, whose primary button requests
 * the logout route through the shared app core and whose secondary button calls general support.
 */
#include "VestrelDashboard/Module/ContractErrorView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorView.h"

namespace hvk {

// Both button actions capture nothing and look up what they need when pressed, so they hold no
// reference to the view.
AnyView ContractErrorView::body() const {
    return ErrorView{
        .image = ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120),
        .title = L10n::general_error_title(),
        .content = std::nullopt,
        // Resolving the logout route logs out; its answer is of no use here.
        .primaryButton = ButtonConfiguration{L10n::authentication_logout_label(),
                                             [] { (void)AppCore::shared().response(DataURL::logout()); }},
        .secondaryButton =
            ButtonConfiguration{L10n::generic_call_hotline(), [] { CallCenter::callGeneralSupport(); }},
    };
}

} // namespace hvk
