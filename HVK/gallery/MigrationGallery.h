#pragma once
// The gallery page "//gallery/migration" of the test build: the migration offer, the earlier
// app's PIN (135790 is right, 999999 fails for a while, 000000 asks for the terms, any other PIN
// is wrong and counts down the attempts), the PIN-forgotten page, the CrontoSign activation whose
// web login fails, meets an unsupported login method or hands back a code, and the terms step.
#include "ui/View.h"

namespace hvk::gallery {

struct MigrationGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
