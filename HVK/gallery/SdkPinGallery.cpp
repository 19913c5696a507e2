/*
 * Enrols a demo user with an SDK that hard-locks after three wrong PINs, then lets the reader ask
 * for an unlock and see how the attempt ended. The model carries the state: start() enrols,
 * askForUnlock() runs one attempt through the unlock helper, and both finish by writing published
 * texts that body shows. The PIN screens find their services in the shared container, whose
 * factories reach the current model through a static weak pointer. body therefore records the
 * model and registers the services before it starts the enrolment.
 */
#include "SdkPinGallery.h"
#include "DemoCaption.h"
#include "GallerySdk.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockTexts.h"
#include "VestrelCore/Storage/UserDefaultsClient.h"
#include "VestrelOneApp/Futurae/FuturaeClient.h"
#include "VestrelOneApp/Pin/FuturaePinEntryScreens.h"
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

/// One visit's SDK, its client and the unlock helper, and what the last attempt came to.
struct SdkPinGalleryModel : ObservableObject, std::enable_shared_from_this<SdkPinGalleryModel> {
    // Three wrong PINs: the hard lock is reached before the app's own count locks the entry.
    GallerySdk sdk{"gallery-sdk-pin", 3};
    // These members copy from sdk, so they have to stay declared after it.
    std::shared_ptr<FuturaeClient> client = sdk.client;
    std::shared_ptr<FuturaeUnlockHelper> helper = sdk.helper;
    // A reference into sdk, so it must not be kept beyond the model's life.
    UserDefaultsClient& defaults = sdk.defaults;
    // body enables the button by the prefix "SDK" of this text, so a new wording must keep that
    // start for the ready states and avoid it for others.
    Published<std::string> status{this, "Enrolling"};
    Published<std::string> outcome{this, "none"};
    Published<int> activationsCleared{this, 0};
    CancellableSet work;

    // Weak, so that this static does not keep a closed page's model alive. The page opened last
    // overwrites it.
    static std::weak_ptr<SdkPinGalleryModel>& current() {
        static std::weak_ptr<SdkPinGalleryModel> model;
        return model;
    }

    void start();
    void askForUnlock();
    // Puts the SDK's lock state and the stored try count into one line, such as "SDK locked, wrong
    // PINs counted: 2". It takes a snapshot, so it has to be called again after each attempt.
    void refreshStatus() {
        status = std::string(client->isLocked() ? "SDK locked" : "SDK unlocked") +
                 ", wrong PINs counted: " + std::to_string(defaults.appPinTryCount());
    }
};

/// The services the SDK PIN screens resolve, pointing at the page shown last.
void installSdkPinGalleryServices() {
    // The container is shared by the whole process. The factories look the model up when they are
    // called and not when they are registered, and the first one returns null once the page is
    // gone.
    auto& container = Container::shared();
    container.register_<FuturaeProtocol>([]() -> std::shared_ptr<FuturaeProtocol> {
        auto model = SdkPinGalleryModel::current().lock();
        return model ? model->client : nullptr;
    });
    // A publisher that succeeds at once, reused for the calls whose result does not matter here.
    auto done = [] { return Just(Void{}).setFailureType<Error>(); };
    // The closures are matched by position, and several have the same shape, so swapping two could
    // still compile and change the behaviour. Most give a fixed answer at once.
    container.register_<AuthenticationProtocol>([done] {
        return std::make_shared<AuthClientFailing>(
            [done](std::shared_ptr<LAContext>) { return done(); }, done, [] { return Just(false).setFailureType<Error>(); },
            [done](AppPinSelectionOption) { return done(); },
            [](std::optional<std::string>, std::string) { return Just(true).setFailureType<Error>(); },
            [](std::string) { return Just(true).setFailureType<Error>(); }, [] { return true; }, [] { return false; },
            [] { return Just(Void{}).setFailureType<AuthenticationError>(); }, done,
            [](const std::function<void()>& completion) { completion(); },
            [] {
                // Counts the calls, so that the page shows when a hard lock has cleared the
                // activation.
                if (auto model = SdkPinGalleryModel::current().lock())
                    model->activationsCleared = model->activationsCleared.value() + 1;
            },
            [] { return false; }, done, [] { return false; });
    });
    container.register_<HardLockTextsProtocol>([] { return std::make_shared<OneAppHardLockTexts>(); });
}

void SdkPinGalleryModel::start() {
    std::weak_ptr<SdkPinGalleryModel> weak = weak_from_this();
    // Passes true where the QR scan page passes false to stay unlocked, so there is an unlock to
    // ask for. A failure text is left in place, which keeps the button disabled.
    sdk.enrol("gallery-user", sdkPinGalleryPin, true, [weak](std::optional<std::string> failure) {
           auto self = weak.lock();
           if (!self)
               return;
           if (failure)
               self->status = "Enrolment failed: " + *failure;
           else
               self->refreshStatus();
       })
        .store(work);
}

void SdkPinGalleryModel::askForUnlock() {
    // Set before subscribing, so that it cannot overwrite a result.
    outcome = "waiting";
    std::weak_ptr<SdkPinGalleryModel> weak = weak_from_this();
    // Results are moved to the main queue because they change published values that the page draws
    // from.
    helper->unlock()
        .receiveOn(MainQueue::scheduler())
        .sink(
            [weak](const Completion<Error>& completion) {
                // A normal finish is ignored, since the value handler has already recorded
                // "unlocked".
                auto self = weak.lock();
                if (!self || completion.isFinished())
                    return;
                self->outcome = "failed: " + completion.error().description();
                // A failed attempt may have changed the lock or the count, so the status line is
                // read again.
                self->refreshStatus();
            },
            [weak](const Void&) {
                if (auto self = weak.lock()) {
                    self->outcome = "unlocked";
                    self->refreshStatus();
                }
            })
        .store(work);
}

} // namespace

AnyView SdkPinGalleryPage::body(ViewContext& cx) const {
    // The order matters: the factories need current() to be set, and start() needs the model to be
    // owned by a shared_ptr already.
    auto model = cx.stateObject([] {
        auto made = std::make_shared<SdkPinGalleryModel>();
        SdkPinGalleryModel::current() = made;
        installSdkPinGalleryServices();
        made->start();
        return made;
    });
    auto& shown = *model;
    // A starts-with test: rfind with position 0 can match only at the front. "SDK locked, ..."
    // gives 0 and is ready, while "Enrolling" and "Enrolment failed: ..." are not.
    const bool ready = shown.status.value().rfind("SDK", 0) == 0;
    AnyView content =
        VStack({.alignment = HAlign::leading, .spacing = 12},
               {
                   Text("SDK PIN entry").font(Font::headline),
                   caption(std::string("Enrolled with the SDK PIN ") + sdkPinGalleryPin +
                               "; this SDK hard-locks after three wrong PINs.",
                           "sdk_pin_gallery_hint"),
                   caption(shown.status.value(), "sdk_pin_gallery_status"),
                   Button("Ask for the unlock", [model] { model->askForUnlock(); })
                       .disabled(!ready)
                       .accessibilityIdentifier("sdk_pin_gallery_unlock"),
                   caption("Last attempt: " + shown.outcome.value(), "sdk_pin_gallery_outcome"),
                   caption("Activations cleared: " + std::to_string(shown.activationsCleared.value()),
                           "sdk_pin_gallery_cleared"),
                   Spacer(),
               })
            .padding(16)
            .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
    // The page is wrapped by the same helper whose unlock() the button calls; another instance
    // would not know of that request.
    return model->helper->unlockView(std::move(content))
        .navigationTitle("SDK PIN")
        .accessibilityIdentifier("sdk_pin_gallery");
}

} // namespace hvk::gallery
