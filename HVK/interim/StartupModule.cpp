// Until the start-up checks land: "//startup" shows the content it is given as it is.
#include "VestrelStartup/StartupModule.h"

#include "ui/View.h"

namespace hvk {

namespace {

bool isStartupHost(const URL& url) {
    auto host = url.host();
    return host && *host == "startup";
}

} // namespace

std::optional<ModularResponse> StartupModule::response(const URL& url, const std::any& data) {
    if (!isStartupHost(url))
        return std::nullopt;
    if (auto* content = std::any_cast<AnyView>(&data))
        return ModularResponse::makeView(*content);
    return std::nullopt;
}

bool StartupModule::canHandle(const URL& url, const std::any&) {
    return isStartupHost(url);
}

void StartupModule::registerDependencies() {}

} // namespace hvk
