#pragma once
// The activation QR code for a further device: asked of the back-end each time the screen
// appears. An answer whose code is not strict base64 of a PNG or JPEG picture fails like any
// other bad answer. A code stays until the next answer replaces it: its expiry is the back-end's,
// which refuses an expired code to the device that scans it.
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
    std::shared_ptr<ChallengeProvider> activationChallengeProvider;
    CancellableSet cancellables;

    /// Asks for a challenge unless a request runs.
    void requestChallenge();

    /// The picture of strict base64 text of PNG or JPEG bytes that decode; none otherwise.
    static std::optional<QRCodePicture> picture(const std::string& base64);

private:
    void show(const DeviceActivationChallenge& challenge);
    DeviceServices services_;
};

} // namespace hvk
