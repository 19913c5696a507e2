#pragma once
// The module of the host "securemails": the secure mailbox, its lists and details and the
// composer are reached through its routes. The route is chosen by the last path component alone
// (exact, case-sensitive); every other route of the host opens the mailbox.
//
//   route                                  data                      answer
//   "//securemails/inbox"                  ignored                   view: the received mails
//   "//securemails/sent"                   ignored                   view: the sent mails
//   "//securemails/archive"                ignored                   view: the archived mails
//   "//securemails/newMail"                `NewMailRouteData`        view: the composer (a reply with a mail)
//   "//securemails?mailboxType=<row>"      ignored                   view: the mailbox, <row> pushed
//
// It offers three entries (secure mail, the received mails, a new mail) to the search, tab bar,
// shortcuts and menu, and one to-do while there are unread mails.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/App/Searchable.h"
#include "ui/View.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

struct VeslApiSecureMailProtocol;

struct SecureMailModule {
    static constexpr std::string_view host = "securemails";
    static constexpr std::string_view newMailRoute = "//securemails/newMail";

    /// The rows of the route table, by the URL's last path component.
    enum class Route { inbox, sent, archive, newMail, mailbox };
    static Route route(const URL& url);
    /// The query item "mailboxType" as given; none without it (or without a value).
    static std::optional<std::string> mailboxTypeQuery(const URL& url);

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies();
    static void prepareForSearch() {}
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);

    /// The secure-mail client of the dependency container.
    static std::shared_ptr<VeslApiSecureMailProtocol> api();
    /// The three entries, made on the first search.
    static const std::vector<SearchModel::Result>& searchEntries();
};

} // namespace hvk
