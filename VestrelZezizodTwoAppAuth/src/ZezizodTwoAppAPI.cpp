#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppProtocol.h"

#include "di/Container.h"

namespace hvk {

namespace {
using TwoAppCase = ZezizodAPI::Endpoint::Case;
ZezizodAPI::Endpoint twoAppPlain(TwoAppCase kind) {
    return ZezizodAPI::Endpoint::plain(kind);
}
} // namespace

ZezizodTwoAppAPI::ZezizodTwoAppAPI()
    : api_(Container::shared().resolve<ZezizodAPIPublishersProtocol>()) {}

ZezizodTwoAppAPI::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppAPI::activationAccess(const std::string& loginToken) const {
    // The token travels only in its header, never in a body or the URL.
    return api_.request<ZezizodAuthenticationResponse>(
        twoAppPlain(TwoAppCase::activationAccess),
        std::map<std::string, std::string>{{"X-Login-Token", loginToken}});
}

ZezizodTwoAppAPI::Result<DeviceTokenResponse>
ZezizodTwoAppAPI::registerDeviceToken(const RegisterDeviceTokenBody& body) const {
    return api_.request<DeviceTokenResponse>(twoAppPlain(TwoAppCase::registerDeviceToken), body);
}

ZezizodTwoAppAPI::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppAPI::deleteOldDeviceToken(const std::string& deviceTokenId) const {
    return api_.request<ZezizodAuthenticationResponse>(
        ZezizodAPI::Endpoint::deleteOldDeviceToken(deviceTokenId));
}

ZezizodTwoAppAPI::Result<ZezizodAuthenticationResponse> ZezizodTwoAppAPI::appPinAccess() const {
    return api_.request<ZezizodAuthenticationResponse>(twoAppPlain(TwoAppCase::appPinAccess));
}

ZezizodTwoAppAPI::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppAPI::setAppPin(const SetAppPinBody& body) const {
    return api_.request<ZezizodAuthenticationResponse>(twoAppPlain(TwoAppCase::setAppPin), body);
}

ZezizodTwoAppAPI::Result<DeviceTokenResponse>
ZezizodTwoAppAPI::retrieveDeviceToken(const std::string& deviceTokenId) const {
    return api_.request<DeviceTokenResponse>(ZezizodAPI::Endpoint::retrieveDeviceToken(deviceTokenId));
}

ZezizodTwoAppAPI::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppAPI::deviceTokenCheck(const DeviceTokenCheckBody& body) const {
    return api_.request<ZezizodAuthenticationResponse>(twoAppPlain(TwoAppCase::deviceTokenCheck), body);
}

ZezizodTwoAppAPI::Result<ZezizodAuthenticationResponse> ZezizodTwoAppAPI::biometricsFallback() const {
    return api_.request<ZezizodAuthenticationResponse>(twoAppPlain(TwoAppCase::biometricsFallback));
}

ZezizodTwoAppAPI::Result<ZezizodAuthenticationResponse> ZezizodTwoAppAPI::appPinFallback() const {
    return api_.request<ZezizodAuthenticationResponse>(twoAppPlain(TwoAppCase::appPinFallback));
}

ZezizodTwoAppAPI::Result<ZezizodAuthenticationResponse>
ZezizodTwoAppAPI::passwordCheck(const AppPinCheckBody& body) const {
    return api_.request<ZezizodAuthenticationResponse>(twoAppPlain(TwoAppCase::passwordCheck), body);
}

} // namespace hvk
