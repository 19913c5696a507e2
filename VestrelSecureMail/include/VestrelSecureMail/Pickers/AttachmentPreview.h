#pragma once
// `AttachmentPreview`: a downloaded or picked attachment shown in a sheet while a binding holds its
// file URL, as the system's quick preview does: a PDF in the document viewer, a JPEG, PNG or GIF
// picture, a text file as text, anything else as "cannot be previewed" with its name. A done
// button clears the binding. Use `View.attachmentPreview(url)` on the screen that opens it.
#include "foundation/URL.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <optional>
#include <string_view>

namespace hvk {

struct AttachmentPreview {
    URL url;

    static constexpr std::string_view identifier = "securemail_attachment_preview";

    AnyView body(ViewContext& cx) const;
};

/// Presents `AttachmentPreview` in a sheet while `url` holds a URL; closing it clears `url`.
AnyView attachmentPreview(const AnyView& content, Binding<std::optional<URL>> url);

} // namespace hvk
