#pragma once
// The helpers of the mailbox, list and details tests: mails to work with, calls that answer when
// the test says so, and the errors the screens tell apart.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Error.h"
#include "net/URLError.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::mailscreenstest {

inline MailboxItem mail(std::string id, MailStatus status = MailStatus::unread,
                        std::vector<MailboxItem::Action> actions = {MailboxItem::Action::reply,
                                                                    MailboxItem::Action::archival,
                                                                    MailboxItem::Action::download}) {
    MailboxItem item;
    item.mailId = std::move(id);
    item.subject = "Subject of " + item.mailId;
    item.body = "Body of " + item.mailId;
    item.status = status;
    item.actions = std::move(actions);
    item.sender = MailboxItem::Participant{"BANK-1", "Customer service"};
    return item;
}

inline MailboxItem::Attachment attachment(std::string id, std::string fileName, std::int64_t kilobytes = 12) {
    return MailboxItem::Attachment{std::move(id), std::move(fileName), kilobytes, std::nullopt};
}

inline Error apiError(std::int64_t status) {
    APIError error;
    error.status = status;
    return Error(error);
}

inline Error urlError(URLError::Code code) {
    return Error(URLError{.code = code});
}

/// The session is logged in while it lives: loaders forget their input at a session's end.
struct LoggedInSession {
    LoggedInSession() {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
    }
    ~LoggedInSession() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    LoggedInSession(const LoggedInSession&) = delete;
    LoggedInSession& operator=(const LoggedInSession&) = delete;
};

/// A call that answers when the test says so (the latest request); it records every request.
template <class Argument, class Output> struct PendingCall {
    std::shared_ptr<std::vector<Argument>> requests = std::make_shared<std::vector<Argument>>();
    std::shared_ptr<std::vector<PassthroughSubject<Output, Error>>> answers =
        std::make_shared<std::vector<PassthroughSubject<Output, Error>>>();

    AnyPublisher<Output, Error> operator()(const Argument& argument) const {
        requests->push_back(argument);
        answers->emplace_back();
        return answers->back();
    }
    void succeed(const Output& value) const {
        answers->back().send(value);
        answers->back().send(Completion<Error>::finished());
    }
    void fail(const Error& error) const { answers->back().send(Completion<Error>::failure(error)); }
};

} // namespace hvk::mailscreenstest
