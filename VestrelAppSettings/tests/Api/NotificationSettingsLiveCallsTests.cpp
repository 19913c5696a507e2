// The live notification-settings calls against a loopback back-end: each call's method, path and
// body, account ids kept to one escaped path segment ("." and ".." never sent), and a back-end
// error as `APIError`.
#include "VestrelAppSettings/Api/VeslApiNotificationSettings.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/PathSegments.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// The status defaults to 200, so a route names one only for a failing answer, such as the 400 of
// the refused channel write. The body is taken by value and moved into the response.
TestResponse settingsJson(std::string body, int status = 200) {
    return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
}

// Routes are registered under the escaped form of an id, so the account `A 1/2` has its answer
// under `A%201%2F2`. An id that a case uses needs its route here, for the method that the case
// calls.
struct SettingsBackend {
    resttest::Backend backend;
    SettingsBackend() {
        auto& server = backend.server;
        server.route(
            "GET", "/api/v1/notification-channels",
            settingsJson(R"({"channelSettings": [{"type": "EMAIL", "value": "a@b.ch", "enabled": true}]})"));
        server.route("GET", "/api/v1/contract/notification-settings",
                     settingsJson(R"({"notificationSettings": [{"type": "RATE_CHANGE", "enabled": true}]})"));
        server.route("GET", "/api/v1/accounts/A%201%2F2/notification-settings",
                     settingsJson(R"({"accountNotificationSettings": []})"));
        server.route("GET", "/api/v1/accounts/A-1/alias", settingsJson(R"({"alias": "Lohn"})"));
        server.route("GET", "/api/v1/accounts/custody/D%3F1/alias", settingsJson(R"({"alias": "Depot"})"));
        server.route("GET", "/api/v1/accounts/custody/D-1/notification-settings",
                     settingsJson(R"({"sanityValue": "DATA_COMPLETE", "buyOrderEnabled": false})"));
        // The writes answer 204 with an empty body, so a write must succeed without JSON to
        // decode. Their paths differ by method from the reads above: `/api/v1/accounts/A-1/alias`
        // answers both GET and PUT.
        for (const char* path :
             {"/api/v1/notification-channels", "/api/v1/contract/notification-settings/SECUREMAIL",
              "/api/v1/contract/notification-settings/EDOCUMENT",
              "/api/v1/accounts/A-1/notification-settings", "/api/v1/accounts/A-1/alias",
              "/api/v1/accounts/custody/A-1/alias", "/api/v1/accounts/custody/D-1/notification-settings"})
            server.route("PUT", path, TestResponse{204, {}, ""});
    }
};

// Success means no error and exactly one value. A publisher that finishes without a value counts
// as failed, and that includes the writes, which must emit one value although their 204 answer is
// empty.
template <class T> bool settingsCallSucceeded(const AnyPublisher<T, Error>& call) {
    const auto outcome = resttest::await(call);
    return !outcome.error && outcome.values.size() == 1;
}

TEST(NotificationSettingsLiveCalls, EachCallSendsItsMethodPathAndBody) {
    SettingsBackend settings;
    auto& server = settings.backend.server;
    const VeslApiNotificationSettings api(settings.backend.api());

    // The decoded content is checked here because the table below looks at the request and at
    // whether the call succeeded, not at what it returned. `at(0)` throws on an empty list, which
    // fails the test instead of reading past the end.
    const auto channels = resttest::await(api.getNotificationChannels());
    ASSERT_EQ(channels.values.size(), 1u);
    EXPECT_EQ(channels.values[0].channelSettings.at(0).value, "a@b.ch");

    using Type = ChannelSetting::ChannelType;
    // `run` captures `api` by reference, so the table must not outlive the test's locals. An empty
    // `body` stands for a request without a body.
    struct Case {
        const char* what;
        std::function<bool()> run;
        const char* method;
        const char* target;
        const char* body;
    };
    const std::vector<Case> cases{
        {"channels back",
         [&] {
             // The push entry has no address, and its JSON must leave out `value` rather than send
             // null. `enabled` is sent even when false, and the two types travel as `MOBILE_PUSH`
             // and `TEXT_MESSAGE`, not under their enumerator names.
             return settingsCallSucceeded(api.updateNotificationChannels(
                 {{{Type::push, std::nullopt, true}, {Type::sms, "+41791234567", false}}}));
         },
         "PUT", "/api/v1/notification-channels",
         R"({"channelSettings":[{"type":"MOBILE_PUSH","enabled":true},{"type":"TEXT_MESSAGE","value":"+41791234567","enabled":false}]})"},
        {"contract switches", [&] { return settingsCallSucceeded(api.getContractNotificationSettings()); },
         "GET", "/api/v1/contract/notification-settings", ""},
        {"secure mail off",
         [&] {
             // The kind of notification goes into the path and just the flag into the body.
             // `secureEmail` becomes `SECUREMAIL`, so the path segment can't be derived from the
             // enumerator's name.
             return settingsCallSucceeded(
                 api.updateContractNotificationSetting(false, appsettings::NotificationType::secureEmail));
         },
         "PUT", "/api/v1/contract/notification-settings/SECUREMAIL", R"({"enabled":false})"},
        {"documents on",
         [&] {
             return settingsCallSucceeded(
                 api.updateContractNotificationSetting(true, appsettings::NotificationType::eDocument));
         },
         "PUT", "/api/v1/contract/notification-settings/EDOCUMENT", R"({"enabled":true})"},
        {"alerts of an id with a slash and a blank",
         [&] { return settingsCallSucceeded(api.getAccountNotificationSettings("A 1/2")); }, "GET",
         "/api/v1/accounts/A%201%2F2/notification-settings", ""},
        {"alert without amount",
         [&] {
             // An alert without an amount sends its type alone. The account id appears in the path
             // and is not repeated in the body.
             return settingsCallSucceeded(api.updateAccountNotificationSetting(
                 "A-1", {std::nullopt, AccountNotificationSetting::NotificationType::balanceLessThan}));
         },
         "PUT", "/api/v1/accounts/A-1/notification-settings", R"({"notificationType":"BALANCE_LESS_THAN"})"},
        {"alias", [&] { return settingsCallSucceeded(api.getAccountAlias("A-1")); }, "GET",
         "/api/v1/accounts/A-1/alias", ""},
        {"custody alias of an id with a question mark",
         [&] { return settingsCallSucceeded(api.getCustodyAccountAlias("D?1")); }, "GET",
         "/api/v1/accounts/custody/D%3F1/alias", ""},
        {"new alias", [&] { return settingsCallSucceeded(api.updateAccountAlias("A-1", "Ferien")); }, "PUT",
         "/api/v1/accounts/A-1/alias", R"({"alias":"Ferien"})"},
        {"new custody alias",
         [&] { return settingsCallSucceeded(api.updateCustodyAccountAlias("A-1", "Ferien")); }, "PUT",
         "/api/v1/accounts/custody/A-1/alias", R"({"alias":"Ferien"})"},
        {"order switches", [&] { return settingsCallSucceeded(api.getCustodyAccountSettings("D-1")); }, "GET",
         "/api/v1/accounts/custody/D-1/notification-settings", ""},
        {"no order switch",
         [&] { return settingsCallSucceeded(api.updateCustodyAccountSettings("D-1", {})); }, "PUT",
         "/api/v1/accounts/custody/D-1/notification-settings", "{}"},
        {"buy orders only",
         [&] {
             // An absent switch is left out of the body, so the back-end can tell "not changed"
             // from "switched off". With both absent, as in the case before, the body is still an
             // object, `{}`.
             return settingsCallSucceeded(api.updateCustodyAccountSettings("D-1", {true, std::nullopt}));
         },
         "PUT", "/api/v1/accounts/custody/D-1/notification-settings", R"({"buyOrderEnabled":true})"},
    };
    for (const auto& c : cases) {
        // The log is emptied before each case. Without this the second case would find two
        // requests and the size check below would fail.
        server.clearRequests();
        EXPECT_TRUE(c.run()) << c.what;
        const auto requests = server.requests();
        // One request per call also rules out a repeated or an extra one. The check is fatal
        // because the lines below index `requests[0]`.
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].method, c.method) << c.what;
        // The target is compared as it was sent, still escaped. A slash that went out unescaped
        // would show here as a further path segment.
        EXPECT_EQ(requests[0].target, c.target) << c.what;
        EXPECT_EQ(requests[0].body, c.body) << c.what;
        // `*c.body` is the first character, which is the terminating zero for `""`. The content
        // type is therefore checked for the cases that send a body and skipped for the reads.
        if (*c.body)
            EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8") << c.what;
    }
}

// Escaping can't help with these two ids: a dot is an unreserved character, and URL handling
// resolves `.` and `..` as path steps. `accounts/../alias` would then address another resource, so
// the call has to fail instead.
TEST(NotificationSettingsLiveCalls, DotIdsAreRefusedBeforeAnythingIsSent) {
    SettingsBackend settings;
    auto& server = settings.backend.server;
    const VeslApiNotificationSettings api(settings.backend.api());
    server.clearRequests();
    for (const char* id : {".", ".."}) {
        // One read and one write stand for the two kinds of call, on an account path and on a
        // custody path. The error arrives through the publisher, not as an exception at the call.
        const auto read = resttest::await(api.getAccountNotificationSettings(id));
        ASSERT_TRUE(read.error) << id;
        EXPECT_TRUE(read.error->is<InvalidPathSegmentError>()) << id;
        const auto write = resttest::await(api.updateCustodyAccountAlias(id, "x"));
        ASSERT_TRUE(write.error) << id;
        EXPECT_TRUE(write.error->is<InvalidPathSegmentError>()) << id;
    }
    // The error type alone would not show that nothing went out. The empty log does, for the four
    // calls of the loop together.
    EXPECT_TRUE(server.requests().empty());
}

// This test fills a plain back-end of its own, because it needs other answers for the channel
// paths than `SettingsBackend` gives.
TEST(NotificationSettingsLiveCalls, BackEndErrorsAndBrokenAnswersFailTheCall) {
    resttest::Backend backend;
    backend.server.route("PUT", "/api/v1/notification-channels",
                         settingsJson(R"({"status": 400, "title": "Ungültige Nummer"})", 400));
    // The answer is well-formed JSON with status 200, so the failure can come only from decoding
    // the unknown type.
    backend.server.route("GET", "/api/v1/notification-channels",
                         settingsJson(R"({"channelSettings": [{"type": "PIGEON", "enabled": true}]})"));
    const VeslApiNotificationSettings api(backend.api());
    const auto write = resttest::await(api.updateNotificationChannels({}));
    ASSERT_TRUE(write.error);
    // Both fatal checks must precede the next line: the first guards the optional error, the
    // second the pointer that `as<APIError>()` returns.
    ASSERT_TRUE(write.error->is<APIError>());
    EXPECT_EQ(write.error->as<APIError>()->status, 400);
    // A single unknown entry turns the read into an error with no values, rather than a list that
    // lacks the entry.
    const auto read = resttest::await(api.getNotificationChannels());
    ASSERT_TRUE(read.error) << "an unknown channel fails the whole list";
    EXPECT_TRUE(read.values.empty());
}

} // namespace
} // namespace hvk
