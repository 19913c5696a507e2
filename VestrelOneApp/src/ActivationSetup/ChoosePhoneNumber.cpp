/*
 * Lets the user choose the phone number for the SMS verification code. The model loads the options
 * when the screen appears, keeps the current choice in selectedPhoneNumber and sends it on
 * confirmation, after which the code entry screen opens. That one published value decides which
 * row is marked, whether the continue button is enabled and which number the next screen receives.
 */
#include "VestrelOneApp/ActivationSetup/ChoosePhoneNumber.h"

#include "ActivationSetupCommon.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelOneApp/Activation/VerificationCodeEntryView.h"
#include "VestrelOneApp/Errors/OneAppAuthErrorView.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

ChoosePhoneNumberViewModel::ChoosePhoneNumberViewModel()
    : authClient(Container::shared().resolve<OneAppAuthenticationProtocol>()) {}

// The work of a successful load is done in the value handler, so the completion handler deals with
// failures alone. The view calls this from onAppear, and each successful load replaces both the
// list and the current selection.
void ChoosePhoneNumberViewModel::loadPhoneNumbers() {
    authClient->retrievePhoneNumbers()
        .sink(
            [this](const Completion<OneAppAuthError>& completion) {
                if (!completion.isFailure())
                    return;
                // The overlay lies outside the error page: it would cover the screen the page gives back.
                isLoading = false;
                error = completion.error();
            },
            [this](const std::vector<PhoneNumberOption>& options) {
                phoneNumbers = options;
                // The first option marked as default wins: with A unmarked and B and C both
                // marked, the search stops at B. An empty list or one without a default gives
                // end(), so nothing is selected and the continue button stays disabled until the
                // user taps a row.
                auto preselected = std::find_if(options.begin(), options.end(),
                                                [](const PhoneNumberOption& option) { return option.defaultNumber; });
                selectedPhoneNumber =
                    preselected == options.end() ? std::nullopt : std::optional<PhoneNumberOption>(*preselected);
                isLoading = false;
            })
        .store(cancellables);
}

// Without a selection this returns before any request is made. The view disables the button in
// that case, but the guard also covers calls that do not come from the button.
void ChoosePhoneNumberViewModel::confirmSelection() {
    const auto selected = selectedPhoneNumber.value();
    if (!selected)
        return;
    // Just the id goes to the client; the number itself is kept for display on the next screen.
    authClient->choosePhoneNumber(selected->id)
        .sink(
            [this](const Completion<OneAppAuthError>& completion) {
                if (!completion.isFailure()) {
                    // Raised on successful completion and not on a value, which is why the value
                    // handler below is empty.
                    nextView = true;
                    return;
                }
                const auto failure = completion.error();
                // Of the failures, this kind alone stores a retry. It runs the whole method again
                // and so reads the selection afresh.
                if (failure.is<OneAppAuthError::temporaryWithResume>())
                    retryAction = [this] { confirmSelection(); };
                isLoading = false;
                error = failure;
            },
            [](const Void&) {})
        .store(cancellables);
}

// The row is built as a vector because the number of children varies: the checkmark is appended
// only when selected, and the spacer pushes it to the far edge. The accessibility identifier ends
// in the option's id, so an id of 7 gives phone_number_option_7.
AnyView OptionRow::body() const {
    const auto color = isSelected ? ColorAssets::standardAccent500() : ColorAssets::typographyText();
    std::vector<AnyView> items{
        Text(option.phoneNumber).font(Typography::bodyMediumM()).foregroundColor(color),
        Spacer(),
    };
    if (isSelected)
        items.push_back(assetImage("Icons/Indicators/Checkmark/Outlined-20")
                            .foregroundColor(ColorAssets::standardAccent500())
                            .accessibilityIdentifier("phone_number_checkmark"));
    return HStack({.alignment = VAlign::center}, std::move(items))
        .padding(Edges::vertical, 8)
        .accessibilityIdentifier("phone_number_option_" + option.id);
}

AnyView ChoosePhoneNumberView::body(ViewContext& cx) const {
    using Model = ChoosePhoneNumberViewModel;
    auto model = cx.stateObject([] { return std::make_shared<Model>(); });
    // Taken once per redraw, so the rows and the button's enabled state are based on the same
    // value.
    const auto selected = model->selectedPhoneNumber.value();
    auto list = List({ForEach(
                         model->phoneNumbers.value(), [](const PhoneNumberOption& option) { return option.id; },
                         [model, selected](const PhoneNumberOption& option) {
                             // Compares an optional with a plain option: an empty optional equals
                             // no option, so no row is marked until there is a selection.
                             // contentShape makes the gap left by the spacer respond to taps as
                             // well.
                             return AnyView(OptionRow{option, selected == option})
                                 .contentShape()
                                 .onTapGesture([model, option] { model->select(option); })
                                 .listRowSeparator(Visibility::visible);
                         })})
                    .listStyle(ListStyleKind::plain);
    AnyView content =
        VStack({.alignment = HAlign::center, .spacing = 0},
               {
                   assetImage("Illustrations/Auth/ActivationCode/120x120")
                       .resizable()
                       .frame(FrameSpec{.width = 120, .height = 120})
                       .padding(Edges::bottom, 24),
                   Text(L10n::authentication_activation_code_sms_verification_title())
                       .font(Typography::titleStrongL())
                       .foregroundColor(ColorAssets::standardMain500()),
                   Text(L10n::authentication_activation_code_multiple_phone_numbers_description())
                       .foregroundColor(ColorAssets::typographyText())
                       .font(Typography::bodyRegularS())
                       .padding(Edges::vertical, 16),
                   list.accessibilityIdentifier("phone_number_list"),
                   AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                        L10n::generic_continue(), [model] { model->confirmSelection(); }))
                       .disabled(!selected)
                       .accessibilityIdentifier("choose_phone_number_continue"),
               })
            .padding(Edges::horizontal, 16)
            .padding(Edges::bottom, 48);
    content = content.onAppear([model] { model->loadPhoneNumbers(); }).navigationBarBackButtonHidden(true);
    content = addBackgroundColor(content).accessibilityIdentifier("choose_phone_number_view");
    content = oneAppAuthError(content, activation_setup::published(model, &Model::error), model->retryAction);
    content = loadingOverlay(content, {model->isLoading.value()}, 0);
    // The selection is read when the destination is built, not taken from the copy made for the
    // rows. If there is none, the code entry screen gets no number.
    return hiddenNavigationLink(content, activation_setup::published(model, &Model::nextView), [model] {
        const auto chosen = model->selectedPhoneNumber.value();
        return AnyView(VerificationCodeEntryView{chosen ? std::optional<std::string>(chosen->phoneNumber) : std::nullopt});
    });
}

} // namespace hvk
