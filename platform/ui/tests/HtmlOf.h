#pragma once

#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"

#include <string>

namespace hvk {

// The page's HTML for a view rendered once in the test host.
inline std::string htmlOf(AnyView view, EnvironmentValues env = {}) {
    TestHost host(std::move(view), std::move(env));
    return renderHtml(host.tree());
}

} // namespace hvk
