// The panel's strong-authentication section: what the service holds reaches the page without any
// secret, and the panel's commands reach the service. Driven through a real page connection.
#include "StrongAuthBridge.h"

#include "PageMessageField.h"
#include "ShellTestClient.h"
#include "TempWebRoot.h"

#include "dispatch/MainQueue.h"
#include "foundation/Locale.h"
#include "foundation/TemporaryDirectory.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"
#include "shell/BrowserHost.h"
#include "strongauth/StrongAuthClock.h"
#include "strongauth/StrongAuthService.h"
#include "ui/Views.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

// One reading of the page's messages for every bridge test.
using test::page_message::field;

const JSONValue::Array& list(const JSONValue& message, const char* key) {
    static const JSONValue::Array none;
    const auto* value = message[key];
    return value && value->arrayValue() ? *value->arrayValue() : none;
}

std::set<std::string> keys(const JSONValue& object) {
    std::set<std::string> names;
    if (const auto* members = object.objectValue())
        for (const auto& member : *members)
            names.insert(member.key);
    return names;
}

/// The text a "strongauth-qr" message's modules read as, drawn as a camera would see them.
std::string decodedQR(const JSONValue& message) {
    const int size = std::stoi(field(message, "size"));
    const auto modules = field(message, "modules");
    EXPECT_EQ(modules.size(), static_cast<std::size_t>(size * size));
    constexpr int scale = 4, margin = 4;
    const int side = (size + 2 * margin) * scale;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side), 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int mx = x / scale - margin, my = y / scale - margin;
            if (mx >= 0 && my >= 0 && mx < size && my < size && modules[static_cast<std::size_t>(my * size + mx)] == '1')
                pixels[static_cast<std::size_t>(y * side + x)] = 0;
        }
    auto result = ZXing::ReadBarcode(ZXing::ImageView(pixels.data(), side, side, ZXing::ImageFormat::Lum));
    return result.isValid() ? result.text() : std::string("<unreadable>");
}

class StrongAuthBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        BrowserHostOptions options;
        options.webRoot = web.root();
        host = std::make_unique<BrowserHost>(Text("the app"), MainQueue::scheduler(), std::move(options));
        bridge = StrongAuthBridge::connect(*host, service, MainQueue::scheduler(), 50ms);
        host->start();
        page = std::make_unique<test::WsClient>();
        ASSERT_EQ(page->connect(host->port(), "/ws?token=" + host->token()), 101);
        send(R"({"t":"hello","width":390,"height":844})");
    }
    void TearDown() override {
        page.reset();
        host->stop();
        bridge.reset();
        MainQueue::shared().runUntilIdle();
    }

    void send(const std::string& text) { ASSERT_TRUE(page->write(text)); }
    /// The next message of `type` for which `accept` holds, pumping the main queue meanwhile.
    JSONValue readType(const std::string& type, const std::function<bool(const JSONValue&)>& accept = nullptr) {
        for (int i = 0; i < 100; ++i) {
            auto next = std::async(std::launch::async, [this] { return page->read(5s); });
            while (next.wait_for(0s) != std::future_status::ready)
                MainQueue::shared().runFor(1ms);
            auto text = next.get();
            if (!text)
                break;
            auto message = JSONDecoder().decode<JSONValue>(*text);
            if (field(message, "t") == type && (!accept || accept(message)))
                return message;
        }
        ADD_FAILURE() << "no " << type << " message";
        return {};
    }
    JSONValue stateWhere(const std::function<bool(const JSONValue&)>& accept) {
        return readType("strongauth-state", accept);
    }
    std::string enrolledUser() {
        send(R"({"t":"strongauth-enrol","username":"Anna Demo"})");
        auto state = stateWhere([](const JSONValue& m) { return !list(m, "enrolments").empty(); });
        const auto& enrolment = list(state, "enrolments").at(0);
        auto grant = service->redeemEnrolment(field(enrolment, "shortCode"), true, "device-1");
        EXPECT_TRUE(grant.ok());
        return field(enrolment, "userId");
    }

    test::TempWebRoot web;
    ScopedTemporaryDirectory folder{"strongauth-bridge"};
    std::shared_ptr<StrongAuthService> service =
        std::make_shared<StrongAuthService>(StrongAuthClock::system(), folder.path());
    std::unique_ptr<BrowserHost> host;
    std::shared_ptr<StrongAuthBridge> bridge;
    std::unique_ptr<test::WsClient> page;
};

TEST_F(StrongAuthBridgeTest, AnIssuedCodeIsShownWholeAndItsAccountShowsWithoutItsSecretOnceRedeemed) {
    auto empty = readType("strongauth-state");
    EXPECT_TRUE(list(empty, "enrolments").empty());
    EXPECT_TRUE(list(empty, "accounts").empty());
    EXPECT_TRUE(list(empty, "sessions").empty());

    send(R"({"t":"strongauth-enrol","username":"  Anna Demo\u0007  "})");
    auto issued = stateWhere([](const JSONValue& m) { return !list(m, "enrolments").empty(); });
    ASSERT_EQ(list(issued, "enrolments").size(), 1u);
    const auto enrolment = list(issued, "enrolments")[0];
    EXPECT_EQ(field(enrolment, "username"), "Anna Demo") << "trimmed, without control characters";
    EXPECT_EQ(field(enrolment, "userId").rfind("demo-", 0), 0u);
    EXPECT_EQ(field(enrolment, "enrolled"), "false");
    EXPECT_EQ(field(enrolment, "shortCode").size(), 16u);
    EXPECT_FALSE(field(enrolment, "activationCode").empty());

    // The full code the panel shows is the one the service redeems.
    auto grant = service->redeemEnrolment(field(enrolment, "activationCode"), false, "device-1");
    ASSERT_TRUE(grant.ok());
    // Redeemed by the app's SDK, not through the panel: the next reading shows it.
    auto enrolled = stateWhere([](const JSONValue& m) { return !list(m, "accounts").empty(); });
    ASSERT_EQ(list(enrolled, "accounts").size(), 1u);
    const auto& account = list(enrolled, "accounts")[0];
    EXPECT_EQ(keys(account), (std::set<std::string>{"userId", "username", "deviceId"})) << "no secret";
    EXPECT_EQ(field(account, "userId"), field(enrolment, "userId"));
    EXPECT_EQ(field(account, "deviceId"), "device-1");
    EXPECT_EQ(field(list(enrolled, "enrolments").at(0), "enrolled"), "true");
}

TEST_F(StrongAuthBridgeTest, SessionsOfEnrolledUsersAreListedAndGiveTheirPushPayloadAndQRCode) {
    const auto user = enrolledUser();
    send(R"({"t":"strongauth-session","kind":"payment","userId":")" + user + R"("})");
    send(R"({"t":"strongauth-session","kind":"login","userId":")" + user + R"("})");
    auto state = stateWhere([](const JSONValue& m) { return list(m, "sessions").size() == 2; });
    const auto pending = service->pendingSessions();
    ASSERT_EQ(pending.size(), 2u);
    const auto& listed = list(state, "sessions");
    EXPECT_EQ(field(listed[0], "kind"), "payment");
    EXPECT_EQ(field(listed[1], "kind"), "login");
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(keys(listed[i]), (std::set<std::string>{"sessionId", "kind", "userId", "timeout"})) << "no token";
        EXPECT_EQ(field(listed[i], "sessionId"), pending[i].sessionId);
        EXPECT_EQ(field(listed[i], "userId"), user);
        EXPECT_EQ(field(listed[i], "timeout"), std::to_string(static_cast<long long>(pending[i].timeout)));
    }
    ASSERT_TRUE(pending[0].extraInfo && !pending[0].extraInfo->empty()) << "a payment shows what is paid";

    send(R"({"t":"strongauth-push","sessionId":")" + pending[0].sessionId + R"("})");
    auto push = readType("strongauth-push-payload");
    ASSERT_TRUE(push["payload"]);
    EXPECT_EQ(*push["payload"], service->pushPayload(pending[0].sessionId));

    send(R"({"t":"strongauth-qr","sessionId":")" + pending[1].sessionId + R"("})");
    auto qr = readType("strongauth-qr");
    EXPECT_EQ(field(qr, "text"), service->onlineQRCode(pending[1].sessionId));
    EXPECT_EQ(decodedQR(qr), field(qr, "text"));
}

// A German device showed "Amount", "Recipient" and "Switzerland" on its signing screens.
TEST_F(StrongAuthBridgeTest, APaymentAndALoginShowTheirRowsInTheDevicesLanguage) {
    struct LocaleScope {
        explicit LocaleScope(const char* identifier) { Locale::setCurrent(Locale(identifier)); }
        ~LocaleScope() { Locale::setCurrent(std::nullopt); }
    };
    struct Case {
        const char* locale;
        StrongAuthExtraInfo payment;
        StrongAuthExtraInfo login;
    };
    const auto user = enrolledUser();
    std::size_t made = 0;
    for (const auto& c : {
             Case{"en_CH",
                  {{"Amount", "CHF\u00A0250.00"}, {"Recipient", "Demo AG, Bahnhofstrasse 1, 8001 Z\u00FCrich"}},
                  {{"Browser", "Chromium on Linux"}, {"Location", "Z\u00FCrich, Switzerland"}}},
             Case{"de_CH",
                  {{"Betrag", "CHF\u00A0250.00"}, {"Empf\u00E4nger", "Demo AG, Bahnhofstrasse 1, 8001 Z\u00FCrich"}},
                  {{"Browser", "Chromium unter Linux"}, {"Standort", "Z\u00FCrich, Schweiz"}}},
             // The amount as the region writes it.
             Case{"de_DE",
                  {{"Betrag", "250,00\u00A0CHF"}, {"Empf\u00E4nger", "Demo AG, Bahnhofstrasse 1, 8001 Z\u00FCrich"}},
                  {{"Browser", "Chromium unter Linux"}, {"Standort", "Z\u00FCrich, Schweiz"}}},
         }) {
        const LocaleScope language(c.locale);
        send(R"({"t":"strongauth-session","kind":"payment","userId":")" + user + R"("})");
        send(R"({"t":"strongauth-session","kind":"login","userId":")" + user + R"("})");
        made += 2;
        stateWhere([made](const JSONValue& m) { return list(m, "sessions").size() == made; });
        const auto pending = service->pendingSessions();
        ASSERT_EQ(pending.size(), made) << c.locale;
        EXPECT_EQ(pending[made - 2].extraInfo, std::optional(c.payment)) << c.locale;
        EXPECT_EQ(pending[made - 1].extraInfo, std::optional(c.login)) << c.locale;
    }
}

TEST_F(StrongAuthBridgeTest, EnrolmentAndOfflineCodesComeAsQRCodesThatReadAsTheirText) {
    send(R"({"t":"strongauth-enrol"})");
    auto state = stateWhere([](const JSONValue& m) { return !list(m, "enrolments").empty(); });
    const auto enrolment = list(state, "enrolments").at(0);
    EXPECT_EQ(field(enrolment, "username"), "Demo user");
    send(R"({"t":"strongauth-qr","enrolmentUserId":")" + field(enrolment, "userId") + R"("})");
    auto code = readType("strongauth-qr");
    EXPECT_EQ(field(code, "text"), field(enrolment, "activationCode"));
    EXPECT_EQ(decodedQR(code), field(code, "text"));

    ASSERT_TRUE(service->redeemEnrolment(field(enrolment, "shortCode"), true, "device-1").ok());
    send(R"({"t":"strongauth-offline","userId":")" + field(enrolment, "userId") + R"("})");
    auto offline = readType("strongauth-qr");
    EXPECT_FALSE(field(offline, "text").empty());
    EXPECT_EQ(decodedQR(offline), field(offline, "text"));
}

TEST_F(StrongAuthBridgeTest, CommandsThatCannotBeDoneAnswerWithAnErrorAndChangeNothing) {
    const auto user = enrolledUser();
    const std::string commands[] = {
        R"({"t":"strongauth-session","kind":"payment","userId":"nobody"})",
        R"({"t":"strongauth-session","kind":"transfer","userId":")" + user + R"("})",
        R"({"t":"strongauth-session","userId":")" + user + R"("})",
        R"({"t":"strongauth-push","sessionId":"no-such-session"})",
        R"({"t":"strongauth-push"})",
        R"({"t":"strongauth-qr","sessionId":"no-such-session"})",
        R"({"t":"strongauth-qr","enrolmentUserId":"nobody"})",
        R"({"t":"strongauth-qr"})",
        R"({"t":"strongauth-offline","userId":"nobody"})",
        R"({"t":"strongauth-offline","userId":7})",
    };
    for (const auto& command : commands) {
        send(command);
        auto error = readType("strongauth-error");
        EXPECT_FALSE(field(error, "message").empty()) << command;
    }
    EXPECT_TRUE(service->pendingSessions().empty());
}

} // namespace
} // namespace hvk
