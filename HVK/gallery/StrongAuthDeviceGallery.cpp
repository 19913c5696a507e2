#include "StrongAuthDeviceGallery.h"
#include "DemoCaption.h"

#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/Keychain.h"
#include "strongauth/StrongAuthSdk.h"
#include "ui/Views.h"

#include <memory>
#include <string>

namespace hvk::gallery {

namespace {

constexpr const char* devicePin = "135790";

struct StrongAuthDeviceModel : ObservableObject, std::enable_shared_from_this<StrongAuthDeviceModel> {
    ScopedTemporaryDirectory folder{"gallery-strongauth-device"};
    std::shared_ptr<StrongAuthSdk> sdk;
    Published<std::string> status{this, "Not enrolled"};

    void start() {
        auto shared = Container::shared().optional<StrongAuthSdkEnvironment>();
        if (!shared || !shared->service) {
            status = "No strong-authentication service in this app";
            return;
        }
        StrongAuthSdkEnvironment environment = *shared;
        environment.keychain = std::make_shared<Keychain>(folder.path() / "keychain", environment.device);
        environment.dataFolder = folder.path() / "sdk";
        environment.callbackQueue = MainQueue::scheduler();
        environment.pinHashIterations = 1000;
        try {
            sdk = StrongAuthSdk::launch(
                SDKConfiguration{"gallery-device", "gallery-device-key", "https://strongauth.gallery.invalid/", {}},
                environment);
        } catch (const StrongAuthError& error) {
            status = "The SDK did not start: " + error.description();
        }
    }

    void enrol(const std::string& shortCode) {
        if (!sdk)
            return;
        status = "Enrolling";
        std::weak_ptr<StrongAuthDeviceModel> weak = weak_from_this();
        sdk->enrollWithShortCodeAndSetupPin(shortCode, devicePin, [weak](StrongAuthResult<StrongAuthNothing> result) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!result.ok()) {
                self->status = "Enrolment failed: " + result.error().description();
                return;
            }
            const auto accounts = self->sdk->accounts();
            self->status = "Enrolled as " + (accounts.empty() ? std::string("?") : accounts.back().userId.value_or("?"));
        });
    }
};

} // namespace

AnyView StrongAuthDeviceGalleryPage::body(ViewContext& cx) const {
    auto model = cx.stateObject([] {
        auto made = std::make_shared<StrongAuthDeviceModel>();
        made->start();
        return made;
    });
    auto& code = cx.state<std::string>("");
    return VStack({.alignment = HAlign::leading, .spacing = 12},
                  {
                      Text("A second device").font(Font::headline),
                      caption("Enrols at the app's strong-authentication service with a short code from the "
                              "device panel.",
                              "strongauth_device_hint"),
                      TextField("Short code", code.binding()).accessibilityIdentifier("strongauth_device_code"),
                      Button("Enrol", [model, code] { model->enrol(*code); })
                          .disabled(!model->sdk)
                          .accessibilityIdentifier("strongauth_device_enrol"),
                      caption(model->status.value(), "strongauth_device_status"),
                      Spacer(),
                  })
        .padding(16)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .navigationTitle("Strong-auth device")
        .accessibilityIdentifier("strongauth_device");
}

} // namespace hvk::gallery
