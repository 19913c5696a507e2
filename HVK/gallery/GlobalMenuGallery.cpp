/*
 * Lets each button of the page write one value into a modal state, from which the sheet then
 * builds the matching screen. A boolean flag derived from that state drives the sheet and is
 * handed to the screens, so closing through it runs one setter that clears the modal and counts
 * the close. The demonstration menu takes its sections, entries and logout from functions here
 * instead of the app's own. Its gallery routes are built from one base and come back through
 * globalMenuGalleryScreen, which matches them by path. Login is switched before a modal is set, so
 * a menu opens in the state its button names.
 */
#include "GlobalMenuGallery.h"

#include "DemoCaption.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "VestrelDashboard/Contact/ContactSheet.h"
#include "VestrelDashboard/Contact/ContactViews.h"
#include "VestrelDashboard/DashboardModule.h"
#include "VestrelDashboard/Menu/GlobalMenuView.h"
#include "VestrelDashboard/Menu/GlobalMenuViewModel.h"
#include "dispatch/MainQueue.h"
#include "ui/Views.h"

#include <chrono>
#include <memory>
#include <string>

namespace hvk::gallery {

namespace {

using MenuResult = SearchModel::Result;
using MenuContext = MenuResult::Context;
using MenuPlace = MenuResult::GlobalMenuContext;
using MenuAuth = GlobalMenuConfigModel::AuthenticationState;

/// What the page opens in its sheet.
enum class MenuGalleryModal { none, menuLoggedIn, menuLoggedOut, appMenu, contactSheet, openingHours, contact, contractNumber, cancelContract };

// Ends in a slash, so names are appended bare: "settings" gives "//gallery/global-menu/settings".
// Its path part, "/global-menu/settings", is what globalMenuGalleryScreen compares with, so a
// change here has to be repeated there.
constexpr const char* menuGalleryBase = "//gallery/global-menu/";

std::string menuGalleryRoute(const char* name) {
    return std::string(menuGalleryBase) + name;
}

// Makes a search result that belongs to one place of the menu. The parsed URL is dereferenced
// without a test, so route has to be one that URL::parse accepts.
MenuResult menuGalleryEntry(const std::string& route, std::string title, const char* icon, MenuPlace place) {
    return MenuResult::make({.title = std::move(title), .icon = std::string(icon), .url = *URL::parse(route),
                             .contexts = {MenuContext::globalMenu(place)}});
}

/// Two sections: pushed demo screens and a finance-manager sheet that no module of the gallery
/// serves, then the contact row and a screen for logged-out users with the opening hours below.
/// "//secure-mail" is configured but offered by nobody, so it is left out.
std::shared_ptr<const GlobalMenuConfigModel> menuGalleryConfiguration() {
    auto configuration = std::make_shared<GlobalMenuConfigModel>();
    GlobalMenuConfigModel::Section first;
    // The header is limited to logged-in users. Neither this route nor the footer's opening hours
    // has an entry in menuGalleryEntries; globalMenuGalleryScreen has a view for both paths.
    first.header = GlobalMenuConfigModel::Item{menuGalleryRoute("contract-number"), MenuAuth::loggedIn};
    first.items = {{menuGalleryRoute("settings"), MenuAuth::loggedIn},
                   {menuGalleryRoute("documents"), MenuAuth::loggedIn},
                   {"//secure-mail", MenuAuth::loggedIn},
                   {"//analytics", MenuAuth::loggedIn}};
    GlobalMenuConfigModel::Section second;
    // Contact is configured for both login states and onboarding for the logged-out one, so this
    // section differs between the two menu buttons of the page.
    second.items = {{menuGalleryRoute("contact"), MenuAuth::always}, {menuGalleryRoute("onboarding"), MenuAuth::loggedOut}};
    second.footer = GlobalMenuConfigModel::Item{menuGalleryRoute("opening-hours"), MenuAuth::always};
    configuration->globalMenuSections = {first, second};
    return configuration;
}

// Answers the configured routes with titles and icons, split by the place that asks. A drill-down
// gets settings, documents and onboarding; every other place gets contact and analytics. The route
// strings have to equal those in menuGalleryConfiguration, as the secure-mail route shows: it is
// configured, has no entry in either list and so does not appear.
SearchResults menuGalleryEntries(MenuPlace place) {
    if (place == MenuPlace::drillDown)
        return {menuGalleryEntry(menuGalleryRoute("settings"), "Settings", "Icons/MainNavigation/Settings/Outlined-24", place),
                menuGalleryEntry(menuGalleryRoute("documents"), "Documents", "Icons/Docs/Document/Outlined-20", place),
                menuGalleryEntry(menuGalleryRoute("onboarding"), "Become a client", "Icons/Indicators/Information/Inverted-20", place)};
    return {menuGalleryEntry(menuGalleryRoute("contact"), "", "Icons/MainNavigation/Call/Outlined-24", place),
            menuGalleryEntry("//analytics", "Analytics", "Icons/Navigation/List/Outlined-20", place)};
}

AnyView menuGalleryButton(const std::string& title, const std::string& identifier, std::function<void()> action) {
    return AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(), title, std::move(action)))
        .accessibilityIdentifier(identifier);
}

/// A route view that takes no flag, in a list as the menu would show it, with a Done of the page.
AnyView menuGalleryEmbedded(AnyView content, const std::string& title, Binding<bool> flag) {
    // The embedded views take no flag and could not close the sheet themselves. Done writes false
    // into the page's flag, which clears the modal and counts the close, just as a screen with its
    // own close button would.
    auto done = Button("Done", [flag] { flag.set(false); }).accessibilityIdentifier("global_menu_gallery_done");
    return List({Section({content.listRowBackground(ColorAssets::backgroundSurface())})})
        .navigationTitle(title)
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .toolbar({ToolbarItemAt(ToolbarPlacement::trailing, done)});
}

/// A demo screen that a menu entry pushes.
AnyView menuGalleryDemoScreen(const std::string& title) {
    return VStack({.alignment = HAlign::leading, .spacing = 12},
                  {Text("Pushed from the menu: " + title).accessibilityIdentifier("global_menu_gallery_pushed"), Spacer()})
        .padding(16)
        .navigationTitle(title);
}

/// Logged out here is a login not finished yet: the end of a session would dismiss every
/// presented screen, this page's cover too.
void setMenuGalleryLogin(bool loggedIn) {
    // Both directions use the loggedIn case, with true or false as its value, and not a separate
    // case for a session that ended. The assignment is skipped when the state already matches, so
    // opening a second logged-in screen leaves authenticationState untouched.
    auto& core = AppCore::shared();
    if (core.isLoggedIn() != loggedIn)
        core.authenticationState = AuthState::loggedIn{loggedIn};
}

} // namespace

// Builds the page from three states: the open modal, the number of logout requests and the number
// of closes. The buttons set the modal, the flag clears it, and the status line at the end reports
// both counters with the login state.
AnyView GlobalMenuGalleryPage::body(ViewContext& cx) const {
    auto& modal = cx.state<MenuGalleryModal>(MenuGalleryModal::none);
    auto& logouts = cx.state<int>(0);
    auto& closes = cx.state<int>(0);
    // Copies of the state handles for the closures below to capture by value. Those closures run
    // after body has returned, when the local references no longer exist.
    auto modalState = modal;
    auto closesState = closes;
    // The flag that each screen gets, as the login's presenters hand theirs over.
    Binding<bool> flag([modalState] { return modalState.get() != MenuGalleryModal::none; },
                       [modalState, closesState](bool shown) {
                           // Counts a close once, however often false is written. With the contact
                           // screen open, Done turns the modal to none and closes from 0 to 1; a
                           // further false finds none already and changes nothing. Writing true is
                           // ignored, because a boolean cannot say which modal to open.
                           if (!shown && modalState.get() != MenuGalleryModal::none) {
                               modalState.set(MenuGalleryModal::none);
                               closesState.set(closesState.get() + 1);
                           }
                       });
    // Returns the action for a button and does not open anything itself. Without a value for
    // loggedIn the login stays as it is, which suits the contact sheet, the opening hours, the
    // contact button and the cancellation.
    auto open = [modalState](MenuGalleryModal which, std::optional<bool> loggedIn = std::nullopt) {
        return [modalState, which, loggedIn] {
            // The login comes first, so it is already in place when the new modal value causes the
            // sheet's content to be built.
            if (loggedIn)
                setMenuGalleryLogin(*loggedIn);
            modalState.set(which);
        };
    };

    auto logoutsState = logouts;
    // Makes the menu over the demonstration entries. The same function serves the logged-in and
    // the logged-out button; the difference comes from the login that open has set.
    auto demoMenu = [flag, logoutsState] {
        GlobalMenuViewModel::Dependencies dependencies{
            .search = [](std::string_view, const std::optional<MenuContext>& context) {
                // A missing context, or one without a sub-context, is answered as the item place,
                // so the query text plays no part and the lookup cannot end without a list.
                return Just(menuGalleryEntries(context && context->subContext ? *context->subContext : MenuPlace::item));
            },
            .configuration = [] { return menuGalleryConfiguration(); },
            // Stands for the session's end: it logs out and closes the presented menu a moment later.
            .request = [flag, logoutsState](const URL&) {
                // Counted at once, while the effects follow 800 milliseconds later. The status
                // line can therefore show the logout before it shows the close.
                logoutsState.set(logoutsState.get() + 1);
                MainQueue::scheduler()->schedule(std::chrono::milliseconds(800), [flag] {
                    // The delayed step goes through the same flag as a button. If the sheet was
                    // closed by hand in the meantime, the flag's setter finds no modal and the
                    // close is not counted twice, but the login is still turned off.
                    setMenuGalleryLogin(false);
                    flag.set(false);
                });
            },
            .scheduler = MainQueue::scheduler(),
        };
        // The menu is given a function that makes its view model, with the dependencies captured
        // by value, so they remain usable after demoMenu has returned.
        return AnyView(GlobalMenuView(
            [dependencies] { return GlobalMenuViewModel::make(DashboardModule::profileViewModel(), dependencies); }, flag));
    };

    auto sheetContent = [modalState, flag, demoMenu]() -> AnyView {
        AnyView content;
        // Read when the sheet asks for its content, not when the page is built, so one function
        // can serve all the modals.
        switch (modalState.get()) {
        case MenuGalleryModal::menuLoggedIn:
        case MenuGalleryModal::menuLoggedOut:
            content = demoMenu();
            break;
        case MenuGalleryModal::appMenu:
            // Takes the profile model alone, with none of the demonstration dependencies, and so
            // shows the menu over the app's configuration.
            content = GlobalMenuView(DashboardModule::profileViewModel(), flag);
            break;
        case MenuGalleryModal::contactSheet:
            content = ContactSheet(flag);
            break;
        case MenuGalleryModal::openingHours:
            // Views without a flag go through menuGalleryEmbedded for their title and Done button.
            // ContactSheet and CancelContractView receive the flag directly and need no such
            // wrapping.
            content = menuGalleryEmbedded(OpeningHoursView{}, "Opening hours", flag);
            break;
        case MenuGalleryModal::contact:
            content = menuGalleryEmbedded(ContactView{}, "Contact", flag);
            break;
        case MenuGalleryModal::contractNumber:
            content = menuGalleryEmbedded(ContractNumberView(DashboardModule::profileViewModel()), "Contract number", flag);
            break;
        case MenuGalleryModal::cancelContract:
            content = CancelContractView(flag);
            break;
        case MenuGalleryModal::none:
            // Leaves before the wrapping below, so a sheet that is closed gets no navigation bar
            // or modal context around its empty content.
            return EmptyView();
        }
        // Applied from the inside out: first the navigation view, then the modal context, then the
        // drill-down start. Both contexts thus cover the navigation view as well as the screen in
        // it.
        return drillDownContext(modalContext(navigationViewWrapped(content), ModalContext::modal), DrillDownContext::start);
    };

    const bool loggedIn = AppCore::shared().isLoggedIn();
    auto page = ScrollView({VStack({.alignment = HAlign::leading, .spacing = 12},
                                   {
                                       Text("Global menu and contact screens").font(Font::headline),
                                       menuGalleryButton("Menu, logged in", "global_menu_gallery_menu_logged_in",
                                                         open(MenuGalleryModal::menuLoggedIn, true)),
                                       menuGalleryButton("Menu, logged out", "global_menu_gallery_menu_logged_out",
                                                         open(MenuGalleryModal::menuLoggedOut, false)),
                                       menuGalleryButton("Menu of the app's configuration", "global_menu_gallery_menu_app",
                                                         open(MenuGalleryModal::appMenu, true)),
                                       menuGalleryButton("Contact sheet", "global_menu_gallery_contact_sheet",
                                                         open(MenuGalleryModal::contactSheet)),
                                       menuGalleryButton("Opening hours", "global_menu_gallery_opening_hours",
                                                         open(MenuGalleryModal::openingHours)),
                                       menuGalleryButton("Contact", "global_menu_gallery_contact", open(MenuGalleryModal::contact)),
                                       menuGalleryButton("Contract number", "global_menu_gallery_contract_number",
                                                         open(MenuGalleryModal::contractNumber, true)),
                                       menuGalleryButton("Contract cancellation", "global_menu_gallery_cancel_contract",
                                                         open(MenuGalleryModal::cancelContract)),
                                       caption(std::string(loggedIn ? "Logged in" : "Logged out") + ", " +
                                                   std::to_string(closes.get()) + " closed, " +
                                                   std::to_string(logouts.get()) + " logout(s)",
                                               "global_menu_gallery_status"),
                                   })
                                .padding(16)})
                    .background(ColorAssets::backgroundDefault(), Edges::all);
    return page.sheet(flag, sheetContent).navigationTitle("Global menu").accessibilityIdentifier("global_menu_gallery");
}

std::optional<AnyView> globalMenuGalleryScreen(const URL& url) {
    // The path alone decides and the host is not examined, so a caller that serves several hosts
    // has to sort them out first.
    const auto path = url.path();
    if (path == "/global-menu")
        return AnyView(GlobalMenuGalleryPage{});
    if (path == "/global-menu/contract-number")
        return AnyView(ContractNumberView(DashboardModule::profileViewModel()));
    if (path == "/global-menu/opening-hours")
        return AnyView(OpeningHoursView{});
    if (path == "/global-menu/contact")
        return AnyView(ContactView{});
    // The three demonstration titles repeat those of the drill-down entries, so the pushed screen
    // carries the name of the row that led to it.
    if (path == "/global-menu/settings")
        return menuGalleryDemoScreen("Settings");
    if (path == "/global-menu/documents")
        return menuGalleryDemoScreen("Documents");
    if (path == "/global-menu/onboarding")
        return menuGalleryDemoScreen("Become a client");
    return std::nullopt;
}

} // namespace hvk::gallery
