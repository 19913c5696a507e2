#include "VestrelCore/UI/NavigationBarButton.h"

#include "VestrelCore/App/NavigationModel.h"
#include "ui/Views.h"

namespace hvk {

AnyView NavigationBarButton::body(ViewContext& cx) const {
    auto navigationModel = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    // The symbol at the large image scale.
    auto symbol = Image::system(image).font(Font::title3);
    return Button(
        [navigationModel, route = route] {
            if (!route) {
                navigationModel->dismiss();
                return;
            }
            // The screen this button sits on already shows a presentation (a second tap of a
            // double tap): another one would stack a second copy above it.
            if (navigationModel->isPresenting.value())
                return;
            navigationModel->present(*route, {}, NavigationModel::NavigationType::fullScreen);
        },
        symbol);
}

} // namespace hvk
