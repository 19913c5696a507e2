/*
 * Finds the package's resource bundle and keeps it for the rest of the process. The candidate
 * folders are built from the main bundle and the path of the binary holding this code, and the
 * locator takes the first that yields a bundle.
 */
#include "ConfigurationPackage/resource_bundle_accessor.h"

#include "VestrelCore/Configuration/FatalError.h"

#include <dlfcn.h>

namespace hvk::ConfigurationPackage {
namespace {

namespace fs = std::filesystem;

// Only here to ask which binary holds the package's code.
class BundleFinder {
public:
    static std::optional<fs::path> codeFile() {
        std::error_code error;
        Dl_info info{};
        // A relative name would be resolved against the current folder, which need not be the one
        // the program was started in, so only an absolute one is used.
        if (dladdr(reinterpret_cast<const void*>(&BundleFinder::codeFile), &info) != 0 && info.dli_fname &&
            fs::path(info.dli_fname).is_absolute()) {
            auto file = fs::canonical(info.dli_fname, error);
            if (!error)
                return file;
        }
        // The program itself, whose name dladdr gives only as it was started.
        auto program = fs::read_symlink("/proc/self/exe", error);
        if (error)
            return std::nullopt;
        return program;
    }
};

} // namespace

std::vector<fs::path> resourceBundleCandidates() {
    std::vector<fs::path> candidates{Bundle::main().resourcePath()};
    if (auto code = BundleFinder::codeFile()) {
        // These folders follow the binary that holds this code: for a shared library they lie
        // beside the library, not the program.
        candidates.push_back(code->parent_path() / "resources");
        candidates.push_back(code->parent_path());
    }
    return candidates;
}

std::optional<Bundle> findResourceBundle(const std::vector<fs::path>& candidates) {
    for (const auto& folder : candidates)
        if (auto bundle = Bundle::at(folder / resourceBundleName))
            return bundle;
    return std::nullopt;
}

ResourceBundleLocator::ResourceBundleLocator(std::function<std::vector<fs::path>()> candidates)
    : candidates_(std::move(candidates)) {}

const Bundle& ResourceBundleLocator::bundle() {
    // A failed search is kept as well: `bundle_` stays empty and no later call searches again.
    // Only an exception from the search leaves the flag unset for another try.
    std::call_once(once_, [this] { bundle_ = findResourceBundle(candidates_()); });
    if (!bundle_)
        fatalError("unable to find bundle named ConfigurationPackage_ConfigurationPackage",
                   "ConfigurationPackage/resource_bundle_accessor", 44);
    return *bundle_;
}

const Bundle& resourceBundle() {
    // The local static is built on first use, so nothing is searched for at program start.
    static ResourceBundleLocator locator(resourceBundleCandidates);
    return locator.bundle();
}

} // namespace hvk::ConfigurationPackage
