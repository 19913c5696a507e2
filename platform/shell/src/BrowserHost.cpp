/*
 * Connects an app's view tree to browser pages: screens and requests go out as JSON messages, and
 * the pages' events come back as callbacks. Messages arrive on the network thread, are counted and
 * queued, and are handled on the main queue, where the screens, prompts and picks are kept without
 * a lock. A render schedules one broadcast, which brings each known page from the revision it last
 * got to the current one. A page joins with a hello, which also repeats the prompts, picks and
 * device states still in force. BrowserHost is the app's side; the shared State does the work.
 */
#include "shell/BrowserHost.h"

#include "ShareSheetDesk.h"

#include "foundation/Base64.h"
#include "shell/DebugLog.h"
#include "ui/Appearance.h"
#include "ui/DynamicType.h"
#include "ui/EventDispatcher.h"
#include "ui/Geometry.h"
#include "ui/HtmlRenderer.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <map>
#include <string_view>
#include <utility>

namespace hvk {

namespace {

// The string belongs to the message, so the pointer must not outlive it. Callers treat null as a
// field that is absent or of the wrong type.
const std::string* stringField(const JSONValue& message, std::string_view key) {
    auto* value = message[key];
    return value ? value->stringValue() : nullptr;
}

/// The page's language tags; anything that is no plain tag is left out, the rest capped.
std::vector<std::string> helloLanguages(const JSONValue& message) {
    std::vector<std::string> languages;
    auto* value = message["languages"];
    auto* list = value ? value->arrayValue() : nullptr;
    if (!list)
        return languages;
    for (const auto& item : *list) {
        auto* tag = item.stringValue();
        // The length check runs before the characters are looked at, and once eight tags are kept
        // the rest of the list is skipped. "en-US" passes; "en US" is left out for its space.
        if (!tag || tag->empty() || tag->size() > 35 || languages.size() == 8)
            continue;
        bool plain = std::all_of(tag->begin(), tag->end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '_';
        });
        if (plain)
            languages.push_back(*tag);
    }
    return languages;
}

std::optional<bool> boolField(const JSONValue& message, std::string_view key) {
    auto* value = message[key];
    return value ? value->boolValue() : std::nullopt;
}

// Reads a whole number that fits std::size_t, or nothing. The text must be used up to its end:
// "12" gives 12, "1.5" stops at the dot and is refused, and "-1" or a number too large fails in
// from_chars. Callers can therefore compare the result with a count without checking for a sign
// first.
std::optional<std::size_t> indexField(const JSONValue& message, std::string_view key) {
    auto* value = message[key];
    auto* text = value ? value->numberText() : nullptr;
    if (!text)
        return std::nullopt;
    std::size_t index = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), index);
    if (error != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return index;
}

// Writes the lowest digit first and puts each later one in front. The do-while gives 0 a digit
// too: 0 becomes "0", 35 becomes "z", and 36 leaves "0", then 1, so "10".
std::string base36(std::size_t n) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
        n /= 36;
    } while (n);
    return digits;
}

/// What the page's document shows of a whole screen ("render") before its socket is up: the
/// markup in the display, its rules in a style element as the page's sheet writes them
/// (web/styles.js), and the message without its markup for the page to take the screen over.
std::optional<ShellServer::DocumentScreen> documentScreenOf(const std::string& render) {
    JSONValue message;
    try {
        message = JSONDecoder().decode<JSONValue>(render);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto* html = stringField(message, "html");
    const auto* styles = message["styles"];
    const auto* rules = styles ? (*styles)["rules"] : nullptr;
    // All the fields used below are checked here, since "rev" and "focusHeard" are dereferenced
    // without another look. A message that lacks one yields no document screen at all rather than
    // half of one.
    if (!html || !rules || !rules->arrayValue() || !message["rev"] || !message["focusHeard"])
        return std::nullopt;
    ShellServer::DocumentScreen screen;
    screen.head = "<style id=\"first-screen-styles\">";
    std::size_t index = 0;
    for (const auto& rule : *rules->arrayValue()) {
        const auto* text = rule.stringValue();
        // Nothing in a style element may end it.
        if (!text || text->find('<') != std::string::npos)
            return std::nullopt;
        // The name comes from the rule's place in the list: the first is "._0", the eleventh
        // "._a". Skipping a rule would shift all names after it, which is one reason an unusable
        // rule gives up the whole screen.
        const auto name = "._" + base36(index++);
        // :is() takes the specificity of its strongest argument, so the eight ids lift the rule
        // above ordinary class and id rules, while the class name still picks the elements it
        // applies to.
        screen.head += name + ":is(" + name + ",#hvk#hvk#hvk#hvk#hvk#hvk#hvk#hvk){" + *text + "}";
    }
    screen.head += "</style><script type=\"application/json\" id=\"first-screen\">";
    auto taken = JSONEncoder().encode(JSONValue::object({
        {"t", JSONValue::string("render")},
        {"rev", *message["rev"]},
        {"focusHeard", *message["focusHeard"]},
        {"styles", *styles},
    }));
    // Nothing in a script element may end it: "<" only escaped.
    for (char c : taken) {
        // In this JSON a "<" can stand only inside a string, where the escape reads back as the
        // same character. The page therefore parses the same message.
        if (c == '<')
            screen.head += "\\u003c";
        else
            screen.head += c;
    }
    screen.head += "</script>";
    screen.display = *html;
    return screen;
}

// Builds one outgoing message: {"t":"<type>", then the fields, then "}".
class MessageWriter {
public:
    // The type is written first, without a comma, so that each later field can start with one.
    // MessageWriter("torch").boolean("on", true).done() gives {"t":"torch","on":true}.
    explicit MessageWriter(std::string_view type) {
        out_ = "{\"t\":";
        appendJsonString(out_, type);
    }
    MessageWriter& string(std::string_view key, std::string_view value) {
        this->key(key);
        appendJsonString(out_, value);
        return *this;
    }
    MessageWriter& boolean(std::string_view key, bool value) {
        this->key(key);
        out_ += value ? "true" : "false";
        return *this;
    }
    MessageWriter& number(std::string_view key, long long value) {
        this->key(key);
        out_ += std::to_string(value);
        return *this;
    }
    MessageWriter& strings(std::string_view key, const std::vector<std::string>& values) {
        this->key(key);
        out_ += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i)
                out_ += ',';
            appendJsonString(out_, values[i]);
        }
        out_ += ']';
        return *this;
    }
    // Moves the text out, so a writer is good for one message and takes no more fields after this.
    std::string done() {
        out_ += '}';
        return std::move(out_);
    }

private:
    void key(std::string_view key) {
        // The comma needs no check for a first field, because the constructor has already written
        // "t".
        out_ += ',';
        appendJsonString(out_, key);
        out_ += ':';
    }
    std::string out_;
};

} // namespace

// Everything behind BrowserHost. It has to be owned by a shared_ptr: queued work takes
// weak_from_this() and does nothing once the state has gone, so a task left in the scheduler never
// reaches a dead host.
struct BrowserHost::State : std::enable_shared_from_this<State> {
    // A prompt that still waits for its answer. The finished message is kept so that hello() can
    // send it again under the same sid, and an answer from the new page still finds its
    // completion.
    struct PendingPrompt {
        std::string sid;
        std::string message;
        std::size_t buttonCount = 1;
        std::function<void(std::size_t)> completion;
    };
    // The one file pick in progress. pickFile fills `completion` and pickFiles fills
    // `filesCompletion`; filePicked tells the two kinds apart by whether `filesCompletion` is set.
    struct PendingPick {
        std::string sid;
        std::string message;
        std::function<void(FilePickResult)> completion;
        /// A pick of several files: they arrive one message each, `count` in all.
        std::function<void(FilesPickResult)> filesCompletion;
        std::vector<PickedFile> files;
        // Counts finished files, readable or not, so that a file that fails to decode cannot keep
        // the pick waiting.
        std::size_t arrived = 0;
        /// The base64 parts of a file too large for one message, gathered in order.
        std::string partial;
    };

    static ShellServerOptions serverOptions(const BrowserHostOptions& host) {
        ShellServerOptions options;
        options.webRoot = host.webRoot;
        options.assetsRoot = host.assetsRoot;
        options.port = host.port;
        options.maxMessageBytes = host.maxMessageBytes;
        options.frameOrigins = host.frameOrigins;
        options.servedResources = host.servedResources;
        return options;
    }

    /// Scroll requests reach the state through this while it lives (views may keep a proxy).
    struct ScrollRelay {
        // Emptied when the state goes. A proxy that a view still holds then finds no target and
        // its requests do nothing.
        std::function<void(const ScrollRequest&)> target;
    };
    // The sink captures the relay and not the state: it may live as long as it likes without
    // keeping the state alive or pointing into a destroyed one.
    static EnvironmentValues withScrolling(const EnvironmentValues& env, const std::shared_ptr<ScrollRelay>& relay) {
        return env.with<ScrollRequestSinkKey>([relay](const ScrollRequest& request) {
            if (relay->target)
                relay->target(request);
        });
    }

    State(AnyView root, SchedulerPtr mainQueue, BrowserHostOptions hostOptions)
        : scheduler(std::move(mainQueue))
        , options(std::move(hostOptions))
        , environment(withOpenURL(withScrolling(options.environment, scrollRelay)))
        , server(serverOptions(options))
        , viewHost(std::move(root), scheduler, environment)
        , dispatcher(viewHost)
        , shares(server.servedResources(), scheduler,
                 [this](std::string message) { server.broadcast(std::move(message)); }) {
        // A render does not send anything itself. It books a turn on the scheduler, so several
        // renders in one turn cost the pages a single message.
        viewHost.onRender([this](const Element&) { scheduleBroadcast(); });
        scrollRelay->target = [this](const ScrollRequest& request) { scrollTo(request); };
    }

    // The relay is cut first, so late scroll requests go nowhere. The server stops before any
    // member is destroyed, because its handlers hold a raw pointer to this state.
    ~State() {
        scrollRelay->target = nullptr;
        server.stop();
    }

    // The target may only come with the render the app has asked for: send that first.
    void scrollTo(const ScrollRequest& request) {
        scheduler->schedule([weak = weak_from_this(), request] {
            auto self = weak.lock();
            if (!self)
                return;
            self->sendRenders();
            // The id is looked up after sendRenders(), not when the request was made: a row added
            // in the same turn as the request has no element until the pending render has run.
            auto id = request.elementId ? request.elementId() : std::nullopt;
            if (!id)
                return debugLog("scrollTo: no view with the id " + request.target.substr(0, 80));
            self->server.broadcast(MessageWriter("scroll-to")
                                       .string("id", *id)
                                       .string("anchor", request.anchorName())
                                       .boolean("animated", request.animated)
                                       .done());
        });
    }

    // Links in the app's texts open on the page, unless the app brings its own action.
    EnvironmentValues withOpenURL(const EnvironmentValues& env) {
        if (env.get<OpenURLKey>())
            return env;
        // Called from the initialiser list before `server` is built. That works because the action
        // merely stores `this` here and uses the server when a link is opened.
        return env.with<OpenURLKey>(OpenURLAction([this](const std::string& url) {
            if (server.connectionCount() == 0)
                debugLog("no page is open to open a link");
            server.broadcast(MessageWriter("open-url").string("url", url).done());
        }));
    }

    // Network thread: queue the message for the main queue, unless too many are waiting.
    void receive(ConnectionId from, std::string text) {
        // fetch_add returns the count before this message, so with a limit of 100 the message that
        // finds 100 waiting is refused. A refused message takes its own count back; an accepted
        // one is counted off in handle().
        if (queued.fetch_add(1) >= options.maxQueuedEvents) {
            queued.fetch_sub(1);
            // Logs the first drop and then one in a thousand (the 1001st, the 2001st), so a flood
            // of events does not become a flood of log lines.
            if (dropped.fetch_add(1) % 1000 == 0)
                debugLog("dropped a page event: too many are waiting for the main queue");
            // The page waits for an answer to an edit or a refresh and cannot tell a slow one
            // from a lost one: only here is it known to be lost, so the refusal goes from here.
            if (auto answer = EventDispatcher::refusal(text))
                server.send(from, std::move(*answer));
            return;
        }
        // From here on the work belongs to the main queue. The text moves along with the task, and
        // the weak pointer lets it lapse if the state has gone by then.
        scheduler->schedule([weak = weak_from_this(), from, text = std::move(text)] {
            if (auto self = weak.lock())
                self->handle(from, text);
        });
    }

    void handle(ConnectionId from, const std::string& text) {
        // Counted off before anything can return or throw. If an exit path missed this, the queue
        // would look ever fuller until receive() refused all messages.
        queued.fetch_sub(1);
        JSONValue message;
        try {
            message = JSONDecoder().decode<JSONValue>(text);
        } catch (const std::exception&) {
            debugLog("dropped a page message that is no JSON");
            return;
        }
        // The lookup by key is tried only on an object; an array or a bare number counts as a
        // message without a type.
        const std::string* type = message.objectValue() ? stringField(message, "t") : nullptr;
        if (!type) {
            debugLog("dropped a page message without a type");
            return;
        }
        try {
            // The order decides who handles a type: hello and resync first, then whatever the
            // dispatcher claims as an element event, and the rest as device events. The flag for
            // "pick" makes elementEvent() book a broadcast even when nothing changed.
            if (*type == "hello")
                hello(from, text, message);
            else if (*type == "resync")
                resync(from, text);
            else if (EventDispatcher::isElementEvent(*type))
                elementEvent(from, text, *type == "pick");
            else
                deviceEvent(*type, message);
        } catch (const std::exception& error) {
            // A failing callback must not take the device down with it.
            debugLog("handling " + *type + " failed: " + error.what());
        }
    }

    // Brings a new or returning page up to date. The order matters: appearance and language come
    // first because they may change the screen, then the screen itself, then panel states, and
    // last the prompts, picks and device states that are still in force. The page's entry in
    // `pages` is what makes sendRenders() include it from now on.
    void hello(ConnectionId from, const std::string& text, const JSONValue& message) {
        helloHeard = true;
        if (auto* appearance = stringField(message, "appearance"))
            setAppearance(*appearance);
        // Before the page's first frame, so the app can settle its language first.
        if (onHello)
            onHello(helloLanguages(message));
        // A page that shows the screen its document came with gets what changed since, if anything.
        // (A change still to render goes out as a patch after this, as to every page.)
        const auto shows = indexField(message, "shows");
        const auto revision = dispatcher.revision();
        std::optional<std::string> patch;
        // A patch leads from the previous revision to the current one and no further. At revision
        // 7, a page showing 7 gets nothing, one showing 6 gets the patch if there is one, and one
        // showing 5, or naming no screen, gets the full reply.
        if (shows && *shows + 1 == revision)
            patch = dispatcher.patchMessage();
        if (shows && *shows == revision) {
            pages[from] = revision;
        } else if (patch) {
            server.send(from, std::move(*patch));
            pages[from] = revision;
        } else {
            for (auto& reply : dispatcher.handle(text))
                server.send(from, std::move(reply));
            // The revision is read again after the replies were made, so that the entry matches
            // the dispatcher's state then and not the one noted above.
            pages[from] = dispatcher.revision();
        }
        // Before the surfaces: a panel state may say how the page draws them (its language).
        for (const auto& [type, kept] : panelStates)
            server.send(from, kept);
        // The page lost its surfaces when it went away: show it what is still waiting.
        for (const auto& prompt : prompts)
            server.send(from, prompt.message);
        if (pick)
            server.send(from, pick->message);
        // Sent with the sid of the running camera, so frames from the returning page pass the
        // check in cameraFrame().
        if (cameraSid)
            server.send(from, cameraMessage(true));
        if (notificationPermission)
            server.send(from, notificationPermissionMessage());
        if (cameraPermission)
            server.send(from, cameraPermissionMessage());
        if (torchOn)
            server.send(from, torchMessage());
        for (auto& sheet : shares.waitingMessages())
            server.send(from, std::move(sheet));
    }

    // The screen for a page's document, in the page's languages (which may decide the app's, as a
    // hello does). Without them a screen is drawn only once a hello has decided.
    std::optional<ShellServer::DocumentScreen> documentScreen(const std::vector<std::string>& languages) {
        if (languages.empty() && !helloHeard)
            return std::nullopt;
        if (onHello && !languages.empty())
            onHello(languages);
        // The language callback may just have changed the app's state. Rendering now puts that
        // change into the document instead of showing the old screen first.
        if (viewHost.renderPending())
            viewHost.update();
        // Nothing is entered in `pages` here. The page is followed from its hello on, where it can
        // name the revision it already shows.
        return documentScreenOf(dispatcher.renderMessage());
    }

    // Used in both directions: for what a page reports and for what the app asks to show. An
    // unknown word is therefore neither passed to the app nor sent to a page.
    static bool isNotificationPermission(const std::string& status) {
        return status == "notDetermined" || status == "denied" || status == "authorized" || status == "provisional" ||
               status == "ephemeral";
    }
    static bool isCameraPermission(const std::string& status) {
        return status == "notDetermined" || status == "restricted" || status == "denied" || status == "authorized";
    }
    std::string cameraPermissionMessage() const {
        return MessageWriter("camera-permission").string("status", cameraPermission.value_or("")).done();
    }
    std::string torchMessage() const { return MessageWriter("torch").boolean("on", torchOn).done(); }
    std::string notificationPermissionMessage() const {
        return MessageWriter("notification-permission").string("status", notificationPermission.value_or("")).done();
    }

    // The page missed a frame or could not apply a patch: it gets the whole screen.
    void resync(ConnectionId from, const std::string& text) {
        // `pages` holds those that said hello. Without this check the assignment below would add
        // an entry, and a page that never introduced itself would start to get renders.
        if (!pages.count(from))
            return debugLog("dropped a resync from a page that said no hello");
        for (auto& reply : dispatcher.handle(text))
            server.send(from, std::move(reply));
        // Records the full screen just sent, so the next change can reach this page as a patch.
        pages[from] = dispatcher.revision();
    }

    // What an event changed renders when its state announces it, as in the test host: a change
    // that is not announced shows nowhere, so it is caught by a unit test.
    void elementEvent(ConnectionId from, const std::string& text, bool picks) {
        // Replies go back to the page the event came from. Other pages learn of the change through
        // the broadcast that a render schedules.
        for (auto& reply : dispatcher.handle(text))
            server.send(from, std::move(reply));
        // A pick the app does not take may change nothing on the screen; its correction goes
        // out with the next renders all the same.
        if (picks)
            scheduleBroadcast();
    }

    // Sorts the remaining messages by type and checks their fields before any callback runs; a
    // message that lacks what it needs is logged and dropped. Types registered with onPanelMessage
    // are looked up last, so a panel cannot take over a type that is handled by name here.
    void deviceEvent(const std::string& type, const JSONValue& message) {
        if (type == "surface-answer")
            promptAnswered(message);
        else if (type == "share-answer")
            shares.answered(message);
        else if (type == "file")
            filePicked(message);
        else if (type == "camera-frame")
            cameraFrame(message);
        else if (type == "lifecycle")
            lifecycle(message);
        else if (type == "network") {
            auto online = boolField(message, "online");
            if (!online)
                return debugLog("dropped a network event without its state");
            if (onNetwork)
                onNetwork(*online);
        } else if (type == "appearance") {
            auto* value = stringField(message, "value");
            if (!value || !setAppearance(*value))
                debugLog("dropped an appearance event without a known appearance");
        } else if (type == "content-size") {
            auto* value = stringField(message, "value");
            auto size = value ? dynamicTypeSizeNamed(*value) : std::nullopt;
            if (!size)
                return debugLog("dropped a content-size event without a known size");
            // A page may repeat the size it already reported. Comparing first spares the view host
            // a new environment, and the render it may bring, when nothing differs.
            if (environment.get<DynamicTypeSizeKey>() != *size) {
                environment = environment.with<DynamicTypeSizeKey>(*size);
                viewHost.setEnvironment(environment);
            }
        } else if (type == "device")
            biometry(message);
        else if (type == "biometry-enrolment-change") {
            if (onBiometryEnrolmentChange)
                onBiometryEnrolmentChange();
        }
        else if (type == "push") {
            auto* payload = message["payload"];
            if (!payload || !payload->objectValue())
                return debugLog("dropped a push message whose payload is no object");
            if (onPush)
                onPush(*payload);
        } else if (type == "open-in-app") {
            auto* url = stringField(message, "url");
            if (!url || url->empty())
                return debugLog("dropped an open-in-app event without a URL");
            if (onOpenURL)
                onOpenURL(*url);
        } else if (type == "open-file") {
            openFile(message);
        } else if (type == "notification-permission") {
            auto* status = stringField(message, "status");
            if (!status || !isNotificationPermission(*status))
                return debugLog("dropped a notification permission without a known status");
            if (onNotificationPermission)
                onNotificationPermission(*status);
        } else if (type == "camera-permission") {
            auto* status = stringField(message, "status");
            if (!status || !isCameraPermission(*status))
                return debugLog("dropped a camera permission without a known status");
            if (onCameraPermission)
                onCameraPermission(*status);
        } else if (type == "camera-available") {
            auto available = boolField(message, "available");
            if (!available)
                return debugLog("dropped a camera availability without its state");
            if (onCameraAvailable)
                onCameraAvailable(*available);
        } else if (type == "notification-tap") {
            auto* id = stringField(message, "id");
            if (!id)
                return debugLog("dropped a notification tap without an id");
            if (onNotificationTap)
                onNotificationTap(*id);
        } else if (auto section = panelSections.find(type); section != panelSections.end()) {
            section->second(message);
        } else
            debugLog("dropped a page message of unknown type " + type.substr(0, 40));
    }

    // Returns whether the value was known, not whether anything changed: a second "dark" in a row
    // still gives true. Only an unknown value gives false, and it leaves the current scheme alone.
    bool setAppearance(const std::string& value) {
        ColorScheme scheme;
        if (value == "light")
            scheme = ColorScheme::light;
        else if (value == "dark")
            scheme = ColorScheme::dark;
        else
            return false;
        // Set on every known value, as this setting lives outside the environment and could differ
        // from it.
        CurrentAppearance::setColorScheme(scheme);
        if (environment.get<ColorSchemeKey>() != scheme) {
            environment = environment.with<ColorSchemeKey>(scheme);
            viewHost.setEnvironment(environment);
        }
        return true;
    }

    void lifecycle(const JSONValue& message) {
        auto* value = stringField(message, "state");
        std::optional<LifecycleState> state;
        if (value && *value == "active")
            state = LifecycleState::active;
        else if (value && *value == "inactive")
            state = LifecycleState::inactive;
        else if (value && *value == "background")
            state = LifecycleState::background;
        // Also reached when the field is missing or no string: `state` is filled only by one of
        // the three exact names.
        if (!state)
            return debugLog("dropped a lifecycle event without a known state");
        if (onLifecycle)
            onLifecycle(*state);
    }

    void biometry(const JSONValue& message) {
        auto* type = stringField(message, "biometryType");
        auto enrolled = boolField(message, "enrolled");
        // Type and enrolment are both required, since a guess at either could mislead the app.
        // "lockedOut" is optional and counts as false.
        if (!type || !enrolled || (*type != "none" && *type != "touchID" && *type != "faceID"))
            return debugLog("dropped a device event without a known biometry");
        if (onBiometry)
            onBiometry(BiometrySettings{*type, *enrolled, boolField(message, "lockedOut").value_or(false)});
    }

    void promptAnswered(const JSONValue& message) {
        auto* sid = stringField(message, "sid");
        auto button = indexField(message, "button");
        // A prompt is found by its sid and not by its place in the list, so waiting prompts may be
        // answered in any order. With several pages open, the first valid answer removes the
        // prompt and later ones find nothing.
        auto it = sid ? std::find_if(prompts.begin(), prompts.end(), [&](auto& p) { return p.sid == *sid; })
                      : prompts.end();
        if (it == prompts.end())
            return debugLog("dropped an answer to no waiting prompt");
        // With two buttons the valid answers are 0 and 1. A bad index does not use the prompt up,
        // so a proper answer can still follow.
        if (!button || *button >= it->buttonCount)
            return debugLog("dropped an answer with no such button; the prompt keeps waiting");
        // The completion is moved out and the entry erased before the call. The app may present
        // another prompt from inside it, which appends to `prompts` and could invalidate `it`.
        auto completion = std::move(it->completion);
        prompts.erase(it);
        if (completion)
            completion(*button);
    }

    void filePicked(const JSONValue& message) {
        auto* sid = stringField(message, "sid");
        // Each pick has a sid of its own, so a late file for a pick that was replaced does not end
        // up in the newer one.
        if (!pick || !sid || pick->sid != *sid)
            return debugLog("dropped a file for no waiting file pick");
        if (pick->filesCompletion)
            return filesPicked(message);
        FilePickResult result;
        if (boolField(message, "cancelled").value_or(false)) {
            auto* reason = stringField(message, "reason");
            // The app sees one of two reasons: "too-large" as such, and any other or missing
            // reason as "cancelled".
            result.reason = reason && *reason == "too-large" ? "too-large" : "cancelled";
        } else {
            auto* base64 = stringField(message, "base64");
            auto contents = base64 ? base64Decoded(*base64) : std::nullopt;
            if (contents) {
                auto* name = stringField(message, "name");
                auto* mime = stringField(message, "mime");
                result.file = PickedFile{name ? *name : std::string(), mime ? *mime : std::string(),
                                         std::move(*contents)};
            } else {
                result.reason = "unreadable";
            }
        }
        // Taken out and cleared before the call: a completion that starts another pick must find
        // none waiting, and its new pick must not be wiped by the reset.
        auto completion = std::move(pick->completion);
        pick.reset();
        if (completion)
            completion(std::move(result));
    }

    /// At most this many parts of 512 K base64 characters each: files up to about 24 MB.
    static constexpr std::size_t maximumFileParts = 64;

    // Runs once per message of a pick of several files. It returns early while parts of a file or
    // further files are outstanding, and keeps what has come so far in `pick`; the completion runs
    // after the last file or on a cancel.
    void filesPicked(const JSONValue& message) {
        FilesPickResult result;
        // Declared at this level because `base64` may point at it until the contents are decoded.
        std::string gathered;
        // A cancel ends the whole pick. Files that had already arrived are not handed over, since
        // `result.files` stays empty.
        if (boolField(message, "cancelled").value_or(false)) {
            auto* reason = stringField(message, "reason");
            result.reason = reason && *reason == "too-large" ? "too-large" : "cancelled";
        } else {
            auto* base64 = stringField(message, "base64");
            // A large file comes in parts of one message each; its last part completes it.
            const auto parts = indexField(message, "parts").value_or(1);
            // With three parts, part 0 clears the buffer and adds its text, part 1 adds and
            // returns, and part 2 adds and goes on, as 2 + 1 is no longer below 3. Clearing at
            // part 0 drops the rest of a file that was broken off.
            if (parts > 1) {
                const auto part = indexField(message, "part").value_or(0);
                if (part == 0)
                    pick->partial.clear();
                // Parts of a file with more than 64 are not stored at all. Its last part then sets
                // `base64` to null below, so the file is treated as one without contents.
                if (base64 && parts <= maximumFileParts)
                    pick->partial += *base64;
                if (part + 1 < parts)
                    return;
                pick->partial.swap(gathered);
                pick->partial.clear();
                base64 = parts <= maximumFileParts ? &gathered : nullptr;
            }
            // For a file in parts these come from its last message, as the earlier ones have
            // returned above.
            auto* name = stringField(message, "name");
            auto* mime = stringField(message, "mime");
            if (auto contents = base64 ? base64Decoded(*base64) : std::nullopt) {
                pick->files.push_back(PickedFile{name ? *name : std::string(), mime ? *mime : std::string(),
                                                 std::move(*contents)});
            } else if (!base64 && boolField(message, "tooLarge").value_or(false)) {
                // The app says why the file is missing; it needs the file's name and size for that.
                pick->files.push_back(
                    PickedFile{name ? *name : std::string(),
                               mime ? *mime : std::string(),
                               {},
                               PickedFileTooLarge{indexField(message, "size").value_or(0),
                                                  indexField(message, "limit").value_or(0)}});
            }
            // Kept between 1 and 64: a count of 0 still ends with the first file, and a count of
            // 500 ends after 64 files instead of waiting for the rest.
            const auto count = std::clamp<std::size_t>(indexField(message, "count").value_or(1), 1, 64);
            // Counts this file even if it could not be read. Of three files with one unreadable,
            // the app gets the other two; the reason "unreadable" is for a pick that brought no
            // file entry at all.
            if (++pick->arrived < count)
                return; // more files of this pick are on their way
            result.files = std::move(pick->files);
            if (result.files.empty())
                result.reason = "unreadable";
        }
        // As for a single file, the pick is cleared before the app's code runs, so that code may
        // start the next one.
        auto completion = std::move(pick->filesCompletion);
        pick.reset();
        if (completion)
            completion(std::move(result));
    }

    // A file the page opens in the app unasked, so there is no sid to match. It needs readable
    // contents and a name; the MIME type may be missing and is then passed on empty.
    void openFile(const JSONValue& message) {
        auto* base64 = stringField(message, "base64");
        auto contents = base64 ? base64Decoded(*base64) : std::nullopt;
        auto* name = stringField(message, "name");
        if (!contents || !name)
            return debugLog("dropped an open-file event that is no file");
        auto* mime = stringField(message, "mime");
        if (onOpenFile)
            onOpenFile(PickedFile{*name, mime ? *mime : std::string(), std::move(*contents)});
    }

    // Each start from off takes a new sid, so a frame still on its way from an earlier run is
    // dropped even if the camera is on again.
    void cameraFrame(const JSONValue& message) {
        auto* sid = stringField(message, "sid");
        if (!cameraSid || !sid || *sid != *cameraSid)
            return debugLog("dropped a camera frame while the camera is off");
        auto* base64 = stringField(message, "base64");
        auto image = base64 ? base64Decoded(*base64) : std::nullopt;
        if (!image)
            return debugLog("dropped a camera frame that is no image");
        auto* mime = stringField(message, "mime");
        if (onFrame)
            onFrame(CameraFrame{mime ? *mime : std::string(), std::move(*image)});
    }

    // Reads the sid of the running camera, so it has to be called while `cameraSid` is set, also
    // for the message that turns the camera off.
    std::string cameraMessage(bool on) const {
        return MessageWriter("camera").string("sid", cameraSid.value_or("")).boolean("on", on).done();
    }

    // One counter serves all prefixes: a prompt followed by a file pick gives "p1" and "f2". The
    // numbers are not used again while this state lives.
    std::string nextSid(char prefix) { return prefix + std::to_string(++sidCounter); }

    // On the next turn, so a completion that asks again does not recurse into its caller.
    template <class Completion, class Value>
    void completeLater(Completion completion, Value value) {
        if (!completion)
            return;
        // Holds the completion itself but the state weakly: once the host has gone, the completion
        // is not called.
        scheduler->schedule([weak = weak_from_this(), completion = std::move(completion), value]() mutable {
            if (weak.lock())
                completion(std::move(value));
        });
    }

    void scheduleBroadcast() {
        // One waiting turn is enough, since sendRenders() sends whatever is current when it runs.
        // Requests made before then add nothing.
        if (broadcastScheduled)
            return;
        broadcastScheduled = true;
        scheduler->schedule([weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->sendRenders();
        });
    }

    // The current screen to every page that has not seen it yet.
    void sendRenders() {
        // Cleared before the update below, so that a render announced from here on can book a turn
        // of its own and is not lost.
        broadcastScheduled = false;
        // Events handled since the render that scheduled this one may have changed the screen
        // again, and their replies (edit results) are out already: a screen older than them would
        // take the page back, so send what is current.
        if (viewHost.renderPending())
            viewHost.update();
        const auto revision = dispatcher.revision();
        // Pages may be at different revisions. At revision 9, a page at 9 is skipped, one at 8
        // gets the patch, and one at 6 gets the whole screen. The whole screen also goes out when
        // the dispatcher has no patch to offer.
        for (auto& [connection, shown] : pages) {
            if (shown == revision)
                continue;
            std::optional<std::string> patch;
            if (shown + 1 == revision)
                patch = dispatcher.patchMessage();
            server.send(connection, patch ? *patch : dispatcher.renderMessage());
            shown = revision;
        }
        // After the screen that holds the app's value: the page sets its control to it.
        for (const auto& correction : dispatcher.controlCorrections())
            for (const auto& page : pages)
                server.send(page.first, correction);
    }

    // Called on the network thread. The entry is erased on the main queue, because the handlers
    // there use `pages` without a lock.
    void closed(ConnectionId connection) {
        scheduler->schedule([weak = weak_from_this(), connection] {
            if (auto self = weak.lock())
                self->pages.erase(connection);
        });
    }

    // Members are built in the order they are declared, and the constructor relies on it:
    // `environment` reads `options` and `scrollRelay`, `viewHost` takes `environment`, and
    // `dispatcher` takes `viewHost`. `server` stands before `shares`, which uses it. Moving one of
    // these can hand a later member something not yet built.
    SchedulerPtr scheduler;
    BrowserHostOptions options;
    std::shared_ptr<ScrollRelay> scrollRelay = std::make_shared<ScrollRelay>();
    EnvironmentValues environment;
    ShellServer server;
    ViewHost viewHost;
    EventDispatcher dispatcher;
    shell::ShareSheetDesk shares;
    bool handlersInstalled = false;
    /// A page has said hello: the app's language is settled.
    bool helloHeard = false;
    bool broadcastScheduled = false;
    // Atomic because receive() counts up on the network thread while handle() counts down on the
    // main queue.
    std::atomic<std::size_t> queued{0};
    std::atomic<std::size_t> dropped{0};

    /// Pages that said hello, with the revision of the screen they were last sent.
    std::map<ConnectionId, std::uint64_t> pages;
    std::uint64_t sidCounter = 0;
    std::vector<PendingPrompt> prompts;
    std::optional<PendingPick> pick;
    // Doubles as the on/off state: the camera is on exactly while this holds a value.
    std::optional<std::string> cameraSid;
    std::function<void(const CameraFrame&)> onFrame;

    // The app's callbacks for device events. They start out empty, and an event whose callback is
    // not set is ignored.
    std::function<void(LifecycleState)> onLifecycle;
    std::function<void(bool)> onNetwork;
    std::function<void(const JSONValue&)> onPush;
    std::function<void(const BiometrySettings&)> onBiometry;
    std::function<void()> onBiometryEnrolmentChange;
    std::function<void(const std::string&)> onNotificationTap;
    std::map<std::string, std::function<void(const JSONValue&)>, std::less<>> panelSections;
    // The newest message of each panel type, sent again at each hello because a broadcast reaches
    // just the pages open at that moment.
    std::map<std::string, std::string, std::less<>> panelStates;
    std::function<void(const std::string&)> onNotificationPermission;
    std::optional<std::string> notificationPermission;
    std::function<void(const std::string&)> onCameraPermission;
    std::function<void(bool)> onCameraAvailable;
    std::optional<std::string> cameraPermission;
    bool torchOn = false;
    std::function<void(const std::string&)> onOpenURL;
    std::function<void(const PickedFile&)> onOpenFile;
    std::function<void(const std::vector<std::string>&)> onHello;
};

BrowserHost::BrowserHost(AnyView root, SchedulerPtr mainQueue, BrowserHostOptions options)
    : state_(std::make_shared<State>(std::move(root), std::move(mainQueue), std::move(options))) {}

BrowserHost::~BrowserHost() {
    // The network thread ends first, so nothing reaches the state while it goes.
    state_->server.stop();
}

void BrowserHost::start() {
    // Installed on the first start. Another start() leaves the handlers alone and goes straight to
    // the server.
    if (!state_->handlersInstalled) {
        state_->handlersInstalled = true;
        // The state outlives the network thread (stopped in the destructors), so a raw pointer
        // is safe here.
        State* state = state_.get();
        state_->server.setMessageHandler(
            [state](ConnectionId from, std::string text) { state->receive(from, std::move(text)); });
        state_->server.setCloseHandler([state](ConnectionId connection) { state->closed(connection); });
        state_->server.setDocumentHandler([state](std::vector<std::string> languages, ShellServer::DocumentReply reply) {
            // A document is requested outside the main queue's work, but the views may be used
            // there alone, so the screen is made in a task. `reply` travels with it and is called
            // on each path, even when the host has gone.
            state->scheduler->schedule([weak = state->weak_from_this(), languages = std::move(languages),
                                        reply = std::move(reply)] {
                auto self = weak.lock();
                if (!self)
                    return reply(std::nullopt);
                std::optional<ShellServer::DocumentScreen> screen;
                // A failing language callback or render leaves `screen` empty. The reply below
                // still goes out, so the request for the document is answered without a first
                // screen.
                try {
                    screen = self->documentScreen(languages);
                } catch (const std::exception& error) {
                    debugLog(std::string("the document's screen failed: ") + error.what());
                }
                reply(std::move(screen));
            });
        });
    }
    state_->server.start();
}

void BrowserHost::stop() {
    state_->server.stop();
}

std::uint16_t BrowserHost::port() const {
    return state_->server.port();
}
const std::string& BrowserHost::token() const {
    return state_->server.token();
}
std::string BrowserHost::address() const {
    return state_->server.address();
}
std::size_t BrowserHost::connectionCount() const {
    return state_->server.connectionCount();
}
std::size_t BrowserHost::droppedEventCount() const {
    // An atomic read, so it may be called while the network thread is counting.
    return state_->dropped.load();
}
ViewHost& BrowserHost::viewHost() {
    return state_->viewHost;
}

void BrowserHost::presentPrompt(SystemPrompt prompt, std::function<void(std::size_t)> completion) {
    // Every waiting prompt goes to a page at each hello; an unbounded list could overflow a
    // reconnecting page's queue and cut it off again and again. Beyond the cap the new prompt is
    // refused rather than the oldest withdrawn: open pages queue prompts in order and cannot be
    // told to withdraw one, so they would show a prompt whose answer goes nowhere.
    constexpr std::size_t maxWaitingPrompts = 8;
    // A prompt without buttons counts as having one, so that answer 0 can dismiss it.
    const auto buttonCount = std::max<std::size_t>(prompt.buttons.size(), 1);
    if (state_->prompts.size() >= maxWaitingPrompts) {
        debugLog("refused a prompt: " + std::to_string(maxWaitingPrompts) + " are waiting for an answer");
        // A refused prompt is answered as if its last button had been pressed: with two buttons
        // the app gets 1, with none it gets 0. The answer comes on a later turn, as a real one
        // would.
        return state_->completeLater(std::move(completion), buttonCount - 1);
    }
    State::PendingPrompt pending;
    pending.sid = state_->nextSid('p');
    pending.buttonCount = buttonCount;
    pending.message = MessageWriter("surface")
                          .string("sid", pending.sid)
                          .string("kind", prompt.kind)
                          .string("title", prompt.title)
                          .string("message", prompt.message)
                          .strings("buttons", prompt.buttons)
                          .done();
    pending.completion = std::move(completion);
    // Sent before the entry is moved into the list, while `pending` still holds the message. Pages
    // that connect later get it from hello().
    state_->server.broadcast(pending.message);
    state_->prompts.push_back(std::move(pending));
}

void BrowserHost::openURL(const std::string& url) {
    // Links are not kept: without an open page this one is lost, and no later hello brings it
    // back. The log line is the only trace.
    if (state_->server.connectionCount() == 0)
        debugLog("no page is open to open a link");
    state_->server.broadcast(MessageWriter("open-url").string("url", url).done());
}

// Sends the file whole, as base64 in one message, and forgets it. There is no sid and no
// completion, so the app does not learn what became of it.
void BrowserHost::share(const std::string& fileName, const std::string& mimeType, const Data& contents) {
    if (state_->server.connectionCount() == 0)
        debugLog("no page is open to share a file");
    state_->server.broadcast(MessageWriter("share")
                                 .string("name", fileName)
                                 .string("mime", mimeType)
                                 .string("base64", base64Encoded(ByteView(contents)))
                                 .done());
}

std::string BrowserHost::presentShareSheet(std::vector<ActivityItem> items, ActivityCompletion completion,
                                           std::vector<std::string> applicationActivities) {
    if (state_->server.connectionCount() == 0)
        debugLog("no page is open yet to show the share sheet");
    // The desk keeps the sheet until it is answered or withdrawn, so a page that connects later
    // can still show it. The returned sid is what withdrawShareSheet takes.
    return state_->shares.present(std::move(items), std::move(completion), std::move(applicationActivities));
}

void BrowserHost::withdrawShareSheet(const std::string& sid) {
    state_->shares.withdraw(sid);
}

std::shared_ptr<ActivitySheetPresenter> BrowserHost::activitySheetPresenter() {
    // Holds the state weakly: a presenter left installed after the host has gone completes
    // sheets at once instead of reaching a dead host.
    struct Presenter final : ActivitySheetPresenter {
        std::weak_ptr<State> state;
        std::function<void()> present(std::vector<ActivityItem> items, std::vector<std::string> activities,
                                      ActivityCompletion completion) override {
            auto host = state.lock();
            if (!host) {
                if (completion)
                    completion(ActivityResult{});
                return [] {};
            }
            auto sid = host->shares.present(std::move(items), std::move(completion), std::move(activities));
            // The function returned to the caller withdraws this one sheet by its sid. It too
            // holds the state weakly, so calling it after the host has gone does nothing.
            return [weak = state, sid] {
                if (auto alive = weak.lock())
                    alive->shares.withdraw(sid);
            };
        }
    };
    auto presenter = std::make_shared<Presenter>();
    presenter->state = state_;
    return presenter;
}

void BrowserHost::pickFile(const std::string& accept, std::function<void(FilePickResult)> completion) {
    // One picker at a time, as on the phone: the app's newest request is the one that counts.
    if (state_->pick) {
        debugLog("a new file pick replaces the waiting one");
        // The replaced pick is reported as cancelled on a later turn, so its completion cannot run
        // in the middle of this call and start a pick of its own.
        if (state_->pick->completion)
            state_->completeLater(std::move(state_->pick->completion), FilePickResult{{}, "cancelled"});
        if (state_->pick->filesCompletion)
            state_->completeLater(std::move(state_->pick->filesCompletion), FilesPickResult{{}, "cancelled"});
        state_->pick.reset();
    }
    State::PendingPick pending;
    // The fresh sid is what makes answers to the replaced pick fail the check in filePicked().
    pending.sid = state_->nextSid('f');
    pending.message = MessageWriter("pick-file").string("sid", pending.sid).string("accept", accept).done();
    pending.completion = std::move(completion);
    state_->server.broadcast(pending.message);
    state_->pick = std::move(pending);
}

void BrowserHost::pickFiles(const FilePickOptions& options, std::function<void(FilesPickResult)> completion) {
    // Single and multiple picks share one slot, so either kind replaces the other. The waiting
    // pick may have either completion, and both are looked at.
    if (state_->pick) {
        debugLog("a new file pick replaces the waiting one");
        if (state_->pick->completion)
            state_->completeLater(std::move(state_->pick->completion), FilePickResult{{}, "cancelled"});
        if (state_->pick->filesCompletion)
            state_->completeLater(std::move(state_->pick->filesCompletion), FilesPickResult{{}, "cancelled"});
        state_->pick.reset();
    }
    // An unknown source falls back to "files". Several files are allowed for that source alone:
    // "camera" with `multiple` set still goes out with "multiple" false.
    const std::string source = options.source == "photoLibrary" || options.source == "camera"
                                   ? options.source
                                   : std::string("files");
    State::PendingPick pending;
    pending.sid = state_->nextSid('f');
    pending.message = MessageWriter("pick-file")
                          .string("sid", pending.sid)
                          .string("accept", options.accept)
                          .boolean("multiple", options.multiple && source == "files")
                          .string("source", source)
                          .done();
    // Setting this field, and not `completion`, is what sends the answers through filesPicked().
    pending.filesCompletion = std::move(completion);
    state_->server.broadcast(pending.message);
    state_->pick = std::move(pending);
}

void BrowserHost::startCamera(std::function<void(const CameraFrame&)> onFrame) {
    // Replaced even while the camera runs: a second start changes who gets the frames, but sends
    // no message and keeps the sid.
    state_->onFrame = std::move(onFrame);
    if (state_->cameraSid)
        return;
    state_->cameraSid = state_->nextSid('c');
    state_->server.broadcast(state_->cameraMessage(true));
}

void BrowserHost::stopCamera() {
    if (!state_->cameraSid)
        return;
    // The message names the running sid, so it has to be built before the sid is cleared.
    state_->server.broadcast(state_->cameraMessage(false));
    state_->cameraSid.reset();
    // Lets go of whatever the callback captured, not just of the frames.
    state_->onFrame = nullptr;
}

bool BrowserHost::isCameraOn() const {
    return state_->cameraSid.has_value();
}

void BrowserHost::postNotification(const std::string& id, const std::string& title, const std::string& body,
                                   const std::string& interruptionLevel) {
    // Goes to the pages open now and is not repeated to one that connects later.
    state_->server.broadcast(MessageWriter("notification")
                                 .string("id", id)
                                 .string("title", title)
                                 .string("body", body)
                                 .string("interruptionLevel", interruptionLevel)
                                 .done());
}

void BrowserHost::copyToClipboard(const std::string& text) {
    state_->server.broadcast(MessageWriter("pasteboard").string("text", text).done());
}

void BrowserHost::setBadge(int count) {
    // A negative count is sent as 0: -3 becomes 0, while 5 stays 5.
    state_->server.broadcast(MessageWriter("badge").number("count", std::max(count, 0)).done());
}

// Keeps one callback: a new one replaces the last, and an empty function turns the event off. The
// same goes for the setters below that store into a single field. Events read these fields on the
// main queue without a lock, so set them there or before start().
void BrowserHost::onLifecycle(std::function<void(LifecycleState)> callback) {
    state_->onLifecycle = std::move(callback);
}
void BrowserHost::onNetwork(std::function<void(bool)> callback) {
    state_->onNetwork = std::move(callback);
}
void BrowserHost::onPush(std::function<void(const JSONValue&)> callback) {
    state_->onPush = std::move(callback);
}
void BrowserHost::onBiometry(std::function<void(const BiometrySettings&)> callback) {
    state_->onBiometry = std::move(callback);
}
void BrowserHost::onBiometryEnrolmentChange(std::function<void()> callback) {
    state_->onBiometryEnrolmentChange = std::move(callback);
}
// Runs at each hello and also for a document request that names languages, so it can be called
// more than once for the same page and has to bear repeats.
void BrowserHost::onHello(std::function<void(const std::vector<std::string>& languages)> callback) {
    state_->onHello = std::move(callback);
}

void BrowserHost::setNotificationPermission(const std::string& status) {
    // An unknown status is logged and changes nothing: the earlier one stays in force for pages
    // that connect later.
    if (!State::isNotificationPermission(status))
        return debugLog("no such notification permission to show: " + status.substr(0, 40));
    // Stored first, as the message is built from the stored value.
    state_->notificationPermission = status;
    state_->server.broadcast(state_->notificationPermissionMessage());
}

// Hears what a page reports. The report does not alter the stored status: that changes through
// setNotificationPermission alone, so the app decides what the pages are shown.
void BrowserHost::onNotificationPermission(std::function<void(const std::string&)> callback) {
    state_->onNotificationPermission = std::move(callback);
}

void BrowserHost::setCameraPermission(const std::string& status) {
    if (!State::isCameraPermission(status))
        return debugLog("no such camera permission to show: " + status.substr(0, 40));
    // Kept for later hellos as well; until the first call, a new page is told nothing about this
    // permission.
    state_->cameraPermission = status;
    state_->server.broadcast(state_->cameraPermissionMessage());
}

void BrowserHost::setTorch(bool on) {
    // hello() mentions the torch only while it is on, so a page that hears nothing about it has to
    // take it as off.
    state_->torchOn = on;
    state_->server.broadcast(state_->torchMessage());
}

// Keeps one callback per type. The type must differ from those deviceEvent() handles by name, and
// from the dispatcher's element events, or the callback is never reached.
void BrowserHost::onPanelMessage(const std::string& type, std::function<void(const JSONValue&)> callback) {
    state_->panelSections[type] = std::move(callback);
}

// The text goes out as given, so it must already be a complete JSON message. Unlike a panel state
// it is not kept for pages that connect later.
void BrowserHost::postPanelMessage(std::string message) {
    state_->server.broadcast(std::move(message));
}

void BrowserHost::setPanelState(const std::string& type, std::string message) {
    // Copied here, then moved into the broadcast. A new state replaces the last one of its type,
    // so a returning page gets the newest state and no history.
    state_->panelStates[type] = message;
    state_->server.broadcast(std::move(message));
}

// As with notifications, a page's report goes to the callback and leaves the stored status as it
// is.
void BrowserHost::onCameraPermission(std::function<void(const std::string&)> callback) {
    state_->onCameraPermission = std::move(callback);
}

void BrowserHost::onCameraAvailable(std::function<void(bool)> callback) {
    state_->onCameraAvailable = std::move(callback);
}

void BrowserHost::onNotificationTap(std::function<void(const std::string&)> callback) {
    state_->onNotificationTap = std::move(callback);
}

// The opposite way to openURL(): here a page hands a URL to the app. An empty URL is dropped
// before it gets this far.
void BrowserHost::onOpenURL(std::function<void(const std::string&)> callback) {
    state_->onOpenURL = std::move(callback);
}

// For files that come without a pick; those the app asked for go to the completion of their pick.
void BrowserHost::onOpenFile(std::function<void(const PickedFile&)> callback) {
    state_->onOpenFile = std::move(callback);
}

} // namespace hvk
