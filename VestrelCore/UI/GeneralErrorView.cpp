/*
 * Builds an error page with a single hotline button and gives it a toolbar that depends on the
 * presentation context. The navigation model and that context are read from the environment on
 * each evaluation, and the cancel button keeps the model for a later tap.
 */
#include "VestrelCore/UI/GeneralErrorView.h"

#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

namespace hvk {

AnyView GeneralErrorView::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<NavigationModel>();
    auto navigationModel = cx.environmentValues().object<NavigationModel>();
    const bool isModal = cx.environment<ModalContextKey>() == ModalContext::modal;

    auto page = ErrorView::initWithText(
        ErrorView::ErrorImage::originalImage(Asset::Illustrations::Auth::Warning::size120x120),
        L10n::general_error_title(), std::nullopt,
        ButtonConfiguration{L10n::generic_call_hotline(), [] { CallCenter::callGeneralSupport(); }});

    // The cancel button of a dismissible screen: only in a presentation, closing that level.
    std::vector<ToolbarItem> items;
    // Outside a modal presentation the list stays empty, and the toolbar is attached without
    // items.
    if (isModal)
        items.push_back(
            ToolbarItemAt(ToolbarPlacement::trailing,
                          Button(L10n::generic_cancel(), [navigationModel] { navigationModel->dismiss(); })));
    return AnyView(page).toolbar(std::move(items)).accessibilityIdentifier("general_error_view");
}

} // namespace hvk
