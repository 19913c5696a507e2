/*
 * Runs the shortcut strip on sample entries, a fixed finance-manager configuration and a stored
 * selection under a contract name of its own. When the page appears, it opens its entries to the
 * search, makes sure that a session and a selection exist, and one main-queue turn later makes the
 * view model and shows the strip. That order matters: the model starts loading as soon as it is
 * made, and the entry list is empty until the flag is set. A tile's route is turned by
 * shortcutsGalleryResponse into a small screen that names its target.
 */
#include "ShortcutsGallery.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelDashboard/Shortcuts/ShortcutsServices.h"
#include "VestrelDashboard/Shortcuts/ShortcutsView.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace hvk::gallery {

namespace {

constexpr const char* shortcutsGalleryContract = "gallery-shortcuts";
// The routes built below start with two slashes, so "gallery" is parsed as the host and is not
// part of the path: "//gallery/shortcuts/target/scan" has the path "/shortcuts/target/scan". The
// two spellings have to change together.
constexpr std::string_view shortcutsGalleryTargetPath = "/shortcuts/target/";

// Set by the page and not reset, so the entries stay on offer until the process ends. Being
// atomic, it may be read on another thread than the one that sets it.
std::atomic<bool>& shortcutsGalleryOpened() {
    static std::atomic<bool> opened{false};
    return opened;
}

std::string shortcutsGalleryTarget(const std::string& name) {
    return "//gallery/shortcuts/target/" + name;
}

// The parsed URL is dereferenced without a check, so the name must be valid in a URL path, as
// lower-case letters and hyphens are.
SearchModel::Result shortcutsGalleryEntry(const std::string& title, const std::string& name,
                                          std::optional<std::string> icon, const std::string& provider) {
    return SearchModel::Result::make({.title = title,
                                      .icon = std::move(icon),
                                      .provider = provider,
                                      .url = *URL::parse(shortcutsGalleryTarget(name)),
                                      .contexts = {SearchModel::Result::Context::shortcut()}});
}

// Three modules are filled and the other three positions stay empty. The budget module leads to
// "budget" while the plain budget entry leads to "budget-unconfigured", so the name on the opened
// screen tells which route was followed.
ContovistaConfigurationResponse shortcutsGalleryConfiguration() {
    const auto module = [](std::string title, const std::string& name) {
        return ContovistaConfigurationModule{std::move(title), "banking:" + shortcutsGalleryTarget(name), std::nullopt};
    };
    return {module("Budget (configured)", "budget"), module("Finance transactions", "finance-transactions"),
            module("Analytics", "analytics"), std::nullopt, std::nullopt, std::nullopt};
}

/// Seven tiles and the edit tile: three pages.
std::vector<std::string> shortcutsGallerySelection() {
    // Takes seven targets and leaves out those of the entries "ebill" and "documents". The budget
    // route is the one from the configuration, not the one of the plain entry.
    return {shortcutsGalleryTarget("scan"),      shortcutsGalleryTarget("payment"),
            shortcutsGalleryTarget("transfer"),  shortcutsGalleryTarget("cards"),
            shortcutsGalleryTarget("budget"),    shortcutsGalleryTarget("without-icon"),
            shortcutsGalleryTarget("standing-orders")};
}

// Makes a new handle on each call, so a value written through one is read back through another.
// The view model gets the same contract name; with a different one, the page and the strip would
// not speak of the same selection.
UnsecureLocalStore<std::vector<std::string>> shortcutsGalleryStore() {
    return ShortcutsServices{}.selectionStore(shortcutsGalleryContract);
}

std::string shortcutsGalleryStoredText() {
    const auto stored = shortcutsGalleryStore().value();
    // A missing selection and an empty one read differently: the first gives "Stored: nothing",
    // the second just "Stored:".
    if (!stored)
        return "Stored: nothing";
    std::string text = "Stored:";
    for (const auto& route : *stored) {
        // Keeps what follows the last slash, so "//gallery/shortcuts/target/scan" becomes "scan";
        // a route without a slash is kept whole.
        const auto at = route.rfind('/');
        text += " " + (at == std::string::npos ? route : route.substr(at + 1));
    }
    return text;
}

std::shared_ptr<ShortcutsViewModel> shortcutsGalleryModel() {
    // The functions have to be replaced before the services are moved into the model.
    ShortcutsServices services;
    services.isContovistaConfigurationAvailable = [] { return true; };
    services.makeConfigurationProvider = [] {
        return std::make_shared<ShortcutsServices::ConfigurationProvider>(
            ShortcutsServices::ConfigurationProvider::Configuration{}, [](const Void&) {
                // Just cannot fail, so its failure type is changed to Error to fit the provider.
                // The input is ignored.
                return Just(shortcutsGalleryConfiguration()).setFailureType<Error>();
            });
    };
    auto model = std::make_shared<ShortcutsViewModel>(shortcutsGalleryContract, std::move(services));
    // No contract switches are known on this page; the strip loads once by itself.
    model->loadShortcuts();
    return model;
}

struct ShortcutsGalleryTargetPage {
    std::string name;

    AnyView body(ViewContext& cx) const {
        // Held as a shared pointer so that the button's action keeps the navigation model alive
        // after body has returned.
        auto navigation = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
        return VStack({.alignment = HAlign::center, .spacing = 16},
                      {Spacer(), Text("Shortcut opened").font(Font::headline),
                       Text(name).accessibilityIdentifier("shortcuts_gallery_target"),
                       Button("Close", [navigation] { navigation->dismiss(); })
                           .accessibilityIdentifier("shortcuts_gallery_close"),
                       Spacer()})
            .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                             .maxHeight = std::numeric_limits<double>::infinity()})
            .background(ColorAssets::backgroundDefault(), Edges::all);
    }
};

} // namespace

std::vector<SearchModel::Result> shortcutsGalleryEntries() {
    if (!shortcutsGalleryOpened().load())
        return {};
    auto budget = shortcutsGalleryEntry("Budget", "budget-unconfigured", "Icons/Miscellaneous/Analytics/Outlined-30",
                                        "Finance manager");
    budget.value = "budget";
    budget.contexts.push_back(SearchModel::Result::Context::contovista());
    return {
        shortcutsGalleryEntry("Scan bill", "scan", "Icons/Docs/Scanner/Outlined-30", "Payments"),
        shortcutsGalleryEntry("New payment", "payment", "Icons/TransactionType/Out/Outlined-30", "Payments"),
        shortcutsGalleryEntry("Account transfer", "transfer", "Icons/TransactionType/Transfer/Outlined-30",
                              "Payments"),
        shortcutsGalleryEntry("Standing orders", "standing-orders", "Icons/TransactionType/StandingOrder/Outlined-30",
                              "Payments"),
        shortcutsGalleryEntry("eBill", "ebill", "Icons/TransactionType/eBill/Outlined-30", "Payments"),
        shortcutsGalleryEntry("Cards", "cards", "Icons/Card/Generic/Outlined-30", "Cards"),
        budget,
        shortcutsGalleryEntry("Without icon", "without-icon", std::nullopt, "Gallery"),
        shortcutsGalleryEntry("Documents", "documents", "Icons/Docs/Document/Outlined-30", "Gallery"),
    };
}

std::optional<ModularResponse> shortcutsGalleryResponse(const URL& url) {
    const auto path = url.path();
    // With position 0, rfind can match at the very start alone, which makes this a prefix test. A
    // bare prefix passes too and opens the screen with an empty name.
    if (path.rfind(shortcutsGalleryTargetPath, 0) != 0)
        return std::nullopt;
    return ModularResponse::makeView(ShortcutsGalleryTargetPage{path.substr(shortcutsGalleryTargetPath.size())});
}

AnyView ShortcutsGalleryPage::body(ViewContext& cx) const {
    auto& ready = cx.state<bool>(false);
    auto& navigation = cx.state<std::shared_ptr<NavigationModel>>(std::make_shared<NavigationModel>());
    // Empty until the queued block in onAppear has run, so the code below tests it before use.
    auto& model = cx.state<std::shared_ptr<ShortcutsViewModel>>();
    cx.observedObject(navigation.get());

    AnyView strip;
    if (ready.get() && model.get()) {
        auto made = model.get();
        // The function returns the model already made, so building the strip again does not start
        // another load.
        strip = AnyView(ShortcutsView(AppCore::sharedPointer(), [made] { return made; }));
    }
    auto reset = [model] {
        // The store is written before the flag is raised, so the new selection is in place when
        // the model acts on it.
        shortcutsGalleryStore().setValue(shortcutsGallerySelection());
        if (model.get())
            model.get()->shouldUpdate = true;
    };
    auto page = VStack({.alignment = HAlign::leading, .spacing = 12},
                       {Text("Shortcut strip over gallery entries").font(Font::headline),
                        Text("Swipe the pages; the last tile opens the editor.").font(Font::footnote),
                        // The strip reaches 15 points up, into what the home screen keeps free above it.
                        VStack({.spacing = 0}, {strip}).padding(Edges::top, 16),
                        Text(shortcutsGalleryStoredText()).accessibilityIdentifier("shortcuts_gallery_stored"),
                        Button("Reset the selection", reset).accessibilityIdentifier("shortcuts_gallery_reset"),
                        Spacer()})
                    .padding(Edges::horizontal, 16)
                    .padding(Edges::top, 16)
                    .background(ColorAssets::backgroundDefault(), Edges::all);
    // The page stands for a logged-in session (loaders drop their input otherwise), set a turn
    // before the strip's model is made.
    return navigationModifier(page, navigation.get())
        .onAppear([ready, model] {
            shortcutsGalleryOpened() = true;
            auto& core = AppCore::shared();
            // A session that already exists is left as it is.
            if (!core.isLoggedIn())
                core.authenticationState = AuthState::loggedIn{true};
            // Tests for a missing value, not for an empty list, so a selection from which the user
            // removed all tiles survives the next visit.
            if (!shortcutsGalleryStore().value())
                shortcutsGalleryStore().setValue(shortcutsGallerySelection());
            MainQueue::shared().async([ready, model] {
                // The page can appear more than once; the first model is kept, with whatever it
                // has loaded.
                if (!model.get())
                    model = shortcutsGalleryModel();
                ready = true;
            });
        })
        .environmentObject(AppCore::sharedPointer())
        .environmentObject(navigation.get())
        .accessibilityIdentifier("shortcuts_gallery");
}

} // namespace hvk::gallery
