/*
 * Builds a navigation list in three sections whose rows each push one feedback view, so that error
 * pages, banners, waiting views and empty or disabled states can be opened one at a time.
 * feedbackRow gives a row its identifier and a builder, and pushedScreen puts what the builder
 * returns into the details context. The small screen structs keep their state in the view context
 * and share it through bindings: a view under test clears a value, and a button or log on the same
 * screen shows or undoes the effect. The page itself holds no state, which is why its body takes
 * no context.
 */
#include "FeedbackGallery.h"

#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/AppUpdateView.h"
#include "VestrelCore/UI/ConfirmationView.h"
#include "VestrelCore/UI/EmptyStateView.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/GeneralErrorView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelCore/UI/Spinner.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelCore/UI/Unimplemented.h"
#include "net/NWPathMonitor.h"
#include "net/URLError.h"
#include "ui/Views.h"

#include <string>

namespace hvk::gallery {

namespace {

/// A screen with a failure that its page's buttons clear: then the screen shows what they did.
struct FailedScreen {
    // The value decides two things: which error initialError makes, and which wrapper body puts
    // around the screen. technical and fallbackGeneral share the same error and differ only in the
    // wrapper, so a new value needs a look at both places.
    enum class Page { offline, serverError, technical, fallbackGeneral } page;

    AnyView body(ViewContext& cx) const {
        // The state starts with a failure, so the error page is what opens first. The wrappers get
        // a binding to it, and once that is emptied the plain screen below can show the log.
        auto error = cx.state<std::optional<Error>>(initialError());
        auto log = cx.state<std::string>("");
        auto screen = VStack({.spacing = 12},
                             {Text("The screen is back").font(Font::headline),
                              Text(log.get()).accessibilityIdentifier("feedback_failed_log"),
                              Button("Fail again", [error, this] { error.set(initialError()); })
                                  .accessibilityIdentifier("feedback_fail_again")})
                          .padding();
        // Makes a callback that writes one fixed word to the log. The closure keeps the bare
        // pointer, not a copy of the text, so pass only string literals, which live as long as the
        // program; a temporary buffer would be gone by the time a button is tapped.
        auto note = [log](const char* what) { return [log, what] { log.set(what); }; };
        switch (page) {
        case Page::offline:
            // The action carries the callback for the page's button. retry is used here and
            // customBack for the server error, so both kinds of action can be tried, and the log
            // tells which one ran.
            return offlineError(screen, error.binding(), ErrorModifierAction{ErrorModifierAction::retry{note("Retried")}});
        case Page::serverError:
            return internalServerError(screen, error.binding(),
                                       ErrorModifierAction{ErrorModifierAction::customBack{note("Went back")}});
        case Page::technical:
            return generalError(screen, error.binding(), ErrorModifierAction{ErrorModifierAction::retry{note("Retried")}});
        // Leaves the switch instead of returning, so the call after it serves this case and the
        // function has a return on every path, also for a value outside the enum.
        case Page::fallbackGeneral:
            break;
        }
        // The callback only writes to the log and no load takes place. NetworkScreen below shows
        // the fallback with a real load closure instead.
        return networkFallback(screen, error.binding(), true, true, true, nullptr, note("Reloaded"));
    }

    // Used for the first state and again by the "Fail again" button, so the same kind of failure
    // comes back each time. Offline is a URLError because it stands for a request that never got
    // an answer; the other pages use an APIError with an HTTP status.
    std::optional<Error> initialError() const {
        if (page == Page::offline) {
            URLError offline;
            offline.code = URLError::Code::notConnectedToInternet;
            return Error(offline);
        }
        APIError failure;
        // serverError gets 500; technical and fallbackGeneral both get 503. The offline page has
        // already returned above, so it never reaches this choice.
        failure.status = page == Page::serverError ? 500 : 503;
        return Error(failure);
    }
};

// Shows six banners, each with its own presented flag, so closing one leaves the others alone. The
// position of a flag in the vector is the only link to its banner: 0 is the success banner, 5 the
// one with its own paddings.
struct BannersScreen {
    AnyView body(ViewContext& cx) const {
        // The vector must hold as many states as the highest index given to b below plus one,
        // since the index is not checked. Indices 0 to 5 are used, hence six; a seventh banner
        // needs the loop bound raised too.
        std::vector<State<bool>> shown;
        for (int i = 0; i < 6; ++i)
            shown.push_back(cx.state<bool>(true));
        // Captures by reference, which is fine because b is called only while body runs. The
        // button's closure further down runs later and therefore takes its own copy of the vector.
        auto b = [&](int i) { return shown[static_cast<std::size_t>(i)].binding(); };

        // autoDismiss is switched off here and on the other banners that should stay, so that they
        // can be looked at without haste. The description carries HTML tags to show that markup is
        // taken in.
        StatusBanner success{.kind = status_banner::Success{.autoDismiss = false}, .title = "Payment saved",
                             .description = "<b>CHF 120.00</b> to Anna Muster"};
        success.isPresented = b(0);
        StatusBanner information{.kind = status_banner::Information{.dismissible = true, .autoDismiss = false},
                                 .description = "New <i>statements</i> are ready."};
        information.isPresented = b(1);
        // The missing entry between two texts is deliberate: it shows how the banner deals with a
        // bullet that has no text. This one is also not dismissible, in contrast to the
        // information banner above.
        StatusBanner bullets{.kind = status_banner::Information{.dismissible = false, .autoDismiss = false},
                             .bullets = {"Your card is on its way", std::nullopt, "Activate it in the app"}};
        bullets.isPresented = b(2);
        // The factory takes the binding as its last argument, so there is no separate isPresented
        // assignment as with the other banners.
        auto warning = StatusBanner::initWithHtmlContent(
            status_banner::Warning{.autoDismiss = false}, "Limit reached", {},
            "You can pay up to <b>CHF 5,000.00</b> a day.<br/>Call us to raise it.", false, true, b(3));
        // The only banner here with autoDismiss on. The seconds in its title are plain text and
        // set nothing; if the banner's own delay changes, the title has to be changed by hand.
        StatusBanner selfClosing{.kind = status_banner::Warning{.autoDismiss = true},
                                 .title = "This notice closes itself after 4 seconds"};
        selfClosing.isPresented = b(4);
        // The two padding values go together with useSystemPadding set to false. The extra content
        // is given as a builder, not as a finished view.
        StatusBanner padded{.kind = status_banner::Success{.autoDismiss = false}, .title = "Own paddings",
                            .useSystemPadding = false, .horizontalPadding = 20, .verticalPadding = 5};
        padded.isPresented = b(5);
        padded.content = [] { return Text("Extra content below the head"); };

        // The RegularStatusBanner in this list gets no binding, so it has no flag in the vector
        // and the button below does not touch it.
        return ScrollView({VStack({.alignment = HAlign::leading, .spacing = 12},
                                  {
                                      AnyView(success).accessibilityIdentifier("banner_success"),
                                      AnyView(information).accessibilityIdentifier("banner_information"),
                                      AnyView(bullets).accessibilityIdentifier("banner_bullets"),
                                      AnyView(warning).accessibilityIdentifier("banner_warning"),
                                      AnyView(selfClosing).accessibilityIdentifier("banner_self_closing"),
                                      AnyView(padded).accessibilityIdentifier("banner_padded"),
                                      AnyView(RegularStatusBanner{status_banner::Information{}, "A list row's banner",
                                                                  "With an <b>HTML</b> description"}),
                                      Button("Show all banners again",
                                             [shown] {
                                                 // Sets all six flags without looking at their value;
                                                 // for a banner that is still shown the flag simply
                                                 // stays true.
                                                 for (const auto& s : shown)
                                                     s.set(true);
                                             })
                                          .accessibilityIdentifier("banners_show_again"),
                                  })
                               .padding(Edges::horizontal, 16)});
    }
};

AnyView accountsLikeContent() {
    return List({Section("Accounts", {Text("Private account"), Text("Savings account"), Text("Credit card")})});
}

// The activity indicator and the toggle beside it share one binding, so the toggle starts and
// stops the indicator. The other spinners take no such flag; they differ in size and line width to
// show how the drawing scales.
struct SpinnersScreen {
    AnyView body(ViewContext& cx) const {
        auto animating = cx.state<bool>(true);
        return ScrollView({VStack({.spacing = 20},
                                  {
                                      HStack({.spacing = 24},
                                             {AnyView(Spinner{.lineWidth = 6}).frame(48, 48),
                                              AnyView(Spinner{.lineWidth = 10}).frame(100, 100),
                                              AnyView(IconLoadingAnimation{}).frame(40, 40)}),
                                      HStack({.spacing = 16},
                                             {AnyView(ActivityIndicator{animating.binding(),
                                                                        ActivityIndicatorStyle::large})
                                                  .frame(40, 40),
                                              Toggle("Indicator turns", animating.binding())}),
                                      AnyView(LoadingView{.scheme = LoadingViewScheme::solid,
                                                          .label = [] { return Text("Solid, with a label"); }})
                                          .frame(FrameSpec{.height = 260, .maxWidth = infinity}),
                                  })
                               .padding()});
    }
};

/// A data screen whose load needs the device's network; the fallback follows the device panel.
struct NetworkScreen {
    // Keeps a load counter and a status text. One closure, load, changes both, whether the first
    // appearance or the fallback starts it.
    AnyView body(ViewContext& cx) const {
        auto loads = cx.state<int>(0);
        auto status = cx.state<std::string>("Loading…");
        // Captures the state handles by value, since it is called after body has returned. Reading
        // through the handle at call time gives the current count, not the count from when the
        // screen was built.
        auto load = [loads, status] {
            const int attempt = loads.get() + 1;
            loads.set(attempt);
            // The connection is asked anew on each load, so a change of the simulated network
            // between two loads shows in the text: "Data loaded (load 1)" may be followed by "No
            // connection (load 2)".
            const bool online = SimulatedNetwork::shared()->isConnected();
            // The parentheses around the choice matter: without them the number and the closing
            // bracket would join only the offline text, and the online text would end after "load
            // ".
            status.set((online ? "Data loaded (load " : "No connection (load ") + std::to_string(attempt) + ")");
        };
        auto screen = VStack({.spacing = 12},
                             {Text("Account overview").font(Font::headline),
                              Text(status.get()).accessibilityIdentifier("feedback_network_status"), Spacer()})
                          .padding()
                          .accessibilityIdentifier("feedback_network_screen")
                          .onAppear([load, loads] {
                              // A view can appear more than once, for example on coming back to
                              // it. The counter lets only an appearance before the first load
                              // start one; after that, loads are left to the fallback.
                              if (loads.get() == 0)
                                  load();
                          });
        // Gets the same closure as onAppear, so a reload raises the same counter and the number in
        // the status tells how many loads have run.
        return networkFallback(screen, load);
    }
};

AnyView pushedScreen(AnyView screen) {
    return drillDownContext(screen, DrillDownContext::details);
}

// The prefix keeps this page's identifiers apart from others: "network" becomes
// "feedback_network". UI tests that look for rows depend on it. The destination is a builder,
// called only when the link asks for its screen, so the list does not build all the screens in
// advance.
AnyView feedbackRow(const std::string& title, const std::string& id, std::function<AnyView()> destination) {
    return NavigationLink(Text(title).accessibilityIdentifier("feedback_" + id),
                          [destination = std::move(destination)] { return pushedScreen(destination()); });
}

} // namespace

AnyView FeedbackGalleryPage::body() const {
    return NavigationStack(
        List({
            Section("Error pages",
                    {
                        feedbackRow("General error page", "error_general", [] { return AnyView(GeneralErrorView{}); }),
                        feedbackRow("Offline error", "error_offline", [] { return AnyView(FailedScreen{FailedScreen::Page::offline}); }),
                        feedbackRow("Server error", "error_server", [] { return AnyView(FailedScreen{FailedScreen::Page::serverError}); }),
                        feedbackRow("Technical error", "error_technical", [] { return AnyView(FailedScreen{FailedScreen::Page::technical}); }),
                        feedbackRow("Data cannot be loaded", "error_fallback",
                            [] { return AnyView(FailedScreen{FailedScreen::Page::fallbackGeneral}); }),
                        feedbackRow("Network fallback", "network", [] { return AnyView(NetworkScreen{}); }),
                    }),
            Section("Banners and waiting",
                    {
                        feedbackRow("Status banners", "banners", [] { return AnyView(BannersScreen{}); }),
                        feedbackRow("Loading overlay", "loading",
                            [] { return loadingOverlayWithText(accountsLikeContent(), true, "Loading your accounts…"); }),
                        feedbackRow("Spinners", "spinners", [] { return AnyView(SpinnersScreen{}); }),
                    }),
            Section("States",
                    {
                        feedbackRow("Empty", "empty",
                            [] {
                                // Two extremes side by side: one empty state with picture, title
                                // and text, and one with the text alone, where picture and title
                                // are missing values.
                                return VStack({.spacing = 16},
                                              {AnyView(EmptyStateView{"Illustrations/Insights/NoNetwork/72x72",
                                                                      "No transactions yet",
                                                                      Text("Payments you make show here."), true}),
                                               AnyView(EmptyStateView{std::nullopt, std::nullopt,
                                                                      Text("Nothing to show"), false})})
                                    .padding();
                            }),
                        feedbackRow("Feature not available", "unavailable",
                            [] {
                                return AnyView(FeatureNotAvailableView{"Illustrations/Auth/Warning/120x120",
                                                                       "QR payments are not available",
                                                                       "Your contract does not include this feature.",
                                                                       "Ask your adviser to add it.", 16});
                            }),
                        feedbackRow("Confirmation: success", "confirmation_success",
                            [] {
                                // Both confirmation rows pass their body as a builder. This one
                                // fills in title and subtitle, while the warning row leaves them
                                // out to show the view with only its kind and content.
                                return AnyView(ConfirmationView(
                                    ConfirmationViewKind::success, "Payment cancelled", "The standing order is removed",
                                    std::nullopt, [] { return VStack({Text("CHF 120.00 to Anna Muster"), Spacer()}).padding(); }));
                            }),
                        feedbackRow("Confirmation: warning", "confirmation_warning",
                            [] {
                                return AnyView(ConfirmationView(ConfirmationViewKind::warning, std::nullopt, std::nullopt,
                                                                std::nullopt, [] { return Text("The order was rejected."); }));
                            }),
                        feedbackRow("App update", "update",
                            [] { return AnyView(AppUpdateView(AppUpdateCheckData{true, std::nullopt}, nullptr)); }),
                        feedbackRow("Disabled and unimplemented", "disabled",
                            [] {
                                // The three buttons have empty actions, so any difference on this
                                // screen comes from viewDisabled and the Unimplemented modifier,
                                // with the plain button for comparison.
                                return VStack({.alignment = HAlign::leading, .spacing = 16},
                                              {Button("An enabled button", [] {}),
                                               viewDisabled(Button("A disabled view", [] {}), true),
                                               Button("Not built yet", [] {}).modifier(Unimplemented{})})
                                    .padding();
                            }),
                        feedbackRow("Privacy overlay", "privacy", [] { return AnyView(PrivacyOverlay{}); }),
                    }),
        }).navigationTitle("Feedback views"))
        .accessibilityIdentifier("gallery_feedback");
}

} // namespace hvk::gallery
