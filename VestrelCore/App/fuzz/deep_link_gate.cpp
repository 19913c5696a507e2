// The gate every link from outside passes: a push message's deep link and a URL opened in the
// app. Input: a push message as the device panel sends it (JSON), or else a link, which is both
// put into a push message's deep link and opened as a URL.
// A refused link changes nothing: no screen is presented, and no module but the notification
// route is asked. An accepted deep link names an internal route (no scheme, a host, at most
// 2,048 bytes of UTF-8) that a module serves; it is asked for once, then presented as it is
// unless the module confirms it. An opened URL is presented as it is unless the gate refuses it.
#include "FuzzRequire.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "dispatch/TestScheduler.h"
#include "push/Pinpoint.h"
#include "shell/PushPayload.h"
#include "ui/ViewHost.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace hvk;
using Served = app_test::ScriptedModule<7>;
const std::set<std::string> servedHosts = {"accounts", "notifications", "payments", "qrwizard"};
// The web module, which AppCore registers itself, takes every path of the host "web" (it answers
// only some of them, as it should).
const std::string webHost = "web";

std::vector<std::string> asked;

void require(bool condition, const char* what, std::string_view link) {
    hvk::fuzzing::require(condition, "deep_link_gate", what, link);
}

void setUp() {
    static const bool done = [] {
        app_test::ensureFontProvider();
        Served::ensureRegistered();
        for (const auto& host : servedHosts)
            Served::answers()[host] = [](const URL& url,
                                         const std::any& data) -> std::optional<ModularResponse> {
                asked.push_back(url.absoluteString() + (data.has_value() ? " +data" : ""));
                if (url.path() == "/confirm")
                    return ModularResponse::confirm{};
                return app_test::textScreen(url.absoluteString());
            };
        setUiDebugSink([](const std::string&) {});
        return true;
    }();
    (void)done;
}

/// The deep link's text when the payload has one where the gate looks (data.pinpoint.deeplink).
const std::string* deepLinkText(const NotificationPayload& payload) {
    auto data = payload.find(AWSDataKey);
    auto* inner = data == payload.end() ? nullptr : std::any_cast<NotificationPayload>(&data->second);
    auto pinpoint = inner ? inner->find(AWSPinpointKey) : payload.end();
    auto* fields =
        inner && pinpoint != inner->end() ? std::any_cast<NotificationPayload>(&pinpoint->second) : nullptr;
    auto link = fields ? fields->find("deeplink") : payload.end();
    return fields && link != fields->end() ? std::any_cast<std::string>(&link->second) : nullptr;
}

void checkPush(const NotificationPayload& payload) {
    auto scheduler = std::make_shared<TestScheduler>();
    auto core = std::make_shared<AppCore>(scheduler);
    asked.clear();
    const auto accepted = AppCore::pushDeepLinkURL(payload);
    const std::string* text = deepLinkText(payload);
    const std::string_view link = text ? std::string_view(*text) : std::string_view("(none)");
    core->handlePushNotification(payload);
    scheduler->advance();
    const auto& shown = core->navigationModel->state.value();
    if (!accepted) {
        require(!shown, "a refused deep link presented a screen", link);
        require(asked.empty() || asked == std::vector<std::string>{"//notifications/push +data"},
                "a refused deep link asked a module", link);
        return;
    }
    require(text != nullptr, "a deep link was accepted from elsewhere in the payload", link);
    require(text->size() <= 2048 && isValidUtf8(*text), "an oversized or ill-formed deep link was accepted",
            link);
    const bool forTheWebModule = accepted->host() == webHost;
    require(!accepted->scheme() && accepted->host() &&
                (servedHosts.count(*accepted->host()) > 0 || forTheWebModule),
            "a deep link that is no served internal route was accepted", link);
    require(!AppCore::asksTheWizardForARemoteFile(*accepted), "the wizard was sent for a remote file", link);
    require(asked == (forTheWebModule ? std::vector<std::string>{}
                                      : std::vector<std::string>{accepted->absoluteString()}),
            "the deep link was not asked for once, of its own module", link);
    if (accepted->path() == "/confirm") {
        require(!shown, "a confirmed deep link presented a screen", link);
    } else {
        require(shown && shown->url.absoluteString() == accepted->absoluteString() &&
                    shown->type == NavigationModel::NavigationType::fullScreen,
                "an accepted deep link was not presented as it is", link);
    }
}

void checkOpened(std::string_view text) {
    const auto url = URL::parse(text);
    if (!url)
        return;
    auto scheduler = std::make_shared<TestScheduler>();
    auto core = std::make_shared<AppCore>(scheduler);
    asked.clear();
    core->handleOpenURL(url);
    scheduler->advance();
    const auto& shown = core->navigationModel->state.value();
    const auto& absolute = url->absoluteString();
    if (absolute.size() > 2048 || !isValidUtf8(absolute) || AppCore::asksTheWizardForARemoteFile(*url)) {
        require(!shown && asked.empty(), "a refused opened URL changed the state", text);
        return;
    }
    if (url->scheme() == "file" && AppCore::isSupportedFile(*url)) {
        require(!shown, "an opened bill file was presented as a route before the login", text);
        return;
    }
    require(shown && shown->url.absoluteString() == absolute, "an opened URL was not presented as it is",
            text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JSONValue json;
    bool isJSON = !text.empty() && text.front() == '{';
    if (isJSON) {
        try {
            json = JSONDecoder().decode<JSONValue>(text);
        } catch (const DecodingError&) {
            isJSON = false;
        }
    }
    if (isJSON) {
        if (auto payload = pushUserInfo(json)) {
            checkPush(*payload);
            if (const auto* link = deepLinkText(*payload))
                checkOpened(*link);
        }
        return 0;
    }
    NotificationPayload pinpoint{{"deeplink", std::string(text)}};
    NotificationPayload inner{{AWSPinpointKey, pinpoint}};
    checkPush({{AWSDataKey, inner}, {"aps", std::string("alert")}});
    checkOpened(text);
    return 0;
}
