/*
 * Shows the overview of the mailboxes, with rows for inbox, sent and archive, a row for
 * information and a button for a new mail. The view model names the mailbox that is open, and each
 * mailbox row derives its pushed state from that one name. The destinations are reached by route,
 * so this screen does not build the lists itself. Each time the screen appears, the model is asked
 * for a fresh unread count, which the inbox row displays.
 */
#include "VestrelSecureMail/Mailbox/MailboxView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/ListRows.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelSecureMail/Details/InformationView.h"
#include "VestrelSecureMail/Pickers/FloatingButton.h"
#include "VestrelSecureMail/SecureMailModule.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "ui/Views.h"

#include <any>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

namespace {

using BoxModel = MailboxViewModel;

// Pushed while the model names this row; pushing names it, coming back clears the name.
Binding<bool> mailboxRowActive(const std::weak_ptr<BoxModel>& weak, std::string row) {
    return Binding<bool>(
        [weak, row] {
            auto model = weak.lock();
            // With the name "inbox" the inbox row reads true and the other two read false; with no
            // name all three read false. Since there is one name, two mailbox rows cannot be
            // pushed at once, and a model that starts with a name opens that mailbox directly.
            return model && model->mailboxType.value() == std::optional<std::string>(row);
        },
        [weak, row](bool active) {
            if (auto model = weak.lock())
                model->mailboxType = active ? std::optional<std::string>(row) : std::nullopt;
        });
}

AnyView mailboxRow(const char* icon, const std::string& text, std::optional<long long> count, const char* route,
                   const std::weak_ptr<BoxModel>& weak, const char* row) {
    // The closure keeps the bare pointer, not a copy of the text, so the route has to live as long
    // as the view. The callers pass string literals, which do.
    auto destination = AnyView(LazyView([route] { return AppCore::sharedView(urlFromStaticString(route)); }));
    return AnyView(NavigationRow(assetImage(icon).frame(30, 30), Text(text), count, destination,
                                 mailboxRowActive(weak, row)))
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier(std::string("securemail_mailbox_") + row);
}

} // namespace

AnyView MailboxView::body(ViewContext& cx) const {
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = cx.observedObject(viewModel);
    auto& showSentBanner = cx.state<bool>(false);
    const std::weak_ptr<BoxModel> weak = viewModel;

    // Empty means the count is not known yet, which differs from a known 0. The inbox row passes
    // this difference on instead of turning the empty value into a number.
    const auto unread = model.numberOfUnreadMails.value();
    // The banner in the list and the new-mail button share this binding, which is how a sent mail
    // can be announced here.
    auto sentBanner = showSentBanner.binding();
    // Sent and archive get a fixed 0, as only the inbox has an unread count. The information row
    // has no binding to the model, so opening it does not change the named mailbox.
    auto list = List({
        Section(
            {AnyView(StatusBanner::initWithHtmlContent(status_banner::Success{true},
                                                       L10n::securemail_module_send_successful_banner_title(),
                                                       {}, std::nullopt, false, true, sentBanner, 20, 5))
                 .accessibilityIdentifier("securemail_mailbox_sent_banner")}),
        Section({
            mailboxRow("Icons/Contact/Email/Outlined-30", L10n::securemail_module_inbox_title(),
                       unread ? std::optional<long long>(*unread) : std::nullopt, "//securemails/inbox", weak,
                       "inbox"),
            mailboxRow("Icons/Contact/Send/Outlined-30", L10n::securemail_module_sent_title(), 0,
                       "//securemails/sent", weak, "sent"),
            mailboxRow("Icons/Contact/Archive/Outlined-30", L10n::securemail_module_archive_title(), 0,
                       "//securemails/archive", weak, "archive"),
        }),
        Section({AnyView(NavigationRow(assetImage("Icons/Indicators/Information/Outlined-30").frame(30, 30),
                                       Text(L10n::securemail_module_information_title()), 0,
                                       AnyView(LazyView([] { return InformationView{}; })), std::nullopt))
                     .listRowBackground(ColorAssets::backgroundSurface())
                     .accessibilityIdentifier("securemail_mailbox_information")}),
    });
    // Held by the button's closure, because the tap comes after this body has ended.
    auto navigation = navigationModel.shared_from_this();
    auto newMail = AnyView(FloatingButton("Icons/Actions/Add/Outlined-20", [navigation, sentBanner] {
                       // The key and the stored type, Binding<bool>, are what the new-mail screen
                       // has to match; std::any casts only to the exact type. The mail list passes
                       // the same entry.
                       std::map<std::string, std::any> data{{"showSentBanner", sentBanner}};
                       navigation->present(urlFromStaticString(SecureMailModule::newMailRoute), std::move(data),
                                           NavigationModel::NavigationType::fullScreen);
                   })).accessibilityIdentifier("securemail_mailbox_new_mail");
    auto screen = backport(ZStack({.alignment = Alignment::bottomTrailing}, {list, newMail})
                               .background(ColorAssets::backgroundDefault(), Edges::all))
                      .listBackgroundHidden();
    screen = dynamicToolbar(screen.navigationTitle(L10n::securemail_module_mailbox_title()));
    // Coming back from a mailbox also counts as appearing, so mails read there are reflected in
    // the count.
    screen = screen.onAppear([weak] {
        if (auto m = weak.lock())
            m->appeared();
    });
    return screen.accessibilityIdentifier(identifier);
}

} // namespace hvk
