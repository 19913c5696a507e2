/*
 * Builds the document delivery settings screen: a section with the toggle for the default
 * delivery, followed by a section for each account owner. body() reads the view model's published
 * values while it builds, and the actions hand changes back to that model, whose new values then
 * lead to another build. Loading and errors are shown in two places: the default row carries its
 * own state, while the accounts' settings drive the overlay and the network fallback around the
 * whole list.
 */
#include "VestrelDocuments/Delivery/DocumentDeliverySettingsView.h"

#include "DeliveryBindings.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/ReloadingToggle.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelDocuments/Delivery/DocumentDeliverySelectionView.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

using SettingsModel = DocumentDeliverySettingsViewModel;

// Title and description are combined into one accessibility element, so a screen reader reads them
// together.
AnyView deliveryDefaultHeader() {
    return plainTextCase(VStack({.alignment = HAlign::leading, .spacing = 3},
                  {Text(L10n::documents_settings_delivery_title()).font(Typography::bodyStrongM()),
                   Text(L10n::documents_settings_delivery_description()).font(Typography::bodyRegularXS())})
        .foregroundColor(ColorAssets::typographyText())
        .padding(Edges::vertical, 4)
        .accessibilityElement(AccessibilityChildBehavior::combine));
}

} // namespace

AnyView DocumentDeliverySettingsView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    // The default row and the fallback read the loaders' own error state.
    (void)cx.observedObject(viewModel->defaultDeliverySettingsProvider).hasError.value();
    // Read here so that a failure of the accounts' settings builds the screen (and its fallback) again.
    (void)cx.observedObject(viewModel->accountsDocumentDeliverySettingsProvider).error.value();
    // The actions below outlive this call, so they hold the model weakly and lock it when they
    // run. If it is gone by then, they do nothing.
    const std::weak_ptr<SettingsModel> weak = viewModel;

    std::vector<AnyView> defaultRows;
    if (!model.defaultDeliveryToggleHidden()) {
        const bool isOn = model.defaultDeliveryIsOn();
        // The getter returns the value captured in this build, not a live one. A flipped toggle
        // therefore keeps its new position only once the model publishes a new selection and
        // body() runs again.
        Binding<bool> toggle([isOn] { return isOn; },
                             [weak](bool value) {
                                 if (auto self = weak.lock())
                                     self->setDefaultDeliveryIsOn(value);
                             });
        defaultRows.push_back(AnyView(ReloadingToggle{
                                          .title = L10n::documents_settings_toggle_button_text(),
                                          .titleFont = Font::body.weighted(Font::Weight::medium),
                                          .isOn = std::move(toggle),
                                          .isLoading = model.defaultSettingsAreLoading.value(),
                                          .hasError = model.defaultSettingsErrorExists.value(),
                                          .disabled = false,
                                          .retryAction =
                                              [weak] {
                                                  if (auto self = weak.lock())
                                                      self->retryDefaultDeliverySettings();
                                              },
                                      })
                                  .padding(Edges::vertical, 4)
                                  .disabled(model.defaultDeliveryToggleDisabled())
                                  .listRowBackground(ColorAssets::backgroundSurface())
                                  .accessibilityIdentifier("document_delivery_default_toggle"));
    }
    // The section is added even when defaultRows is empty, so its header stays on screen while the
    // toggle is hidden.
    std::vector<AnyView> sections{Section(std::move(defaultRows), deliveryDefaultHeader())};

    const auto& available = model.availableDeliveryOptions.value();
    const auto& fees = model.feesOnCertainChannels.value();
    // front() below needs groups with at least one row. groupedAccountsSettings() guarantees that,
    // as it opens a group together with its first row.
    for (const auto& owner : model.groupedAccountsSettings()) {
        std::vector<AnyView> rows;
        for (const auto& settings : owner)
            rows.push_back(
                AnyView(
                    DocumentDeliveryAccountSettingsItemView{
                        settings, available, fees, {viewModel->documentsClient(), viewModel->scheduler()}})
                    .listRowBackground(ColorAssets::backgroundSurface())
                    .id(settings.accountNumber));
        // The section's id is the owner's first account number, so it follows the order of the
        // rows in the group.
        sections.push_back(Section(owner.front().accountOwnerName, std::move(rows)).id(owner.front().accountNumber));
    }

    // Until the profile has delivered the available options the whole list is disabled, the
    // default toggle included.
    auto list =
        List(std::move(sections)).disabled(!available).accessibilityIdentifier(std::string(identifier));
    auto screen = backport(list.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = screen.navigationTitle(L10n::appsettings_notifications_overview_documents_label())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                 .onAppear([weak] {
                     if (auto self = weak.lock())
                         self->onAppear();
                 });
    // Only the accounts' loading covers the screen; the default row shows its own progress through
    // isLoading.
    screen = loadingOverlay(screen, {model.accountsSettingsAreLoading.value()}, 0);
    screen = dynamicToolbar(screen);
    // The binding is given the shared loader, while the retry action holds it weakly. A retry from
    // the fallback reloads the accounts' settings and leaves the default setting's loaders alone.
    const auto provider = viewModel->accountsDocumentDeliverySettingsProvider;
    screen = networkFallback(screen, delivery_bindings::publishedBinding(provider, &SettingsModel::AccountsDocumentDeliverySettingsProvider::error),
                             true, true, true, nullptr, [weakProvider = std::weak_ptr(provider)] {
                                 if (auto loader = weakProvider.lock())
                                     loader->reload(false);
                             });
    return screen;
}

} // namespace hvk
