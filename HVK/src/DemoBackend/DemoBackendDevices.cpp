/*
 * Keeps the device entries in the shared back-end state and turns them into JSON answers. Entries
 * are tied to a contract by user id, and both listing and removal filter on it. The functions
 * change the state in memory alone; two of them return whether anything changed, so the caller
 * knows whether to save.
 */
#include "DemoBackend/DemoBackendDevices.h"

#include "DemoBackend/DemoQRPicture.h"
#include "foundation/Base64.h"

#include <algorithm>
#include <cstdint>

namespace hvk {

bool addDemoCompanionDevices(DemoBackendState& state, const std::string& userId, double now) {
    const bool hasAny = std::any_of(state.devices.begin(), state.devices.end(),
                                    [&](const DemoDevice& d) { return d.userId == userId; });
    // An entry of any kind counts, so a repeated call adds nothing, and a contract that already
    // has its first device stored gets no companions.
    if (hasAny)
        return false;
    // For user u7 the ids become companion-1-u7 and companion-2-u7; the user id at the end keeps
    // them apart between contracts.
    int number = 0;
    for (const auto* name : demoCompanionDeviceNames)
        state.devices.push_back(
            {userId, "companion-" + std::to_string(++number) + "-" + userId, "", name, now});
    return true;
}

JSONValue demoActivationList(const DemoBackendState& state, const std::string& userId, bool german) {
    JSONValue::Array list;
    for (const auto& d : state.devices) {
        if (d.userId != userId)
            continue;
        std::string name = d.displayName;
        // Both the id prefix and the stored English name must match, so a device that merely
        // shares a companion's name keeps it.
        for (std::size_t index = 0; german && index < std::size(demoCompanionDeviceNames); ++index)
            if (d.deviceId.starts_with("companion-") && name == demoCompanionDeviceNames[index])
                name = demoCompanionDeviceNamesGerman[index];
        list.push_back(JSONValue::object(
            {{"id", JSONValue::string(d.deviceId)}, {"displayName", JSONValue::string(name)}}));
    }
    return JSONValue::array(std::move(list));
}

JSONValue demoActivationChallenge(const std::string& activationCode, double validitySeconds) {
    const auto picture = qrCodePNG(activationCode);
    const auto milliseconds = static_cast<std::int64_t>(validitySeconds * 1000);
    return JSONValue::object({
        {"activationQrcodeDataUri", JSONValue::string("data:image/png;base64," + base64Encoded(picture))},
        {"expiresInMilliseconds", JSONValue::number(std::to_string(milliseconds))},
    });
}

bool removeDemoActivation(DemoBackendState& state, const std::string& userId, std::string_view deviceId) {
    const auto before = state.devices.size();
    std::erase_if(state.devices,
                  [&](const DemoDevice& d) { return d.deviceId == deviceId && d.userId == userId; });
    if (state.devices.size() == before)
        return false;
    // Reached only after a device went, so an unknown id or another user's leaves the sessions
    // alone.
    std::erase_if(state.sessions, [&](const DemoSession& s) { return s.deviceId == deviceId; });
    return true;
}

} // namespace hvk
