/*
 * Shows the e-bill row in the settings list and the options screen behind it. The row's state
 * chains its loads: the e-bill id comes first, then the contract and the registration status for
 * that id, and the row appears only when both allow it. The options screen reads the
 * deregistration flags of the shared EBillViewModel and passes them on as bindings to the error
 * banner and the deregister item. The row hands its own EBillViewModel to the pushed screen, so
 * both work on the same flags.
 */
#include "VestrelEBill/Settings/EBillSettingsMenu.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelEBill/Accounts/AccountSelectionView.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "VestrelEBill/Deregistration/EBillDeregisterMenuItem.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "ui/Views.h"

#include <tuple>
#include <utility>

namespace hvk {

EBillSettingsMenuItemState::EBillSettingsMenuItemState(EBillScreenLoaders loaders)
    : ebillIdProvider(loaders.provider<Void, std::string>([](const VeslApiEBillProtocol& api, const Void&) {
        return api.getEBillId(false).map([](const EBillIdResponse& answer) { return answer.ebillId; });
    }))
    , contractProvider(loaders.profileProvider<Void, ContractResponse>(
          [](const VeslApiProfileProtocol& api, const Void&) { return api.getContract(); }))
    , registrationStatusProvider(loaders.provider<std::string, bool>(
          [](const VeslApiEBillProtocol& api, const std::string& ebillId) {
              return api.getRegistrationStatus(ebillId).map(
                  [](const RegistrationStatusResponse& answer) { return answer.isRegistrationCompleted; });
          })) {
    const auto alive = lifetime();
    ebillIdProvider->output.publisher()
        .sink([this, alive](const std::optional<std::string>& ebillId) {
            if (!alive.lock())
                return;
            // Without an id there is nothing to ask about: the row hides and neither of the later
            // loads is started.
            if (!ebillId) {
                showMenuItem = false;
                return;
            }
            // Each id that arrives loads the contract again, while the status provider gets the id
            // as its input.
            contractProvider->reload(false);
            registrationStatusProvider->input = std::optional<std::string>(*ebillId);
        })
        .store(cancellables);
    contractProvider->output.publisher()
        .combineLatest(registrationStatusProvider->output.publisher())
        .sink([this, alive](const std::tuple<std::optional<ContractResponse>, std::optional<bool>>& latest) {
            if (!alive.lock())
                return;
            const auto& [contract, registered] = latest;
            // The status is optional, so comparing it with true also rejects an answer that has
            // not arrived. A contract with paynetEnabled set and an empty status keeps the row
            // hidden until the status turns true.
            showMenuItem = contract && contract->profileParameters.paynetEnabled && registered == true;
        })
        .store(cancellables);
    // Shared by the three error streams: a failure in one of them hides the row, even if earlier
    // answers had shown it. An empty error is ignored, so clearing an error does not bring the row
    // back by itself; that takes a new pair of contract and status.
    const auto hideOnError = [this, alive](const std::optional<Error>& failure) {
        if (alive.lock() && failure)
            showMenuItem = false;
    };
    ebillIdProvider->error.publisher().sink(hideOnError).store(cancellables);
    contractProvider->error.publisher().sink(hideOnError).store(cancellables);
    registrationStatusProvider->error.publisher().sink(hideOnError).store(cancellables);
    // The first load starts last, when all sinks are in place to take its answer or its error.
    ebillIdProvider->loadIfNeeded();
}

EBillSettingsMenuItemState::~EBillSettingsMenuItemState() {
    cancellables.clear();
}

void EBillSettingsMenuItemState::onAppear() {
    // Asking for the id is enough to refresh the row, because the sink on its output goes on to
    // the contract and the status.
    ebillIdProvider->reload(false);
}

AnyView EBillSettingsMenuItem::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<EBillViewModel>();
    const auto eBill = cx.environmentValues().object<EBillViewModel>();
    auto state = cx.stateObject(makeState);
    auto& model = cx.observedObject(state);
    auto& areOptionsPresented = cx.state<bool>(false);
    const auto options = areOptionsPresented.binding();
    // The appearance callback holds the state weakly, so the view does not keep it alive through
    // its own closure.
    const std::weak_ptr<EBillSettingsMenuItemState> weak = state;
    const auto loaders = this->loaders;

    // Hidden, the row is nothing at all, so the settings list keeps no empty row for it.
    if (!model.showMenuItem.value())
        return EmptyView();
    return AnyView(
               NavigationRow(assetImage("Icons/TransactionType/eBill/Outlined-30").frame(30, 30),
                             Text(L10n::ebill_module_title()), 0, AnyView(LazyView([options, loaders, eBill] {
                                 // Runs only when the link is followed. The model is captured here
                                 // and put into the new screen's environment, where
                                 // EBillSettingsMenu::body looks it up.
                                 return AnyView(EBillSettingsMenu{options, loaders}).environmentObject(eBill);
                             })),
                             options))
        .accessibilityIdentifier(std::string(identifier))
        .onAppear([weak] {
            if (auto self = weak.lock())
                self->onAppear();
        });
}

AnyView EBillSettingsMenu::body(ViewContext& cx) const {
    auto& eBill = cx.environmentObject<EBillViewModel>();
    const auto viewModel = cx.environmentValues().object<EBillViewModel>();
    (void)cx.environmentObjectToActOn<NavigationModel>();
    const std::weak_ptr<EBillViewModel> weak = viewModel;
    // Builds a two-way binding for whichever flag the member pointer names, so one lambda serves
    // all three. The binding holds the model weakly: once the model is gone, reads give false and
    // writes are dropped.
    const auto published = [weak](Published<bool> EBillViewModel::*member) {
        return Binding<bool>(
            [weak, member] {
                auto shared = weak.lock();
                return shared && ((*shared).*member).get();
            },
            [weak, member](bool value) {
                if (auto shared = weak.lock())
                    (*shared).*member = value;
            });
    };
    (void)eBill.isDeregistrationErrorBannerPresented.value();
    // The overlay at the end needs just this value, whereas the deregister item gets the same flag
    // as a binding so that it can change it.
    const bool inProgress = eBill.isDeregistrationInProgress.value();

    const auto inProgressBinding = published(&EBillViewModel::isDeregistrationInProgress);
    const auto successBinding = published(&EBillViewModel::isDeregistrationSuccessBannerPresented);
    const auto errorBinding = published(&EBillViewModel::isDeregistrationErrorBannerPresented);
    const auto options = areOptionsPresented;
    const auto loaders = this->loaders;

    auto list = List({
        AnyView(StatusBanner::initWithHtmlContent(
                    status_banner::Warning{.autoDismiss = false},
                    L10n::appsettings_ebill_deregister_error_banner_title(), {},
                    L10n::appsettings_ebill_deregister_error_banner_description(), false, true, errorBinding))
            .accessibilityIdentifier("ebill_deregistration_error_banner"),
        Section({AnyView(AccountMenuItem::live()).listRowBackground(ColorAssets::backgroundSurface())}),
        Section({AnyView(EBillDeregisterMenuItem{[inProgressBinding, successBinding, errorBinding, options,
                                                  loaders] {
                     // The item receives a factory, not a finished view model. Among its
                     // arguments, options is the binding that drives the row's link, so setting it
                     // to false leaves this screen.
                     return std::make_shared<EBillDeregisterMenuItemViewModel>(
                         inProgressBinding, successBinding, errorBinding, options, loaders);
                 }}).listRowBackground(ColorAssets::backgroundSurface())}),
    });
    auto screen =
        backport(list.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = screen.navigationTitle(L10n::ebill_module_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                 .accessibilityIdentifier(std::string(identifier));
    screen = dynamicToolbar(screen);
    screen = themedListStyle(screen);
    // The flag lives in the shared model and outlasts this screen. Clearing it on the way out
    // keeps an old failure from greeting the user at the next visit.
    screen = screen.onDisappear([errorBinding] { errorBinding.set(false); });
    return loadingOverlay(screen, {inProgress}, 0);
}

} // namespace hvk
