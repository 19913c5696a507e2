/*
 * Lists the signing controls and notices as links, each of which pushes a small demo screen. The
 * slider demo shows the finished confirm bar next to the bare control it can be compared with, and
 * the notices are wrapped in NoticeDemo, which gives them a working dismiss action. A switch among
 * the notices changes the login state of the shared AppCore, so its effect reaches beyond this
 * page. The helper functions nest their lambdas so that a notice is built when its screen is shown
 * and not when the list is.
 */
#include "SigningGallery.h"
#include "DemoCaption.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelOneApp/Signing/ConfirmSliderView.h"
#include "VestrelOneApp/Signing/GeneralSigningErrorView.h"
#include "VestrelOneApp/Signing/SigningInfoRowsView.h"
#include "VestrelOneApp/Signing/SigningStatusView.h"
#include "VestrelOneApp/Signing/SigningSuccessView.h"
#include "VestrelOneApp/Signing/SlideToUnlock.h"
#include "ui/Views.h"

#include <cmath>
#include <string>

namespace hvk::gallery {

namespace {

using Status = SigningStatusView::StatusType;
using SessionType = FuturaeSessionInfo::SessionType;

// Shows two sliders that do not affect each other. The confirm bar reports through a callback,
// which raises a counter; the bare control writes its progress and reads its disabled flag through
// bindings, so the page can show the one and switch the other.
struct ConfirmSliderDemo {
    AnyView body(ViewContext& cx) const {
        // The states are taken as copies, and the button actions copy them once more, because they
        // run after body has returned. The copies go on writing to the same stored values.
        auto confirmed = cx.state<int>(0);
        // Used as the identity of the confirm bar. A new number makes the framework treat the bar
        // as a different view, so it starts again with fresh state, while the count of
        // confirmations, kept out here, goes on.
        auto generation = cx.state<int>(0);
        auto disabled = cx.state<bool>(false);
        // Held as a fraction and rounded for the caption: 42.4 reads as 42 percent and 42.5 as 43,
        // because lround rounds halves away from zero.
        auto percentage = cx.state<float>(0);
        // A function and not a finished view, as the control builds its thumb itself. Both sides
        // use the control's own thumbWidth, which keeps the thumb square and in step with the
        // control's measure.
        auto thumb = [] {
            return AnyView(ColorAssets::backgroundSurface())
                .frame(SlideToUnlock::thumbWidth, SlideToUnlock::thumbWidth)
                .cornerRadius(8);
        };
        return ScrollView(
                   {VStack({.alignment = HAlign::leading, .spacing = 12},
                           {
                               Text("Slide to confirm").font(Font::headline),
                               AnyView(ConfirmSliderView([confirmed] { confirmed.set(*confirmed + 1); }))
                                   .id(*generation)
                                   .accessibilityIdentifier("signing_gallery_confirm_bar"),
                               caption("Confirmations: " + std::to_string(*confirmed),
                                       "signing_gallery_confirmations"),
                               Button("A fresh bar", [generation] { generation.set(*generation + 1); })
                                   .accessibilityIdentifier("signing_gallery_fresh_bar"),
                               Text("The bare control").font(Font::headline).padding(Edges::top, 16),
                               AnyView(
                                   SlideToUnlock(disabled.binding(), percentage.binding(), 0, 95, 0.3, thumb))
                                   .frame(FrameSpec{.height = 52, .maxWidth = INFINITY})
                                   .background(ColorAssets::standardMain500())
                                   .cornerRadius(8)
                                   .accessibilityIdentifier("signing_gallery_bare_bar"),
                               caption("Slid " + std::to_string(static_cast<int>(std::lround(*percentage))) +
                                           " percent",
                                       "signing_gallery_percentage"),
                               Toggle("Disabled", disabled.binding())
                                   .accessibilityIdentifier("signing_gallery_disabled"),
                           })
                        .padding(16)})
            .navigationTitle("Slide to confirm")
            .accessibilityIdentifier("signing_gallery_slider");
    }
};

/// A notice on a pushed screen whose button goes back and says so.
struct NoticeDemo {
    // Takes the action for the notice's button and returns the notice. The action has to come in
    // this way because it is known only once the screen has a context, while the entry is put
    // together earlier, in the list.
    std::function<AnyView(std::function<void()>)> notice;
    AnyView body(ViewContext& cx) const {
        // Fetched from the context of the pushed screen, so it closes that screen and not the
        // list. It is copied into the action, which outlives this call.
        auto dismiss = cx.dismiss();
        return notice([dismiss] { dismiss(); });
    }
};

// The identifier goes on the link in the list, not on the screen behind it. The destination is
// passed as a function, so building the list does not build the demo screens.
AnyView signingEntry(std::string title, std::string identifier, std::function<AnyView()> destination) {
    return NavigationLink(Text(std::move(title)), std::move(destination))
        .accessibilityIdentifier(std::move(identifier));
}

// The type is optional because a session may have no known kind; the entry for that case passes
// std::nullopt, and the status view has to cope with it.
AnyView statusEntry(std::string title, std::string identifier, Status status,
                    std::optional<SessionType> type) {
    // Two steps are needed: the outer lambda runs when the link is followed, the inner one when
    // NoticeDemo has its dismiss action. Status and type are copied through both, since the
    // arguments of this function are gone by then.
    return signingEntry(std::move(title), std::move(identifier), [status, type] {
        return AnyView(NoticeDemo{[status, type](std::function<void()> dismiss) {
            return AnyView(SigningStatusView{status, std::move(dismiss), type});
        }});
    });
}

// The rows differ in what is long: a short pair first, then a long value under a short label, then
// a long label with a long value. That shows how the layout divides and wraps the two sides.
AnyView sampleRows() {
    return AnyView(SigningInfoRowsView{{
                       {"Amount", "CHF 1'250.00"},
                       {"Recipient", "Anna Muster, Bahnhofstrasse 1, 8001 Zürich"},
                       {"Reference number for this payment", "21 00000 00003 13947 14300 09017"},
                   }})
        .navigationTitle("Signing details");
}

} // namespace

AnyView SigningGalleryPage::body(ViewContext& cx) const {
    // Observing the core makes body run again when the login state changes, also when something
    // other than the switch has changed it.
    auto& core = cx.observedObject(AppCore::sharedPointer());
    // The login screens are not part of this page: the switch stands for a completed login.
    auto session = Binding<bool>([&core] { return core.isLoggedIn(); },
                                 [](const bool& on) {
                                     // The switch keeps no value of its own: it writes to the
                                     // core, and the getter above reads the answer back from
                                     // there. Turning it on sets a logged-in state without any
                                     // login taking place; turning it off goes through
                                     // setNotAuthenticated and passes no value along.
                                     auto& shared = AppCore::shared();
                                     if (on)
                                         shared.authenticationState = AuthState::loggedIn{true};
                                     else
                                         shared.setNotAuthenticated(std::nullopt);
                                 });
    // The stack around the list is what the links push onto, and so what the dismiss action of a
    // notice returns to.
    return NavigationStack(
        List({
                 Section(
                     "Controls",
                     {
                         signingEntry("Slide to confirm", "signing_gallery_entry_slider",
                               [] { return AnyView(ConfirmSliderDemo{}); }),
                         signingEntry("Signing details", "signing_gallery_entry_rows", [] { return sampleRows(); }),
                     }),
                 Section(
                     "Notices",
                     {
                         Toggle("Demonstration session (logged in)", session)
                             .accessibilityIdentifier("signing_gallery_session"),
                         statusEntry("Web login timed out", "signing_gallery_entry_timeout_login",
                                     Status::timeout, SessionType::login),
                         statusEntry("Payment timed out", "signing_gallery_entry_timeout_payment",
                                     Status::timeout, SessionType::payment),
                         statusEntry("Payment rejected", "signing_gallery_entry_cancelled_payment",
                                     Status::cancelled, SessionType::payment),
                         statusEntry("Master data change rejected", "signing_gallery_entry_cancelled_mdm",
                                     Status::cancelled, SessionType::mdm),
                         statusEntry("Session of no known kind rejected",
                                     "signing_gallery_entry_cancelled_none", Status::cancelled, std::nullopt),
                         signingEntry("Approved", "signing_gallery_entry_success",
                               [] {
                                   // The same nesting as in statusEntry, written out because this
                                   // view takes the dismiss action alone, without status or
                                   // session type.
                                   return AnyView(NoticeDemo{[](std::function<void()> dismiss) {
                                       return AnyView(SigningSuccessView{std::move(dismiss)});
                                   }});
                               }),
                         signingEntry("General signing error", "signing_gallery_entry_error",
                               [] {
                                   // The error view also takes nothing but the action, so the text
                                   // it shows does not depend on this page.
                                   return AnyView(NoticeDemo{[](std::function<void()> dismiss) {
                                       return AnyView(GeneralSigningErrorView{std::move(dismiss)});
                                   }});
                               }),
                     }),
             })
            .navigationTitle("Signing")
            .accessibilityIdentifier("signing_gallery"));
}

} // namespace hvk::gallery
