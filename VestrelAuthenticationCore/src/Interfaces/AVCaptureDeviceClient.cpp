#include "VestrelAuthenticationCore/Interfaces/AVCaptureDeviceClient.h"

#include "reactive/Future.h"

namespace hvk {

AVCaptureDeviceClient AVCaptureDeviceClient::live() {
    return AVCaptureDeviceClient{
        .authorizationStatus = [] { return CaptureSystem::current()->authorizationStatus(); },
        // The request starts when the future is made; the caller moves delivery to the main queue.
        .requestAccess =
            [](AVMediaType) {
                AnyPublisher<bool, Never> granted = Future<bool, Never>([](Promise<bool, Never> promise) {
                    CaptureSystem::current()->requestAccess([promise](bool answer) { promise.succeed(answer); });
                });
                return granted;
            },
    };
}

} // namespace hvk
