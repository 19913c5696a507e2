#pragma once
// The demo's contracts: a device holds one account of the strong-authentication service per
// contract, so deleting a contract's activation on this device also ends that account, and the
// app's next synchronisation removes the contract's local data.
#include <string>

namespace hvk {

class StrongAuthService;

/// Drops the service's account of `userId` when its only device is `deviceId`; an account that
/// another device of the user still holds stays (the service drops accounts by user only).
/// Returns whether it dropped one.
bool dropDemoContractAccount(StrongAuthService& service, const std::string& userId,
                             const std::string& deviceId);

} // namespace hvk
