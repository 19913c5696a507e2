#pragma once
// A bundle in a temporary folder, filled file by file, for configuration tests.
#include "foundation/Bundle.h"
#include "foundation/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace hvk::fixtures {

class TestBundle {
public:
    TestBundle()
        : folder_("config-bundle") {}

    void write(std::string_view relativePath, std::string_view text) const {
        const auto path = folder_.path() / std::filesystem::path(relativePath);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void writeConfiguration(std::string_view name, std::string_view text) const {
        write("Configuration/" + std::string(name) + ".json", text);
    }
    Bundle bundle() const { return *Bundle::at(folder_.path()); }

private:
    ScopedTemporaryDirectory folder_;
};

inline constexpr std::string_view validUrlConfig = R"({
  "baseUrl": "https://api.test.invalid/base",
  "eDocumentsHostName": "https://docs.test.invalid/",
  "urlWhiteList": ["https://a.test.invalid/", "https://b.test.invalid/x"],
  "currentVersion": "v1",
  "contovistaBaseUrl": "https://fm.test.invalid/",
  "timeout": 25,
  "signLater": true,
  "eDocumentsDelayTime": 750,
  "eDocumentsMaxTries": 9,
  "pinning": [{"domain": "api.test.invalid", "description": "test pin", "includeSubdomains": true,
               "pins": [{"certificate": "test", "pkHash": "AAAA"}]}]
})";

} // namespace hvk::fixtures
