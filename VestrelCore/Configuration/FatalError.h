#pragma once
// Stopping the program on a programming or packaging error (a broken configuration file, a member
// only a specialisation provides). The default handler prints "<file>:<line>: Fatal error: <message>"
// to the standard error and aborts; tests install a handler that records the message, after which
// `fatalError` throws `FatalErrorStop` instead of returning.
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>

namespace hvk {

struct FatalErrorReport {
    std::string message;
    std::string file;
    unsigned line = 0;
};

using FatalErrorHandler = std::function<void(const FatalErrorReport&)>;

/// Thrown by `fatalError` when an installed handler returns.
class FatalErrorStop : public std::runtime_error {
public:
    explicit FatalErrorStop(FatalErrorReport report)
        : std::runtime_error(report.message)
        , report_(std::move(report)) {}
    const FatalErrorReport& report() const noexcept { return report_; }

private:
    FatalErrorReport report_;
};

[[noreturn]] void fatalError(const std::string& message,
                             std::source_location location = std::source_location::current());
[[noreturn]] void fatalError(const std::string& message, std::string file, unsigned line);

/// Replaces the process-wide handler; an empty one restores the default. Returns the previous one.
FatalErrorHandler setFatalErrorHandler(FatalErrorHandler handler);

/// For tests: while alive, `fatalError` throws `FatalErrorStop` instead of ending the process.
class ScopedFatalErrorTrap {
public:
    ScopedFatalErrorTrap();
    ~ScopedFatalErrorTrap();
    ScopedFatalErrorTrap(const ScopedFatalErrorTrap&) = delete;
    ScopedFatalErrorTrap& operator=(const ScopedFatalErrorTrap&) = delete;

private:
    FatalErrorHandler previous_;
};

} // namespace hvk
