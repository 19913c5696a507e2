/*
 * Keeps the page's strong-authentication panel in step with the service and carries out the
 * commands the panel sends. connect builds the bridge, subscribes to five message types, publishes
 * a first state and starts a repeating refresh on the main queue. A command changes the service or
 * answers with a message of its own and then refreshes; a refused command sends an error message
 * instead. Timer and commands share one refresh, which sends the state only when its encoded text
 * differs from lastState_. The callbacks hold the bridge weakly, so the pointer that connect
 * returns must be kept for the panel to go on working.
 */
#include "StrongAuthBridge.h"

#include "StrongAuthDemo.h"
#include "DemoBackend/DemoQRPicture.h"

#include "foundation/UUID.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"
#include "shell/BrowserHost.h"
#include "shell/DebugLog.h"
#include "strongauth/StrongAuthError.h"


#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace hvk {

namespace {

// Enough to try a few codes without the list growing without end.
constexpr std::size_t issuedLimit = 10;
constexpr std::size_t nameLimit = 64;

using Member = JSONValue::Member;

JSONValue text(std::string value) { return JSONValue::string(std::move(value)); }

// Rounds down to a whole number: 59.9 becomes 59, and -0.5 becomes -1 where a plain cast would
// give 0.
JSONValue seconds(double value) {
    return JSONValue::number(std::to_string(static_cast<long long>(std::floor(value))));
}

std::string encode(const JSONValue& value) { return JSONEncoder().encode(value); }

std::string kindName(const std::string& type) {
    if (type == sessionTypeText(StrongAuthSessionKind::login))
        return "login";
    if (type == sessionTypeText(StrongAuthSessionKind::payment))
        return "payment";
    if (type == sessionTypeText(StrongAuthSessionKind::masterData))
        return "masterData";
    // A type that matches none of the three texts is still listed, under this general name.
    return "generic";
}

const std::string* stringField(const JSONValue& message, const char* key) {
    const auto* value = message[key];
    return value ? value->stringValue() : nullptr;
}

// An account without a user id never matches, because an empty optional differs from every string,
// even an empty one.
bool isEnrolled(const std::vector<SDKAccount>& accounts, const std::string& userId) {
    return std::any_of(accounts.begin(), accounts.end(),
                       [&](const SDKAccount& account) { return account.userId == userId; });
}

// A name typed into the panel: printable, trimmed and short.
std::string demoUsername(const std::string* typed) {
    // The bytes are read as unsigned char so that those from 0x80 up, which make up non-ASCII
    // letters in UTF-8, pass the test below. As signed values they would be negative and be
    // dropped like control characters.
    std::string name;
    if (typed)
        for (unsigned char c : *typed)
            if (c >= 0x20 && c != 0x7f)
                name += static_cast<char>(c);
    auto first = name.find_first_not_of(' ');
    // For "  Ann " the first non-blank is at 2 and the last at 4, so substr(2, 3) gives "Ann". A
    // name of blanks alone becomes empty and ends as the default name.
    name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
    if (name.size() > nameLimit)
        name.resize(nameLimit);
    return name.empty() ? std::string("Demo user") : name;
}

std::string demoUserId() {
    auto id = UUID::random().uuidString();
    // tolower needs a value in the unsigned char range, hence the parameter type. The first group
    // of a UUID is eight hex digits, so the cut below holds no hyphen and the id has 13 characters
    // in all.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "demo-" + id.substr(0, 8);
}

} // namespace

std::string strongAuthStateMessage(const StrongAuthService& service, const std::vector<StrongAuthEnrolment>& issued) {
    // Read once and used for both lists below, so an enrolment's "enrolled" flag agrees with the
    // accounts sent in the same message.
    const auto accounts = service.accounts();
    JSONValue::Array enrolments;
    for (const auto& enrolment : issued)
        enrolments.push_back(JSONValue::object({
            {"userId", text(enrolment.userId)},
            {"username", text(enrolment.username)},
            {"activationCode", text(enrolment.activationCode)},
            {"shortCode", text(enrolment.shortCode)},
            {"expiresAt", seconds(enrolment.expiresAt.timeIntervalSince1970())},
            {"enrolled", JSONValue::boolean(isEnrolled(accounts, enrolment.userId))},
        }));
    JSONValue::Array accountList;
    for (const auto& account : accounts)
        accountList.push_back(JSONValue::object({
            {"userId", text(account.userId.value_or(""))},
            {"username", text(account.username)},
            {"deviceId", text(account.deviceId.value_or(""))},
        }));
    JSONValue::Array sessions;
    for (const auto& session : service.pendingSessions())
        sessions.push_back(JSONValue::object({
            {"sessionId", text(session.sessionId)},
            {"kind", text(kindName(session.type))},
            {"userId", text(session.userId)},
            {"timeout", seconds(session.timeout)},
        }));
    return encode(JSONValue::object({
        {"t", text("strongauth-state")},
        {"enrolments", JSONValue::array(std::move(enrolments))},
        {"accounts", JSONValue::array(std::move(accountList))},
        {"sessions", JSONValue::array(std::move(sessions))},
    }));
}

std::string panelQRMessage(const std::string& type, const std::string& title, const std::string& qrText) {
    // A text too long for a QR code throws here, before any message exists; command catches that
    // and reports it to the panel.
    auto qr = qrCodeModules(qrText);
    return encode(JSONValue::object({
        {"t", text(type)},
        {"title", text(title)},
        {"text", text(qrText)},
        {"size", JSONValue::number(std::to_string(qr.size))},
        {"modules", text(std::move(qr.modules))},
    }));
}

std::string strongAuthQRMessage(const std::string& title, const std::string& qrText) {
    return panelQRMessage("strongauth-qr", title, qrText);
}

std::shared_ptr<StrongAuthBridge> StrongAuthBridge::connect(BrowserHost& host, std::shared_ptr<StrongAuthService> service,
                                                            SchedulerPtr mainQueue, std::chrono::milliseconds refresh) {
    std::shared_ptr<StrongAuthBridge> bridge(
        new StrongAuthBridge(host, std::move(service), std::move(mainQueue), refresh));
    // listen and scheduleRefresh use weak_from_this, which is empty until a shared_ptr owns the
    // object. They therefore run here and not in the constructor.
    bridge->listen();
    bridge->refresh();
    bridge->scheduleRefresh();
    return bridge;
}

StrongAuthBridge::StrongAuthBridge(BrowserHost& host, std::shared_ptr<StrongAuthService> service, SchedulerPtr mainQueue,
                                   std::chrono::milliseconds interval)
    : host_(host)
    , service_(std::move(service))
    , mainQueue_(std::move(mainQueue))
    , interval_(interval) {}

// Drops the refresh still waiting in the queue. One that runs anyway finds its weak pointer empty
// and does nothing.
StrongAuthBridge::~StrongAuthBridge() { next_.cancel(); }

void StrongAuthBridge::listen() {
    // A shared_ptr captured in the handlers would keep the bridge alive for as long as the host
    // keeps them. With the weak one, a message that arrives after the bridge is gone is ignored.
    std::weak_ptr<StrongAuthBridge> weak = weak_from_this();
    for (const char* type : {"strongauth-enrol", "strongauth-session", "strongauth-push", "strongauth-qr",
                             "strongauth-offline"})
        host_.onPanelMessage(type, [weak, type = std::string(type)](const JSONValue& message) {
            if (auto self = weak.lock())
                self->command(type, message);
        });
}

void StrongAuthBridge::scheduleRefresh() {
    std::weak_ptr<StrongAuthBridge> weak = weak_from_this();
    next_ = mainQueue_->schedule(interval_, [weak] {
        if (auto self = weak.lock()) {
            // The next run is booked only after this refresh is done, so slow refreshes do not
            // pile up. Booking it also replaces next_, which keeps the destructor's cancel aimed
            // at the latest one.
            self->refresh();
            self->scheduleRefresh();
        }
    });
}

void StrongAuthBridge::refresh() {
    // An expired code is of no more use to anyone.
    const double now = Date::now().timeIntervalSince1970();
    // The limit itself counts as expired: with now at 1000, a code expiring at 1000 goes and one
    // expiring at 1000.5 stays. This runs before the state is built, so a code's disappearance
    // alone changes the text and is sent.
    std::erase_if(issued_, [now](const StrongAuthEnrolment& e) { return e.expiresAt.timeIntervalSince1970() <= now; });
    auto state = strongAuthStateMessage(*service_, issued_);
    if (state == lastState_)
        return;
    lastState_ = state;
    host_.setPanelState("strongauth-state", std::move(state));
}

// Errors go out as a passing message and leave the panel state and lastState_ untouched.
void StrongAuthBridge::fail(const std::string& message) {
    host_.postPanelMessage(encode(JSONValue::object({{"t", text("strongauth-error")}, {"message", text(message)}})));
}

void StrongAuthBridge::command(const std::string& type, const JSONValue& message) {
    try {
        if (type == "strongauth-enrol") {
            auto enrolment = service_->createEnrolment(demoUserId(), demoUsername(stringField(message, "username")));
            // The newest code goes to the front, so the cut below drops the oldest: an eleventh
            // code pushes out the first. Only this list forgets it; nothing is withdrawn from the
            // service here.
            issued_.insert(issued_.begin(), enrolment);
            if (issued_.size() > issuedLimit)
                issued_.resize(issuedLimit);
        } else if (type == "strongauth-session") {
            const auto* kind = stringField(message, "kind");
            const auto* userId = stringField(message, "userId");
            if (!kind || (*kind != "payment" && *kind != "login"))
                return fail("A session is a payment or a login.");
            // Asked of the service again, because the account list on the page can be one refresh
            // interval old.
            if (!userId || !isEnrolled(service_->accounts(), *userId))
                return fail("A session needs an enrolled account.");
            if (*kind == "payment")
                service_->createSession(StrongAuthSessionKind::payment, *userId, demoPaymentRows());
            else
                service_->createSession(StrongAuthSessionKind::login, *userId, demoLoginRows());
        } else if (type == "strongauth-push") {
            const auto* sessionId = stringField(message, "sessionId");
            if (!sessionId)
                return fail("No session was named.");
            host_.postPanelMessage(encode(JSONValue::object({
                {"t", text("strongauth-push-payload")},
                {"sessionId", text(*sessionId)},
                {"payload", service_->pushPayload(*sessionId)},
            })));
        } else if (type == "strongauth-qr") {
            // A session id wins when the message names both a session and an enrolment.
            if (const auto* sessionId = stringField(message, "sessionId")) {
                host_.postPanelMessage(strongAuthQRMessage("Session " + *sessionId, service_->onlineQRCode(*sessionId)));
            } else if (const auto* userId = stringField(message, "enrolmentUserId")) {
                // The code's text is taken from issued_, so one that has expired or been pushed
                // out of the list can no longer be drawn.
                auto found = std::find_if(issued_.begin(), issued_.end(),
                                          [&](const StrongAuthEnrolment& e) { return e.userId == *userId; });
                if (found == issued_.end())
                    return fail("That enrolment code is no longer shown here.");
                host_.postPanelMessage(strongAuthQRMessage("Enrolment of " + found->username, found->activationCode));
            } else {
                return fail("No session or enrolment code was named.");
            }
        } else if (type == "strongauth-offline") {
            const auto* userId = stringField(message, "userId");
            if (!userId || !isEnrolled(service_->accounts(), *userId))
                return fail("An offline code needs an enrolled account.");
            auto code = service_->createOfflineCode(*userId, demoOfflineRows());
            host_.postPanelMessage(strongAuthQRMessage("Offline code for " + *userId, code.qrCode));
        }
    } catch (const StrongAuthError& error) {
        // Returns without the refresh below; the timer picks up whatever the service changed
        // before it threw. Exceptions of types not caught here pass on to the caller.
        return fail(error.message().empty() ? error.description() : error.message());
    } catch (const std::invalid_argument& error) {
        return fail(error.what());
    }
    // Shows the command's effect at once instead of at the next timer run.
    refresh();
}

} // namespace hvk
