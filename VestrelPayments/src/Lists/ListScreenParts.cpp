#include "ListScreenParts.h"

#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "ui/Views.h"

namespace hvk::payment_lists {

AnyView generalErrorCover(const AnyView& screen, Binding<bool> hasError,
                          const std::shared_ptr<NavigationModel>& navigation, bool offersHotline) {
    std::weak_ptr<NavigationModel> level = navigation;
    return screen.fullScreenCover(
        hasError,
        [hasError, offersHotline] {
            std::optional<ButtonConfiguration> hotline;
            if (offersHotline)
                hotline = ButtonConfiguration{L10n::generic_call_hotline(),
                                              [] { CallCenter::callGeneralSupport(); }};
            return ErrorView::initWithText(
                       ErrorView::ErrorImage::originalImage("Illustrations/Auth/Warning/120x120"),
                       L10n::general_error_title(), L10n::general_error_caption(),
                       ButtonConfiguration{L10n::generic_back(), [hasError] { hasError.set(false); }},
                       hotline)
                .body()
                .accessibilityIdentifier("payments_general_error");
        },
        [hasError, level] {
            hasError.set(false);
            const auto navigation = level.lock();
            if (!navigation)
                return;
            if (navigation->isPresented())
                navigation->dismiss();
            else
                navigation->resetRootView();
        });
}

AnyView listScreenFrame(const AnyView& content, const std::string& title) {
    auto screen = resignKeyboardOnDragGesture(backport(content).listBackgroundHidden())
                      .background(ColorAssets::backgroundDefault(), Edges::all);
    return dynamicToolbar(
        screen.navigationTitle(title).navigationBarTitleDisplayMode(TitleDisplayMode::inline_));
}

} // namespace hvk::payment_lists
