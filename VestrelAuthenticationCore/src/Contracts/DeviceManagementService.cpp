/*
 * Answers device and activation requests from fixed data in memory, without a network call. The
 * device service delivers each answer after one second on a scheduler, which gives the calling
 * screens time to show their loading state, while the activation deletions answer without delay.
 */
#include "VestrelAuthenticationCore/Contracts/DeviceManagementService.h"
#include "VestrelAuthenticationCore/Contracts/VeslOneAppMCMDProtocol.h"

#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <chrono>

namespace hvk {

DeviceManagementServiceOfflineMocks::DeviceManagementServiceOfflineMocks()
    : currentDevice{"5b2e7c1a-94d3-4f60-8a1b-2c3d4e5f6a7b", "iPhone 15 Pro"}
    , otherDevices{{"d8c7b6a5-4e3f-4a2b-9c1d-0e9f8a7b6c5d", "iPhone 13 mini"},
                   {"1f2e3d4c-5b6a-4798-8877-665544332211", "iPad Air"}} {}

// A scheduler set on the object takes precedence over the main queue. It is looked up for each
// request, so a change applies from the next request on.
SchedulerPtr DeviceManagementServiceOfflineMocks::answerScheduler() const {
    return scheduler ? scheduler : MainQueue::scheduler();
}

AnyPublisher<DevicesOfContract, Error> DeviceManagementServiceOfflineMocks::getDevices() {
    return Just(DevicesOfContract{currentDevice, otherDevices})
        .setFailureType<Error>()
        .delay(std::chrono::seconds(1), answerScheduler());
}

AnyPublisher<DeviceActivationChallenge, Error> DeviceManagementServiceOfflineMocks::getActivationChallenge() {
    return Just(DeviceActivationChallenge{sampleActivationQrCode})
        .setFailureType<Error>()
        .delay(std::chrono::seconds(1), answerScheduler());
}

// The device is ignored and success is reported. otherDevices stays unchanged, so a later
// getDevices still lists the device that was deleted.
AnyPublisher<Void, Error> DeviceManagementServiceOfflineMocks::deleteDevice(const Device&) {
    return Just(Void{}).setFailureType<Error>().delay(std::chrono::seconds(1), answerScheduler());
}

AnyPublisher<Void, Error> DeviceManagementServiceOfflineMocks::deleteDeviceUnsigned(const Device&) {
    return Just(Void{}).setFailureType<Error>().delay(std::chrono::seconds(1), answerScheduler());
}

// This and the two overloads below have no delay and no scheduler, so callers must cope with an
// answer that arrives while they are still subscribing.
AnyPublisher<Void, Error> VeslOfflineMocksOneAppMCMD::deleteActivation(const Device&) const {
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<Void, Error> VeslOfflineMocksOneAppMCMD::deleteActivationUnsigned(const Device&) const {
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<Void, Error> VeslOfflineMocksOneAppMCMD::deleteActivation(const Contract&) const {
    return Just(Void{}).setFailureType<Error>();
}

} // namespace hvk
