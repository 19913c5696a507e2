/*
 * Runs a scanner screen that first pairs with a session by QR code and then sends scanned QR bills
 * to it. A scan or a confirmed pairing enters through `scannedObject`; the handlers check it, stop
 * scanning and write the input of a provider, whose output and error sinks set the banner and
 * decide whether scanning resumes. `state` sits in the middle: it chooses between pairing and bill
 * handling, and its sink empties the stored session when a pairing ends. Provider sinks and
 * scheduled work hold a lifetime token and do nothing once the model is gone.
 */
#include "VestrelScannerPlus/ScannerPlusViewModel.h"

#include "VestrelCore/App/SharedConstants.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Networking/APIError.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/Base64.h"
#include "net/URLError.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {

using Model = ScannerPlusViewModel;
using Banner = Model::BannerType;

// The order is the store passed in, then the one registered in the container, then a fresh
// in-memory one, so the result is never null and callers use `storage` unchecked.
std::shared_ptr<ScannerPlusStorageProtocol>
resolvedStorage(std::shared_ptr<ScannerPlusStorageProtocol> given) {
    if (given)
        return given;
    if (auto shared = Container::shared().optional<ScannerPlusStorageProtocol>())
        return shared;
    // Without the module's store the screen still works; the pairing just ends with it.
    return std::make_shared<ScannerPlusInMemoryStorage>();
}

template <class Input, class Output, class Call>
std::shared_ptr<Provider<Input, Output>> makeProvider(const Model::Dependencies& dependencies,
                                                      const SchedulerPtr& scheduler, Call call) {
    using P = Provider<Input, Output>;
    // Inputs go out without delay or debounce, and with no retries a failure goes to the error
    // sink instead of the same bill or approval being sent again.
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return std::make_shared<P>(
        configuration, [api = dependencies.api, call](const Input& input) -> AnyPublisher<Output, Error> {
            // The client is looked up for each input, not when the provider is built, so one
            // registered in the container later is still found. With none at all the call ends as
            // an ordinary API error and takes the usual error path.
            auto client = api ? api : Container::shared().optional<VeslApiScannerPlusProtocol>();
            if (!client)
                return Fail<Output>(Error(APIError::general()));
            return call(*client, input);
        });
}

// Empty for errors that carry no API status. Comparisons rely on this: an empty value equals
// neither 400 nor 502, so such errors fall through to the general cases.
std::optional<std::int64_t> statusOf(const Error& error) {
    if (const auto* api = error.as<APIError>())
        return api->status;
    return std::nullopt;
}

} // namespace

bool ScannerPlusViewModel::holdsPairingCode(std::string_view text) {
    return matchesPattern(text, ScannerConstants::pairingCodePattern);
}

// The providers must exist before the observers run, because these subscribe to the providers'
// publishers.
ScannerPlusViewModel::ScannerPlusViewModel(State initial, Dependencies dependencies)
    : storage(resolvedStorage(dependencies.storage))
    , state(this, std::move(initial))
    , scheduler_(dependencies.scheduler ? dependencies.scheduler : MainQueue::scheduler()) {
    pairProvider = makeProvider<std::string, Void>(
        dependencies, scheduler_,
        [](const VeslApiScannerPlusProtocol& api, const std::string& id) { return api.approvePairing(id); });
    submitProvider = makeProvider<SubmitInput, Void>(
        dependencies, scheduler_, [](const VeslApiScannerPlusProtocol& api, const SubmitInput& input) {
            // `first` is the encoded bill and `second` the session identifier, in the order
            // `handleQrBill` packs them. Both are strings, so a swap would still compile.
            return api.submitScannedData(input.first, input.second);
        });
    verifyProvider = makeProvider<std::string, ScannerPlusVerifyResponse>(
        dependencies, scheduler_, [](const VeslApiScannerPlusProtocol& api, const std::string& id) {
            return api.verifyPairingState(id);
        });
    observeState();
    observeScanner();
    observePairing();
    observeSubmission();
    observeVerification();
    observeLoading();
}

ScannerPlusViewModel::~ScannerPlusViewModel() {
    // Subscriptions end before any member is destroyed; the sinks on `state` and `scannedObject`
    // use `this` without a lifetime check.
    cancellables.clear();
}

void ScannerPlusViewModel::observeState() {
    // The store keeps only what the back-end approved: pairing again empties it, a pairing still
    // to be confirmed or approved leaves it as it is (see `observePairing`).
    state.publisher()
        .sink([this](const State& next) {
            if (!next.isPaired() && !next.sessionUUID())
                storage->setSessionUUID(std::nullopt);
        })
        .store(cancellables);
}

void ScannerPlusViewModel::observeScanner() {
    scannedObject.publisher()
        .sink([this](const std::optional<Scannable>& scanned) {
            if (scanned)
                handleScannedObject(*scanned);
        })
        .store(cancellables);
}

void ScannerPlusViewModel::observePairing() {
    // A weak token: sinks test it before they touch `this`, since an answer can arrive after the
    // model is destroyed.
    const auto alive = lifetime();
    pairProvider->output.publisher()
        .sink([this, alive](const std::optional<Void>& answer) {
            if (!answer || !alive.lock())
                return;
            // `handlePairingCode` has already put the identifier into `state`, so it is read back
            // from there. If the state was reset while the request ran, nothing is stored.
            if (state.peek().isPaired())
                storage->setSessionUUID(state.peek().sessionUUID());
            bannerType = Banner::successfulPairing;
            resumeScanningAfterDelay();
        })
        .store(cancellables);
    pairProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& error) {
            if (!error || !alive.lock())
                return;
            handlePairingError(*error);
            // Takes back the paired state that was set before the answer came. The state sink then
            // also empties the store.
            state = State::pairing();
            resumeScanningAfterDelay();
        })
        .store(cancellables);
}

void ScannerPlusViewModel::observeSubmission() {
    const auto alive = lifetime();
    submitProvider->output.publisher()
        .sink([this, alive](const std::optional<Void>& answer) {
            if (!answer || !alive.lock())
                return;
            bannerType = Banner::successfulSubmittingData;
            resumeScanningAfterDelay();
        })
        .store(cancellables);
    submitProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& error) {
            // Scanning is not resumed here, because `handleSubmissionError` decides that by
            // status.
            if (error && alive.lock())
                handleSubmissionError(*error);
        })
        .store(cancellables);
}

void ScannerPlusViewModel::observeVerification() {
    const auto alive = lifetime();
    verifyProvider->output.publisher()
        .sink([this, alive](const std::optional<ScannerPlusVerifyResponse>& answer) {
            if (!answer || !alive.lock())
                return;
            // An `ok` answer changes nothing on the screen; any other pairing state counts as a
            // lost session.
            if (answer->pairingState == ScannerPlusVerifyResponse::ScannerPlusPairingState::ok)
                return;
            bannerType = Banner::inactiveSession;
            // No resume is scheduled here, so scanning stays off until something else turns it on,
            // such as `resetPairing`.
            isScanning = false;
        })
        .store(cancellables);
    verifyProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& error) {
            if (error && alive.lock())
                handleVerificationError(*error);
        })
        .store(cancellables);
}

void ScannerPlusViewModel::observeLoading() {
    const auto alive = lifetime();
    // Gives each provider its own slot in `loading_`, so that one finishing can't hide another
    // that is still busy.
    auto watch = [this, alive](std::size_t index) {
        return [this, alive, index](const bool& loading) {
            if (!alive.lock())
                return;
            loading_[index] = loading;
            const bool any = loading_[0] || loading_[1] || loading_[2];
            // Written only on a real change. If pairing ends while verification still loads, the
            // slots go from 1,0,1 to 0,0,1, `any` stays true and observers hear nothing.
            if (any != isLoading.peek())
                isLoading = any;
        };
    };
    pairProvider->isLoading.publisher().sink(watch(0)).store(cancellables);
    submitProvider->isLoading.publisher().sink(watch(1)).store(cancellables);
    verifyProvider->isLoading.publisher().sink(watch(2)).store(cancellables);
}

// Entry point for camera scans and for the identifiers that `handleAppear` and `confirmPairing`
// put into `scannedObject`. The same QR code is read as a pairing code while unpaired and as a
// bill once paired.
void ScannerPlusViewModel::handleScannedObject(const Scannable& scanned) {
    // While the user decides on a route's pairing, the camera pairs with nothing else.
    if (!isScanning || pairingToConfirm.peek())
        return;
    if (state.peek().isPaired())
        handleQrBill(scanned.payslip());
    else
        handlePairingCode(scanned.qrCode());
}

void ScannerPlusViewModel::handlePairingCode(const ScannedQRCode* code) {
    if (code && code->code && holdsPairingCode(*code->code)) {
        // The whole text is the session's identifier, not only the part that matched.
        const std::string identifier = *code->code;
        // Stops scanning first, so that further camera hits on the same code are dropped while the
        // request runs.
        isScanning = false;
        pairProvider->input = identifier;
        // Set before the back-end has approved: the success sink needs the identifier from here,
        // and the error sink goes back to pairing.
        state = State::paired(identifier);
        return;
    }
    // Scanning stays on, so the user can simply try the next code. A null `code` ends here too.
    bannerType = Banner::wrongQrCodeScannedError;
}

void ScannerPlusViewModel::handleQrBill(const ScannedPayslip* bill) {
    const auto& identifier = state.peek().sessionUUID();
    // A bill needs all four: a payslip, the QR type, its text and a session to send it to. Lacking
    // any of them, the banner is shown and nothing is sent.
    if (bill && bill->type == ScannedPayslip::PayslipType::qrBill && bill->code && identifier) {
        auto scannedData = base64Encoded(std::string_view(*bill->code));
        isScanning = false;
        submitProvider->input = SubmitInput(std::move(scannedData), *identifier);
        return;
    }
    bannerType = Banner::invalidQrBillScannedError;
}

// Offline has its own banner; other network failures, and errors that are no `URLError`, get the
// general one.
void ScannerPlusViewModel::handleURLError(const Error& error) {
    const auto* urlError = error.as<URLError>();
    bannerType = urlError && urlError->code == URLError::Code::notConnectedToInternet ? Banner::offlineError
                                                                                      : Banner::generalError;
}

void ScannerPlusViewModel::handlePairingError(const Error& error) {
    if (error.is<URLError>())
        handleURLError(error);
    else if (statusOf(error) == 400)
        bannerType = Banner::wrongQrCodeScannedError;
    else
        bannerType = Banner::generalError;
}

// Network errors are sorted out first, as they have no status. For the rest, 504 gives the timeout
// banner, 400 the invalid bill, and a status such as 500 the general one.
void ScannerPlusViewModel::handleSubmissionError(const Error& error) {
    const auto status = statusOf(error);
    if (error.is<URLError>())
        handleURLError(error);
    else if (status == 504)
        bannerType = Banner::timeoutError;
    else if (status == 502)
        bannerType = Banner::inactiveSession;
    else if (status == 400)
        bannerType = Banner::invalidQrBillScannedError;
    else
        bannerType = Banner::generalError;
    // The web session is gone: nothing more is sent until the user pairs again.
    if (status != 502)
        resumeScanningAfterDelay();
}

void ScannerPlusViewModel::handleVerificationError(const Error& error) {
    // A network failure says nothing about the session, so only a banner is shown and scanning is
    // left as it was.
    if (error.is<URLError>()) {
        handleURLError(error);
        return;
    }
    bannerType = Banner::inactiveSession;
    isScanning = false;
}

void ScannerPlusViewModel::resumeScanningAfterDelay() {
    // The token travels with the task, because the model may be gone when the delay has passed.
    scheduler_->schedule(resumeDelay, [this, alive = lifetime()] {
        if (alive.lock())
            isScanning = true;
    });
}

void ScannerPlusViewModel::handleAppear() {
    // One turn later: the loaders have then taken the session state they start with, which
    // before a login would drop a load begun at once.
    scheduler_->schedule([this, alive = lifetime()] {
        if (!alive.lock())
            return;
        const auto& current = state.peek();
        if (current.isPaired()) {
            verifyPairedSession();
            return;
        }
        // Not paired but with an identifier: this is a pairing handed in from outside, still
        // waiting for an answer. Without an identifier the screen just waits for a scan.
        const auto& identifier = current.sessionUUID();
        if (!identifier)
            return;
        // A pairing that came from outside is never approved without the user's word; one that
        // is no pairing code at all is refused as a scanned one would be.
        if (holdsPairingCode(*identifier))
            pairingToConfirm = *identifier;
        else
            scannedObject = Scannable(ScannedQRCode{.isSupported = true, .code = *identifier});
    });
}

void ScannerPlusViewModel::confirmPairing() {
    // A copy, since the property is cleared below while the value is still needed.
    auto identifier = pairingToConfirm.peek();
    if (!identifier)
        return;
    // Must be cleared before `scannedObject` is set, because `handleScannedObject` ignores
    // whatever arrives while a confirmation is open.
    pairingToConfirm = std::nullopt;
    const auto& current = state.peek();
    // The state may have moved on while the question was shown; an answer to an old question then
    // pairs nothing.
    if (current.isPaired() || current.sessionUUID() != identifier)
        return;
    scannedObject = Scannable(ScannedQRCode{.isSupported = true, .code = *identifier});
}

void ScannerPlusViewModel::declinePairing() {
    if (!pairingToConfirm.peek())
        return;
    pairingToConfirm = std::nullopt;
    // Refusing the new pairing falls back to the session approved earlier, which is checked again
    // as it may have ended meanwhile.
    if (const auto& approved = storage->sessionUUID()) {
        state = State::paired(*approved);
        verifyPairedSession();
    } else {
        state = State::pairing();
    }
}

void ScannerPlusViewModel::verifyPairedSession() {
    const auto& current = state.peek();
    if (current.isPaired() && current.sessionUUID())
        verifyProvider->input = *current.sessionUUID();
}

// Going back to pairing without an identifier also empties the store, through the sink in
// `observeState`.
void ScannerPlusViewModel::resetPairing() {
    bannerType = std::nullopt;
    state = State::pairing();
    resumeScanningAfterDelay();
}

} // namespace hvk
