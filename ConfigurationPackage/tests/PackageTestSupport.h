#pragma once
// What several of the package's tests read from the source tree.
#include "testmain/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hvk::ConfigurationPackage::package_test {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The keys of ConfigurationPackage/Keys.txt, in order.
inline std::vector<std::string> listedKeys() {
    std::vector<std::string> keys;
    std::istringstream list(
        readFile(std::filesystem::path(testSourceDir()) / "ConfigurationPackage/Keys.txt"));
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line.front() != '#')
            keys.push_back(line);
    return keys;
}

} // namespace hvk::ConfigurationPackage::package_test
