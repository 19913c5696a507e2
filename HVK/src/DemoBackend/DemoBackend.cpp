/*
 * Answers the local HTTPS server's requests from one state kept in the data folder, and lets a
 * panel read and change that same state. Requests enter through `handle`, which passes them to the
 * e-bill portal or to `DemoBackendCalls`. One non-recursive mutex guards the members that change.
 * Changes to the stored state are saved under the lock, and `changed` runs only after its release,
 * because it takes the lock again.
 */
#include "DemoBackend/DemoBackend.h"

#include "DemoBackend/DemoBackendAddresses.h"
#include "DemoBackend/DemoBackendCalls.h"
#include "DemoBackend/DemoBackendEBanking.h"
#include "DemoBackend/DemoHTTPSServer.h"
#include "DemoBackend/DemoProblems.h"
#include "DemoBackend/DemoRequestSignature.h"
#include "foundation/KillPoint.h"
#include "strongauth/StrongAuthService.h"

#include <algorithm>
#include <cctype>

namespace hvk {

std::optional<std::string> DemoHTTPRequest::header(std::string_view name) const {
    // The four-iterator `std::equal` also compares lengths, so a name that is only a prefix of the
    // other does not match.
    for (const auto& [key, value] : headers)
        if (std::equal(key.begin(), key.end(), name.begin(), name.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return value;
    return std::nullopt;
}

// `options` has been moved from by the time the state loads, so the folder is read from
// `options_`, which is declared, and therefore initialized, before `state_`.
DemoBackend::DemoBackend(DemoBackendOptions options)
    : options_(std::move(options))
    , state_(loadDemoBackendState(options_.dataFolder)) {}

DemoBackend::~DemoBackend() {
    // Has to come before the members go: `ebillPortal_` is declared after `server_` and would be
    // destroyed first, while connections could still reach it through `handle`.
    stop();
}

void DemoBackend::start() {
    std::lock_guard lock(mutex_);
    // A second start keeps the running server and its certificate; a start after `stop` makes new
    // ones.
    if (server_)
        return;
    certificate_ = DemoCertificate::make();
    server_ = std::make_unique<DemoHTTPSServer>(*certificate_,
                                                [this](const DemoHTTPRequest& request) { return handle(request); });
}

void DemoBackend::stop() {
    std::unique_ptr<DemoHTTPSServer> server;
    {
        std::lock_guard lock(mutex_);
        // Emptying `server_` here makes `baseURL` return an empty string and `handle` answer 421
        // from now on, and turns a repeated stop into a no-op. The certificate stays readable.
        server = std::move(server_);
    }
    // Outside the lock: the connections still being served take it.
    server.reset();
}

std::string DemoBackend::baseURL() const {
    std::lock_guard lock(mutex_);
    if (!server_)
        return {};
    // The name, not the address: the pin is configured for it alone.
    return "https://localhost:" + std::to_string(server_->port()) + "/";
}

std::string DemoBackend::migrationLoginURL() const {
    // `baseURL` takes the mutex itself, so this must not be called with the lock held; the same
    // goes for the two addresses below.
    auto base = baseURL();
    return base.empty() ? base : base + "migration/login";
}

std::string DemoBackend::eBankingBaseURL() const {
    auto base = baseURL();
    return base.empty() ? base : base + std::string(demoEBankingPrefix.substr(1));
}

std::string DemoBackend::eBillPortalBaseURL() const {
    auto base = baseURL();
    return base.empty() ? base : base + std::string(DemoEBillPortal::pathPrefix.substr(1));
}

std::string DemoBackend::eBankingVersion() {
    return std::string(demoEBankingVersion);
}

bool DemoBackend::contractInAppRating() const {
    std::lock_guard lock(mutex_);
    return contractInAppRating_;
}

void DemoBackend::setContractInAppRating(bool enabled) {
    {
        std::lock_guard lock(mutex_);
        // Held in memory only: nothing is saved, and a new backend object starts with the flag on
        // again.
        contractInAppRating_ = enabled;
    }
    changed();
}

std::optional<DemoCertificate> DemoBackend::certificate() const {
    std::lock_guard lock(mutex_);
    return certificate_;
}

namespace {

// A name this back-end answers for, with its port: anything else is another site's name pointed
// at loopback (DNS rebinding) or a misdirected request.
bool isOwnHost(std::string host, std::uint16_t port) {
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto suffix = ":" + std::to_string(port);
    // The port is part of the match: with port 5000, "LOCALHOST:5000" passes once lowered, but a
    // bare "localhost" does not.
    return host == "localhost" + suffix || host == "127.0.0.1" + suffix;
}

} // namespace

DemoHTTPResponse DemoBackend::handle(const DemoHTTPRequest& request) {
    DemoHTTPResponse response;
    bool didChange = false;
    {
        std::lock_guard lock(mutex_);
        if (!server_ || !isOwnHost(request.host, server_->port()))
            return DemoHTTPResponse{421, R"({"status":421,"title":"not this server's host name"})",
                                    {{"Content-Type", "application/json"}}};
        // The portal's pages keep no state on disk.
        if (const auto path = decodedTargetPath(request.target); path && path->starts_with(DemoEBillPortal::pathPrefix))
            return ebillPortal_.answer(request, *path, "https://localhost:" + std::to_string(server_->port()) + "/");
        DemoBackendCalls calls{options_, state_, false, std::nullopt, contractInAppRating_};
        response = calls.answer(request);
        didChange = calls.changed;
        // Codes issued through a request replace the panel's current one, as those from
        // `newActivationCode` do.
        if (calls.issued)
            current_ = calls.issued;
        // Written before the response is returned, so the client hears of a change only after the
        // save.
        if (didChange)
            save();
    }
    // Kept on disk but not answered yet: the device never hears that its activation is done.
    if (didChange && request.target.ends_with("/fut/enrollment/attempts/complete"))
        killPoint("backend.enrolmentCompleted");
    // Looks anywhere in the target, so an id or query after the path still counts.
    if (didChange && request.method != "GET" && request.target.find("/addresses/postal") != std::string::npos)
        killPoint("backend.addressSaved");
    if (didChange)
        changed();
    return response;
}

DemoIssuedCode DemoBackend::newActivationCode(const std::string& username) {
    DemoIssuedCode issued;
    {
        std::lock_guard lock(mutex_);
        // Pruning comes first, so the code issued next is not among the entries it weighs up.
        pruneDemoBackendState(state_, options_.clock->now().timeIntervalSince1970(), options_.pruneGrace,
                              options_.maxEntriesEach);
        issued = issueDemoCode(options_, state_, newDemoUserId(), username);
        current_ = issued;
        save();
    }
    changed();
    return issued;
}

std::optional<DemoIssuedCode> DemoBackend::currentActivationCode() const {
    std::lock_guard lock(mutex_);
    // The end itself counts as expired: with `expiresAt` 1600 the code is returned at 1599.9 but
    // not at 1600. `current_` is not part of the saved state, so a new process has none until it
    // issues one.
    if (!current_ || current_->expiresAt <= options_.clock->now().timeIntervalSince1970())
        return std::nullopt;
    // A code no longer in the state was dropped after its end.
    const auto hash = demoCodeHash(current_->activationCode);
    for (const auto& code : state_.codes)
        if (std::find(code.hashes.begin(), code.hashes.end(), hash) != code.hashes.end())
            return code.used ? std::nullopt : current_;
    return std::nullopt;
}

std::optional<std::string> DemoBackend::lastConfirmationCode() const {
    std::lock_guard lock(mutex_);
    return state_.lastConfirmationCode;
}

std::vector<std::string> DemoBackend::armedProblems() const {
    std::lock_guard lock(mutex_);
    return state_.armedProblems;
}

bool DemoBackend::setProblemArmed(const std::string& name, bool armed) {
    if (!demoProblem(problemTypeURN(name)))
        return false;
    {
        std::lock_guard lock(mutex_);
        auto& list = state_.armedProblems;
        // Removing before adding keeps a name in the list at most once; arming it again moves it
        // to the end.
        std::erase(list, name);
        if (armed)
            list.push_back(name);
        save();
    }
    changed();
    return true;
}

std::vector<DemoDevice> DemoBackend::devices() const {
    std::lock_guard lock(mutex_);
    std::vector<DemoDevice> activated;
    for (const auto& device : state_.devices)
        if (!device.publicKey.empty())
            activated.push_back(device);
    return activated;
}

void DemoBackend::onChange(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    onChange_ = std::move(callback);
}

std::optional<StrongAuthSession> DemoBackend::startPendingChangeSigning(const std::string& userId) {
    std::optional<StrongAuthSession> session;
    {
        std::lock_guard lock(mutex_);
        if (!state_.addresses || !options_.service)
            return std::nullopt;
        // Rows exist only while a change awaits its signature, which is what allows `pending` to
        // be dereferenced below.
        const auto rows = demoPendingChangeRows(*state_.addresses);
        if (!rows)
            return std::nullopt;
        session = options_.service->createSession(StrongAuthSessionKind::masterData, userId, *rows);
        // Another call makes a new session and overwrites the id recorded here.
        state_.addresses->pending->sessionId = session->sessionId;
        save();
    }
    changed();
    return session;
}

void DemoBackend::changed() {
    std::function<void()> callback;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock but called outside it, so the callback can use the locking getters
        // without deadlock, or replace itself through `onChange`.
        callback = onChange_;
    }
    if (callback)
        callback();
}

// Does not lock: the caller must hold `mutex_`, so that the state cannot change while it is
// written.
void DemoBackend::save() {
    saveDemoBackendState(options_.dataFolder, state_);
}

} // namespace hvk
