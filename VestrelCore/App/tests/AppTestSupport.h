#pragma once
// Shared by the app-shell tests: a module whose answers a test sets per host, and the font
// provider that rendering screens needs.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/FontProvider.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace hvk::app_test {

using Answer = std::function<std::optional<ModularResponse>(const URL&, const std::any&)>;

/// A module type per tag; it serves the hosts the test gives it.
template <int Tag> struct ScriptedModule {
    static std::map<std::string, Answer>& answers() {
        static std::map<std::string, Answer> table;
        return table;
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        auto found = answers().find(url.host().value_or(""));
        if (found == answers().end() || !found->second)
            return std::nullopt;
        return found->second(url, data);
    }
    static bool canHandle(const URL& url, const std::any&) {
        return answers().count(url.host().value_or("")) > 0;
    }
    /// Registered once per process, in the order the tests first ask.
    static void ensureRegistered() {
        static bool registered = [] {
            AppCore::shared().register_<ScriptedModule>();
            return true;
        }();
        (void)registered;
    }
};

inline URL url(const char* text) {
    return *URL::parse(text);
}

inline ModularResponse textScreen(std::string text) {
    return ModularResponse::makeView([text] { return Text(text); });
}

inline void ensureFontProvider() {
    auto& container = Container::shared();
    if (!container.optional<FontProvider>())
        registerFontProvider(container);
}

} // namespace hvk::app_test
