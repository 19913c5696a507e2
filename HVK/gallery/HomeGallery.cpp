/*
 * Shows the home screen over a profile, to-do entries and maintenance notices made here. On
 * appearing, the page sets the notices and the login, fills in the contract a turn later, and only
 * then lets the home screen be built. To-do rows carry routes that return through
 * homeGalleryResponse, which either records a dismissal or opens a small screen. Both sides share
 * one process-wide state object, which the page observes for its report line. Three buttons switch
 * between rows, a missing name and an empty list.
 */
#include "HomeGallery.h"

#include "DemoCaption.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/App/ToDoItem.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelDashboard/Home/HomeView.h"
#include "dispatch/MainQueue.h"
#include "reactive/Published.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

constexpr const char* homeGalleryContract = "5120-0042.871";
// Used both as the profile's name and as the key by which HomeGalleryBannerModule recognises its
// own banner, so the two cannot drift apart.
constexpr const char* homeGalleryContractName = "Muster Gallery AG";
constexpr const char* homeGalleryTodoHost = "gallery";
// The slashes on both ends matter: the route is joined as host, path and name, and
// homeGalleryResponse cuts off exactly this prefix to get the name back.
constexpr const char* homeGalleryTodoPath = "/home-todo/";

/// The page's profile: its calls never answer, the page sets name and contract itself.
struct HomeGalleryProfileApi final : VeslApiProfileProtocol {
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    // Ends without an answer: the page sets the name and the contract itself. A load left open
    // would run into the loader's time-out and put the contract error over the page.
    template <class T> static AnyPublisher<T, Error> silent() { return Empty<T, Error>(true); }
    AnyPublisher<ContractResponse, Error> getContract() const override { return silent<ContractResponse>(); }
    AnyPublisher<CustomersResponse, Error> getCustomers() const override { return silent<CustomersResponse>(); }
    AnyPublisher<ContractTermsResponse, Error> getContractTerms(ContractTermsCode) const override {
        return silent<ContractTermsResponse>();
    }
    AnyPublisher<ContractTermsAcceptanceResponse, Error> getContractTermsAcceptance(ContractTermsCode) const override {
        return silent<ContractTermsAcceptanceResponse>();
    }
    AnyPublisher<ContractTermsAcceptanceDateResponse, Error> acceptContractTerms(ContractTermsCode) const override {
        return silent<ContractTermsAcceptanceDateResponse>();
    }
    AnyPublisher<DefaultAccountsResponse, Error> getDefaultAccounts() const override {
        return silent<DefaultAccountsResponse>();
    }
    AnyPublisher<Void, Error> setDefaultAccount(PaymentType, const std::string&) const override {
        return silent<Void>();
    }
    AnyPublisher<std::string, Error> getContractOwnerName() const override { return silent<std::string>(); }
};

// Builds a profile model that keeps nothing. The storage reports itself as available for every
// type but drops what is stored, so using the page leaves no trace in the device's storage.
std::shared_ptr<ProfileViewModel> homeGalleryProfile() {
    TechnicalStorageClient storage;
    storage.isAvailable = [](TechnicalType) { return true; };
    storage.store = [](TechnicalType, const std::string&) {};
    return std::make_shared<ProfileViewModel>(ProfileViewModel::Dependencies{
        std::make_shared<HomeGalleryProfileApi>(), storage, MainQueue::scheduler()});
}

/// The contract banner of the page's contract only; every other contract is left to the
/// contract-management module.
struct HomeGalleryBannerModule {
    // All conditions have to hold: host, path, a contractName in the query and its equality with
    // the page's contract. A missing contractName is tested before it is read, since the iterator
    // would otherwise point past the end.
    static bool canHandle(const URL& url, const std::any&) {
        const auto query = queryParameters(url);
        const auto name = query.find("contractName");
        return url.host() == std::string("contract-management") && url.path() == "/banner" && name != query.end() &&
               name->second == homeGalleryContractName;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        // Repeats the test, so that a direct call for another contract gets no banner either.
        if (!canHandle(url, data))
            return std::nullopt;
        return ModularResponse::makeData(BannerConfiguration{
            .title = std::string("Switched to ") + homeGalleryContractName,
            .description = "You now see the accounts of <b>" + std::string(homeGalleryContractName) + "</b>.",
            .type = status_banner::Information{.dismissible = true, .autoDismiss = false}});
    }
};

/// What the page's to-do routes were asked; the page shows it and redraws when it changes.
class HomeGalleryState : public ObservableObject {
public:
    // A plain set, whose changes redraw nothing. The dismissals counter beside it is published and
    // is raised after each insertion, which is what makes the page draw again.
    std::set<std::string> dismissed;
    // Names in the order they were opened, repeats included; the report shows the last one.
    Published<std::vector<std::string>> opened{this, {}};
    Published<int> dismissals{this, 0};
    // How many to-do lists finished loading: a test reads that the empty state is final.
    Published<int> loadedTodoLists{this, 0};
    // Holds the subscription to the newest to-do model. Assigning another one cancels the previous
    // subscription, so a replaced model no longer adds to the count.
    AnyCancellable loadWatch;
};
// Made on first use and kept until the process ends, so dismissed rows stay away when the page is
// left and opened again. It is a shared pointer because the page passes it to observedObject.
const std::shared_ptr<HomeGalleryState>& homeGalleryStatePointer() {
    static const auto state = std::make_shared<HomeGalleryState>();
    return state;
}
HomeGalleryState& homeGalleryState() {
    return *homeGalleryStatePointer();
}

URL homeGalleryTodoRoute(const std::string& name) {
    return urlFromStaticString(std::string("//") + homeGalleryTodoHost + homeGalleryTodoPath + name);
}

SearchModel::Result homeGalleryEntry(std::string name, std::string title, std::optional<std::string> description,
                                     ToDoItem::Rank rank, std::optional<std::int64_t> updates, bool dismissible) {
    ToDoItem item{.icon = "Icons/Docs/Document/Outlined-20",
                  .title = std::move(title),
                  .description = std::move(description),
                  .rank = rank,
                  .timestamp = 0,
                  .action = homeGalleryTodoRoute(name),
                  .numUpdates = updates,
                  .flagged = false,
                  .provider = "Gallery",
                  .dismissible = dismissible};
    auto entry = item.searchResult();
    entry.numUpdates = updates;
    entry.contexts = {SearchModel::Result::Context::todoItem()};
    return entry;
}

/// Every rank, and entries that make no sense: an unknown rank, one without a route, one
/// without a rank text, markup and right-to-left text in a title.
SearchResults homeGalleryTodos() {
    using Rank = ToDoItem::Rank;
    SearchResults entries{
        homeGalleryEntry("sign", "2 payments to sign", "Due today", Rank::veryHigh, 2, false),
        homeGalleryEntry("bills", "3 new e-bills", std::nullopt, Rank::high, 3, true),
        homeGalleryEntry("mail", "1 unread message", "From your adviser", Rank::normal, 1, true),
        homeGalleryEntry("documents", "New documents", std::nullopt, Rank::low, std::nullopt, true),
        homeGalleryEntry("markup", "<b>Not bold</b> <script>alert(1)</script> \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x93\xAC",
                         std::string(300, 'x'), Rank::low, std::nullopt, true),
    };
    auto unknownRank = homeGalleryEntry("unknown-rank", "Unknown rank (shown as normal)", std::nullopt, Rank::normal,
                                        std::nullopt, true);
    // Changed after the conversion, so the entry is built like its neighbours and only its rank
    // text is odd. The same is done for the entry without a rank below.
    unknownRank.resultValue = "0 42";
    entries.push_back(unknownRank);
    auto noRoute = homeGalleryEntry("no-route", "A to-do no module serves", "Opens the general error screen",
                                    Rank::low, std::nullopt, true);
    // The host differs from the gallery's, so homeGalleryResponse returns nothing for it. For the
    // same reason this row can never enter the dismissed set and is offered on every load.
    noRoute.url = urlFromStaticString("//nowhere/no-route");
    entries.push_back(noRoute);
    auto noRankText = homeGalleryEntry("left-out", "Left out: no rank", std::nullopt, Rank::high, 4, true);
    noRankText.resultValue = "nonsense";
    entries.push_back(noRankText);

    SearchResults offered;
    // Leaves out rows whose full URL is in the dismissed set. After "bills" is dismissed, the next
    // load offers seven of the eight entries. Moving them out is fine, as the local list is not
    // read again.
    for (auto& entry : entries)
        if (!homeGalleryState().dismissed.count(entry.url.absoluteString()))
            offered.push_back(std::move(entry));
    return offered;
}

// Four active notices for the different kinds of text: markup with a script element, plain words,
// markup that is never closed, and one with neither title nor text.
std::vector<MaintenanceResponse> homeGalleryNotices() {
    MaintenanceResponse html;
    html.maintenanceActive = true;
    html.maintenanceTitle = "Planned maintenance";
    html.maintenanceText = "On <b>Sunday</b> from 02:00 to 04:00<br/>e-banking is <i>not available</i>."
                           "<script>alert('injected')</script>";
    MaintenanceResponse plain;
    plain.maintenanceActive = true;
    plain.maintenanceTitle = "Card payments";
    plain.maintenanceText = "Card payments abroad may be delayed today.";
    MaintenanceResponse broken;
    broken.maintenanceActive = true;
    broken.maintenanceTitle = "Broken markup";
    broken.maintenanceText = "<b>Unclosed & <img src=x onerror=alert(1)>";
    MaintenanceResponse empty;
    empty.maintenanceActive = true;
    return {html, plain, broken, empty};
}

// The first two both load the to-do rows and differ in the profile's name, which the page empties
// for noName. With none the search returns an empty list.
enum class HomeGalleryTodos { rows, noName, none };

// Pressing the button writes its value into the page's state; the button of the current value is
// disabled and so marks the selection.
AnyView homeGalleryStateButton(const char* title, HomeGalleryTodos value, const State<HomeGalleryTodos>& state,
                               const char* identifier) {
    return Button(title, [state, value] { state = value; })
        .disabled(state.get() == value)
        .accessibilityIdentifier(identifier);
}

/// The small screen a gallery to-do opens.
struct HomeGalleryTodoScreen {
    std::string name;
    AnyView body(ViewContext& cx) const {
        // Close captures a shared pointer, which keeps the navigation level alive for as long as
        // the button's action exists.
        auto level = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
        return VStack({.alignment = HAlign::leading, .spacing = 16},
                      {Text("To-do opened: " + name).font(Font::headline).accessibilityIdentifier("home_gallery_todo_screen"),
                       Button("Close", [level] { level->dismiss(); }).accessibilityIdentifier("home_gallery_todo_close"),
                       Spacer()})
            .padding(Edges::all, 24)
            .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
            .background(ColorAssets::backgroundSurface(), Edges::all);
    }
};

} // namespace

std::optional<ModularResponse> homeGalleryResponse(const URL& url) {
    const auto path = url.path();
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. Other
    // hosts and paths get no answer from here.
    if (url.host() != std::string(homeGalleryTodoHost) || path.rfind(homeGalleryTodoPath, 0) != 0)
        return std::nullopt;
    const auto name = path.substr(std::string(homeGalleryTodoPath).size());
    const auto query = queryParameters(url);
    // The same route serves both purposes, told apart by the query: with dismissed=true the row is
    // removed, otherwise its screen is opened.
    if (auto dismissed = query.find("dismissed"); dismissed != query.end() && dismissed->second == "true") {
        // The route is rebuilt from the name, without the query. The url as it came in still ends
        // in dismissed=true and would never equal the URL of an entry in homeGalleryTodos.
        homeGalleryState().dismissed.insert(homeGalleryTodoRoute(name).absoluteString());
        // Raised after the insertion, so a redraw caused by it finds the row already in the set.
        // Dismissing the same name twice counts twice, while the set holds it once.
        homeGalleryState().dismissals = homeGalleryState().dismissals.value() + 1;
        return ModularResponse(ModularResponse::confirm{});
    }
    // Works on a copy and assigns it back, because the published value announces a change on
    // assignment, not on an edit of the vector inside it.
    auto opened = homeGalleryState().opened.value();
    opened.push_back(name);
    homeGalleryState().opened = std::move(opened);
    return ModularResponse::makeView(HomeGalleryTodoScreen{name});
}

AnyView HomeGalleryPage::body(ViewContext& cx) const {
    // False until the profile has its contract. Until then home stays an empty view, so HomeView
    // is not built over a half-filled profile.
    auto& ready = cx.state<bool>(false);
    auto& todos = cx.state<HomeGalleryTodos>(HomeGalleryTodos::rows);
    auto& navigation = cx.state<std::shared_ptr<NavigationModel>>(std::make_shared<NavigationModel>());
    auto profile = cx.stateObject([] { return homeGalleryProfile(); });
    cx.observedObject(navigation.get());

    const auto mode = todos.get();
    AnyView home;
    if (ready.get()) {
        HomeView view(profile);
        // HomeView calls this function to get its to-do model. The mode is captured by value, so a
        // model keeps the mode it was made for even after another button is pressed.
        view.makeToDoListViewModel = [mode] {
            ToDoListViewModel::Services services;
            // With none the model is told that it is not offline, whatever the app says, and the
            // empty search result decides what is shown. The other modes pass on the app's own
            // answer.
            services.isOfflineMode = [mode] { return mode != HomeGalleryTodos::none && AppCore::isOfflineMode(); };
            services.search = [mode]() -> SearchPublisher {
                if (mode == HomeGalleryTodos::none)
                    return Just(SearchResults{});
                return Just(homeGalleryTodos());
            };
            auto model = std::make_shared<ToDoListViewModel>(services);
            // Only a true value counts as a finished load; a false one is passed over. The
            // subscription is kept in the shared state, since it would end at once if its handle
            // were dropped here.
            homeGalleryState().loadWatch = model->loadingFinished.publisher().sink([](const bool& finished) {
                if (finished) {
                    auto& gallery = homeGalleryState();
                    gallery.loadedTodoLists = gallery.loadedTodoLists.value() + 1;
                }
            });
            return model;
        };
        // The mode serves as the view's identity. Changing it from rows to none turns the id from
        // 0 to 2, so the home screen starts afresh and asks for a new to-do model instead of
        // keeping the old rows.
        home = AnyView(view).id(std::to_string(static_cast<int>(mode)));
    }
    // Observed so that a dismissal, an opened row or a finished load redraws the report.
    const auto& state = cx.observedObject(homeGalleryStatePointer());
    const auto opened = state.opened.value();
    std::string report =
        "Dismissed: " + std::to_string(state.dismissals.value()) +
        ", opened: " + (opened.empty() ? std::string("none") : opened.back()) +
        ", notices: " + std::to_string(AppCore::shared().maintenanceResponses.value().size()) +
        ", to-do lists loaded: " + std::to_string(state.loadedTodoLists.value());
    // Also observed, because the report counts the maintenance notices held by the app core.
    cx.observedObject(AppCore::sharedPointer());

    auto controls = HStack({.alignment = VAlign::center, .spacing = 12},
                           {homeGalleryStateButton("To-dos", HomeGalleryTodos::rows, todos, "home_gallery_rows"),
                            homeGalleryStateButton("No name yet", HomeGalleryTodos::noName, todos, "home_gallery_no_name"),
                            homeGalleryStateButton("No to-dos", HomeGalleryTodos::none, todos, "home_gallery_none"),
                            Spacer()})
                        .padding(Edges::horizontal, 16)
                        .padding(Edges::vertical, 8);
    // The controls sit in the stack's root above the screen, so the screen's bar stays its own.
    auto page = NavigationStack(VStack({.alignment = HAlign::leading, .spacing = 0},
                                       {controls, caption(report, "home_gallery_report").padding(Edges::horizontal, 16),
                                        home}))
                    .background(ColorAssets::backgroundDefault(), Edges::all);
    // A switch to noName empties the profile's name and a switch to either other mode sets it
    // again. This runs on a change of mode only; the first name comes from onAppear.
    return navigationModifier(page, navigation.get())
        .onChange<int>(static_cast<int>(mode),
                       [profile](const int&, const int& now) {
                           profile->name = now == static_cast<int>(HomeGalleryTodos::noName)
                                               ? std::string()
                                               : std::string(homeGalleryContractName);
                       })
        .onAppear([ready, profile] {
            // The banner module is registered once per process, however often the page appears.
            static bool registered = false;
            if (!registered) {
                registered = true;
                AppCore::shared().register_<HomeGalleryBannerModule>();
            }
            auto& core = AppCore::shared();
            // Set before the home screen exists, so its first build already finds the four
            // notices.
            core.maintenanceResponses = homeGalleryNotices();
            // The page stands for a logged-in session, set a turn before the screen is made (the
            // profile starts over at a login); the name comes a turn after the contract, as a
            // loaded profile's does, and brings the banner.
            if (!core.isLoggedIn())
                core.authenticationState = AuthState::loggedIn{true};
            // The order inside matters: contract first, then ready, which lets the home screen be
            // built, and the name in a further turn. The closures hold the profile by shared
            // pointer, so it outlives the page if that goes away before they run.
            MainQueue::shared().async([ready, profile] {
                profile->contractIdentification = homeGalleryContract;
                profile->contractParametersSet = true;
                ready = true;
                MainQueue::shared().async([profile] { profile->name = homeGalleryContractName; });
            });
        })
        .environmentObject(AppCore::sharedPointer())
        .environmentObject(navigation.get())
        .accessibilityIdentifier("home_gallery");
}

} // namespace hvk::gallery
