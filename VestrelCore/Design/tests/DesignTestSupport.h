#pragma once
// Helpers shared by the design tests: the repository's files and a font provider in the
// process-wide container.
#include "VestrelCore/Design/FontProvider.h"
#include "di/Container.h"
#include "testmain/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace hvk::design_test {

inline std::filesystem::path sourceDir() {
    return hvk::testSourceDir();
}

inline std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The app's registration of the font provider, as the tests of styles need it.
inline void ensureFontProvider() {
    auto& container = Container::shared();
    if (!container.optional<FontProvider>())
        registerFontProvider(container);
}

} // namespace hvk::design_test
