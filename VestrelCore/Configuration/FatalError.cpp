#include "VestrelCore/Configuration/FatalError.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace hvk {

namespace {

std::mutex& handlerMutex() {
    static std::mutex mutex;
    return mutex;
}

FatalErrorHandler& installedHandler() {
    static FatalErrorHandler handler;
    return handler;
}

} // namespace

void fatalError(const std::string& message, SourceLocation location) {
    fatalError(message, location.file_name(), location.line());
}

void fatalError(const std::string& message, std::string file, unsigned line) {
    FatalErrorReport report{message, std::move(file), line};
    FatalErrorHandler handler;
    {
        std::lock_guard lock(handlerMutex());
        handler = installedHandler();
    }
    if (!handler) {
        std::fprintf(stderr, "%s:%u: Fatal error: %s\n", report.file.c_str(), report.line,
                     report.message.c_str());
        // A clean stop with status 1: an abort would leave a core dump for what is a packaging fault,
        // and running exit handlers while other threads still work could crash after the message.
        std::fflush(nullptr);
        std::_Exit(1);
    }
    handler(report);
    throw FatalErrorStop(std::move(report));
}

FatalErrorHandler setFatalErrorHandler(FatalErrorHandler handler) {
    std::lock_guard lock(handlerMutex());
    return std::exchange(installedHandler(), std::move(handler));
}

ScopedFatalErrorTrap::ScopedFatalErrorTrap()
    : previous_(setFatalErrorHandler([](const FatalErrorReport&) {})) {}

ScopedFatalErrorTrap::~ScopedFatalErrorTrap() {
    setFatalErrorHandler(std::move(previous_));
}

} // namespace hvk
