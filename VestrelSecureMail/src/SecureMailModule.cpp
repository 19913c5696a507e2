/*
 * Answers links, searches and service lookups for secure mail. A URL first passes the host check,
 * then its last path part picks a route and the route becomes a screen; a link that names no known
 * part lands on the mailbox screen. Searches go either to the unread-mail to-dos or to a fixed
 * list of entries whose URLs open the module. registerDependencies has to run before api(), which
 * resolves the client registered there.
 */
#include "VestrelSecureMail/SecureMailModule.h"

#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelSecureMail/Api/SecureMailFiles.h"
#include "VestrelSecureMail/Api/VeslApiSecureMail.h"
#include "VestrelSecureMail/Composer/NewMailView.h"
#include "VestrelSecureMail/List/MailListView.h"
#include "VestrelSecureMail/Mailbox/MailboxView.h"
#include "VestrelSecureMail/Mailbox/UnreadMailsToDo.h"
#include "di/Container.h"

#include <utility>

namespace hvk {

namespace {

// The view gets a factory, not a finished model, so MailListView decides when the model is made.
// The type is captured by value because the factory outlives this call.
AnyView secureMailListScreen(MailboxType type) {
    return AnyView(MailListView{[type] { return std::make_shared<MailListViewModel>(type); }});
}

} // namespace

std::optional<ModularResponse> SecureMailModule::response(const URL& url, const std::any& data) {
    const auto urlHost = url.host();
    // A missing or foreign host gives nullopt, which tells the caller that this module has no
    // answer, instead of an error screen.
    if (!urlHost || *urlHost != host)
        return std::nullopt;
    // The four named routes return from inside the switch. The mailbox route breaks out, as it
    // still needs the query that is read below.
    switch (route(url)) {
    case Route::inbox:
        return ModularResponse::makeView(secureMailListScreen(MailboxType::inbox));
    case Route::sent:
        return ModularResponse::makeView(secureMailListScreen(MailboxType::out));
    case Route::archive:
        return ModularResponse::makeView(secureMailListScreen(MailboxType::archive));
    case Route::newMail:
        return ModularResponse::makeView(AnyView(NewMailView(NewMailRouteData::from(data))));
    case Route::mailbox:
        break;
    }
    // For "//securemails?mailboxType=inbox" no path part matches, so the route is mailbox and this
    // reads "inbox". The text is handed to the view model as written, and without the parameter it
    // is nullopt.
    const auto mailboxType = mailboxTypeQuery(url);
    return ModularResponse::makeView(AnyView(
        MailboxView{[mailboxType] { return std::make_shared<MailboxViewModel>(mailboxType); }}));
}

// Compares the last path part alone and with exact case, so "/sent" and "/x/sent" take the same
// route while "/Sent" does not. Whatever matches none of the four names, an empty path included,
// becomes mailbox.
SecureMailModule::Route SecureMailModule::route(const URL& url) {
    const auto last = url.lastPathComponent();
    if (last == "inbox")
        return Route::inbox;
    if (last == "sent")
        return Route::sent;
    if (last == "archive")
        return Route::archive;
    if (last == "newMail")
        return Route::newMail;
    return Route::mailbox;
}

std::optional<std::string> SecureMailModule::mailboxTypeQuery(const URL& url) {
    const auto query = queryParameters(url);
    if (const auto found = query.find("mailboxType"); found != query.end())
        return found->second;
    return std::nullopt;
}

// Makes the same host test as response, so the two agree on which URLs belong here; a URL without
// a host compares unequal.
bool SecureMailModule::canHandle(const URL& url, const std::any&) {
    return url.host() == host;
}

void SecureMailModule::registerDependencies() {
    registerApiClient<VeslApiSecureMailProtocol, VeslApiSecureMail, VeslOfflineMocksSecureMail>();
    SecureMailFiles::removeAtLogout();
}

std::shared_ptr<VeslApiSecureMailProtocol> SecureMailModule::api() {
    return Container::shared().resolve<VeslApiSecureMailProtocol>();
}

// The list is built on the first call and kept for the life of the program. The returned reference
// therefore stays valid, and the localized texts are those of that first call.
const std::vector<SearchModel::Result>& SecureMailModule::searchEntries() {
    using Result = SearchModel::Result;
    using Context = Result::Context;
    // The first entry also serves as a tab and a shortcut, which is why it alone carries a
    // selected and a shortcut icon; the other two are for the global menu.
    static const std::vector<Result> entries{
        Result::make({
            .title = L10n::secure_mail_module_general_title_text(),
            .summary = "",
            .icon = "Icons/MainNavigation/Mail/Outlined-24",
            .selectedIcon = "Icons/MainNavigation/Mail/Inverted-24",
            .shortcutIcon = "Icons/Contact/Email/Outlined-30",
            .confidence = 1.0F,
            .provider = L10n::secure_mail_module_general_title_text(),
            .url = urlFromStaticString("//securemails"),
            .type = Result::ResultType::overview,
            .keywords = L10n::secure_mail_module_keywords(),
            .dismissible = false,
            .contexts = {Context::tab(), Context::shortcut(),
                         Context::globalMenu(Result::GlobalMenuContext::drillDown)},
        }),
        Result::make({
            .title = L10n::securemail_module_inbox_title(),
            .summary = "",
            .icon = "Icons/MainNavigation/MailInbox/Outlined-24",
            .confidence = 1.0F,
            .provider = L10n::secure_mail_module_general_title_text(),
            .url = urlFromStaticString("//securemails?mailboxType=inbox"),
            .type = Result::ResultType::overview,
            .keywords = L10n::secure_mail_mail_inbox_keywords(),
            .dismissible = false,
            .contexts = {Context::globalMenu(Result::GlobalMenuContext::drillDown)},
        }),
        Result::make({
            .title = L10n::securemail_module_new_mail_title(),
            .summary = "",
            .icon = "Icons/MainNavigation/NewMail/Outlined-24",
            .confidence = 1.0F,
            .provider = L10n::secure_mail_module_general_title_text(),
            .url = urlFromStaticString(newMailRoute),
            .type = Result::ResultType::action,
            .keywords = L10n::secure_mail_new_mail_keywords(),
            .dismissible = false,
            .contexts = {Context::globalMenu(Result::GlobalMenuContext::drillDown)},
        }),
    };
    return entries;
}

SearchPublisher SecureMailModule::search(std::string_view text,
                                         const std::optional<SearchModel::Result::Context>& context) {
    // In the to-do context the search text plays no part: the unread mails are returned whatever
    // was typed.
    if (context && context->kind == SearchModel::Result::Context::Kind::todoItem)
        return UnreadMailsToDo::shared().toDos();
    return filterResults(text, context, searchEntries());
}

} // namespace hvk
