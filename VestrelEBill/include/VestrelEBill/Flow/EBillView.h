#pragma once
// `EBillView`: the e-bill screen, a frame around what the shared `EBillViewModel` puts into
// `route`: the registration screen, or the portal in the guarded web view (page scripts on but no
// bridge, nothing outside the allow list opened, the sign-on address in no history). It has its title, a
// loading overlay, the login and general error screens, and the hidden link that pushes the
// account selection.
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "foundation/URL.h"
#include "ui/View.h"

#include <memory>
#include <string_view>
#include <vector>

namespace hvk {

struct EBillView {
    std::shared_ptr<EBillViewModel> viewModel;
    /// The configuration's allow list (`urlWhiteList`).
    std::vector<URL> urlWhiteList;

    static constexpr std::string_view identifier = "ebill_screen";

    /// The allow list the content gets: the configuration's, then the route itself.
    static std::vector<URL> allowList(const std::vector<URL>& urlWhiteList, const std::optional<URL>& route);

    bool operator==(const EBillView& other) const {
        return viewModel == other.viewModel && urlWhiteList == other.urlWhiteList;
    }
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
