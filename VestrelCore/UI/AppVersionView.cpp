#include "VestrelCore/UI/AppVersionView.h"

#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

namespace hvk {

AnyView AppVersionView::body() const {
    const Bundle& source = bundle ? *bundle : Bundle::main();
    auto version = shortVersion(source);
    auto build = buildVersion(source);
    if (!version || !build)
        return {};
    return Text(L10n::profile_overview_app_version(*version, *build)).accessibilityIdentifier("app_version");
}

} // namespace hvk
