#pragma once
// The test build's gallery (host "gallery"): the demonstration screens that the end-to-end tests
// and benchmarks drive, and the pages that exercise the shell. Registered after the app's own
// modules, only in a build with the gallery.
#include "VestrelCore/App/Modular.h"

#include <any>
#include <memory>
#include <optional>

namespace hvk {

class DemoModel;

struct GalleryModule {
    static std::optional<ModularResponse> response(const URL& url, const std::any& data);
    static bool canHandle(const URL& url, const std::any& data);

    /// What the demonstration screens show of the device; one for the process.
    static const std::shared_ptr<DemoModel>& model();
};

} // namespace hvk
