#include "VestrelCore/Extensions/CertificateFiles.h"

#include "foundation/URL.h"

#include <fstream>
#include <iterator>

namespace hvk {

namespace {

std::optional<std::string> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return bytes;
}

} // namespace

std::vector<std::optional<Certificate>> certificates(const std::vector<std::string>& names,
                                                     const Bundle& bundle) {
    std::vector<std::optional<Certificate>> found;
    for (const std::string& name : names) {
        std::optional<std::string> bytes;
        if (auto url = URL::parse(name); url && url->isFileURL())
            bytes = fileBytes(url->path());
        else
            bytes = bundle.contents(name, "cer");
        if (!bytes)
            continue;
        try {
            found.emplace_back(Certificate::fromDER(dataFromString(*bytes)));
        } catch (const std::exception&) {
            found.emplace_back(std::nullopt);
        }
    }
    return found;
}

} // namespace hvk
