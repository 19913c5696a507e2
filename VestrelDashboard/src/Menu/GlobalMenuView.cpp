/*
 * Draws the global menu: the configured sections, then the logout with the app version for a
 * logged-in user. The view model supplies the sections, the loading state and the profile, and
 * body() observes that profile so a name arriving later reaches the title. Cancel closes the menu
 * through the navigation level and the presenter's flag, while the logout is left to the view
 * model.
 */
#include "VestrelDashboard/Menu/GlobalMenuView.h"

#include "Menu/PresentationClosing.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ButtonStyles.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NavigationBarModifiers.h"
#include "VestrelDashboard/Contact/ContactViews.h"
#include "VestrelDashboard/Menu/GlobalMenuViewModel.h"
#include "ui/Views.h"

namespace hvk {

namespace {

/// The logout button with the app version below it; only for a logged-in user.
AnyView menuLogoutSection(const std::shared_ptr<GlobalMenuViewModel>& viewModel) {
    // The button holds the model weakly, so the drawn menu does not keep it alive; if it has gone,
    // the tap has no effect.
    std::weak_ptr<GlobalMenuViewModel> weak = viewModel;
    auto logout = Button([weak] {
                             if (auto model = weak.lock())
                                 model->logout();
                         },
                         Text(L10n::menu_logout_button_text()))
                      .font(Typography::bodyRegularM())
                      .background(ColorAssets::backgroundSurface())
                      .foregroundColor(ColorAssets::componentsButtonTertiaryFill())
                      .accessibilityIdentifier("global_menu_logout");
    auto footer = themedMenuRowInsets(AnyView(AppInfoView{}).padding(Edges::top, 10));
    return Section({logout.listRowBackground(ColorAssets::backgroundSurface())}, AnyView(), footer);
}

} // namespace

// Wraps the profile in a factory, so the view model is not made until body() asks the context for
// it.
GlobalMenuView::GlobalMenuView(std::shared_ptr<ProfileViewModel> profileViewModel, Binding<bool> isPresented)
    : makeViewModel([profile = std::move(profileViewModel)] { return GlobalMenuViewModel::make(profile); })
    , isPresented(std::move(isPresented)) {}

GlobalMenuView::GlobalMenuView(std::function<std::shared_ptr<GlobalMenuViewModel>()> makeViewModel,
                               Binding<bool> isPresented)
    : makeViewModel(std::move(makeViewModel))
    , isPresented(std::move(isPresented)) {}

// Empty when logged out, even if a profile with a name is still held, and also when logged in
// without a profile.
std::string GlobalMenuView::title(const GlobalMenuViewModel& viewModel, bool isLoggedIn) {
    const auto& profile = viewModel.profileViewModel.value();
    return isLoggedIn && profile ? profile->name.value() : std::string();
}

void GlobalMenuView::close(NavigationModel* navigationModel, const Binding<bool>& isPresented) {
    // The menu can have been opened under either host, so both are given as candidates for
    // closing.
    dashboard_menu::closePresentation(navigationModel, {"contact-menu", "profile"}, isPresented);
}

AnyView GlobalMenuView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    // Without a profile there is nothing to observe, and the title stays empty.
    if (const auto& profile = viewModel->profileViewModel.value())
        cx.observedObject(profile);
    // Looked up without insisting: a presenter's sheet may sit where no level was put.
    auto navigationModel = cx.environmentValues().object<NavigationModel>();
    // Read once per drawing, so the logout, the title and its display mode agree with each other.
    const bool loggedIn = AppCore::shared().isLoggedIn();

    std::vector<AnyView> sections;
    // The id is built from the destinations of the section's items: "//a" and "//b" give
    // "section_//a//b". A section that gains or loses an item is thus treated as a new one, while
    // a mere change of position keeps its identity.
    for (const auto& section : viewModel->sections.value())
        sections.push_back(AnyView(section).listRowBackground(ColorAssets::backgroundSurface()).id("section_" + section.id()));
    // The logout keeps its place however many sections the search brings: they come after the
    // menu opened, and a tap on the logout on its way must still log out.
    std::vector<AnyView> content{Group(std::move(sections)),
                                 If(loggedIn, [&] { return menuLogoutSection(viewModel); })};

    // Captured by value, as the tap comes after body() has returned. The navigation model may be
    // null here and is passed on as such.
    auto flag = isPresented;
    auto cancel = Button(L10n::generic_cancel(), [navigationModel, flag] { close(navigationModel.get(), flag); })
                      .accessibilityIdentifier("global_menu_cancel");
    auto list =
        backport(List(std::move(content)).background(ColorAssets::backgroundDefault(), Edges::all))
            .listBackgroundHidden()
            .navigationTitle(title(*viewModel, loggedIn))
            .navigationBarTitleDisplayMode(loggedIn ? TitleDisplayMode::large : TitleDisplayMode::inline_)
            .labelStyle(CenteredLabelStyle::shared())
            .toolbar({ToolbarItemAt(ToolbarPlacement::automatic, cancel)});
    // The overlay wraps the finished list, so sections already present stay in the view tree while
    // the model is loading.
    return loadingOverlay(themedListStyle(transparentNavigationBar(list)), {viewModel->loading.value()}, 0)
        .accessibilityIdentifier("global_menu");
}

} // namespace hvk
