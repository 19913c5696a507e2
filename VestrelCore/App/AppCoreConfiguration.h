#pragma once
// The configuration files AppCore reads once when it is made.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct StyleConfigModel;
struct GlobalMenuConfigModel;

struct AppCoreConfiguration {
    std::shared_ptr<const StyleConfigModel> themes;
    std::optional<std::vector<std::string>> defaultShortcuts;
    std::optional<std::vector<std::string>> tabs;
    std::shared_ptr<const GlobalMenuConfigModel> globalMenuConfig;

    /// From the shared configuration object; a missing file leaves its value none.
    static AppCoreConfiguration fromDefaultConfig();
};

} // namespace hvk
