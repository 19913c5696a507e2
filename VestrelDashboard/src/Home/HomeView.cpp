/*
 * Draws the home screen as one plain list of keyed sections under a bar with the logo. At each
 * drawing body() reads the profile, AppCore and the view models, then appends the sections in a
 * fixed order, leaving out those that have nothing to show. Closing a maintenance notice goes
 * through HomeViewModel to AppCore's list, which body() observes, so the change comes back as a
 * new drawing. The contract banner lives in the view's own state instead: a change of the
 * profile's name fills it and its close button empties it.
 */
#include "VestrelDashboard/Home/HomeView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/Dismissible.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/NavigationBarItemsGroupView.h"
#include "VestrelCore/UI/NavigationBarModifiers.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelDashboard/Shortcuts/ShortcutsView.h"
#include "VestrelDashboard/ToDo/ToDoListView.h"
#include "ui/ControlAppearance.h"
#include "ui/Environment.h"
#include "ui/Views.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

/// Every section of the home screen: no separators, the default background.
AnyView homeSection(std::vector<AnyView> rows, AnyView header = {}) {
    // Set on every row as well: the list reads the row's own settings.
    for (auto& row : rows)
        row = hideListSeparators(row).listRowBackground(ColorAssets::backgroundDefault());
    // The section gets the same settings as its rows, which also covers its header.
    return hideListSeparators(Section(std::move(rows), std::move(header)))
        .listRowBackground(ColorAssets::backgroundDefault());
}

/// One banner per notice, closed through the view model. A notice is known by its position in
/// a list of that length: after a removal the notices that moved up are new banners, so none of
/// them inherits the closed state of the banner that was in its place.
AnyView homeMaintenanceSection(const std::vector<MaintenanceResponse>& responses,
                               const std::shared_ptr<HomeViewModel>& homeViewModel) {
    std::vector<std::pair<std::string, std::size_t>> positions;
    // With three notices the keys are "0/3", "1/3" and "2/3". After one is closed the remaining
    // two get "0/2" and "1/2", so no key is carried over from the longer list.
    for (std::size_t i = 0; i < responses.size(); ++i)
        positions.emplace_back(std::to_string(i) + "/" + std::to_string(responses.size()), i);
    // The close actions hold the model weakly: a banner does not keep it alive, and a tap after it
    // has gone does nothing.
    std::weak_ptr<HomeViewModel> weak = homeViewModel;
    auto banners = ForEach(
        positions, [](const auto& position) { return position.first; },
        [&responses, weak](const auto& position) {
            const auto& response = responses[position.second];
            // The position is copied into the close action, as dismissMaintenanceResponse() finds
            // the notice by its index in AppCore's list. The order of the banners must therefore
            // stay that of the list.
            const std::size_t at = position.second;
            // The text is the bank's HTML: the banner renders it as native styled text only.
            return hideListSeparators(themedHomeRowInsets(
                       AnyView(StatusBanner::initWithDismissAction(
                           status_banner::Information{.dismissible = true, .autoDismiss = false},
                           response.maintenanceTitle, {}, response.maintenanceText, false,
                           [weak, at] {
                               if (auto model = weak.lock())
                                   model->dismissMaintenanceResponse(at);
                           }))))
                .listRowBackground(ColorAssets::backgroundDefault())
                .accessibilityIdentifier("home_maintenance_banner");
        });
    return homeSection({banners});
}

// The trailing spacer keeps the greeting at the leading edge. Welcome and name are combined into
// one accessibility element, so the heading is read with both; an empty name leaves the welcome
// alone.
AnyView homeGreeting(const std::string& welcome, const std::string& name, double sidingSpace) {
    return HStack(
        {.alignment = VAlign::center, .spacing = 0},
        {VStack({.alignment = HAlign::leading, .spacing = 0},
                {Text(welcome).font(Typography::bodyRegularM()), Text(name).font(Typography::bodyStrongM())})
             .foregroundColor(ColorAssets::typographyText())
             .accessibilityElement(AccessibilityChildBehavior::combine)
             // The greeting heads the screen: a reader's heading list starts with it.
             .accessibilityAddTraits(AccessibilityTraits::isHeader)
             .padding(Edges::top, sidingSpace)
             .accessibilityIdentifier("home_greeting"),
         Spacer()});
}

AnyView homeToolbarLogo() {
    return HStack({.alignment = VAlign::center, .spacing = 0},
                  {assetImage("Brand/Logos/OnMainNavigation/Regular")
                       .accessibilityLabel(L10n::generic_app_logo_voice())
                       .accessibilityIdentifier("home_logo"),
                   Spacer()});
}

} // namespace

// Sets default factories for the to-do and shortcuts models. The shortcuts factory takes the
// contract id as an argument, because the id is not known until the profile has loaded.
HomeView::HomeView(std::shared_ptr<ProfileViewModel> profile)
    : profileViewModel(std::move(profile))
    , makeToDoListViewModel([] { return std::make_shared<ToDoListViewModel>(); })
    , makeShortcutsViewModel(
          [](const std::string& contractId) { return std::make_shared<ShortcutsViewModel>(contractId); }) {}

// Asks the contract banner route for the given name. An empty name, as before the profile has
// loaded, is not sent at all, and an unanswered route gives no banner.
std::optional<BannerConfiguration> HomeView::loadContractManagementBanner(const std::string& name) {
    if (name.empty())
        return std::nullopt;
    const auto answer = AppCore::sharedResponse(DataURL::contractBanner(name));
    if (!answer)
        return std::nullopt;
    return answer->dataAs<BannerConfiguration>();
}

void HomeView::onAppearance() {
    // A copy of the current looks is changed and set again as a whole, so the page indicator
    // colours are replaced while the other settings are carried over.
    auto looks = ControlLooks::appearance();
    looks.pageIndicatorCurrent = ColorAssets::standardMain500();
    looks.pageIndicator = ColorAssets::standardGrey500();
    ControlLooks::setAppearance(std::move(looks));
    // The request is made for its effect alone; the answer is dropped. It is repeated each time
    // onAppear fires.
    AppCore::sharedResponse(urlFromStaticString("//in-app-rating/review"));
}

AnyView HomeView::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    EnvironmentDismissible dismissible(cx);
    // Shared with NavigationActionForRoute in the last section through a binding.
    auto& route = cx.state<std::optional<URL>>(std::nullopt);
    // The view models are passed as factories to the context's state, so that a redraw can go on
    // with the same objects. Creating them directly in body() would lose their state at each
    // drawing.
    auto toDoListViewModel = cx.stateObject(makeToDoListViewModel);
    auto homeViewModel = cx.stateObject([] { return std::make_shared<HomeViewModel>(); });
    auto& profile = cx.observedObject(profileViewModel);
    auto& banner = cx.state<std::optional<BannerConfiguration>>(std::nullopt);
    // Subscribes to AppCore, whose maintenance notices and financial overview type decide below
    // which sections appear.
    cx.observedObject(AppCore::sharedPointer());
    // The space above the greeting follows the user's text size setting instead of staying fixed.
    const double sidingSpace = ScaledMetric{sidingSpaceBase}.value(cx.environment<DynamicTypeSizeKey>());

    // Each section in a slot of its own: a maintenance notice or the contract's banner that comes
    // or goes leaves the identity of the sections after it alone, so a control tapped at that
    // moment still takes the tap.
    std::vector<std::pair<std::string, AnyView>> sections;
    const auto maintenance = AppCore::shared().maintenanceResponses.value();
    if (!maintenance.empty())
        sections.emplace_back("maintenance", homeMaintenanceSection(maintenance, homeViewModel));
    // The close action captures the state handle by value and writes nothing into it, which
    // removes this section at the next drawing. The banner returns if a later name change loads
    // one again.
    if (banner.get()) {
        const auto& configuration = *banner.get();
        sections.emplace_back(
            "contract_banner",
            homeSection({themedHomeRowInsets(
                AnyView(StatusBanner::initWithDismissAction(configuration.type, configuration.title, {},
                                                            configuration.description, false,
                                                            [banner] { banner = std::nullopt; }))
                    .accessibilityIdentifier("home_contract_banner"))}));
    }
    sections.emplace_back("greeting", homeSection({homeGreeting(homeViewModel->welcomeMessage(),
                                                                profile.name.value(), sidingSpace)}));
    // Until the contract parameters are set there is no usable contract id to pass on, so neither
    // the slider nor the shortcuts are asked for.
    if (profile.contractParametersSet.value()) {
        // Clearing the font in the environment keeps this screen's font from being inherited by
        // the embedded slider.
        auto slider = appCore.view(DataURL::Accounts::slider(), std::any(profile.contractIdentification.value()))
                          .environment<FontKey>(std::nullopt);
        // Centred by its frame, not between spacers: the slider measures the width it is given,
        // and beside two spacers it was given a third of the row.
        sections.emplace_back("slider", homeSection({slider
                                                         .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                                                                          .alignment = Alignment::center})
                                                         .padding(Edges::bottom)}));
    }
    if (profile.contractParametersSet.value()) {
        const auto contractId = profile.contractIdentification.value();
        // Copied into a local so the factory below captures the function itself and not a pointer
        // to this view, which may not outlive the drawing.
        auto makeShortcuts = makeShortcutsViewModel;
        // Font and text colour are both cleared, since the list below sets a foreground colour
        // that the shortcuts would otherwise take over.
        auto strip = AnyView(ShortcutsView(AppCore::sharedPointer(), [makeShortcuts, contractId] {
                         return makeShortcuts(contractId);
                     }))
                         .environment<FontKey>(std::nullopt)
                         .environment<ForegroundColorKey>(std::nullopt);
        sections.emplace_back("shortcuts", homeSection({strip}));
    }
    // Not wrapped in homeSection(), unlike its neighbours: the separators and background set there
    // do not reach this view.
    sections.emplace_back("todo", AnyView(ToDoListView(toDoListViewModel, profileViewModel)));
    // The availability is checked first, so the insights route is not resolved when the section is
    // left out. The header is just an empty strip 20 points high.
    if (homeViewModel->isInsightsAvailable())
        sections.emplace_back("insights",
                              homeSection({plainTextCase(appCore.view(DataURL::Contovista::insights()))},
                                          AnyView(Spacer()).frame(FrameSpec{.height = 20})));
    // Added without a condition, so the navigation action is in the list whatever other sections
    // are missing.
    sections.emplace_back("route", homeSection({AnyView(NavigationActionForRoute{route.binding()})}));

    // When the screen can be dismissed the trailing place holds a cancel button that closes its
    // navigation level; otherwise it holds the usual group of bar items.
    AnyView trailing;
    if (dismissible.cancelButton()) {
        auto level = dismissible.navigationModel();
        trailing = Button(L10n::generic_cancel(), [level] { level->dismiss(); })
                       .accessibilityIdentifier("home_cancel");
    } else {
        trailing = AnyView(NavigationBarItemsGroupView{});
    }

    // The string of each pair serves as the section's identity. If "maintenance" disappears,
    // "greeting" is still "greeting", though it has moved up one place.
    auto list = List({detail::forEach(std::move(sections))})
                    .listStyle(ListStyleKind::plain)
                    .foregroundColor(ColorAssets::typographyText())
                    .background(ColorAssets::backgroundDefault(), Edges::all);
    // The list's own background is hidden so that the default background colour set above shows
    // through. Inside the action below, a name without a banner leaves the present banner as it
    // is, because the state is written only when something was loaded.
    return bankLogoNavigationBar(backport(list).listBackgroundHidden())
        .navigationTitle("")
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .toolbar({ToolbarItemAt(ToolbarPlacement::leading, homeToolbarLogo().tint(ColorAssets::componentsMainNavigationOn())),
                  ToolbarItemAt(ToolbarPlacement::trailing, trailing.tint(ColorAssets::componentsMainNavigationOn()))})
        .onChange<std::string>(profile.name.value(),
                               [banner](const std::string&, const std::string& name) {
                                   if (auto loaded = loadContractManagementBanner(name))
                                       banner = std::move(loaded);
                               })
        .onAppear([] { onAppearance(); })
        .accessibilityIdentifier("home_screen");
}

} // namespace hvk
