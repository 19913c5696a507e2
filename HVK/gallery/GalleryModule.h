#pragma once
// The test build's gallery (host "gallery"): the demonstration screens that the end-to-end tests
// and benchmarks drive, and the pages that exercise the shell. Registered after the app's own
// modules, only in a build with the gallery.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/App/Searchable.h"

#include <any>
#include <memory>
#include <optional>
#include <string_view>

namespace hvk {

class DemoModel;

struct GalleryModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);
    /// The gallery's tab entries, for the tab bar page.
    static SearchPublisher search(std::string_view text, const std::optional<SearchModel::Result::Context>& context);

    /// What the demonstration screens show of the device; one for the process.
    static const std::shared_ptr<DemoModel>& model();
};

} // namespace hvk
