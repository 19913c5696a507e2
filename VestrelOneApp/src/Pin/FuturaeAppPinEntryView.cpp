#include "VestrelOneApp/Pin/FuturaeAppPinEntryView.h"

#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelAuthenticationCore/Pin/LoginPinEntryBottomBar.h"
#include "VestrelAuthenticationCore/Pin/PinDotEntryView.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelOneApp/Pin/FuturaePinForgottenView.h"
#include "ui/Views.h"

namespace hvk {

namespace {

template <class T>
Binding<T> publishedBinding(const std::shared_ptr<FuturaeAppPinEntryViewModel>& model,
                            Published<T> FuturaeAppPinEntryViewModel::*member) {
    return Binding<T>([model, member] { return ((*model).*member).value(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

} // namespace

AnyView FuturaeAppPinEntryView::body(ViewContext& cx) const {
    auto shared = cx.stateObject(makeViewModel);
    auto& model = *shared;

    AnyView screen =
        VStack({.alignment = HAlign::center},
               {
                   HStack({.alignment = VAlign::center}, {Image::asset("Brand/Logos/OnDefaultBackground/Regular")})
                       .frame(FrameSpec{.height = Constants::logoHeight, .maxWidth = infinity})
                       .padding(Edges::horizontal, 31),
                   VStack({.alignment = HAlign::center},
                          {
                              AnyView(PinDotEntryView{6, publishedBinding(shared, &FuturaeAppPinEntryViewModel::pin)}),
                              AnyView(LoginPinEntryBottomBar(
                                          [shared] {
                                              if (shared->biometricsButtonTapped)
                                                  shared->biometricsButtonTapped();
                                          },
                                          [shared] { shared->showPinForgotten(); }, !model.isBiometricsAvailable,
                                          false))
                                  .padding(Edges::horizontal, 16),
                          })
                       .frame(FrameSpec{.maxHeight = infinity})
                       .padding(Edges::bottom, 17),
               });

    const auto attempts = model.error.value();
    auto errorBinding = publishedBinding(shared, &FuturaeAppPinEntryViewModel::error);
    auto forgotten = publishedBinding(shared, &FuturaeAppPinEntryViewModel::shouldShowPinForgottenView);

    return hiddenNavigationLink(
               screen.navigationBarHidden()
                   .onChange<std::optional<std::string>>(model.pin.value(),
                                                         [shared](const std::optional<std::string>&,
                                                                  const std::optional<std::string>& entered) {
                                                             if (entered)
                                                                 shared->submitPin(*entered);
                                                         })
                   .alert(attempts ? title(*attempts) : std::string(), isPresent(errorBinding),
                          {AlertButton{L10n::generic_ok(), ButtonRole::none, [shared] { shared->errorAlertDismissed(); }}},
                          attempts ? message(*attempts) : std::string()),
               forgotten,
               [shared] {
                   return AnyView(FuturaePinForgottenView(
                       publishedBinding(shared, &FuturaeAppPinEntryViewModel::isBackButtonEnabled),
                       [shared] { shared->hidePinForgotten(); },
                       [shared] {
                           if (shared->biometricsButtonTapped)
                               shared->biometricsButtonTapped();
                       }));
               })
        .accessibilityIdentifier("sdk_pin_entry_view");
}

} // namespace hvk
