/*
 * Takes a scanned text through activation or signing and publishes the state the scanner screen
 * follows. A scan sets viewState to loading and stores code, which pauses the camera; the text
 * then goes to the authentication client or, for signing, is sorted into offline and online codes.
 * Success stores what destination() needs before viewState changes, and a rejected code brings the
 * scanner back. make() has to be used to create a model, as the subscriptions are set up only by
 * start().
 */
#include "VestrelOneApp/QRScan/QRCodeScanViewModel.h"

#include "OneAppServices.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "di/Container.h"
#include "reactive/Reactive.h"

#include <chrono>

namespace hvk {

std::shared_ptr<QRCodeScanViewModel> QRCodeScanViewModel::make(ScanningType scanningType) {
    auto& container = Container::shared();
    return make(scanningType, {oneapp::resolveMainQueue(), container.resolve<OneAppAuthenticationProtocol>(),
                               container.resolve<FuturaeProtocol>(), container.resolve<FuturaeUnlocking>()});
}

// start() cannot move into the constructor: it uses weak_from_this(), which yields an empty
// pointer until make_shared has finished.
std::shared_ptr<QRCodeScanViewModel> QRCodeScanViewModel::make(ScanningType scanningType, Dependencies dependencies) {
    auto model = std::make_shared<QRCodeScanViewModel>(scanningType, std::move(dependencies));
    model->start();
    return model;
}

// The web login hint is shown from the beginning when signing and stays off for activation.
QRCodeScanViewModel::QRCodeScanViewModel(ScanningType scanningType, Dependencies dependencies)
    : webLoginInfoBannerPresented(this, scanningType == ScanningType::signing)
    , dependencies_(std::move(dependencies))
    , scanningType_(scanningType) {
    // A caller may leave the queue null; it is filled in here because start() and both scan paths
    // deliver on it.
    if (!dependencies_.mainQueue)
        dependencies_.mainQueue = oneapp::resolveMainQueue();
}

// Both flags are derived from other published values, so change code or viewState rather than the
// flags. The weak pointer keeps the subscriptions, which the model owns, from owning the model in
// turn.
void QRCodeScanViewModel::start() {
    const auto& main = dependencies_.mainQueue;
    std::weak_ptr<QRCodeScanViewModel> weak = weak_from_this();
    // The camera pauses while a code is being handled and runs again when it is cleared.
    resumeScanningSubscription =
        assignWeakly(code.publisher().map([](const std::optional<std::string>& text) { return !text.has_value(); })
                         .receiveOn(main),
                     &QRCodeScanViewModel::resumeScanning, weak);
    // The next screen follows a successful scan after a second.
    codeScannedSuccessfullySubscription =
        assignWeakly(viewState.publisher()
                         .map([](QRCodeScanViewState state) { return state == QRCodeScanViewState::scanningSuccess; })
                         .receiveOn(main)
                         .delay(std::chrono::seconds(1), main),
                     &QRCodeScanViewModel::codeScannedSuccess, weak);
}

// A result without text is a failed scan: the banner goes up and code is cleared, while viewState
// stays as it is.
void QRCodeScanViewModel::handleScanResult(const ActivationCodeScannerView::ScanResult& result) {
    const auto* text = std::get_if<std::string>(&result);
    if (!text) {
        invalidQRCode = true;
        code = std::nullopt;
        return;
    }
    viewState = QRCodeScanViewState::loading;
    // Besides pausing the camera, the stored text is what destination() later hands to offline
    // signing.
    code = *text;
    runPath(*text);
}

void QRCodeScanViewModel::runPath(const std::string& text) {
    if (scanningType_ == ScanningType::activation)
        activate(text);
    else
        sign(text);
}

// Submits the code and reacts to the outcome on the main queue. An invalid enrollment counts as a
// bad code and returns to the scanner; other failures go to error and leave viewState at loading.
void QRCodeScanViewModel::activate(const std::string& text) {
    std::weak_ptr<QRCodeScanViewModel> weak = weak_from_this();
    dependencies_.authClient->submitActivationCode(text, ActivationCodeType::qrCode)
        .receiveOn(dependencies_.mainQueue)
        .sink(
            [weak, text](const Completion<OneAppAuthError>& completion) {
                auto self = weak.lock();
                if (!self || completion.isFinished())
                    return;
                const auto& failure = completion.error();
                if (failure.is<OneAppAuthError::temporaryWithResume>()) {
                    // Set before error, because the view reads it when the error makes it rebuild.
                    // A retry stores the code again and repeats the same path with the same text,
                    // without a new scan.
                    self->retryAction = [weak, text] {
                        if (auto model = weak.lock()) {
                            model->code = text;
                            model->runPath(text);
                        }
                    };
                    self->error = failure;
                } else if (failure.is<OneAppAuthError::invalidEnrollment>()) {
                    self->invalidCode();
                } else {
                    self->error = failure;
                }
            },
            [weak](const Void&) {
                if (auto self = weak.lock())
                    self->viewState = QRCodeScanViewState::scanningSuccess;
            })
        .store(cancellables);
}

// Offline codes succeed at once with no request, online codes need an unlock and a session lookup,
// and other types are rejected.
void QRCodeScanViewModel::sign(const std::string& text) {
    const auto type = dependencies_.futuraeClient->qrCodeType(text);
    if (type == SDKQRCodeType::offline) {
        signingType = SigningType::offline;
        viewState = QRCodeScanViewState::scanningSuccess;
        return;
    }
    if (type != SDKQRCodeType::online)
        return invalidCode();

    // "userId:sessionToken"; without a colon both parts are empty.
    const auto colon = text.find(':');
    // Only the first colon splits: "u1:ab:c" gives the user id "u1" and the token "ab:c".
    std::string userId = colon == std::string::npos ? std::string() : text.substr(0, colon);
    std::string token = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    std::weak_ptr<QRCodeScanViewModel> weak = weak_from_this();
    auto client = dependencies_.futuraeClient;
    // The session is requested only after the unlock has succeeded. A failure of either step ends
    // in the same completion handler and is treated as an invalid code.
    dependencies_.unlockHelper->unlock()
        .receiveOn(dependencies_.mainQueue)
        .flatMap([client, userId, token](const Void&) { return client->getSessionInfoSessionToken(userId, token); })
        .receiveOn(dependencies_.mainQueue)
        .sink(
            [weak](const Completion<Error>& completion) {
                auto self = weak.lock();
                if (self && completion.isFailure())
                    self->invalidCode();
            },
            [weak](const FuturaeSessionInfo& session) {
                auto self = weak.lock();
                if (!self)
                    return;
                // Type and session are stored before viewState reports success, so destination()
                // finds both. Session types other than login lead to transaction signing.
                self->signingType = session.type == FuturaeSessionInfo::SessionType::login
                                        ? SigningType::webLogin
                                        : SigningType::transactionSigning;
                self->sessionInfo = session;
                self->viewState = QRCodeScanViewState::scanningSuccess;
            })
        .store(cancellables);
}

// Clearing code is what lets the camera run again, so the three assignments belong together.
void QRCodeScanViewModel::invalidCode() {
    viewState = QRCodeScanViewState::qrCodeScan;
    invalidQRCode = true;
    code = std::nullopt;
}

// Works out the next screen from stored state alone and changes nothing. Missing data leads to the
// general error, except for transaction signing, which passes on an empty session.
QRCodeScanViewModel::Destination::Value QRCodeScanViewModel::destination() const {
    if (scanningType_ == ScanningType::activation)
        return Destination::activationNextStep{};
    if (!signingType)
        return Destination::generalSigningError{};
    switch (*signingType) {
    case SigningType::webLogin:
        if (sessionInfo)
            return Destination::webLogin{*sessionInfo};
        return Destination::generalSigningError{};
    case SigningType::transactionSigning:
        return Destination::transactionSigning{sessionInfo};
    case SigningType::offline:
        if (code.value())
            return Destination::offlineSigning{*code.value()};
        return Destination::generalSigningError{};
    }
    return Destination::generalSigningError{};
}

} // namespace hvk
