/*
 * Opens the system settings by handing a fixed URL to `SystemURLOpener`; text that does not parse
 * opens nothing.
 */
#include "VestrelCore/App/OpenSettingsClient.h"

#include "VestrelCore/App/SystemURLOpener.h"
#include "foundation/URL.h"

namespace hvk {

namespace {
// The platform's open-settings URL text.
constexpr const char* openSettingsURLString = "app-settings:";
} // namespace

const OpenSettingsClient& OpenSettingsClient::live() {
    // Built on the first call, then shared by later ones.
    static const OpenSettingsClient client{[] {
        if (auto url = URL::parse(openSettingsURLString))
            SystemURLOpener::open(*url);
    }};
    return client;
}

} // namespace hvk
