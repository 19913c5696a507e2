/*
 * Shows the search screen inside a navigation level of the page's own and feeds fixed
 * demonstration results into the app-wide search. The page registers its result provider with the
 * shared app core on first appearing, then raises a flag that the provider checks on each query.
 * Leaving the page lowers the flag, so the provider stays registered but answers with an empty
 * list. Results are built once and filtered by the query text and context.
 */
#include "GlobalSearchGallery.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelDashboard/Search/SearchView.h"
#include "ui/Views.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

using Result = SearchModel::Result;
using ResultType = Result::ResultType;

// Links the page to the static search function, which has no access to the page's state. It is
// atomic, so a query may read it on another thread than the one on which the page appears or
// disappears.
std::atomic<bool> globalSearchGalleryShown{false};

Result globalSearchGalleryEntry(std::string title, std::optional<ResultType> type, const char* route,
                                std::string summary = {}, std::optional<std::string> value = std::nullopt) {
    // The title is copied here because the keywords below need it again; summary and value are
    // used once and can be moved. The word "demo" in the keywords lets one query find all the
    // entries, whatever their titles.
    return Result::make({.title = title,
                         .summary = std::move(summary),
                         .resultValue = std::move(value),
                         .confidence = 0.4F,
                         .provider = "Gallery",
                         .url = *URL::parse(route),
                         .type = type,
                         .keywords = "demo " + title,
                         .dismissible = false});
}

std::vector<Result> makeGlobalSearchGalleryEntries() {
    std::vector<Result> entries{
        globalSearchGalleryEntry("Demo payment", ResultType::action, "//gallery/push-target", "Pay a bill"),
        globalSearchGalleryEntry("Demo settings", ResultType::settings, "//gallery/push-target", "Notifications"),
        globalSearchGalleryEntry("Demo assets", ResultType::overview, "//accounts", "Financial overview"),
        globalSearchGalleryEntry("Demo card", ResultType::list, "//gallery/push-target", "Debit card",
                                 "CHF 2'000.00"),
        globalSearchGalleryEntry("Demo transaction", ResultType::transactions, "//gallery/push-target",
                                 "Salary account", "CHF -42.00"),
        globalSearchGalleryEntry("Demo opening hours", ResultType::information, "//gallery/push-target",
                                 "Mon to Fri, 8 to 18"),
        globalSearchGalleryEntry("Demo without type", std::nullopt, "//gallery/push-target", "No group of its own"),
        globalSearchGalleryEntry("Demo local icon", std::nullopt, "//gallery/push-target", "An asset name as icon"),
        globalSearchGalleryEntry("Demo icon that fails", ResultType::information, "//gallery/push-target",
                                 "Relative to a base URL that cannot load"),
    };
    // These positions count from zero in the list above: 7 is the local icon entry and 8 the one
    // whose icon fails. An entry inserted before them would shift the icons to the wrong rows
    // unless the numbers are changed too.
    entries[7].icon = "Icons/Docs/Document/Outlined-20";
    entries[8].icon = "icons/budget.png";
    entries[8].iconBaseUrl = URL::parse("https://icons.invalid/static/");
    // Adds fifteen documents after the indexed entries, so the positions above stay valid. Numbers
    // below 10 get a leading zero in the value but not in the title or id: 3 gives "Demo statement
    // 3", id=3 and day 03, while 12 gives day 12.
    for (int i = 1; i <= 15; ++i) {
        const auto number = std::to_string(i);
        // The route is a temporary string whose characters live until this whole statement ends.
        // That is long enough, because the entry parses them into a URL before it returns.
        entries.push_back(globalSearchGalleryEntry("Demo statement " + number, ResultType::documents,
                                                   ("//e-documents/document?id=" + number).c_str(),
                                                   "Account statement",
                                                   (i < 10 ? "0" : "") + number + ".03.2026"));
    }
    return entries;
}

} // namespace

SearchPublisher GlobalSearchGalleryEntries::search(std::string_view text,
                                                   const std::optional<SearchModel::Result::Context>& context) {
    // An empty list is still an answer, so the search as a whole need not wait for this provider
    // while the page is away.
    if (!globalSearchGalleryShown)
        return Just(SearchResults{});
    // Built on the first query made while the page shows and kept for the rest of the process;
    // later queries only filter it.
    static const std::vector<Result> entries = makeGlobalSearchGalleryEntries();
    return filterResults(text, context, entries);
}

AnyView GlobalSearchGalleryPage::body(ViewContext& cx) const {
    auto& navigation = cx.state<std::shared_ptr<NavigationModel>>(std::make_shared<NavigationModel>());
    auto& searchShown = cx.state<bool>(true);
    // The navigation model is kept in state across redraws and observed here, so a push or a
    // dismissal redraws the page.
    cx.observedObject(navigation.get());

    AnyView screen;
    if (searchShown.get())
        // The page is presented inside a navigation stack already: the screen's bar is that one.
        screen = AnyView(SearchView{}).accessibilityIdentifier("global_search_gallery_screen");
    else
        screen = VStack({Text("The search screen is closed").foregroundColor(ColorAssets::typographyTextSecondary()),
                         Spacer()})
                     .padding(16);
    auto page = VStack({.alignment = HAlign::leading, .spacing = 0},
                       {HStack({Button(searchShown.get() ? "Close search" : "Open search",
                                       [searchShown] { searchShown = !searchShown.get(); })
                                    .accessibilityIdentifier("global_search_gallery_toggle"),
                                Spacer()})
                            .padding(Edges::horizontal, 16)
                            .padding(Edges::vertical, 8),
                        screen})
                    .background(ColorAssets::backgroundDefault(), Edges::all);
    return navigationModifier(page, navigation.get())
        .onAppear([] {
            // The static makes registration happen on the first appearance only. Appearing again
            // would otherwise register the provider a second time in the shared core.
            static const bool registered = [] {
                AppCore::shared().register_<GlobalSearchGalleryEntries>();
                return true;
            }();
            (void)registered;
            // Raised after the registration and on every appearance, since onDisappear lowers it
            // each time.
            globalSearchGalleryShown = true;
            // The page stands for a logged-in session, so that opened results show their screens.
            auto& core = AppCore::shared();
            if (!core.isLoggedIn())
                core.authenticationState = AuthState::loggedIn{true};
        })
        .onDisappear([] { globalSearchGalleryShown = false; })
        .environmentObject(AppCore::sharedPointer())
        .environmentObject(navigation.get())
        .accessibilityIdentifier("global_search_gallery");
}

} // namespace hvk::gallery
