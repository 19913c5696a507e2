/*
 * Enrols a demo user with a simulated SDK, opens a login session for that user and shows the
 * session's code next to a button that opens the scanner. The model's start() runs the chain:
 * enrolment, then session, then code, and last the status "Ready", which is the only value that
 * enables the button. The scan is built over the same client and unlock helper that were enrolled,
 * so it can find the session that waits. What the scan decides comes back through three
 * destination closures, which answer with a plain caption screen.
 */
#include "QrScanGallery.h"
#include "DemoCaption.h"
#include "GallerySdk.h"

#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelOneApp/Futurae/FuturaeClient.h"
#include "VestrelOneApp/Pin/FuturaePinEntryScreens.h"
#include "VestrelOneApp/QRScan/QRCodeScanView.h"
#include "VestrelOneApp/QRScan/QRCodeScanViewModel.h"
#include "VestrelOneApp/Unlock/FuturaeUnlockHelper.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/Keychain.h"
#include "localauth/SimulatedDevice.h"
#include "reactive/Reactive.h"
#include "strongauth/StrongAuthSdk.h"
#include "strongauth/StrongAuthService.h"
#include "ui/Views.h"

#include <memory>
#include <string>

namespace hvk::gallery {

namespace {

constexpr const char* qrScanUserId = "gallery-user";
constexpr const char* qrScanPin = "246813";

/// One visit's service, SDK, client and unlock helper, and the login session to scan.
struct QrScanGalleryModel : ObservableObject, std::enable_shared_from_this<QrScanGalleryModel> {
    // Declared first because members are initialised in declaration order and the next three copy
    // their pointers out of it.
    GallerySdk sdk{"gallery-qr-scan"};
    std::shared_ptr<StrongAuthService> service = sdk.service;
    std::shared_ptr<FuturaeClient> client = sdk.client;
    std::shared_ptr<FuturaeUnlockHelper> helper = sdk.helper;
    // Shown to the reader and also tested by body, so the exact word "Ready" matters.
    Published<std::string> status{this, "Enrolling"};
    Published<std::string> loginCode{this, ""};
    CancellableSet work;

    void start();
    /// A new scan screen for signing over this visit's SDK.
    std::shared_ptr<QRCodeScanViewModel> makeScan() const {
        return QRCodeScanViewModel::make(QRCodeScanViewModel::ScanningType::signing,
                                         {MainQueue::scheduler(), nullptr, client, helper});
    }
};

void QrScanGalleryModel::start() {
    // The subscription is stored in the model's own set, so a strong capture would make the model
    // keep itself alive. weak_from_this() needs an owning shared_ptr, so this cannot run from the
    // constructor.
    std::weak_ptr<QrScanGalleryModel> weak = weak_from_this();
    // Left unlocked: the scan looks the session up at once.
    sdk.enrol(qrScanUserId, qrScanPin, false, [weak](std::optional<std::string> failure) {
           auto self = weak.lock();
           if (!self)
               return;
           // No session is made on failure; the code stays empty and the button stays disabled.
           if (failure) {
               self->status = "Enrolment failed: " + *failure;
               return;
           }
           const auto session = self->service->createSession(StrongAuthSessionKind::login, qrScanUserId);
           // Set before the status, so the button is not enabled while the code is still empty.
           self->loginCode = self->service->onlineQRCode(session.sessionId);
           self->status = "Ready";
       })
        .store(work);
}

std::string sessionText(const FuturaeSessionInfo& session) {
    return "user " + session.userId + ", session " + session.sessionId;
}

/// What the scan chose, as a caption: the page shows the scan's decision, not the next screen.
QRCodeScanDestinations captionDestinations() {
    // Captures nothing and is copied into each destination, so the closures stay valid after this
    // function returns.
    auto screen = [](std::string text) {
        return VStack({.alignment = HAlign::leading, .spacing = 12},
                      {caption(std::move(text), "qr_scan_gallery_result"), Spacer()})
            .padding(16)
            .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
            .navigationTitle("Scan result");
    };
    return {
        .webLogin = [screen](const FuturaeSessionInfo& session) { return screen("Web login: " + sessionText(session)); },
        .transactionSigning =
            [screen](const std::optional<FuturaeSessionInfo>& session) {
                // The session is optional here, and without one the caption says "no session"
                // instead of reading through an empty optional.
                return screen("Transaction signing: " + (session ? sessionText(*session) : std::string("no session")));
            },
        .offlineSigning = [screen](const std::string& code) {
            // Shows the length and not the code itself. size() counts bytes, so a non-ASCII
            // character counts more than once.
            return screen("Offline signing of a code of " + std::to_string(code.size()) + " characters");
        },
    };
}

} // namespace

AnyView QrScanGalleryPage::body(ViewContext& cx) const {
    auto model = cx.stateObject([] {
        auto made = std::make_shared<QrScanGalleryModel>();
        made->start();
        return made;
    });
    // An exact match: "Enrolling" and "Enrolment failed: ..." both leave the scanner closed.
    const bool ready = model->status.value() == "Ready";
    auto& scanning = cx.state<bool>(false);
    return VStack({.alignment = HAlign::leading, .spacing = 12},
                  {
                      Text("QR scan for signing").font(Font::headline),
                      caption("A pending e-banking login waits; its QR code reads:", "qr_scan_gallery_hint"),
                      caption(model->loginCode.value(), "qr_scan_gallery_code"),
                      caption(model->status.value(), "qr_scan_gallery_status"),
                      Button("Open the scanner", [scanning] { scanning = true; })
                          .disabled(!ready)
                          .accessibilityIdentifier("qr_scan_gallery_open"),
                      Spacer(),
                  })
        .padding(16)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .background(NavigationLink(scanning.binding(),
                                   [model] {
                                       // The closure holds the model strongly, so the service and
                                       // the session outlast the scan. The scan model is made
                                       // inside it, so each run of the closure starts a new scan.
                                       return model->helper->unlockView(
                                           AnyView(QRCodeScanView(model->makeScan(), captionDestinations())));
                                   }))
        .navigationTitle("QR scan")
        .accessibilityIdentifier("qr_scan_gallery");
}

} // namespace hvk::gallery
