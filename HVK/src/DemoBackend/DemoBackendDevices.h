#pragma once
// The device activations under "fut/activations" as the demonstration back-end keeps them: a
// contract's list (its first activated device brings two further devices along, so the demo
// has other devices to remove), the challenge that activates a further device (a QR code as a
// PNG data URI, with its validity), and removals. Only a signed request removes an activation:
// the signature of an activated device of the same contract, never a session alone.
#include "DemoBackend/DemoBackendState.h"
#include "json/JSONValue.h"

#include <string>
#include <string_view>

namespace hvk {

/// Names of the further devices a contract starts with, and the same in German.
inline constexpr const char* demoCompanionDeviceNames[] = {"Family tablet", "Work phone"};
inline constexpr const char* demoCompanionDeviceNamesGerman[] = {"Familien-Tablet", "Geschäftshandy"};

/// Adds the further devices to `userId`'s contract unless it has any activation yet; they hold no
/// key of this demo, so they never sign a request. True when anything was added.
bool addDemoCompanionDevices(DemoBackendState& state, const std::string& userId, double now);

/// The answer of GET "fut/activations": the contract's activations in the order they came, the
/// further devices named in the language asked for (`german`), as the bank names them.
JSONValue demoActivationList(const DemoBackendState& state, const std::string& userId, bool german = false);

/// The answer of POST "fut/activations": the QR code of `activationCode` as a PNG data URI and
/// its validity in milliseconds.
JSONValue demoActivationChallenge(const std::string& activationCode, double validitySeconds);

/// Removes `userId`'s activation `deviceId` and the sessions of that device; true when one went.
bool removeDemoActivation(DemoBackendState& state, const std::string& userId, std::string_view deviceId);

} // namespace hvk
