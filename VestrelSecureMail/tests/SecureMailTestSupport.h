#pragma once
// The shared helpers of the secure-mail tests: decoding, instants, a mail to work with, and the
// offline client driven in virtual time.
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelSecureMail/Models/MailboxItem.h"
#include "VestrelSecureMail/Models/SecureMailResponses.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/ISO8601DateFormatter.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace hvk::securemailtest {

template <class T> T decoded(std::string_view json) {
    return JSONDecoder::shared().template decode<T>(json);
}

inline Date at(const char* iso) {
    if (auto plain = ISO8601DateFormatter::internetDateTime().date(iso))
        return *plain;
    return ISO8601DateFormatter::withFractionalSeconds().date(iso).value();
}

inline TestResponse jsonAnswer(std::string body, int status = 200) {
    return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

inline std::shared_ptr<ServerConfig> unreachableConfig() {
    return std::make_shared<resttest::TestServerConfig>("https://127.0.0.1:9");
}

/// A received mail with a sender, as the inbox lists it.
inline MailboxItem receivedMail(std::string id = "M-1") {
    MailboxItem mail;
    mail.mailId = std::move(id);
    mail.subject = "Kontoauszug";
    mail.body = "Guten Tag";
    mail.status = MailStatus::unread;
    mail.actions = {MailboxItem::Action::reply, MailboxItem::Action::archival};
    mail.sender = MailboxItem::Participant{"OFFICE-1", "Kundenberatung"};
    mail.received = at("2026-03-04T10:00:00Z");
    return mail;
}

/// Waits for a publisher whose answers come after virtual delays on `scheduler`: the main queue
/// delivers what the session loads, the scheduler's clock moves on while nothing is due there.
template <class T>
resttest::Outcome<T> awaitVirtual(const AnyPublisher<T, Error>& publisher, TestScheduler& scheduler) {
    auto outcome = std::make_shared<resttest::Outcome<T>>();
    auto cancellable = publisher.sink(
        [outcome](const Completion<Error>& completion) {
            if (completion.isFailure())
                outcome->error = completion.error();
            else
                outcome->finished = true;
        },
        [outcome](const T& value) { outcome->values.push_back(value); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!outcome->done() && std::chrono::steady_clock::now() < deadline) {
        MainQueue::shared().runFor(std::chrono::milliseconds(2));
        scheduler.advance(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(outcome->done()) << "the publisher did not end in time";
    return *outcome;
}

} // namespace hvk::securemailtest
