#pragma once
// The app-update screen: the mandatory form offers only the store, the optional one also a skip.
#include "VestrelCore/Models/StartupRecords.h"
#include "foundation/URL.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

struct AppUpdateView {
    /// Read from the shared configuration when the view is made.
    URL appStoreUrl;
    AppUpdateCheckData data;
    std::function<void(const std::optional<std::string>&)> optionalAppUpdateAction;

    AppUpdateView(AppUpdateCheckData data, std::function<void(const std::optional<std::string>&)> action);

    AnyView body() const;
};

} // namespace hvk
