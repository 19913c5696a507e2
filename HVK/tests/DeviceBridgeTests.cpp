// What joins the device page to the running app: the panel's events reach the application, the
// notification centre and the simulated biometry; the centre's prompt, banners, permission and
// badge reach the page. Driven through a real page connection on loopback.
#include "DeviceBridge.h"
#include "NotificationPermissionFile.h"

#include "PageMessageField.h"
#include "ShellTestClient.h"
#include "TempWebRoot.h"

#include "app/Application.h"
#include "dispatch/MainQueue.h"
#include "foundation/NotificationCenter.h"
#include "foundation/TemporaryDirectory.h"
#include "localauth/LAContext.h"
#include "localauth/SimulatedDevice.h"
#include "notifications/NotificationApplication.h"
#include "notifications/UNUserNotificationCenter.h"
#include "shell/BrowserHost.h"
#include "ui/Pasteboard.h"
#include "ui/Views.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

/// Hears what the application and the notification centre hand the app.
struct RecordingApp final : SceneDelegateProtocol,
                            UNUserNotificationCenterDelegate,
                            RemoteNotificationsDelegate {
    // Kept in order of arrival, as the tests tell the first opened URL from the second by its
    // index.
    std::vector<std::string> openedURLs;
    std::vector<NotificationUserInfo> pushes;
    std::vector<std::string> foreground, tapped;

    void openURLContexts(Scene&, const std::vector<OpenURLContext>& contexts) override {
        // One call may bring several contexts, and each becomes an entry of its own.
        for (const auto& context : contexts)
            openedURLs.push_back(context.url.absoluteString());
    }
    // The title is recorded before the completion runs, so a test that has read the banner on the
    // page can check `foreground` at once. Asking for banner and list is what lets the
    // notification be shown while the app is in front.
    void willPresentNotification(UNUserNotificationCenter&, const UNNotification& notification,
                                 std::function<void(UNNotificationPresentationOptions)> completion) override {
        foreground.push_back(notification.request.content.title);
        completion(UNNotificationPresentationOptions::banner | UNNotificationPresentationOptions::list);
    }
    void didReceiveNotificationResponse(UNUserNotificationCenter&, const UNNotificationResponse& response,
                                        std::function<void()> completion) override {
        tapped.push_back(response.notification.request.content.title);
        completion();
    }
    void didRegisterForRemoteNotifications(const Data&) override {}
    void didFailToRegisterForRemoteNotifications(const Error&) override {}
    // Takes the push whether or not notifications are permitted. The completion is called straight
    // away, with no new data to report.
    void didReceiveRemoteNotification(const NotificationUserInfo& userInfo,
                                      std::function<void(UIBackgroundFetchResult)> completion) override {
        pushes.push_back(userInfo);
        completion(UIBackgroundFetchResult::noData);
    }
};

// One reading of the page's messages for every bridge test.
using test::page_message::field;

class DeviceBridgeTest : public ::testing::Test {
protected:
    // The order matters: the app is launched and both delegates are set before the device is
    // connected, and the host starts last, so the first page to connect meets a finished bridge.
    void SetUp() override {
        BrowserHostOptions options;
        options.webRoot = web.root();
        host = std::make_unique<BrowserHost>(Text("the app"), MainQueue::scheduler(), std::move(options));
        app.launch([this] { return appDelegate(); }, {});
        notifications->setDelegate(recorder);
        center->setDelegate(recorder);
        connectDevice(*host, app, *notifications, *center, device, inbox.path() / "Inbox", permissionFile());
        host->start();
        page = std::make_unique<test::WsClient>();
        // 101 is the HTTP status for switching protocols, so the WebSocket is open. Any other
        // status ends the setup here, and the test body is not run.
        ASSERT_EQ(page->connect(host->port(), "/ws?token=" + host->token()), 101);
        send(R"({"t":"hello","width":390,"height":844})");
        // Messages that come before the first render are read and dropped here. The first
        // permission or installed-apps message a test reads is therefore one that follows it.
        readType("render");
    }
    // The pasteboard is shared by the whole process, so its observer goes first, before the page
    // and the host it could still report to. The last line runs what is left on the main queue
    // while the fixture's members still exist; they are destroyed only after this method.
    void TearDown() override {
        Pasteboard::general().setObserver(nullptr);
        page.reset();
        host->stop();
        MainQueue::shared().runUntilIdle();
    }

    // Hands the app a delegate whose scene is the fixture's recorder, so URLs opened in the scene
    // end up in the same object that hears the notifications.
    std::shared_ptr<ApplicationDelegate> appDelegate() {
        struct Delegate final : ApplicationDelegate {
            std::shared_ptr<RecordingApp> scene;
            SceneConfiguration
            configurationForConnectingSceneSession(const SceneSession&,
                                                   const SceneConnectionOptions&) override {
                // The lambda holds its own shared pointer to the recorder, not the delegate's
                // `this`, so it stays valid however long the delegate lives.
                return {std::nullopt, [scene = scene] { return scene; }};
            }
        };
        auto made = std::make_shared<Delegate>();
        made->scene = recorder;
        return made;
    }
    // A failed write is recorded as a fatal failure, but the assertion returns only from this
    // helper.
    void send(const std::string& text) { ASSERT_TRUE(page->write(text)); }
    // Lies beside the Inbox folder in the same temporary directory, so each test starts without a
    // stored permission.
    std::filesystem::path permissionFile() const { return inbox.path() / "notification-permission"; }
    /// The next message of `type`, pumping the main queue meanwhile.
    JSONValue readType(const std::string& type) {
        // Messages of other types are thrown away, so calls must follow the order in which the
        // page is sent its messages. A type skipped on the way to another cannot be read
        // afterwards.
        for (int i = 0; i < 50; ++i) {
            // The read blocks, so it runs on another thread while this one keeps the main queue
            // going. Waiting here without pumping would hold up the very work that sends the
            // message.
            auto next = std::async(std::launch::async, [this] { return page->read(5s); });
            while (next.wait_for(0s) != std::future_status::ready)
                MainQueue::shared().runFor(1ms);
            auto text = next.get();
            if (!text) {
                ADD_FAILURE() << "no " << type << " message";
                return {};
            }
            auto message = JSONDecoder().decode<JSONValue>(*text);
            if (field(message, "t") == type)
                return message;
        }
        ADD_FAILURE() << "no " << type << " message among 50";
        return {};
    }
    // Runs the main queue in slices of a millisecond and tests the condition between them, on the
    // calling thread. The condition is asked once more at the end, so one met in the last slice
    // still counts.
    bool pumpUntil(const std::function<bool()>& done) {
        // Bounded only against a hang: a busy machine answers late, not never.
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            MainQueue::shared().runFor(1ms);
        return done();
    }
    // The settings come through a callback, so the main queue is pumped until they are there. If
    // no answer comes, `ephemeral` is returned, a status none of the callers expects, and the
    // comparison fails.
    UNAuthorizationStatus status() {
        std::optional<UNAuthorizationStatus> answer;
        center->getNotificationSettings([&](UNNotificationSettings s) { answer = s.authorizationStatus; });
        pumpUntil([&] { return answer.has_value(); });
        return answer.value_or(UNAuthorizationStatus::ephemeral);
    }
    /// Asks for permission as the opt-in screen does; the page shows the system prompt.
    std::optional<bool> requestPermission(const char* button) {
        // Stays empty until the answer arrives, so a missing answer equals neither true nor false
        // and fails either expectation.
        std::optional<bool> granted;
        center->requestAuthorization(UNAuthorizationOptions::alert | UNAuthorizationOptions::sound,
                                     [&](bool g, std::optional<Error>) { granted = g; });
        // The request only puts the prompt up; its callback can run once the page has answered
        // below. Reading the surface drops the messages before it, so a status a test wants from
        // before the prompt must be read first.
        auto prompt = readType("surface");
        EXPECT_NE(field(prompt, "title").find("Would Like to Send You Notifications"), std::string::npos);
        const auto* buttons = prompt["buttons"] ? prompt["buttons"]->arrayValue() : nullptr;
        EXPECT_TRUE(buttons && buttons->size() == 2);
        // Checked again because the expectation above does not stop the function, and the elements
        // may be read only if both are there.
        if (buttons && buttons->size() == 2) {
            EXPECT_EQ(*(*buttons)[0].stringValue(), "Allow");
            EXPECT_EQ(*(*buttons)[1].stringValue(), "Don\u2019t Allow") << "the last button cancels";
        }
        // The answer carries the prompt's own `sid`. The button goes in without quotes, as a JSON
        // number: "0" gives `"button":0`, the place of Allow in the list, and "1" that of Don't
        // Allow.
        send(R"({"t":"surface-answer","sid":")" + field(prompt, "sid") + R"(","button":)" + button + "}");
        pumpUntil([&] { return granted.has_value(); });
        return granted;
    }
    // The title is pasted in unescaped, so it must hold no quotes or backslashes. The deep link
    // sits two levels down, in `data` and then `pinpoint`, so that a test can follow nested values
    // to the app.
    static std::string push(const std::string& title) {
        return R"({"t":"push","payload":{"aps":{"alert":{"title":")" + title +
               R"(","body":"b"}},"data":{"pinpoint":{"deeplink":"//accounts"}}}})";
    }

    // Members are built from the top down and destroyed from the bottom up. The notification
    // application must come before the centre and the app, which take it in their constructors,
    // and the web root outlives the host that is given its path.
    test::TempWebRoot web;
    ScopedTemporaryDirectory inbox{"device-bridge"};
    NotificationCenter notificationCenter;
    // One shared object for the centre, the app and the bridge, so a badge or state set through
    // one is seen by the others.
    std::shared_ptr<NotificationApplication> notifications =
        std::make_shared<NotificationApplication>(MainQueue::scheduler());
    // Both schedulers are the main queue, so what the centre puts on them runs only while a test
    // pumps.
    std::shared_ptr<UNUserNotificationCenter> center = std::make_shared<UNUserNotificationCenter>(
        MainQueue::scheduler(), MainQueue::scheduler(), notifications);
    Application app{notificationCenter, notifications};
    SimulatedDevice device;
    std::shared_ptr<RecordingApp> recorder = std::make_shared<RecordingApp>();
    std::unique_ptr<BrowserHost> host;
    std::unique_ptr<test::WsClient> page;
};

TEST_F(DeviceBridgeTest, ThePanelMovesTheAppThroughItsStatesAndOpensURLsAndFilesInIt) {
    send(R"({"t":"lifecycle","state":"background"})");
    // The message crosses the connection and then the main queue, so the state is waited for, not
    // read straight after sending.
    ASSERT_TRUE(pumpUntil([&] { return app.state() == ApplicationState::background; }));
    // Not waited for: by the time the app is in the background, the notification side must have
    // followed.
    EXPECT_EQ(notifications->applicationState(), UIApplicationState::background);
    send(R"({"t":"lifecycle","state":"active"})");
    ASSERT_TRUE(pumpUntil([&] { return app.state() == ApplicationState::active; }));

    // Had this been opened, it would be the first entry, and the check of `openedURLs[0]` below
    // would fail.
    send(R"({"t":"open-in-app","url":"not a url at all"})"); // dropped
    send(R"({"t":"open-in-app","url":"//accounts/detail?id=7"})");
    // The name tries to climb out of the inbox with `../`; the content is the four bytes `%PDF`,
    // as read back below.
    send(R"({"t":"open-file","name":"../bill.pdf","mime":"application/pdf","base64":"JVBERg=="})");
    // Two entries are enough to wait for, as the messages are handled in the order they were sent.
    ASSERT_TRUE(pumpUntil([&] { return recorder->openedURLs.size() >= 2; }));
    EXPECT_EQ(recorder->openedURLs[0], "//accounts/detail?id=7");
    // The app gets the file as a URL, not as bytes, so the test goes from that URL to the stored
    // path and then to the content.
    const auto file = URL::parse(recorder->openedURLs[1]);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->scheme(), "file");
    const std::filesystem::path stored = file->path();
    EXPECT_EQ(stored, inbox.path() / "Inbox" / "bill.pdf")
        << "written into the inbox, under its last name only";
    std::ifstream in(stored, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF");
}

TEST(OpenedFileTest, AFileNamedOnTheCommandLineIsCopiedIntoTheInboxOrSaysWhyNot) {
    ScopedTemporaryDirectory folder("opened-file");
    const auto inbox = folder.path() / "Inbox";
    // The bytes are the UTF-8 form of the umlaut, written out so that the path does not depend on
    // the encoding of this source. The space and the umlaut also put the file URL to the test.
    const auto bills = folder.path() / "Rechnungen M\xC3\xA4rz";
    // A folder with an accepted ending, so that only the check for a regular file can refuse it.
    // Creating it also creates the folder around it.
    std::filesystem::create_directories(bills / "folder.pdf");
    std::ofstream(bills / "Strom Z\xC3\xBCrich.pdf") << "%PDF-1";
    // Without its ending only a dot is left of this name, so the copy is called `file.pdf`.
    std::ofstream(bills / "..pdf") << "%PDF";
    // U+202E makes the text after it display from right to left, which can hide a file's real
    // ending.
    std::ofstream(bills / "Rechnung\u202Efdp.exe.pdf") << "%PDF";
    std::ofstream(bills / "Strom M\xE4rz.pdf") << "%PDF"; // Latin-1, as an old file system holds it
    std::ofstream(bills / "large.pdf").close();
    // One byte over the limit, while `limit.pdf` below has exactly the limit. Together they fix
    // the boundary: the maximum itself is still taken.
    std::filesystem::resize_file(bills / "large.pdf", maximumOpenedFileBytes + 1); // sparse
    // Holds the same bytes as an accepted PDF, as does `notes.txt`, so it is the name's ending
    // that decides and not the content.
    std::ofstream(bills / "x") << "%PDF";
    std::ofstream(bills / "notes.txt") << "%PDF";
    std::ofstream(bills / "limit.pdf").close();
    std::filesystem::resize_file(bills / "limit.pdf", maximumOpenedFileBytes);
    // The same file as in the first case, but given as a file URL, so both spellings must lead to
    // one file.
    const auto fileURL = URL::fileURL((bills / "Strom Z\xC3\xBCrich.pdf").string()).absoluteString();
    struct Case {
        std::string text;
        // Empty when the file is refused; `problem` is then the reason, and it is empty when the
        // copy succeeds.
        std::optional<std::string> name; // of the copy
        std::string problem;
    };
    // The cases share one inbox and depend on their order. The second copy of the Zürich bill
    // finds its name taken and gets " 2" before the ending. The Latin-1 name falls back to `file`,
    // which `..pdf` has already used, so it becomes `file 2.pdf`.
    const Case cases[] = {
        {(bills / "Strom Z\xC3\xBCrich.pdf").string(), "Strom Z\xC3\xBCrich.pdf", ""},
        {fileURL, "Strom Z\xC3\xBCrich 2.pdf", ""},
        {(bills / "..pdf").string(), "file.pdf", ""},
        // No mark that turns the name around; a name that is no UTF-8 keeps its type.
        {(bills / "Rechnung\u202Efdp.exe.pdf").string(), "Rechnungfdp.exe.pdf", ""},
        {(bills / "Strom M\xE4rz.pdf").string(), "file 2.pdf", ""},
        {(bills / "limit.pdf").string(), "limit.pdf", ""},
        {(bills / "large.pdf").string(), std::nullopt, "larger than 64 MiB"},
        {(bills / "missing.pdf").string(), std::nullopt, "no such file"},
        {"file:///no/such/bill.pdf", std::nullopt, "no such file"},
        {(bills / "folder.pdf").string(), std::nullopt, "not a file"},
        // Only the kinds of file the app takes, as the system offers it no other.
        {(bills / "x").string(), std::nullopt, "not a PDF, PNG or JPEG file"},
        {(bills / "notes.txt").string(), std::nullopt, "not a PDF, PNG or JPEG file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto opened = openedFileCopiedToInbox(c.text, inbox);
        // A result is there for every text that names a file, even a refused one. No result at all
        // means the text is not a file, as for the routes and web addresses at the end.
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->problem, c.problem);
        // Must stop the test on a mismatch, as the URL is dereferenced below whenever a name is
        // expected.
        ASSERT_EQ(opened->url.has_value(), c.name.has_value());
        if (!c.name)
            continue;
        const auto url = URL::parse(*opened->url);
        ASSERT_TRUE(url && url->isFileURL());
        EXPECT_EQ(std::filesystem::path(url->path()), inbox / *c.name);
    }
    std::ifstream copy(inbox / "file.pdf", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "%PDF");
    // Routes and web addresses are no files: opened as they are.
    for (const char* text : {"//gallery", "https://bank.example/x.pdf"})
        EXPECT_FALSE(openedFileCopiedToInbox(text, inbox)) << text;
}

TEST_F(DeviceBridgeTest, ThePanelSetsTheSimulatedBiometry) {
    // Each message changes the value that is waited for. Waiting for one the device already has
    // would succeed at once, before the message was handled.
    send(R"({"t":"device","biometryType":"touchID","enrolled":false})");
    ASSERT_TRUE(pumpUntil([&] { return device.biometryType() == LABiometryType::touchID; }));
    // Kind and flag come in one message, so the flag needs no wait of its own.
    EXPECT_FALSE(device.biometricsEnrolled());
    send(R"({"t":"device","biometryType":"faceID","enrolled":true})");
    ASSERT_TRUE(pumpUntil([&] { return device.biometryType() == LABiometryType::faceID; }));
    EXPECT_TRUE(device.biometricsEnrolled());
    EXPECT_FALSE(device.biometryLockedOut()) << "left out: not locked out";

    // Sent as true and then as false, so the lockout is shown to be lifted by the panel as well as
    // set.
    send(R"({"t":"device","biometryType":"faceID","enrolled":true,"lockedOut":true})");
    ASSERT_TRUE(pumpUntil([&] { return device.biometryLockedOut(); }));
    send(R"({"t":"device","biometryType":"faceID","enrolled":true,"lockedOut":false})");
    ASSERT_TRUE(pumpUntil([&] { return !device.biometryLockedOut(); }));

    // A changed enrolment keeps the kind and the enrolled flag, but not the enrolled set.
    const auto before = device.biometryDomainState();
    send(R"({"t":"biometry-enrolment-change"})");
    ASSERT_TRUE(pumpUntil([&] { return device.biometryDomainState() != before; }));
    EXPECT_EQ(device.biometryType(), LABiometryType::faceID);
    EXPECT_TRUE(device.biometricsEnrolled());
}

TEST_F(DeviceBridgeTest, TheBiometricPromptIsAnsweredOnThePage) {
    struct Case {
        const char* button;
        bool success;
        std::optional<LAErrorCode> error;
    };
    // The buttons are given by position: 0 approves, 1 is a failed match and 2 cancels. The two
    // refusals must give different errors.
    const Case cases[] = {
        {"0", true, std::nullopt},
        {"1", false, LAErrorCode::authenticationFailed},
        {"2", false, LAErrorCode::userCancel},
    };
    // The context wants a shared pointer, but the device is a member of the fixture. The empty
    // deleter lends it without owning it, so nothing deletes it when the last pointer goes. This
    // is sound because the contexts end inside the loop, before the fixture does.
    auto shared = std::shared_ptr<SimulatedDevice>(&device, [](SimulatedDevice*) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A new context for each case, so that an approval in the first cannot count as an
        // evaluation in the next.
        LAContext context(shared);
        // Empty until the callback has run, which tells "no answer yet" from an answer of false.
        std::optional<std::pair<bool, std::optional<LAError>>> reply;
        context.evaluatePolicy(
            LAPolicy::deviceOwnerAuthenticationWithBiometrics, "Log in to your bank",
            [&](bool success, std::optional<LAError> error) { reply.emplace(success, error); });
        auto prompt = readType("surface");
        EXPECT_EQ(field(prompt, "kind"), "biometric");
        EXPECT_EQ(field(prompt, "title"), "Face ID");
        EXPECT_EQ(field(prompt, "message"), "Log in to your bank");
        send(R"({"t":"surface-answer","sid":")" + field(prompt, "sid") + R"(","button":)" + c.button + "}");
        ASSERT_TRUE(pumpUntil([&] { return reply.has_value(); }));
        EXPECT_EQ(reply->first, c.success);
        // Reduces the error to its code and keeps "no error" as an empty value, so success and
        // both failures are compared in one line.
        EXPECT_EQ(reply->second ? std::optional(reply->second->code) : std::nullopt, c.error);
        EXPECT_EQ(context.evaluation().has_value(), c.success) << "only an approval proves the user";
    }
}

TEST_F(DeviceBridgeTest, ThePermissionIsAskedOnThePageAndThePanelShowsAndChangesIt) {
    // A page is told the status on connecting, before anything is asked.
    EXPECT_EQ(field(readType("notification-permission"), "status"), "notDetermined");
    EXPECT_EQ(requestPermission("0"), true);
    EXPECT_EQ(status(), UNAuthorizationStatus::authorized);
    // The grant itself makes the page hear the new status; the test sends nothing for it.
    EXPECT_EQ(field(readType("notification-permission"), "status"), "authorized");

    // The panel sets the status directly, without a prompt, and the centre must report the same
    // one.
    send(R"({"t":"notification-permission","status":"denied"})");
    EXPECT_EQ(field(readType("notification-permission"), "status"), "denied");
    EXPECT_EQ(status(), UNAuthorizationStatus::denied);
    // If the unknown word changed or announced anything, the next status read would not be
    // `notDetermined`.
    send(R"({"t":"notification-permission","status":"maybe"})"); // dropped
    send(R"({"t":"notification-permission","status":"notDetermined"})");
    EXPECT_EQ(field(readType("notification-permission"), "status"), "notDetermined");
    // Undecided again: the next request prompts again, and declining denies.
    EXPECT_EQ(requestPermission("1"), false);
    EXPECT_EQ(status(), UNAuthorizationStatus::denied);
    // Kept for the next start.
    EXPECT_TRUE(pumpUntil(
        [&] { return readNotificationPermission(permissionFile()) == UNAuthorizationStatus::denied; }));
}

TEST(NotificationPermissionFile, KeepsTheStatusAndReadsNothingElse) {
    ScopedTemporaryDirectory folder{"permission-file"};
    const auto file = folder.path() / "notification-permission";
    EXPECT_EQ(readNotificationPermission(file), std::nullopt) << "no file yet";
    // Each status differs from the one written before it, so a write that changed nothing would
    // show up in the read that follows.
    for (auto status : {UNAuthorizationStatus::authorized, UNAuthorizationStatus::denied,
                        UNAuthorizationStatus::provisional, UNAuthorizationStatus::ephemeral,
                        UNAuthorizationStatus::notDetermined}) {
        ASSERT_TRUE(writeNotificationPermission(file, status));
        EXPECT_EQ(readNotificationPermission(file), status);
    }
    // An empty file, an unknown word, a wrong capital and a number: each reads as no status at
    // all, not as some default.
    for (const char* text : {"", "granted\n", "Authorized", "2"}) {
        std::ofstream(file, std::ios::trunc) << text;
        EXPECT_EQ(readNotificationPermission(file), std::nullopt) << text;
    }
    // A missing folder is not created; the failure comes back as false.
    EXPECT_FALSE(writeNotificationPermission(folder.path() / "no-such-folder" / "file",
                                             UNAuthorizationStatus::denied));
}

TEST_F(DeviceBridgeTest, APushReachesTheAppAlwaysAndShowsOnThePageOnlyOnceAllowed) {
    // Sent before permission is asked for: the app receives the push, but the centre must not
    // offer it for showing.
    send(push("Before"));
    ASSERT_TRUE(pumpUntil([&] { return recorder->pushes.size() == 1; }));
    EXPECT_TRUE(recorder->foreground.empty()) << "nothing is shown without permission";

    ASSERT_EQ(requestPermission("0"), true);
    send(push("After"));
    auto banner = readType("notification");
    EXPECT_EQ(field(banner, "title"), "After");
    // No wait is needed, as the app has the push by the time the banner is on the page.
    EXPECT_EQ(recorder->pushes.size(), 2u);
    EXPECT_EQ(recorder->foreground, std::vector<std::string>{"After"});
    const auto& payload = recorder->pushes.back();
    // Objects in the payload become nested maps inside `std::any`. A cast to the wrong type or a
    // missing key throws, which fails the test.
    auto data = std::any_cast<NotificationUserInfo>(payload.at("data"));
    auto pinpoint = std::any_cast<NotificationUserInfo>(data.at("pinpoint"));
    EXPECT_EQ(std::any_cast<std::string>(pinpoint.at("deeplink")), "//accounts");

    // An unknown id must be passed over. The tap list below is compared as a whole, so an extra
    // entry would be noticed.
    send(R"({"t":"notification-tap","id":"no-such-banner"})");
    // Uses the id the page was given with the banner, as a real tap would.
    send(R"({"t":"notification-tap","id":")" + field(banner, "id") + R"("})");
    ASSERT_TRUE(pumpUntil([&] { return !recorder->tapped.empty(); }));
    EXPECT_EQ(recorder->tapped, std::vector<std::string>{"After"});
}

TEST_F(DeviceBridgeTest, ANotificationTellsThePageItsLevelAndACopiedTextGoesToTheClipboard) {
    // Without permission the centre would show nothing, and the reads below would find no
    // notification.
    ASSERT_EQ(requestPermission("0"), true);
    for (auto level : {UNNotificationInterruptionLevel::critical, UNNotificationInterruptionLevel::active}) {
        UNNotificationRequest request;
        // The level is part of the identifier, so the second round cannot be satisfied by the
        // first notification.
        request.identifier = std::string("n-") + name(level);
        request.content.title = "Card blocked";
        request.content.interruptionLevel = level;
        // Delivered straight through the centre, without a push. It still passes the recorder,
        // whose answer lets it be shown.
        center->deliver(std::move(request));
        auto shown = readType("notification");
        EXPECT_EQ(field(shown, "id"), std::string("n-") + name(level));
        EXPECT_EQ(field(shown, "interruptionLevel"), name(level));
    }
    Pasteboard::general().setString("CH93 0076 2011 6238 5295 7");
    EXPECT_EQ(field(readType("pasteboard"), "text"), "CH93 0076 2011 6238 5295 7");
}

TEST_F(DeviceBridgeTest, TheBadgeAndURLsOutsideTheAppGoToThePage) {
    // Set on the notification application, not through the bridge, so the bridge has to pick up
    // the change by itself.
    notifications->setApplicationIconBadgeNumber(4);
    EXPECT_EQ(field(readType("badge"), "count"), "4");
    // A telephone link is nothing the app can show, so it is handed to the page to open.
    app.open(*URL::parse("tel:+41440000000"));
    EXPECT_EQ(field(readType("open-url"), "url"), "tel:+41440000000");
}

TEST_F(DeviceBridgeTest, TheInstalledAppsDecideWhatCanBeOpenedAndThePanelChangesThem) {
    // Shared by the whole process, so the last line of this test has to put the default list back.
    // Otherwise later tests in the same run would start with no installed apps.
    auto& apps = InstalledApps::shared();
    // Gives an empty list when the message has no array of schemes.
    const auto schemes = [](const JSONValue& message) {
        std::vector<std::string> list;
        if (const auto* array = message["schemes"] ? message["schemes"]->arrayValue() : nullptr)
            for (const auto& entry : *array)
                list.push_back(*entry.stringValue());
        return list;
    };
    EXPECT_EQ(schemes(readType("installed-apps")), InstalledApps::defaultSchemes());
    // The last address is in capitals: schemes are compared without regard to case.
    // `app-settings:` shows that a bare scheme is enough.
    for (const char* url : {"tel:+41440000000", "mailto:a@b.example",
                            "app-settings:", "https://www.demo.invalid/", "TWINT-ISSUER1://answer?code=1"})
        EXPECT_TRUE(apps.canOpen(*URL::parse(url))) << url;
    // A scheme close to a listed one, an address without a scheme, and a scheme that is not on the
    // list.
    for (const char* url : {"twint-issuer2://answer", "//accounts", "ftp://x.example/"})
        EXPECT_FALSE(apps.canOpen(*URL::parse(url))) << url;

    // Of six entries two remain. `HTTPS` is put in small letters; the one with a space, the
    // repeated `tel`, the number and `1x`, which starts with a digit, are left out. The bad
    // entries do not spoil the good ones.
    send(R"({"t":"installed-apps-set","schemes":["tel","HTTPS","no scheme","tel",7,"1x"]})");
    EXPECT_EQ(schemes(readType("installed-apps")), (std::vector<std::string>{"tel", "https"}));
    EXPECT_FALSE(apps.canOpen(*URL::parse("twint-issuer1://answer")));
    send(R"({"t":"installed-apps-set","schemes":"tel"})"); // dropped
    // An empty list is valid, unlike the bare string before it, and means that not even `tel` can
    // be opened.
    send(R"({"t":"installed-apps-set","schemes":[]})");
    EXPECT_TRUE(schemes(readType("installed-apps")).empty());
    EXPECT_FALSE(apps.canOpen(*URL::parse("tel:+41440000000")));
    apps.setSchemes(InstalledApps::defaultSchemes());
}

} // namespace
} // namespace hvk
