#pragma once
// `SecurityDocumentContentView`: the key-information document of a security in the document viewer,
// with a share button; a warning banner while the last preparation or download failed.
#include "VestrelTrading/SecurityDocument/SecurityDocumentContentViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct SecurityDocumentContentView {
    /// Called once, when the screen first shows; creating the model starts the preparation.
    StateObjectFactory<SecurityDocumentContentViewModel> makeViewModel;

    static constexpr std::string_view identifier = "security_document";

    bool operator==(const SecurityDocumentContentView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
