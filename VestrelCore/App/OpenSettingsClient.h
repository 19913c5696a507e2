#pragma once
// Opens the app's page of the system settings.
#include <functional>

namespace hvk {

struct OpenSettingsClient {
    std::function<void()> run;

    static const OpenSettingsClient& live();
};

} // namespace hvk
