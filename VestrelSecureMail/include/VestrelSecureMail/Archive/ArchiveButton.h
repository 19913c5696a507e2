#pragma once
// The archive control of the mail list and the mail details: a tap asks for confirmation in an
// action sheet, and only its destructive button runs the archiving the creator hands in.
#include "ui/View.h"

#include <functional>

namespace hvk {

struct ArchiveButton {
    /// The confirmation sheet's flag as it starts (the creator gives false).
    bool showingConfirmation = false;
    std::function<void()> archiveAction;

    static constexpr const char* identifier = "securemail_archive_button";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
