/*
 * Turns the back-end's state into one JSON text for the panel, and the panel's messages into
 * back-end calls. A state goes out on a timer, after a change in the back-end and after a command
 * that succeeded, always through refresh(), which drops a text equal to the last. The callbacks
 * that reach the bridge hold weak pointers, so it lives only as long as somebody keeps the shared
 * pointer that connect() returns.
 */
#include "DemoBackendBridge.h"

#include "DemoBackend/DemoBackendCalls.h"
#include "DemoBackend/DemoProblems.h"
#include "StrongAuthBridge.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"
#include "shell/BrowserHost.h"
#include "strongauth/StrongAuthError.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hvk {

namespace {

constexpr std::size_t nameLimit = 64;

JSONValue text(std::string value) { return JSONValue::string(std::move(value)); }

JSONValue seconds(double value) {
    return JSONValue::number(std::to_string(static_cast<long long>(std::floor(value))));
}

std::string encode(const JSONValue& value) { return JSONEncoder().encode(value); }

// Null when the key is missing, so that callers have a single pointer to test.
const std::string* stringField(const JSONValue& message, const char* key) {
    const auto* value = message[key];
    return value ? value->stringValue() : nullptr;
}

// A name typed into the panel: printable, trimmed and short.
std::string demoUsername(const std::string* typed) {
    std::string name;
    if (typed)
        for (unsigned char c : *typed)
            if (c >= 0x20 && c != 0x7f)
                name += static_cast<char>(c);
    // A name of blanks only gives npos here and becomes empty, which the last line turns into
    // "Demo user"; "  Ann " becomes "Ann".
    auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
    if (name.size() > nameLimit)
        name.resize(nameLimit);
    return name.empty() ? std::string("Demo user") : name;
}

} // namespace

// Writes the whole state each time rather than a difference, so that refresh() can tell a change
// by comparing two texts.
std::string demoBackendStateMessage(const DemoBackend& backend) {
    // Keeps its default value when no code is current; the "code" key is sent either way.
    JSONValue code;
    if (auto current = backend.currentActivationCode())
        code = JSONValue::object({
            {"userId", text(current->userId)},
            {"username", text(current->username)},
            {"shortCode", text(groupedShortCode(current->shortCode))},
            {"activationCode", text(current->activationCode)},
            {"expiresAt", seconds(current->expiresAt)},
        });
    // Read once before the loop, so that all the rows show the same moment.
    const auto armed = backend.armedProblems();
    JSONValue::Array problems;
    for (const auto& problem : demoProblems())
        problems.push_back(JSONValue::object({
            {"name", text(std::string(problem.name))},
            {"status", JSONValue::number(std::to_string(problem.status))},
            {"where", text(std::string(problem.where))},
            {"armed", JSONValue::boolean(std::find(armed.begin(), armed.end(), problem.name) != armed.end())},
        }));
    JSONValue::Array devices;
    for (const auto& device : backend.devices())
        devices.push_back(JSONValue::object({
            {"userId", text(device.userId)},
            {"deviceId", text(device.deviceId)},
            {"displayName", text(device.displayName)},
        }));
    auto sms = backend.lastConfirmationCode();
    return encode(JSONValue::object({
        {"t", text("demobackend-state")},
        {"baseUrl", text(backend.baseURL())},
        {"migrationPassword", text(backend.migrationPassword())},
        {"code", code},
        {"smsCode", sms ? text(*sms) : JSONValue()},
        {"problems", JSONValue::array(std::move(problems))},
        {"devices", JSONValue::array(std::move(devices))},
        {"inAppRating", JSONValue::boolean(backend.contractInAppRating())},
    }));
}

std::shared_ptr<DemoBackendBridge> DemoBackendBridge::connect(BrowserHost& host, std::shared_ptr<DemoBackend> backend,
                                                              SchedulerPtr mainQueue, std::chrono::milliseconds refresh) {
    // std::make_shared cannot reach the private constructor. The shared pointer must exist before
    // listen() runs, because weak_from_this() gives an empty pointer until one owns the object.
    std::shared_ptr<DemoBackendBridge> bridge(
        new DemoBackendBridge(host, std::move(backend), std::move(mainQueue), refresh));
    // Listening comes first, so that a change made while the first state is being sent still
    // brings a refresh. The timer sends nothing until its first interval is over, hence the direct
    // call between them.
    bridge->listen();
    bridge->refresh();
    bridge->scheduleRefresh();
    return bridge;
}

DemoBackendBridge::DemoBackendBridge(BrowserHost& host, std::shared_ptr<DemoBackend> backend, SchedulerPtr mainQueue,
                                     std::chrono::milliseconds interval)
    : host_(host)
    , backend_(std::move(backend))
    , mainQueue_(std::move(mainQueue))
    , interval_(interval) {}

// The back-end is shared and may outlive the bridge, so its callback is taken back here. A task
// that is already queued finds its weak pointer expired and does nothing.
DemoBackendBridge::~DemoBackendBridge() {
    backend_->onChange(nullptr);
    next_.cancel();
}

void DemoBackendBridge::listen() {
    std::weak_ptr<DemoBackendBridge> weak = weak_from_this();
    // Each handler keeps a copy of its own message type, by which command() then chooses the
    // branch.
    for (const char* type :
         {"demobackend-code", "demobackend-problem", "demobackend-qr", "demobackend-rating"})
        host_.onPanelMessage(type, [weak, type = std::string(type)](const JSONValue& message) {
            if (auto self = weak.lock())
                self->command(type, message);
        });
    // The back-end changes on its connections' threads; the page is written from the main queue.
    backend_->onChange([weak, queue = mainQueue_] {
        // The queue is captured by itself, so that a back-end thread can schedule the task without
        // touching the bridge. The weak pointer is locked only once the task runs on the main
        // queue.
        queue->schedule([weak] {
            if (auto self = weak.lock())
                self->refresh();
        });
    });
}

// Each run books the next one. The chain ends when the bridge is gone or its destructor cancels
// the booked task; a second call from elsewhere would start a second chain beside the first.
void DemoBackendBridge::scheduleRefresh() {
    std::weak_ptr<DemoBackendBridge> weak = weak_from_this();
    next_ = mainQueue_->schedule(interval_, [weak] {
        if (auto self = weak.lock()) {
            self->refresh();
            self->scheduleRefresh();
        }
    });
}

void DemoBackendBridge::refresh() {
    auto state = demoBackendStateMessage(*backend_);
    if (state == lastState_)
        return;
    // The copy has to be kept before the text is moved into the host.
    lastState_ = state;
    host_.setPanelState("demobackend-state", std::move(state));
}

// Goes out without a look at `lastState_`, so the same mistake made twice is reported twice.
void DemoBackendBridge::fail(const std::string& message) {
    host_.postPanelMessage(encode(JSONValue::object({{"t", text("demobackend-error")}, {"message", text(message)}})));
}

// Carries out one panel message. A refused or failed one returns through fail() and skips the
// refresh at the end, so the page gets either an error or the new state.
void DemoBackendBridge::command(const std::string& type, const JSONValue& message) {
    try {
        if (type == "demobackend-code") {
            backend_->newActivationCode(demoUsername(stringField(message, "username")));
        } else if (type == "demobackend-problem") {
            const auto* name = stringField(message, "name");
            const auto* armed = message["armed"];
            // boolValue() is tested here for being there, not for being true: switching a problem
            // off sends false, which is a valid state and is read from it below.
            if (!name || !armed || !armed->boolValue())
                return fail("A problem switch needs a name and a state.");
            if (!backend_->setProblemArmed(*name, *armed->boolValue()))
                return fail("There is no such problem type.");
        } else if (type == "demobackend-rating") {
            const auto* enabled = message["enabled"];
            if (!enabled || !enabled->boolValue())
                return fail("The rating switch needs a state.");
            backend_->setContractInAppRating(*enabled->boolValue());
        } else if (type == "demobackend-qr") {
            // Asked afresh, since the code that the panel shows may have run out after the last
            // refresh.
            auto current = backend_->currentActivationCode();
            if (!current)
                return fail("There is no valid activation code: make a new one.");
            host_.postPanelMessage(panelQRMessage("demobackend-qr", "QR activation of " + current->username,
                                                  current->activationCode));
        }
    } catch (const StrongAuthError& error) {
        // An error without a message of its own is shown by its description, so that the page does
        // not get an empty text.
        return fail(error.message().empty() ? error.description() : error.message());
    } catch (const std::invalid_argument& error) {
        return fail(error.what());
    }
    // Shows the effect at once instead of at the next tick. If the back-end's callback has queued
    // a refresh as well, the later of the two finds an equal text and sends nothing.
    refresh();
}

} // namespace hvk
