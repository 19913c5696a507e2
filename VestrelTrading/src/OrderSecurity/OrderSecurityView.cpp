/*
 * Provides the screen for ordering a security by its identifier and the confirmation shown
 * afterwards. Typed text goes through a binding into the view model, which validates it and runs
 * the request; its published state then drives the warning, the error banner, the button, the
 * loading overlay and the navigation. A successful answer sets a flag that activates a hidden link
 * to the summary. The summary does not use the order model; its button asks the navigation model
 * to dismiss. Closures hold both models weakly.
 */
#include "VestrelTrading/OrderSecurity/OrderSecurityView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ConfirmationView.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using SecurityOrderModel = OrderSecurityViewModel;

// Writing through this binding assigns isinInput, whose change handler in the view model validates
// the new text, so the warning and the button follow each edit without extra calls here. A model
// that is gone reads as empty text and ignores writes.
Binding<std::string> orderSecurityInputBinding(const std::weak_ptr<SecurityOrderModel>& weak) {
    const Binding<std::string> stored(
        [weak] {
            auto self = weak.lock();
            return self ? self->isinInput.get() : std::string();
        },
        [weak](std::string value) {
            // The wrappers below have already changed the text when it arrives here: lower-case
            // "ab" typed in the field is stored as "AB". Text given at creation does not pass this
            // way, so it can be shown as "AB" while the model still holds "ab".
            if (auto self = weak.lock())
                self->isinInput = std::move(value);
        });
    // Upper-cased first, then cut to an ISIN's length; shown upper-cased.
    return uppercased(maxLength(stored, SecurityOrderModel::isinLength));
}

// Serves both the invalid-input banner and the navigation link. It is writable, so the control
// using it can reset the flag, for instance when a pushed screen is left. With the model gone it
// reads false, which neither shows the banner nor navigates.
Binding<bool> orderSecurityFlag(const std::weak_ptr<SecurityOrderModel>& weak,
                                Published<bool> SecurityOrderModel::*member) {
    return Binding<bool>(
        [weak, member] {
            auto self = weak.lock();
            return self && ((*self).*member).get();
        },
        [weak, member](bool value) {
            if (auto self = weak.lock())
                (*self).*member = value;
        });
}

// The text field is the banner's content, so warning and input form one list row. The banner takes
// its state from a live binding to invalidIsin instead of a value fixed when the row was built.
AnyView orderSecurityEntryRow(const std::weak_ptr<SecurityOrderModel>& weak) {
    StatusBanner banner{
        .kind = status_banner::Warning{false},
        .title = L10n::trading_module_order_new_security_isin_valor_invalid(),
        .description = std::nullopt,
        .bullets = {},
        .useSystemPadding = false,
        .horizontalPadding = 20,
        .verticalPadding = 5,
        .changeContentFont = true,
        .keepContentOnDismiss = true,
        .isPresented = orderSecurityFlag(weak, &SecurityOrderModel::invalidIsin),
        .onDismiss = nullptr,
        .content = [weak] {
            // The field gets no maxLength of its own because the binding already cuts the text.
            // Setting a different limit here would give two rules for one input.
            return AnyView(
                       CustomTextField{.text = orderSecurityInputBinding(weak),
                                       .placeholder = "",
                                       .label = L10n::trading_module_order_new_security_isin_valor_title(),
                                       .accessibilityLabel = std::nullopt,
                                       .icon = std::nullopt,
                                       .maxLength = std::nullopt,
                                       .toNextResponder = [] {},
                                       .onFocusOut = [] {},
                                       .onFocusIn = [] {},
                                       .keyboardType = KeyboardType::default_,
                                       .isValidValue = false,
                                       .alwaysVisibleClearButton = false,
                                       .isBottomBorderVisible = true,
                                       .onTextChange = {}})
                .padding(Edges::vertical)
                .accessibilityIdentifier("order_security_isin");
        }};
    return AnyView(banner).accessibilityIdentifier("order_security_isin_banner");
}

} // namespace

AnyView OrderSecurityView::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<NavigationModel>();
    // The state object keeps one view model across passes. Creating it directly in body() would
    // lose the typed text and any running request whenever the view is rebuilt.
    auto viewModel = cx.stateObject(makeViewModel);
    // Observing the model makes changes to its published values, such as orderError or isLoading,
    // run body() again. The plain reads below depend on that.
    auto& model = cx.observedObject(viewModel);
    std::weak_ptr<SecurityOrderModel> weak = viewModel;

    auto list = List(
        {Section({orderSecurityEntryRow(weak).listRowBackground(ColorAssets::backgroundSurface())}, AnyView(),
                 Text(L10n::trading_module_order_new_security_description())
                     .font(Typography::bodyRegularXS())
                     .foregroundColor(ColorAssets::typographyText())
                     .padding(Edges::top))});
    // The error banner exists just while orderError holds a value and goes in ahead of the button,
    // so it appears above it. An edit that changes the text clears the error in validate(), and
    // the next pass drops the banner.
    std::vector<AnyView> buttonArea;
    if (const auto& failure = model.orderError.value())
        buttonArea.push_back(
            AnyView(statusBannerView(*failure)).accessibilityIdentifier("order_security_error"));
    // The button is disabled for an invalid identifier or an error still standing. A running
    // request does not disable it here; orderSecurity() itself ignores the tap in that case.
    buttonArea.push_back(AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                              L10n::trading_wizard_order_text(),
                                                              [weak] {
                                                                  if (auto self = weak.lock())
                                                                      self->orderSecurity();
                                                              }))
                             .disabled(model.orderButtonDisabled())
                             .padding()
                             .accessibilityIdentifier("order_security_send"));

    // The list and the button area are separate children of the stack, so the button is not one of
    // the list's rows.
    auto screen = VStack({.alignment = HAlign::center},
                         {list, VStack({.alignment = HAlign::center, .spacing = 48}, std::move(buttonArea))});
    screen = themedListStyle(screen);
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = dynamicToolbar(screen);
    // Applied after the background and toolbar steps, so the overlay wraps the screen built so
    // far, list and buttons together.
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = screen.navigationTitle(L10n::trading_module_order_security_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    // The link has no visible part; the model's flag activates it after a successful answer. The
    // destination is looked up by its data URL inside the closure, so this screen does not
    // construct the summary type itself.
    auto link =
        NavigationLink(orderSecurityFlag(weak, &SecurityOrderModel::navigateToOrderSecuritySummaryView), [] {
            return AppCore::shared().view(DataURL::Trading::orderSecuritySummary(), {});
        }).hidden();
    // Laid over the screen and not added to the stack, where it would count as a further child in
    // the layout.
    screen = screen.overlay(link);
    return screen.accessibilityIdentifier(std::string(identifier));
}

AnyView OrderSecuritySummaryView::body(ViewContext& cx) const {
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    // The closures below keep this weak handle, so a confirmation still on screen does not extend
    // the navigation model's life.
    std::weak_ptr<NavigationModel> weakNavigation = navigation;
    ConfirmationView confirmation(
        ConfirmationViewKind::success, L10n::trading_module_security_ordered(), std::nullopt, std::nullopt,
        [weakNavigation] {
            // The banner is bound to a constant true, so it stays for as long as the confirmation
            // does. The spacer pushes the button to the bottom.
            return VStack({.alignment = HAlign::center, .spacing = 0},
                          {AnyView(StatusBanner::initWithHtmlContent(
                                       status_banner::Information{false, false},
                                       L10n::trading_module_security_ordered_description(), {}, std::nullopt,
                                       false, true, Binding<bool>::constant(true), 20, 5))
                               .padding(Edges::top, 32),
                           Spacer(),
                           AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                                L10n::generic_ok(),
                                                                [weakNavigation] {
                                                                    // If the navigation model is already gone, the tap
                                                                    // does nothing.
                                                                    if (auto model = weakNavigation.lock())
                                                                        model->dismiss();
                                                                }))
                               .padding()
                               .accessibilityIdentifier("order_security_summary_ok")});
        });
    // With the navigation bar hidden there is no back button from it, so leaving relies on the
    // dismiss() call above.
    return AnyView(confirmation.body())
        .navigationBarHidden(true)
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
