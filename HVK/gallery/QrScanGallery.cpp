#include "QrScanGallery.h"
#include "DemoCaption.h"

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

constexpr const char* qrScanSdkId = "gallery-qr-sdk";
constexpr const char* qrScanSdkKey = "gallery-qr-sdk-key";
constexpr const char* qrScanUserId = "gallery-user";
constexpr const char* qrScanPin = "246813";

/// One visit's service, SDK, client and unlock helper, and the login session to scan.
struct QrScanGalleryModel : ObservableObject, std::enable_shared_from_this<QrScanGalleryModel> {
    ScopedTemporaryDirectory folder{"gallery-qr-scan"};
    std::shared_ptr<StrongAuthService> service;
    std::shared_ptr<FuturaeClient> client;
    std::shared_ptr<FuturaeUnlockHelper> helper;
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
    auto device = Container::shared().optional<SimulatedDevice>();
    if (!device)
        device = std::make_shared<SimulatedDevice>();
    auto clock = StrongAuthClock::system();
    service = std::make_shared<StrongAuthService>(clock, folder.path() / "service");
    service->setSdkCredentials(qrScanSdkId, qrScanSdkKey);
    StrongAuthSdkEnvironment environment{service, device,
                                         std::make_shared<Keychain>(folder.path() / "keychain", device),
                                         folder.path() / "sdk", clock, MainQueue::scheduler(), 1000};
    const auto lock = FuturaeClient::lockConfiguration();
    auto launch = [environment, lock] {
        return StrongAuthSdk::launch(SDKConfiguration{qrScanSdkId, qrScanSdkKey, "https://strongauth.gallery.invalid/", lock},
                                     environment);
    };
    client = std::make_shared<FuturaeClient>(
        launch(), launch, std::make_shared<FuturaeClient::FuturaeNotificationDelegate>([] { return nullptr; }));
    auto fetcher = std::make_shared<BiometricsFetcherClient>(
        [] { return Empty<BiometricAuthenticationFactor, BiometricsFetcherError>(false); },
        []() -> std::optional<BiometricsFetcherError> { return BiometricsFetcherError::error; });
    auto defaults = Container::shared().optional<UserDefaultsClient>();
    helper = FuturaeUnlockHelper::make({client, defaults ? *defaults : UserDefaultsClient::live(), fetcher,
                                        MainQueue::scheduler(), std::make_shared<FuturaePinEntryScreens>()});

    std::weak_ptr<QrScanGalleryModel> weak = weak_from_this();
    auto enrolment = service->createEnrolment(qrScanUserId, "Gallery user");
    client->enrollQRCode(qrScanPin, enrolment.activationCode)
        .receiveOn(MainQueue::scheduler())
        .sink(
            [weak](const Completion<Error>& completion) {
                auto self = weak.lock();
                if (self && completion.isFailure())
                    self->status = "Enrolment failed: " + completion.error().description();
            },
            [weak](const Void&) {
                auto self = weak.lock();
                if (!self)
                    return;
                const auto session = self->service->createSession(StrongAuthSessionKind::login, qrScanUserId);
                self->loginCode = self->service->onlineQRCode(session.sessionId);
                self->status = "Ready";
            })
        .store(work);
}

std::string sessionText(const FuturaeSessionInfo& session) {
    return "user " + session.userId + ", session " + session.sessionId;
}

/// Until the confirmation screens are wired: what the scan chose, as a caption.
QRCodeScanDestinations captionDestinations() {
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
                return screen("Transaction signing: " + (session ? sessionText(*session) : std::string("no session")));
            },
        .offlineSigning = [screen](const std::string& code) {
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
                                       return model->helper->unlockView(
                                           AnyView(QRCodeScanView(model->makeScan(), captionDestinations())));
                                   }))
        .navigationTitle("QR scan")
        .accessibilityIdentifier("qr_scan_gallery");
}

} // namespace hvk::gallery
