#pragma once
// The module of the host "qrwizard": "//qrwizard?fileURL=<file URL>" scans a shared PDF, PNG or
// JPEG for a QR bill (after the login when no one is logged in); "//qrwizard/invalidFile" is the
// screen for a file without a usable bill. Only files in the app's inbox or its temporary folder
// are read: any other path is answered with nothing, as a missing file is.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <filesystem>
#include <optional>
#include <string_view>

namespace hvk {

struct QRWizardModule {
    static constexpr std::string_view host = "qrwizard";

    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    static void registerDependencies() {}
    static void prepareForSearch() {}
    /// Never an entry: the wizard is reached only with a file.
    static SearchPublisher search(std::string_view text,
                                  const std::optional<SearchModel::Result::Context>& context);

    /// The folder the app stores files opened from outside in; set once at start.
    static void setInboxFolder(const std::filesystem::path& folder);
    /// A file URL of a PDF, PNG or JPEG inside the inbox or the app's temporary folder, after
    /// resolving "..", and links.
    static bool isReadableFile(const URL& fileURL);
};

} // namespace hvk
