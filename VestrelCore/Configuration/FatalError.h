#pragma once
// Stopping the program on a programming or packaging error (a broken configuration file, a member
// only a specialisation provides). The default handler prints "<file>:<line>: Fatal error: <message>"
// to the standard error and ends the process with status 1; tests install a handler that records the message, after which
// `fatalError` throws `FatalErrorStop` instead of returning.
#include <functional>
#include <stdexcept>
#include <string>

namespace hvk {

/// Where a call was written. Stands in for std::source_location, which this standard library only
/// offers with a compiler builtin that clang 14 lacks; both compilers have the file and line ones.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE()) noexcept {
        return SourceLocation(file, line);
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr unsigned line() const noexcept { return line_; }

private:
    constexpr SourceLocation(const char* file, unsigned line)
        : file_(file)
        , line_(line) {}
    const char* file_;
    unsigned line_;
};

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
                             SourceLocation location = SourceLocation::current());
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
