#pragma once
// `MutedLogger`: the logger that modules hold where they report diagnostics. Every operation
// returns at once; nothing reaches any output, so no message can leak what it holds.
#include <string_view>

namespace hvk {

struct MutedLogger {
    void debug(std::string_view) const noexcept {}
    void info(std::string_view) const noexcept {}
    void notice(std::string_view) const noexcept {}
    void warning(std::string_view) const noexcept {}
    void error(std::string_view) const noexcept {}
    void fault(std::string_view) const noexcept {}
};

/// Diagnostic lines of debug builds ("NETPERF ..."): `compose` runs and its line goes to the
/// error output only in debug builds; release builds never call it. Never pass secrets.
template <class Compose> void debugDiagnostic(Compose&& compose);

void writeDebugDiagnostic(std::string_view line);

template <class Compose> void debugDiagnostic([[maybe_unused]] Compose&& compose) {
#ifndef NDEBUG
    writeDebugDiagnostic(compose());
#endif
}

} // namespace hvk
