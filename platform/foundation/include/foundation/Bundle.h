#pragma once
// `Bundle`: a folder of resources with an information dictionary ("Info.json").
#include "foundation/URL.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class Bundle {
public:
    /// The app's resources, located once: $HVK_RESOURCES; <executable dir>/resources;
    /// <executable dir>/../share/hvk/resources; the build tree's and the install tree's resource
    /// folders. Its generated files are those the build wrote into its own folder, when it is there.
    static const Bundle& main();

    /// Where the app's resources are, given the places to look, in the order above; none when no
    /// candidate is an existing folder.
    struct SearchPlaces {
        std::optional<std::filesystem::path> environment;
        std::optional<std::filesystem::path> executableDirectory;
        std::vector<std::filesystem::path> fallbacks;
    };
    static std::optional<std::filesystem::path> findResourceRoot(const SearchPlaces& places);

    /// A bundle rooted at an existing folder; none when it is not one. With `generated`, a file
    /// missing in the folder is looked for there too: what a build writes in its own folder
    /// rather than in the sources.
    static std::optional<Bundle> at(const std::filesystem::path& folder,
                                    const std::optional<std::filesystem::path>& generated = std::nullopt);
    /// The bundle in the sub-folder `name` of this one (e.g. "Core.bundle"), with the generated
    /// files of the same sub-folder; none when missing.
    std::optional<Bundle> bundle(std::string_view name) const;

    const std::filesystem::path& resourcePath() const { return root_; }

    /// The file "<subdirectory>/<name>.<extension>" of this bundle when it exists. `name` may hold
    /// folders itself; names that leave the bundle (absolute, "..") find nothing.
    std::optional<std::filesystem::path> path(std::string_view name, std::string_view extension = {},
                                              std::string_view subdirectory = {}) const;
    std::optional<URL> url(std::string_view name, std::string_view extension = {},
                           std::string_view subdirectory = {}) const;
    /// The file's bytes; none when it is missing or unreadable.
    std::optional<std::string> contents(std::string_view name, std::string_view extension = {},
                                        std::string_view subdirectory = {}) const;

    /// The text value of an information dictionary key; none when missing or not a text.
    std::optional<std::string> object(std::string_view infoDictionaryKey) const;
    const std::map<std::string, std::string, std::less<>>& infoDictionary() const { return info_; }

private:
    explicit Bundle(std::filesystem::path root,
                    std::optional<std::filesystem::path> generated = std::nullopt);
    std::filesystem::path root_;
    std::optional<std::filesystem::path> generated_;
    std::map<std::string, std::string, std::less<>> info_;
};

} // namespace hvk
