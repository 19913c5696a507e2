#include "AccountSliderGallery.h"

#include "VestrelAccounts/Module/AccountSliderViews.h"
#include "VestrelAccounts/Slider/AccountSliderServices.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "defaults/UserDefaults.h"
#include "dispatch/MainQueue.h"
#include "ui/Views.h"

#include <memory>
#include <string>

namespace hvk::gallery {

namespace {

/// The demo bank's contract.
constexpr const char* sliderGalleryContract = "5120-0042.871";

std::string storedSelectionText() {
    const auto stored = AccountSliderServices{}.selectionStore(sliderGalleryContract).value();
    if (!stored)
        return "Stored: nothing";
    return "Stored: " + std::to_string(stored->size()) + " element(s)";
}

} // namespace

AnyView AccountSliderGalleryPage::body(ViewContext& cx) const {
    auto& ready = cx.state<bool>(false);
    auto& navigation = cx.state<std::shared_ptr<NavigationModel>>(std::make_shared<NavigationModel>());
    auto& refreshes = cx.state<int>(0);
    // The stored line reads the store: the page renders again whenever a default changes (the
    // slider stores its first selection after the page's last render of its own).
    auto& storeChanges = cx.state<int>(0);
    auto& changeToken = cx.state<int>(-1);
    static_cast<void>(storeChanges.get());
    cx.observedObject(navigation.get());

    AnyView slider;
    if (ready.get())
        slider = AnyView(accounts_module::accountSliderView(sliderGalleryContract));
    auto page = VStack({.alignment = HAlign::leading, .spacing = 12},
                       {Text("Account slider of the demo contract").font(Font::headline),
                        slider,
                        Text(storedSelectionText() + ", " + std::to_string(refreshes.get()) + " refresh(es)")
                            .accessibilityIdentifier("account_slider_gallery_stored"),
                        Spacer()})
                    .padding(Edges::horizontal, 16)
                    .padding(Edges::top, 16)
                    .background(ColorAssets::backgroundDefault(), Edges::all);
    // The login screens are not part of this page: it stands for a logged-in session, set a turn
    // before the slider's loaders are made so that they keep their first load.
    return navigationModifier(page, navigation.get())
        .onAppear([ready, storeChanges, changeToken] {
            auto& core = AppCore::shared();
            if (!core.isLoggedIn())
                core.authenticationState = AuthState::loggedIn{true};
            MainQueue::shared().async([ready] { ready = true; });
            if (changeToken.get() < 0)
                changeToken = DefaultsStore::shared()->addChangeHandler([storeChanges](const std::string&, const std::string&) {
                    MainQueue::shared().async([storeChanges] { storeChanges = storeChanges.get() + 1; });
                });
        })
        .onDisappear([changeToken] {
            if (changeToken.get() >= 0) {
                DefaultsStore::shared()->removeChangeHandler(changeToken.get());
                changeToken = -1;
            }
        })
        .onReceive<bool, Never>(navigation.get()->isPresenting.publisher(),
                                [refreshes](const bool& presenting) {
                                    if (!presenting)
                                        refreshes = refreshes.get() + 1;
                                })
        .environmentObject(AppCore::sharedPointer())
        .environmentObject(navigation.get())
        .accessibilityIdentifier("account_slider_gallery");
}

} // namespace hvk::gallery
