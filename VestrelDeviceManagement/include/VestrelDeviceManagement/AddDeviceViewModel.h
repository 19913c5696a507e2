#pragma once
// The activation QR code for a further device: asked of the back-end each time the screen
// appears. An answer whose code is not strict base64 of a PNG or JPEG picture fails like any
// other bad answer. The code is shown until the expiry the back-end sent with it; then it is
// dropped and the screen offers a new one.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelDeviceManagement/DeviceServices.h"
#include "reactive/Published.h"

#include <optional>
#include <string>

namespace hvk {

/// The picture of a code, ready to draw.
struct QRCodePicture {
    std::string mimeType;
    std::string base64;
    friend bool operator==(const QRCodePicture&, const QRCodePicture&) = default;
};

class AddDeviceViewModel final : public ObservableObject {
public:
    using ChallengeProvider = Provider<Void, DeviceActivationChallenge>;

    explicit AddDeviceViewModel(DeviceServices services = {});
    ~AddDeviceViewModel() override;

    Published<bool> isLoading{this, false};
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::optional<std::string>> base64EncodedQRCode{this, std::nullopt};
    /// The decoded picture of `base64EncodedQRCode`.
    Published<std::optional<QRCodePicture>> qrCodePicture{this, std::nullopt};
    /// The last code expired and was dropped.
    Published<bool> isExpired{this, false};
    std::shared_ptr<ChallengeProvider> activationChallengeProvider;
    CancellableSet cancellables;

    /// Asks for a challenge unless a request runs.
    void requestChallenge();

    /// The picture of strict base64 text of PNG or JPEG bytes that decode; none otherwise.
    static std::optional<QRCodePicture> picture(const std::string& base64);

private:
    void show(const DeviceActivationChallenge& challenge);
    DeviceServices services_;
    ScheduledTask expiry_;
};

} // namespace hvk
