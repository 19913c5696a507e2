#include "DemoBackend/DemoBackendState.h"

#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "security/OwnerOnlyFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hvk {

DemoBackendState loadDemoBackendState(const std::filesystem::path& folder) {
    const auto file = folder / demoBackendStateFileName;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::stringstream text;
    text << in.rdbuf();
    try {
        return JSONDecoder().decode<DemoBackendState>(text.str());
    } catch (const std::exception& error) {
        throw std::runtime_error("the demonstration back-end's state in " + file.string() +
                                 " cannot be used: " + error.what());
    }
}

void saveDemoBackendState(const std::filesystem::path& folder, const DemoBackendState& state) {
    createOwnerOnlyFolder(folder);
    const auto text = JSONEncoder().encode(state);
    replaceOwnerOnlyFile(folder / demoBackendStateFileName, byteView(text));
}

} // namespace hvk
