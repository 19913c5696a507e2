/*
 * Shows the two steps of choosing a new PIN, first entry and then repetition, on top of one shared
 * model. The outer view owns that model, shows its errors as an alert and pushes the second step
 * through a hidden link; the inner view draws either step. Each step writes its PIN into its own
 * field, and the model decides from these whether to move on, compare or complain. An accepted PIN
 * leaves through the pinToUse binding handed in at the start.
 */
#include "VestrelAuthenticationCore/Pin/AppPinView.h"

#include "PinServices.h"
#include "PublishedBinding.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelAuthenticationCore/Pin/PinDotEntryView.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/LoadingView.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

AppPinView::AppPinView(Binding<std::optional<std::string>> pinToUse, std::shared_ptr<const PinHandler> pinHandler)
    : pinToUse(std::move(pinToUse))
    , pinHandler(std::move(pinHandler)) {}

AnyView AppPinView::body(ViewContext& cx) const {
    // Created through the context's state, so that a redraw, which builds a new view value, keeps
    // the step and the PINs entered so far.
    auto viewModel = cx.stateObject([this] { return AppPinViewModel::make(pinToUse, pinHandler); });
    const auto error = viewModel->error.value();

    auto errorBinding = pin::publishedBinding(viewModel, &AppPinViewModel::error);
    // False without an error as well. The validation texts are then passed to the alert but not
    // shown, since isPresent follows the error itself.
    const bool mismatch = error == AppPinSetupError::pinsDoNotMatch;
    // Translates the model's step into the bool a navigation link needs. The setter matters too:
    // it tells the model when the link closes the second step by itself.
    auto confirmShown = Binding<bool>([viewModel] { return viewModel->isConfirmStepShown(); },
                                      [viewModel](bool shown) { viewModel->setConfirmStepShown(shown); });

    AnyView firstStep = AppPinLoginEntryView{viewModel, AppPinViewModel::Step::setup};
    // Both errors end in the same way: OK resets the model, which clears both PINs and returns to
    // the first step, so a mismatch also costs the first entry.
    return hiddenNavigationLink(
               firstStep.alert(mismatch ? L10n::app_pin_texts_error_title() : L10n::app_pin_texts_validation_error_title(),
                               isPresent(errorBinding),
                               {AlertButton{L10n::generic_ok(), ButtonRole::none, [viewModel] { viewModel->reset(); }}},
                               mismatch ? L10n::app_pin_texts_error_copy()
                                        : L10n::app_pin_texts_validation_error_description()),
               confirmShown,
               [viewModel] { return AnyView(AppPinLoginEntryView{viewModel, AppPinViewModel::Step::confirm}); })
        .navigationBarHidden();
}

// Draws the step named by pinEntryStep. Both steps observe the same model, so a change made in one
// redraws the other.
AnyView AppPinLoginEntryView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    const bool setup = pinEntryStep == AppPinViewModel::Step::setup;
    auto shared = viewModel;

    AnyView backButton;
    // Follows the model's current step and not pinEntryStep. In the first step the view stays
    // empty and takes up no button. Going back is a full reset, not just a pop: the first PIN has
    // to be typed again.
    if (model.currentStep.value() == AppPinViewModel::Step::confirm)
        backButton = Button([shared] { shared->reset(); },
                            Image::system("arrow.left")
                                .font(Typography::bodyRegularL())
                                .foregroundColor(ColorAssets::graphicsIconStandard()))
                         .padding(Edges::bottom, 16)
                         .accessibilityIdentifier("app_pin_back_button");

    // Separate fields let the model compare the entries. Its reset sets both to nullopt, which
    // also empties the dots of both steps.
    auto entered = setup ? pin::publishedBinding(viewModel, &AppPinViewModel::firstEnteredPin)
                         : pin::publishedBinding(viewModel, &AppPinViewModel::secondEnteredPin);
    // Both stay unset in the confirm step, which therefore has less text above the dots.
    std::optional<std::string> copy;
    std::optional<std::string> hint;
    if (setup) {
        copy = L10n::app_pin_texts_setup_copy();
        // The hint names the biometry of this device, so the client is asked on each draw of the
        // first step.
        hint = L10n::app_pin_texts_setup_hint(pin::biometryName(pin::resolveLAContextClient()));
    }

    AnyView content =
        VStack({.alignment = HAlign::leading},
               {
                   std::move(backButton),
                   VStack({.alignment = HAlign::leading},
                          {
                              Text(setup ? L10n::app_pin_texts_setup_subtitle() : L10n::app_pin_texts_repeat_subtitle())
                                  .font(Typography::titleStrongXL())
                                  .foregroundColor(ColorAssets::typographyTitle())
                                  .padding(Edges::bottom, 18),
                              Text(copy)
                                  .font(Typography::bodyStrongM())
                                  .foregroundColor(ColorAssets::typographyText())
                                  .padding(Edges::bottom, 8),
                              Text(hint).font(Typography::bodyRegularS()).foregroundColor(ColorAssets::typographyText()),
                              AnyView(PinDotEntryView{6, std::move(entered)}),
                          })
                       .padding(Edges::top, 16),
               })
            .padding(Edges::all, 16);
    // The overlay covers the keypad while the PIN is checked, and it remains after a success
    // because the model does not lower isLoading then.
    return addBackgroundColor(loadingOverlayWithText(content, model.isLoading.value(),
                                                     L10n::app_pin_texts_loading_indicator_hint(), 0))
        .navigationBarHidden()
        .accessibilityIdentifier(setup ? "app_pin_setup_step" : "app_pin_confirm_step");
}

} // namespace hvk
