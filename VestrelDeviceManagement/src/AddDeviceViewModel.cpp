/*
 * Fetches the activation challenge through a provider and publishes its code as text and as a
 * checked picture. The provider's request rejects a code that is no picture, so such an answer
 * arrives as an error and never reaches show(). Three subscriptions set up in the constructor copy
 * the provider's output, error and loading flag into the published members.
 */
#include "VestrelDeviceManagement/AddDeviceViewModel.h"

#include "foundation/Base64.h"
#include "pickers/BitmapImage.h"

namespace hvk {

namespace {
// Judges by the leading bytes alone. The size is tested before any byte is read, so empty or short
// data falls through to none.
std::optional<std::string> pictureMimeType(const Data& bytes) {
    const auto& b = bytes;
    if (bytes.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G')
        return "image/png";
    if (bytes.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return "image/jpeg";
    return std::nullopt;
}
} // namespace

// Three checks in order of cost: the base64 text, the leading bytes, then a full decode, which
// catches data that only starts like a picture. The result keeps the text as given.
std::optional<QRCodePicture> AddDeviceViewModel::picture(const std::string& base64) {
    const auto bytes = base64Decoded(base64);
    if (!bytes)
        return std::nullopt;
    auto mimeType = pictureMimeType(*bytes);
    if (!mimeType || !BitmapImage::decode(*bytes))
        return std::nullopt;
    return QRCodePicture{std::move(*mimeType), base64};
}

AddDeviceViewModel::AddDeviceViewModel(DeviceServices services)
    : services_(services.resolved()) {
    ChallengeProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    // With no retries, a failed request reaches the error at once.
    configuration.retries = 0;
    configuration.scheduler = services_.scheduler;
    activationChallengeProvider =
        std::make_shared<ChallengeProvider>(configuration, [resolve = services_.service](const Void&) {
            // A code that is no picture is a bad answer: the general error, not a blank screen.
            return resolve()->getActivationChallenge().tryMap(
                [](const DeviceActivationChallenge& challenge) -> DeviceActivationChallenge {
                    if (!picture(challenge.activationQrCode))
                        throw Error(DeviceManagementServiceError::activationQRCodeNotFound);
                    return challenge;
                });
        });
    const auto alive = lifetime();
    activationChallengeProvider->output.publisher()
        .sink([this, alive](const std::optional<DeviceActivationChallenge>& challenge) {
            // An empty output is skipped, so a code already shown stays in place.
            if (challenge && alive.lock())
                show(*challenge);
        })
        .store(cancellables);
    activationChallengeProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& failure) {
            if (alive.lock())
                error = failure;
        })
        .store(cancellables);
    activationChallengeProvider->isLoading.publisher()
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

AddDeviceViewModel::~AddDeviceViewModel() {
    // The subscriptions capture this, so they are dropped while the published members still exist.
    cancellables.clear();
}

void AddDeviceViewModel::show(const DeviceActivationChallenge& challenge) {
    base64EncodedQRCode = challenge.activationQrCode;
    qrCodePicture = picture(challenge.activationQrCode);
}

void AddDeviceViewModel::requestChallenge() {
    activationChallengeProvider->reload(false);
}

} // namespace hvk
