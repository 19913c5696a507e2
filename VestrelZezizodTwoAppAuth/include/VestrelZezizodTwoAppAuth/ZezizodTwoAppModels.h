#pragma once
// The request bodies of the two-app calls and the answer of the device-token calls. Keys are the
// member names; absent optional members are left out when written.
#include "VestrelAuthenticationCore/ZezizodResponseModels.h"
#include "json/CodingKeys.h"

#include <optional>
#include <string>

namespace hvk {

struct PublicKeyJwkAttributes {
    std::string crv;
    std::string x;
    std::string y;
    std::string kty;
    std::optional<std::string> kid;
    static constexpr auto codingKeys =
        json::keys(json::key("crv", &PublicKeyJwkAttributes::crv), json::key("x", &PublicKeyJwkAttributes::x),
                   json::key("y", &PublicKeyJwkAttributes::y), json::key("kty", &PublicKeyJwkAttributes::kty),
                   json::key("kid", &PublicKeyJwkAttributes::kid));
    friend bool operator==(const PublicKeyJwkAttributes&, const PublicKeyJwkAttributes&) = default;
};

struct RegisterDeviceTokenBodyAttributes {
    std::optional<std::string> label;
    PublicKeyJwkAttributes publicJwk;
    std::optional<std::string> serial;
    static constexpr auto codingKeys =
        json::keys(json::key("label", &RegisterDeviceTokenBodyAttributes::label),
                   json::key("publicJwk", &RegisterDeviceTokenBodyAttributes::publicJwk),
                   json::key("serial", &RegisterDeviceTokenBodyAttributes::serial));
    friend bool operator==(const RegisterDeviceTokenBodyAttributes&,
                           const RegisterDeviceTokenBodyAttributes&) = default;
};

struct RegisterDeviceTokenBodyData {
    std::string type;
    std::optional<RegisterDeviceTokenBodyAttributes> attributes;
    static constexpr auto codingKeys =
        json::keys(json::key("type", &RegisterDeviceTokenBodyData::type),
                   json::key("attributes", &RegisterDeviceTokenBodyData::attributes));
    friend bool operator==(const RegisterDeviceTokenBodyData&, const RegisterDeviceTokenBodyData&) = default;
};

struct RegisterDeviceTokenBody {
    RegisterDeviceTokenBodyData data;
    static constexpr auto codingKeys = json::keys(json::key("data", &RegisterDeviceTokenBody::data));
    friend bool operator==(const RegisterDeviceTokenBody&, const RegisterDeviceTokenBody&) = default;
};

struct SetAppPinBody {
    std::string newPassword;
    static constexpr auto codingKeys = json::keys(json::key("newPassword", &SetAppPinBody::newPassword));
};

struct DeviceTokenCheckBody {
    std::string jwt;
    static constexpr auto codingKeys = json::keys(json::key("jwt", &DeviceTokenCheckBody::jwt));
};

struct AppPinCheckBody {
    std::string username;
    std::string password;
    static constexpr auto codingKeys = json::keys(json::key("username", &AppPinCheckBody::username),
                                                  json::key("password", &AppPinCheckBody::password));
};

struct DeviceTokenDataAttributes {
    std::string validTo;
    std::optional<std::string> challenge;
    std::optional<std::string> label;
    std::optional<std::string> serial;
    static constexpr auto codingKeys =
        json::keys(json::key("validTo", &DeviceTokenDataAttributes::validTo),
                   json::key("challenge", &DeviceTokenDataAttributes::challenge),
                   json::key("label", &DeviceTokenDataAttributes::label),
                   json::key("serial", &DeviceTokenDataAttributes::serial));
    friend bool operator==(const DeviceTokenDataAttributes&, const DeviceTokenDataAttributes&) = default;
};

struct DeviceTokenResponseData {
    std::string id;
    std::string type;
    std::optional<DeviceTokenDataAttributes> attributes;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &DeviceTokenResponseData::id), json::key("type", &DeviceTokenResponseData::type),
        json::key("attributes", &DeviceTokenResponseData::attributes));
    friend bool operator==(const DeviceTokenResponseData&, const DeviceTokenResponseData&) = default;
};

using DeviceTokenResponse = ZezizodDocument<ZezizodAuthenticationResponseMeta, DeviceTokenResponseData>;

} // namespace hvk
