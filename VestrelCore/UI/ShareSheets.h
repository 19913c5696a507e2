#pragma once
// The system share sheet inside declarative screens: `ActivityView` (presented by its caller as
// a sheet for an item), `ShareSheetView` (reports through a flag when the share sheet has
// finished), `ShareSheetModifier` (a share button in the toolbar) and
// `MediumDetentsShareSheetModifier` (a half-height sheet while a caller's flag is set). The
// device's share sheet offers what the items allow: a file to download, a text or link to copy.
#include "foundation/Data.h"
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hvk {

/// One thing to share: bytes (a PDF document in memory), a URL (a file URL shares the file) or a
/// text.
using ActivityItemValue = std::variant<Data, URL, std::string>;

/// An activity of the app offered beside the system's; `perform` gets the items when chosen.
struct UIActivity {
    std::string activityTitle;
    std::function<void(const std::vector<ActivityItemValue>& items)> perform;
};

/// The share glyph of a document viewer's toolbar: scaled to fit 25 by 25 points, centred, so the
/// symbol keeps its proportions.
AnyView documentShareIcon();

struct ActivityView {
    std::vector<ActivityItemValue> activityItems;
    std::optional<std::vector<UIActivity>> applicationActivities = std::nullopt;

    AnyView body(ViewContext& cx) const;
};

struct ShareSheetView {
    Binding<bool> presented;
    std::vector<ActivityItemValue> activityItems;
    std::optional<std::vector<UIActivity>> applicationActivities = std::nullopt;

    AnyView body(ViewContext& cx) const;
};

struct ShareSheetModifier {
    std::vector<ActivityItemValue> activityItems;

    AnyView body(const AnyView& content, ViewContext& cx) const;
};

struct MediumDetentsShareSheetModifier {
    Binding<bool> isPresented;
    std::vector<ActivityItemValue> activityItems;

    AnyView body(const AnyView& content) const;
};

/// `View.shareSheet(item:)`.
AnyView shareSheet(const AnyView& view, ActivityItemValue item);
/// `View.mediumDetentsShareSheet`.
AnyView mediumDetentsShareSheet(const AnyView& view, Binding<bool> isPresented,
                                std::vector<ActivityItemValue> activityItems);

} // namespace hvk
