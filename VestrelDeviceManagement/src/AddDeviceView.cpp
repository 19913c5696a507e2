/*
 * Draws the screen for activating a further device from the state its view model publishes. Each
 * appearance asks the model for a challenge; the loading flag, the error and the picture it
 * publishes then decide what body() shows. A picture yields two sections, the capture-protected
 * code with its description and the warning, and without one the list is empty. The code's side is
 * worked out from the measured list width, so the sections are built inside the geometry closure.
 */
#include "VestrelDeviceManagement/AddDeviceView.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NavigationBarModifiers.h"
#include "VestrelDeviceManagement/AddDeviceViewModel.h"
#include "ui/CaptureProtection.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

// The frame goes around the protected container and not the content, so the size is the caller's
// and does not depend on what is drawn inside.
AnyView screenshotProtected(std::function<AnyView()> content, double width, double height) {
    return CaptureProtected(std::move(content)).frame(FrameSpec{.width = width, .height = height});
}

// With the default padding of 88, a list 400 wide gives 400 - 176 = 224. A list 150 wide would
// give -26, which is raised to 0 so that the frame never gets a negative side.
double AddDeviceView::imageSide(double listWidth) const {
    return std::max(0.0, listWidth - 2 * imageHorizontalPadding);
}

namespace {

using AddModel = AddDeviceViewModel;

Font addDeviceFootnote(Font::Weight weight) {
    return Typography::systemFootnote().weighted(weight);
}

// The text colour is set on the whole stack, so title and subtitle share it and differ only in
// weight.
AnyView warningSection() {
    auto warning = VStack({.alignment = HAlign::leading, .spacing = 10},
                          {HStack({.alignment = VAlign::center},
                                  {assetImage("Icons/Indicators/Warning/Inverted-20"),
                                   Text(L10n::device_management_module_add_device_disclaimer_title())
                                       .font(addDeviceFootnote(Font::Weight::bold))}),
                           Text(L10n::device_management_module_add_device_disclaimer_subtitle())
                               .font(addDeviceFootnote(Font::Weight::medium))})
                       .foregroundColor(ColorAssets::semanticWarningOn100())
                       .listRowBackground(ColorAssets::semanticWarning100())
                       .accessibilityIdentifier("device_management_add_device_warning");
    return Section({std::move(warning)});
}

AnyView codeSection(const QRCodePicture& picture, double side, double padding) {
    // The closure holds its own copy of the picture, since it can be called after this function
    // has returned. The horizontal padding is the amount imageSide() took off, so side and
    // paddings fill the width again: 224 + 2 * 88 = 400.
    auto code = screenshotProtected(
                    [picture] {
                        return Image::data(picture.mimeType, picture.base64)
                            .resizable()
                            .aspectRatio(ContentMode::fit)
                            .accessibilityIdentifier("device_management_add_device_qr_image");
                    },
                    side, side)
                    .padding(EdgeInsets{.top = 32, .leading = padding, .bottom = 32, .trailing = padding})
                    .accessibilityIdentifier("device_management_add_device_qr_code");
    auto description = Text(L10n::device_management_module_add_device_description())
                           .font(addDeviceFootnote(Font::Weight::regular))
                           .foregroundColor(ColorAssets::typographyText())
                           .accessibilityIdentifier("device_management_add_device_description");
    return Section(
        {code.listRowBackground(ColorAssets::backgroundSurface()).listRowSeparator(Visibility::hidden),
         description.listRowBackground(ColorAssets::backgroundSurface())
             .listRowSeparator(Visibility::hidden)});
}

} // namespace

AnyView AddDeviceView::body(ViewContext& cx) const {
    auto shared = cx.stateObject([services = services] { return std::make_shared<AddModel>(services); });
    auto& model = cx.observedObject(shared);
    // The closures below hold the model weakly, so they neither keep it alive nor touch it once it
    // is gone: the appearance then does nothing, and the error reads as none.
    const std::weak_ptr<AddModel> weak = shared;

    const auto picture = model.qrCodePicture.value();
    const double padding = imageHorizontalPadding;
    // The geometry closure gets a copy of the view instead of this, because it may run after
    // body() has returned.
    const auto self = *this;
    // The code's side follows the list's measured width.
    auto list = GeometryReader([picture, padding, self](const GeometryProxy& proxy) {
        std::vector<AnyView> sections;
        // Code and warning come and go together, so the warning never stands alone while the first
        // answer is pending or after it failed.
        if (picture) {
            sections.push_back(codeSection(*picture, self.imageSide(proxy.size.width), padding));
            sections.push_back(warningSection());
        }
        return hideListSeparators(List(std::move(sections)));
    });

    AnyView screen = themedListStyle(list);
    screen = dynamicToolbar(transparentNavigationBar(screen));
    screen = screen.navigationTitle(L10n::device_management_module_add_device_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = screen.onAppear([weak] {
        if (auto m = weak.lock())
            m->requestChallenge();
    });
    // The getter only peeks at the error, so the discarded value() read below is what makes this
    // body depend on it. The setter writes through to the model, so setting none clears the
    // model's error as well.
    const Binding<std::optional<Error>> error(
        [weak]() -> std::optional<Error> {
            auto m = weak.lock();
            return m ? m->error.peek() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto m = weak.lock())
                m->error = std::move(value);
        });
    (void)model.error.value();
    screen = multiPurposeError(screen, error, true, ErrorModifierAction{ErrorModifierAction::defaultClose{}},
                               true, ErrorModifierAction{ErrorModifierAction::defaultBack{}}, true,
                               ErrorModifierAction{ErrorModifierAction::defaultBack{}});
    return screen.accessibilityIdentifier(identifier);
}

} // namespace hvk
