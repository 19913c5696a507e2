/*
 * Draws the insights block as a pager of cards, loads its list through a client and sends
 * dismissals back. The view keeps two loaders: one holds the list on show, the other sends a
 * dismissal and receives the insights that are left, which are then written into the first
 * loader's output so that the cards change without a second load. Cards hold no state of their own
 * and report taps through callbacks; the view decides whether a tap sends a request, asks first or
 * opens a sheet. Card and view share the same static decision helpers, so the symbol on the
 * dismiss button agrees with what the tap does. Pictures are fetched per address and keep their
 * own load phase.
 */
#include "VestrelContovista/Insights/InsightsView.h"

#include "VestrelContovista/Api/VeslApiContovistaProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/ElementStyle.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/EmptyStateView.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/RemoteImageLoading.h"
#include "VestrelCore/UI/Spinner.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/Base64.h"
#include "ui/DynamicType.h"
#include "ui/Geometry.h"
#include "ui/Paging.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

/// Resolved on the first load of any insights block and kept for the process.
std::shared_ptr<const VeslApiContovistaProtocol> insightsSharedClient() {
    // A function-local static is initialised once, even when several threads arrive together. A
    // client registered in the container after that first call is therefore not picked up here.
    static const std::shared_ptr<const VeslApiContovistaProtocol> client =
        Container::shared().resolve<VeslApiContovistaProtocol>();
    return client;
}

// An empty string counts as absent, so an empty dismissal id offers no dismissal and an empty
// server title does not replace the general one.
bool insightTextPresent(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// Builds the configuration for either loader type. A null scheduler is replaced by the main
// queue's, so a caller that passes none still gets one that suits state read by views.
template <class P> typename P::Configuration insightsLoaderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler ? scheduler : MainQueue::scheduler();
    return configuration;
}

/// A failed dismissal is always told, 4xx answers included; an expired session is not, since it
/// ends the session and leads to the login.
AnyView insightsDismissErrorAlert(const AnyView& view, Binding<std::optional<Error>> error) {
    // Both the alert's visibility and its texts go through this one filter, so an expired session
    // can neither open the alert nor supply its wording.
    const auto shownError = [error]() -> std::optional<Error> {
        auto current = error.get();
        if (!current || AppCore::shared().isSessionExpired(current))
            return std::nullopt;
        return current;
    };
    // The alert modifier stays in place, so the block keeps its identity and its subscriptions.
    Binding<bool> isPresented([shownError] { return shownError().has_value(); },
                              [error](bool presented) {
                                  // Visibility is derived from the error, so closing the alert has
                                  // to clear the error itself; otherwise the getter would report
                                  // it as presented again. A request to present is ignored, as
                                  // there is no error to invent.
                                  if (!presented)
                                      error.set(std::nullopt);
                              });
    // The general texts are the starting point and each is replaced on its own: an API error with
    // a detail but no title shows the general title above the server's detail.
    std::string title = L10n::general_error_title();
    std::string message = L10n::general_error_caption();
    if (const auto current = shownError())
        if (const auto* apiError = current->as<APIError>()) {
            if (insightTextPresent(apiError->title))
                title = *apiError->title;
            if (insightTextPresent(apiError->detail))
                message = *apiError->detail;
        }
    return view.alert(std::move(title), isPresented, {}, std::move(message));
}

// Appends one field in a form that cannot be confused with its neighbours. The text "Hi" under the
// name title gives "title=2:Hi;", an empty text gives "title=0:;" and an absent one "title;". The
// length in front keeps a text that itself contains ';' or '=' from passing for further fields.
void describeInsightText(std::string& out, const char* name, const std::optional<std::string>& text) {
    out += name;
    if (text) {
        out += '=';
        out += std::to_string(text->size());
        out += ':';
        out += *text;
    }
    out += ';';
}

} // namespace

// ---- InsightIcon -------------------------------------------------------------------------------

namespace {

/// The load phase of one picture address.
struct InsightPicturePhase {
    enum class Kind { loading, loaded, failed } kind = Kind::loading;
    std::string mimeType, base64;
    // The address this phase belongs to. It is compared with the current one before anything is
    // shown, so a picture loaded for an earlier address never appears under a new one.
    std::string url;
};

/// The picture at `url`: `shown` once loaded, `placeholder` while loading, `failed` when it cannot
/// be had.
AnyView insightPicture(ViewContext& cx, const URL& url, std::function<AnyView(AnyView)> shown,
                       std::function<AnyView()> placeholder, std::function<AnyView()> failed) {
    auto& phase = cx.state<InsightPicturePhase>();
    const auto address = url.absoluteString();
    // Taken from the environment while the body runs and copied into the task, which may run after
    // the view context is gone.
    const auto fetch = cx.environment<RemoteImageFetchKey>();
    // The placeholder covers three cases: no phase yet, a phase left from another address, and a
    // load still running.
    AnyView content = placeholder();
    if (phase->url == address) {
        if (phase->kind == InsightPicturePhase::Kind::loaded)
            content = shown(Image::data(phase->mimeType, phase->base64).resizable());
        else if (phase->kind == InsightPicturePhase::Kind::failed)
            content = failed();
    }
    // The address serves as the task's key, and the subscription is returned to the task so that
    // the task's owner holds it for as long as the load matters.
    return ZStack({content}).task(address, [phase, fetch, url, address]() -> AnyCancellable {
        // Starts the phase afresh for this address; the kind is left at its default, loading.
        phase.set(InsightPicturePhase{.url = address});
        // Without a fetcher in the environment no answer would ever come, so the picture fails at
        // once instead of staying on its placeholder.
        if (!fetch) {
            phase.set(InsightPicturePhase{.kind = InsightPicturePhase::Kind::failed, .url = address});
            return {};
        }
        return fetch(url).sink(
            [phase, address](const Completion<Error>& completion) {
                // A successful completion needs no handling, because the phase was already settled
                // when the bytes arrived.
                if (completion.isFailure())
                    phase.set(InsightPicturePhase{.kind = InsightPicturePhase::Kind::failed, .url = address});
            },
            [phase, address](const Data& bytes) {
                // The type is read from the bytes themselves. Bytes that are not recognised as a
                // picture, such as an error page delivered in its place, count as a failed load.
                auto mime = imageMimeType(bytes);
                if (!mime) {
                    phase.set(InsightPicturePhase{.kind = InsightPicturePhase::Kind::failed, .url = address});
                    return;
                }
                // The picture is kept as base64 text with its type, the form in which the image is
                // built from the phase above.
                phase.set(InsightPicturePhase{.kind = InsightPicturePhase::Kind::loaded,
                                              .mimeType = *mime,
                                              .base64 = base64Encoded(ByteView(bytes)),
                                              .url = address});
            });
    });
}

// A small round picture at the icon's upper right. It is decoration, so it shows nothing while
// loading and nothing on failure. Its 18-point square is centred 16 points right of the icon's
// centre and so reaches from 7 to 25; the icon's frame of 43 ends at 21.5, which lets the badge
// overhang by 3.5 points.
struct InsightBadge {
    URL url;

    AnyView body(ViewContext& cx) const {
        return insightPicture(
                   cx, url,
                   [](AnyView image) {
                       auto springy = Animation::spring(0.5).speed(2);
                       return image.aspectRatio(ContentMode::fit)
                           .clipShape(Circle())
                           .transition(Transition::fade().combined(Transition::scaled()))
                           .animation(springy);
                   },
                   [] { return EmptyView(); }, [] { return EmptyView(); })
            .frame(18, 18)
            .offset(16, -16)
            .accessibilityIdentifier("insight_alert_badge");
    }
};

} // namespace

AnyView InsightIcon::body(ViewContext& cx) const {
    // The circle and the 40-point size are applied outside the picture's phases, so the loading
    // animation, the warning symbol and the loaded icon take up the same space and the card does
    // not jump when one replaces another.
    auto icon = insightPicture(
                    cx, url, [](AnyView image) { return image.aspectRatio(ContentMode::fit); },
                    [] { return AnyView(IconLoadingAnimation{}); },
                    [] {
                        return assetImage("Icons/Indicators/Warning/Inverted-48")
                            .resizable()
                            .foregroundColor(ColorAssets::graphicsIconStandard());
                    })
                    .clipShape(Circle())
                    .frame(40, 40);
    std::vector<AnyView> layers{icon};
    // Added after the icon, because later layers of the stack are drawn on top.
    if (alertIconUrl)
        layers.push_back(AnyView(InsightBadge{*alertIconUrl}));
    return ZStack({.alignment = Alignment::center}, std::move(layers))
        .frame(43, 43)
        .accessibilityIdentifier("insight_icon");
}

// ---- InsightCard -------------------------------------------------------------------------------

InsightCard::InsightCard(Insight insight, std::function<void()> onDismissTapped,
                         std::function<void()> onActionTapped,
                         std::shared_ptr<const ServerConfig> serverConfig)
    : serverConfig(serverConfig ? std::move(serverConfig) : Container::shared().resolve<ServerConfig>())
    , insight(std::move(insight))
    , onDismissTapped(std::move(onDismissTapped))
    , onActionTapped(std::move(onActionTapped)) {}

// Resolves the relative icon path against the configured base address. No value means a card
// without an icon, which also moves its title up into the top row.
std::optional<URL> InsightCard::iconUrl() const {
    if (insight.relativeIconUrl.empty())
        return std::nullopt;
    return URL::parse(insight.relativeIconUrl, serverConfig->contovistaBaseUrl());
}

// The badge path belongs to the progress data, so an insight without progress has no badge,
// whatever else it carries.
std::optional<URL> InsightCard::alertIconUrl() const {
    if (!insight.progress || !insightTextPresent(insight.progress->alertIcon))
        return std::nullopt;
    return URL::parse(*insight.progress->alertIcon, serverConfig->contovistaBaseUrl());
}

// Arranges the card in one of two ways: with an icon, the icon shares the top row with the dismiss
// button and the title goes below; without one, the title takes the icon's place in that row.
AnyView InsightCard::body(ViewContext&) const {
    const auto icon = iconUrl();
    // Title and description share the room: together they may take 2 and 3 lines, while either one
    // alone may take 4.
    const bool hasDescription = insightTextPresent(insight.description);
    const bool hasTitle = !insight.title.empty();

    std::optional<AnyView> title;
    // Built once and then placed in exactly one of two spots, depending on whether there is an
    // icon.
    if (hasTitle)
        title = Text(insight.title)
                    .font(Typography::bodyStrongM())
                    .foregroundColor(ColorAssets::typographyText())
                    .lineLimit(hasDescription ? 2 : 4)
                    .layoutPriority(1)
                    .accessibilityIdentifier("insight_title");

    std::vector<AnyView> topRow;
    if (icon)
        topRow.push_back(AnyView(InsightIcon{*icon, alertIconUrl()}));
    else if (title)
        topRow.push_back(*title);
    // Pushes the dismiss button to the trailing edge, also when neither icon nor title precedes
    // it.
    topRow.push_back(Spacer());
    // The button exists only if the insight carries a usable dismissal id. An ellipsis announces a
    // question, a cross an immediate dismissal. Its accessibility priority of 0 lies below the 1
    // of the texts and the action, so a screen reader reaches it after them.
    if (InsightsView::dismissChoice(insight) != InsightsView::DismissChoice::none)
        topRow.push_back(Button(onDismissTapped,
                                Image::system(InsightsView::dismissAsksFirst(insight) ? "ellipsis" : "xmark")
                                    .padding(Edges::vertical, icon ? 8 : 4)
                                    .foregroundColor(Color::accentColor))
                             .accessibilityLabel(L10n::dashboard_insights_more_button_voice())
                             .accessibilityRemoveTraits(AccessibilityTraits::isHeader)
                             .accessibilitySortPriority(0)
                             .accessibilityIdentifier(dismissIdentifier));

    std::vector<AnyView> texts;
    if (icon && title)
        texts.push_back(*title);
    if (insight.description)
        texts.push_back(Text(*insight.description)
                            .foregroundColor(ColorAssets::typographyText())
                            .lineLimit(hasTitle ? 3 : 4)
                            .minimumScaleFactor(0.9)
                            .accessibilityIdentifier("insight_description"));

    // The last spacer takes up the spare height and so holds the action button, if there is one,
    // at the bottom of the card.
    std::vector<AnyView> card{
        HStack({.alignment = VAlign::top, .spacing = 10}, std::move(topRow)),
        VStack({.alignment = HAlign::leading, .spacing = 5}, std::move(texts)).accessibilitySortPriority(1),
        Spacer(0),
    };
    if (insight.actionTitle)
        card.push_back(Button(onActionTapped, Text(*insight.actionTitle).foregroundColor(Color::accentColor))
                           .accessibilitySortPriority(1)
                           .accessibilityIdentifier(actionIdentifier));
    // The card takes its page's width, so that long texts wrap instead of widening the pager.
    return VStack({.alignment = HAlign::leading, .spacing = 10}, std::move(card))
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
}

// ---- InsightsView ------------------------------------------------------------------------------

InsightsView::DismissChoice InsightsView::dismissChoice(const Insight& insight) {
    // Whichever ids the server supplies decide the choice: both give a question, a single one
    // gives that dismissal, none gives no button at all. The case with both must be tested first,
    // since the later tests look at one id each.
    const bool one = insightTextPresent(insight.dismissId);
    const bool all = insightTextPresent(insight.dismissAllId);
    if (one && all)
        return DismissChoice::askWhichOne;
    if (all)
        return DismissChoice::dismissAll;
    if (one)
        return DismissChoice::dismissOne;
    return DismissChoice::none;
}

bool InsightsView::dismissAsksFirst(const Insight& insight) {
    // Dismissing a whole type is always confirmed, also when it is the only choice.
    const auto choice = dismissChoice(insight);
    return choice == DismissChoice::askWhichOne || choice == DismissChoice::dismissAll;
}

// Turns the insight's action into an address marked to open in a modal. A missing, empty or
// unparsable action gives no value, and a tap on such an action then opens nothing.
std::optional<URL> InsightsView::actionUrl(const Insight& insight) {
    if (!insightTextPresent(insight.action))
        return std::nullopt;
    auto url = URL::parse(*insight.action);
    if (!url)
        return std::nullopt;
    return appendingQueryParameters(*url, {{"opensInModal", "true"}});
}

// Limits the index at the upper end only: index 4 with 3 pages becomes 2, while index 1 stays 1.
// The count is made signed before 1 is taken off, so that a count of 0 yields -1 and does not wrap
// round to a huge number.
std::int64_t InsightsView::correctedPageIndex(std::int64_t pageIndex, std::size_t count) {
    const auto last = static_cast<std::int64_t>(count) - 1;
    return pageIndex > last ? last : pageIndex;
}

// The tag comes from the insight's id, not its position, so a card keeps its tag when others
// around it disappear. std::hash promises equal results only within one run of the program, so
// tags must not be stored.
std::string InsightsView::pageTag(const Insight& insight) {
    // Non-negative, so the page selection reads it back as the same number.
    return std::to_string(std::hash<std::string>{}(insight.id()) >> 1);
}

// Condenses the described contents of the whole list into one string, used as the pager's
// identity. When a card's text, link or progress changes, or the order does, the identity changes
// too and the pager is built anew. A field added to Insight has to be described here as well if a
// change in it should have that effect.
std::string InsightsView::pagerIdentity(const std::vector<Insight>& insights) {
    std::string described;
    for (const auto& insight : insights) {
        describeInsightText(described, "dismissAllId", insight.dismissAllId);
        describeInsightText(described, "dismissId", insight.dismissId);
        describeInsightText(described, "iconUrl", insight.iconUrl);
        describeInsightText(described, "relativeIconUrl", insight.relativeIconUrl);
        describeInsightText(described, "title", insight.title);
        describeInsightText(described, "description", insight.description);
        describeInsightText(described, "action", insight.action);
        describeInsightText(described, "actionTitle", insight.actionTitle);
        // Absent progress adds nothing, whereas a progress of 0 adds its value, so the two stay
        // distinguishable.
        if (insight.progress) {
            described += "progress=" + std::to_string(insight.progress->value) + ";";
            describeInsightText(described, "alertIcon", insight.progress->alertIcon);
        }
        // Marks where one insight ends, so that fields cannot drift from one card to the next
        // without altering the text.
        described += '|';
    }
    return std::to_string(std::hash<std::string>{}(described));
}

namespace {

// Keeps the bottom strip of each page free for the pager's dots.
AnyView insightsPagerPage(AnyView content, double dotsPadding) {
    return content.padding(Edges::bottom, dotsPadding);
}

} // namespace

AnyView InsightsView::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<AppCore>();
    // The view needs an AppCore in its environment: its authentication state triggers reloads and
    // it builds the screen shown in the sheet.
    const auto appCore = cx.environmentValues().object<AppCore>();
    // Copied out of the view so that the loaders' closures own the client and hold no pointer to
    // this short-lived view value.
    const auto client = api;
    // The factory runs for the first body and the loader is then kept as state, so redrawing does
    // not throw away the list.
    auto dataProvider = cx.stateObject([client, scheduler = scheduler] {
        return std::make_shared<InsightsProvider>(
            insightsLoaderConfiguration<InsightsProvider>(scheduler), [client](const Void&) {
                // The shared client is looked up when a load actually runs, not when the view is
                // built, and is bypassed if the view was given its own.
                return (client ? client : insightsSharedClient())
                    ->getInsights()
                    .map([](const InsightsResponse& answer) { return answer.insights; });
            });
    });
    // The input is an id together with a flag that is true when the id stands for a whole type.
    // The answer has the same shape as a normal load: the list of insights that remain.
    auto deletionProvider = cx.stateObject([client, scheduler = scheduler] {
        return std::make_shared<DeletionProvider>(
            insightsLoaderConfiguration<DeletionProvider>(scheduler),
            [client](const std::pair<std::string, bool>& request) {
                return (client ? client : insightsSharedClient())
                    ->deleteInsight(request.first, request.second)
                    .map([](const InsightsResponse& answer) { return answer.insights; });
            });
    });
    // The insight the confirmation dialog is asking about; holding a value is what presents the
    // dialog.
    auto& insightBeingDismissed = cx.state<std::optional<Insight>>();
    // Starts at 0, which is also the tag of the single placeholder page.
    auto& pageIndex = cx.state<std::int64_t>(0);
    auto& currentAction = cx.state<std::optional<std::string>>();
    auto& data = cx.observedObject(dataProvider);
    // Observed for its effect alone: a failed dismissal has to redraw this body, since the alert's
    // title and message are worked out here.
    cx.observedObject(deletionProvider);

    const auto textSize = cx.environment<DynamicTypeSizeKey>();
    // Height and dot padding both grow with the user's text size, so larger type does not get
    // squeezed into a fixed tile.
    const double height = ScaledMetric{330}.value(textSize);
    const double pageDotsPadding = ScaledMetric{45}.value(textSize);

    // The closures below live on in buttons and subscriptions. Weak pointers keep them from
    // holding the loaders alive, and a closure that outlives its loader simply does nothing.
    const std::weak_ptr<InsightsProvider> weakData = dataProvider;
    const std::weak_ptr<DeletionProvider> weakDeletion = deletionProvider;
    const auto reload = [weakData] {
        if (auto provider = weakData.lock())
            provider->reload(false);
    };
    const auto dismiss = [weakData, weakDeletion, pageIndex](std::string id, bool all) {
        auto deletion = weakDeletion.lock();
        // One dismissal at a time: a second tap while one is sent sends nothing more.
        if (!deletion || deletion->isLoading.value())
            return;
        // Assigning the input is what sends the request; nothing else in this view asks the
        // deletion loader to run.
        deletion->input = std::optional<std::pair<std::string, bool>>(std::pair(std::move(id), all));
        std::size_t count = 0;
        if (auto shown = weakData.lock(); shown && shown->output.value())
            count = shown->output.value()->size();
        pageIndex.set(correctedPageIndex(pageIndex.get(), count));
    };
    // The fallback for a missing id is not reached: the tap handler and the dialog both check for
    // a non-empty id before they call this or its counterpart below.
    const auto dismissOne = [dismiss](const Insight& insight) {
        dismiss(insight.dismissId.value_or(""), false);
    };
    const auto dismissAll = [dismiss](const Insight& insight) {
        dismiss(insight.dismissAllId.value_or(""), true);
    };

    // Three states matter from here on: no list yet, an empty list and a list with cards.
    const auto& shown = data.output.value();
    const bool hasError = data.error.value().has_value();
    const bool rendered = !data.isLoading.value() && !(shown && shown->empty());

    // The pager selects by text while the state holds a number, so this converts both ways.
    // Unsigned parsing covers the whole range of the page tags; a text that is no number or is too
    // large throws, and the selection stays as it was.
    auto selection = Binding<std::string>([pageIndex] { return std::to_string(pageIndex.get()); },
                                          [pageIndex](std::string tag) {
                                              try {
                                                  pageIndex.set(static_cast<std::int64_t>(std::stoull(tag)));
                                              } catch (const std::exception&) {
                                                  // Tags are numbers; anything else names no page.
                                              }
                                          });

    AnyView content;
    // A list with cards takes precedence over an error, so a reload that fails does not replace
    // cards still held by the loader with the error page.
    if (shown && !shown->empty()) {
        const auto onDismissTapped = [insightBeingDismissed, dismissOne, dismissAll](const Insight& insight) {
            switch (dismissChoice(insight)) {
            case DismissChoice::askWhichOne:
            case DismissChoice::dismissAll:
                // Nothing is sent yet. The request follows from a dialog button, and cancelling
                // leaves the insight alone.
                insightBeingDismissed.set(insight);
                break;
            case DismissChoice::dismissOne:
                dismissOne(insight);
                break;
            case DismissChoice::none:
                break;
            }
        };
        const auto onActionTapped = [currentAction](const Insight& insight) {
            auto url = actionUrl(insight);
            // An unusable action clears the state instead of leaving an earlier address in it, so
            // no sheet appears.
            currentAction.set(url ? std::optional<std::string>(url->absoluteString()) : std::nullopt);
        };
        // Each page is as wide as the pager, so that the cards' texts wrap within it.
        content = GeometryReader([insights = *shown, onDismissTapped, onActionTapped, selection,
                                  pageDotsPadding](const GeometryProxy& proxy) {
                      std::vector<Tab> pages;
                      for (const auto& insight : insights) {
                          AnyView card(InsightCard(
                              insight, [onDismissTapped, insight] { onDismissTapped(insight); },
                              [onActionTapped, insight] { onActionTapped(insight); }));
                          auto page = insightsPagerPage(
                              card.padding().background(AnyView(ColorAssets::backgroundSurface()),
                                                        Alignment::center),
                              pageDotsPadding);
                          // A page no wider than the reader, so the reader never grows with its pages.
                          if (proxy.size.width > 0)
                              page = page.frame(FrameSpec{.width = std::floor(proxy.size.width) - 1,
                                                          .maxHeight = infinity,
                                                          .alignment = Alignment::topLeading});
                          pages.push_back({pageTag(insight), AnyView(),
                                           page.accessibilityIdentifier("insight_card_" + insight.id())});
                      }
                      return TabView(selection, std::move(pages))
                          .tabViewStyle(TabViewStyle::page, IndexDisplayMode::always)
                          .accessibilityIdentifier(pagerIdentifier);
                  })
                      .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
                      .id(pagerIdentity(*shown));
    } else if (hasError) {
        // The error takes the place of the cards inside the same tile, and its button runs the
        // same reload as a login does.
        content =
            VStack(
                {.alignment = HAlign::center, .spacing = 0},
                {
                    EmptyStateView{.image = std::string("Illustrations/Insights/NoNetwork/72x72"),
                                   .title = L10n::general_data_cant_be_loaded_screen_title(),
                                   .textView = Text(L10n::dashboard_insights_not_working_description()),
                                   .hasOverlay = false}
                        .body()
                        .foregroundColor(ColorAssets::typographyTextSecondary()),
                    Button(
                        reload,
                        HStack({.alignment = VAlign::center},
                               {
                                   Image::system("arrow.triangle.2.circlepath").padding(Edges::trailing, 5),
                                   Text(L10n::generic_retry()),
                               })
                            .foregroundColor(ColorAssets::standardAccent500()))
                        .accessibilityIdentifier(retryIdentifier)
                        .padding(Edges::bottom),
                })
                .padding(Edges::horizontal)
                .overlay(AnyView(RoundedRectangle(8, RoundedCornerStyle::continuous)
                                     .stroke(ColorAssets::componentsDividerLine(), 1)))
                .accessibilityIdentifier(errorIdentifier);
    } else if (!shown) {
        auto placeholder = assetImage("Illustrations/Placeholders/Insights/Regular")
                               .padding(Edges::bottom, pageDotsPadding)
                               .transformElements([](Element& e) {
                                   e.setAttribute("shimmer", "active");
                                   e.setAttribute("shimmerBandSize", "0.3");
                                   e.setAttribute("shimmerMode", "mask");
                               });
        // A pager with one page tagged "0", so that it matches the initial selection and has the
        // same dots and outline as the real one.
        content = TabView(selection, {Tab{"0", AnyView(), placeholder}})
                      .tabViewStyle(TabViewStyle::page, IndexDisplayMode::always)
                      .accessibilityIdentifier(placeholderIdentifier);
    }

    // Stays empty when there is nothing to draw. The stack further down is built regardless and
    // carries the subscriptions, so a later login or answer can still bring the block back.
    AnyView block;
    if (rendered)
        block = elementStyle(VStack({.alignment = HAlign::leading, .spacing = 2}, {content})
                                 .frame(FrameSpec{.maxWidth = infinity,
                                                  .maxHeight = infinity,
                                                  .alignment = Alignment::topLeading}),
                             StyleType::tile, cx.environment<ColorSchemeKey>())
                    .frame(FrameSpec{.height = height, .maxWidth = infinity})
                    .accessibilityIdentifier(identifier);

    // The list shown becomes what the server says is left after each dismissal.
    auto deletionAnswers = deletionProvider->output.publisher();
    auto answered = std::function<void(const std::optional<std::vector<Insight>>&)>(
        [weakData](const std::optional<std::vector<Insight>>& remaining) {
            // The output holds no value until a dismissal has been answered. Passing that on would
            // wipe the list on show.
            if (!remaining)
                return;
            // Writing the answer straight into the list's loader spares a reload. If the last
            // insight was dismissed, the empty list makes the whole block disappear.
            if (auto provider = weakData.lock())
                provider->output = remaining;
        });
    // Intermediate login states are ignored, since the list is reloaded only for a fully logged-in
    // user.
    auto loggedIn = std::function<void(const AuthState&)>([reload](const AuthState& state) {
        if (state.isFullyLoggedIn())
            reload();
    });

    Binding<bool> dialogShown([insightBeingDismissed] { return insightBeingDismissed->has_value(); },
                              [insightBeingDismissed](bool presented) {
                                  if (!presented)
                                      insightBeingDismissed.set(std::nullopt);
                              });
    std::vector<AlertButton> dialogButtons;
    std::optional<std::string> dialogMessage;
    if (const auto& asked = insightBeingDismissed.get()) {
        // A copy for the button closures: closing the dialog clears the state, and the chosen
        // dismissal must still know its insight.
        const Insight insight = *asked;
        dialogMessage = "\"" + insight.title + "\"";
        // An insight with both ids gets three buttons, one with only the id for its type gets two:
        // dismiss all and cancel.
        if (insightTextPresent(insight.dismissId))
            dialogButtons.push_back({L10n::dashboard_insights_dismiss_one_option_label(), ButtonRole::none,
                                     [dismissOne, insight] { dismissOne(insight); }});
        if (insightTextPresent(insight.dismissAllId))
            dialogButtons.push_back({L10n::dashboard_insights_dismiss_all_option_label(),
                                     ButtonRole::destructive,
                                     [dismissAll, insight] { dismissAll(insight); }});
        // Cancel needs no action of its own, since closing the dialog already clears the insight
        // through the binding above.
        dialogButtons.push_back({L10n::generic_cancel(), ButtonRole::cancel, nullptr});
    }

    // Reads and clears the error in the deletion loader itself, so there is no second copy to keep
    // in step and closing the alert leaves the loader free of it.
    auto deletionError = Binding<std::optional<Error>>(
        [weakDeletion]() -> std::optional<Error> {
            auto provider = weakDeletion.lock();
            return provider ? provider->error.value() : std::nullopt;
        },
        [weakDeletion](std::optional<Error> error) {
            if (auto provider = weakDeletion.lock())
                provider->error = std::move(error);
        });

    // The address is both the sheet's content and its switch: setting one opens the sheet, and
    // closing it writes back no value.
    Binding<std::optional<std::string>> presentedAction(
        [currentAction] { return currentAction.get(); },
        [currentAction](std::optional<std::string> value) { currentAction.set(std::move(value)); });

    auto attached =
        VStack({.alignment = HAlign::leading, .spacing = 0}, {block})
            .onReceive(appCore->authenticationState.publisher(), loggedIn)
            .onReceive(deletionAnswers, answered)
            .confirmationDialog(L10n::dashboard_insights_dismiss_dialog_title(), dialogShown,
                                TitleVisibility::visible, std::move(dialogButtons), dialogMessage)
            .sheet(presentedAction, [core = appCore](const std::string& address) {
                // The address was stored as text, so it is parsed again here; should that fail,
                // the sheet stays blank.
                auto url = URL::parse(address);
                AnyView screen = url ? core->view(*url) : AnyView(EmptyView());
                return drillDownContext(modalContext(screen, ModalContext::modal), DrillDownContext::start);
            });
    // Only failed dismissals reach the alert. A failed load is told inside the block.
    return insightsDismissErrorAlert(attached, deletionError);
}

} // namespace hvk
