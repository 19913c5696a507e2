// The file a QR wizard route ("hvkdemo://qrwizard?fileURL=" and a file URL) names: the input
// itself when its first byte is odd, else the input after the inbox's own URL (so that "..", links
// and escapes start where a reader is allowed). No crash; a file the wizard agrees to read lies
// below the inbox or the app's temporary folder once "..", "." and links are taken out.
#include "VestrelQRWizard/QRWizardModule.h"
#include "foundation/TemporaryDirectory.h"
#include "foundation/URL.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

const fs::path& inbox() {
    static const fs::path folder = [] {
        auto made = hvk::temporaryDirectory() / "Inbox";
        fs::create_directories(made);
        // Something to find: a bill inside, and one beside the folders.
        std::ofstream(made / "bill.pdf") << "%PDF-1.4\n";
        std::ofstream(hvk::temporaryDirectory().parent_path() / "outside.pdf") << "%PDF-1.4\n";
        hvk::QRWizardModule::setInboxFolder(made);
        return fs::canonical(made);
    }();
    return folder;
}

bool below(const fs::path& path, const fs::path& folder) {
    const auto p = path.string();
    const auto f = folder.string() + "/";
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = inbox();
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = (data[0] & 1) ? rest : "file://" + folder.string() + "/" + rest;
    // Only the route's test: its answer builds the scanner screen, whose services a fuzz target
    // does not have.
    if (const auto route = hvk::URL::parse("hvkdemo://qrwizard?fileURL=" + text))
        (void)hvk::QRWizardModule::canHandle(*route, std::any{});
    const auto file = hvk::URL::parse(text);
    if (!file || !hvk::QRWizardModule::isReadableFile(*file))
        return 0;
    std::error_code error;
    const auto path = fs::weakly_canonical(file->path(), error);
    const auto temporary = fs::canonical(hvk::temporaryDirectory(), error);
    if (!below(path, folder) && !below(path, temporary)) {
        std::fprintf(stderr, "qrwizard_route: %s is read from outside its folders\n", path.c_str());
        std::abort();
    }
    return 0;
}
