#pragma once
// Dials the bank's support numbers through the system's URL opener.
#include "foundation/URL.h"

#include <functional>
#include <optional>
#include <string_view>

namespace hvk {

struct CallCenter {
    CallCenter() = delete;

    static void callGeneralSupport();
    static void callMenuSupport();

    /// "tel://" + the number without spaces; none only when that is no URL.
    static std::optional<URL> telephoneURL(std::string_view number);

    /// Sets the system's URL opener (`SystemURLOpener`). Without one a dialled number goes
    /// nowhere, as on a device that cannot call.
    using URLOpener = std::function<void(const URL&)>;
    static void setURLOpener(URLOpener opener);

private:
    static void dial(std::string_view number);
};

} // namespace hvk
