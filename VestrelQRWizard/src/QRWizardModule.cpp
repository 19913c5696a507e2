#include "VestrelQRWizard/QRWizardModule.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Scanner/FileScannerView.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelQRWizard/InvalidFileView.h"
#include "foundation/TemporaryDirectory.h"
#include "ui/Views.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <vector>

namespace hvk {

namespace {

std::mutex& foldersLock() {
    static std::mutex lock;
    return lock;
}

std::optional<std::filesystem::path>& inboxFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

/// The path with "." and ".." taken out and every link that exists followed; none when that fails.
std::optional<std::filesystem::path> resolved(const std::filesystem::path& path) {
    std::error_code error;
    auto result = std::filesystem::weakly_canonical(path, error);
    if (error)
        return std::nullopt;
    return result;
}

/// True when `path` lies below `folder` (both resolved), not when it is the folder itself.
bool liesBelow(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    if (folderEnd != folder.end())
        // A trailing separator leaves one empty last element of the folder.
        if (!(std::next(folderEnd) == folder.end() && folderEnd->empty()))
            return false;
    return pathAt != path.end() && !pathAt->empty();
}

/// Removes a file that lies in the inbox; any other is left where it is.
void removeHandedOverFile(const URL& fileURL) {
    std::optional<std::filesystem::path> inbox;
    {
        std::lock_guard guard(foldersLock());
        inbox = inboxFolder();
    }
    const auto path = resolved(fileURL.path());
    const auto base = inbox ? resolved(*inbox) : std::nullopt;
    if (!path || !base || !liesBelow(*path, *base))
        return;
    std::error_code ignored;
    std::filesystem::remove(*path, ignored);
}

const std::vector<SearchModel::Result>& searchResults() {
    static const std::vector<SearchModel::Result> none;
    return none;
}

} // namespace

void QRWizardModule::setInboxFolder(const std::filesystem::path& folder) {
    std::lock_guard guard(foldersLock());
    inboxFolder() = folder;
}

bool QRWizardModule::isReadableFile(const URL& fileURL) {
    if (!fileURL.isFileURL() || fileURL.host().value_or("") != "" || !AppCore::isSupportedFile(fileURL))
        return false;
    const auto path = resolved(fileURL.path());
    if (!path)
        return false;
    std::vector<std::filesystem::path> folders;
    {
        std::lock_guard guard(foldersLock());
        if (inboxFolder())
            folders.push_back(*inboxFolder());
    }
    // The folder of this process only: another process's files are none of its business.
    try {
        folders.push_back(temporaryDirectory());
    } catch (const std::filesystem::filesystem_error&) {
    }
    return std::any_of(folders.begin(), folders.end(), [&path](const std::filesystem::path& folder) {
        const auto base = resolved(folder);
        return base && liesBelow(*path, *base);
    });
}

bool QRWizardModule::canHandle(const URL& url, const std::any&) {
    const auto urlHost = url.host();
    return urlHost && *urlHost == host;
}

std::optional<ModularResponse> QRWizardModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    if (url.lastPathComponent() == "invalidFile")
        return ModularResponse::makeView([] { return AnyView(InvalidFileView{}); });
    const auto query = queryParameters(url);
    const auto file = query.find("fileURL");
    if (file == query.end())
        return std::nullopt;
    auto fileURL = URL::parse(file->second);
    if (!fileURL || !isReadableFile(*fileURL))
        return std::nullopt;
    // The presentation that shows the route brings the navigation stack the scanner pushes the
    // payment entry on, and the wizard its recipient form.
    return ModularResponse::makeView([fileURL = *fileURL] {
        FileScannerView scanner(fileURL);
        // A file without a bill is of no further use: its copy handed over goes with its screen.
        scanner.onInvalidFileGone = [fileURL] { removeHandedOverFile(fileURL); };
        return loginRequired(AnyView(std::move(scanner)));
    });
}

SearchPublisher QRWizardModule::search(std::string_view text,
                                       const std::optional<SearchModel::Result::Context>& context) {
    return filterResults(text, context, searchResults());
}

} // namespace hvk
