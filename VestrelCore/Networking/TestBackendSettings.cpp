/*
 * Keeps one process-wide settings value, read from the environment on first use unless one was set
 * before. Reading and replacing it take the same mutex, and callers get a copy, so environment
 * changes after the first read go unnoticed.
 */
#include "VestrelCore/Networking/TestBackendSettings.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace hvk {
namespace {

std::mutex settingsMutex;
std::optional<TestBackendSettings> settings;

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

} // namespace

TestBackendSettings TestBackendSettings::fromEnvironment() {
    TestBackendSettings result;
    result.signingKey = environment("HVK_TEST_BACKEND_SIGNING_KEY");
    result.issuer = environment("HVK_TEST_BACKEND_ISSUER").value_or("");
    if (auto tenant = environment("HVK_TEST_BACKEND_TENANT")) {
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(tenant->data(), tenant->data() + tenant->size(), number);
        // The whole text must be a number: "12" gives 12, while "12a", " 12" and a value too large
        // for 64 bits give 0.
        result.tenant = (error == std::errc() && end == tenant->data() + tenant->size()) ? number : 0;
    }
    return result;
}

TestBackendSettings TestBackendSettings::current() {
    std::lock_guard lock(settingsMutex);
    if (!settings)
        settings = fromEnvironment();
    return *settings;
}

void TestBackendSettings::setCurrent(TestBackendSettings value) {
    std::lock_guard lock(settingsMutex);
    settings = std::move(value);
}

} // namespace hvk
