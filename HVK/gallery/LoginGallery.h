#pragma once
// The gallery page "//gallery/login" of the test build: the login screens in their states, one
// pushed screen each (the welcome screen waiting and not activated, the login run waiting, with
// its check mark, its follow-up steps and each error screen, and the logged-out screens).
#include "ui/View.h"

namespace hvk::gallery {

struct LoginGalleryPage {
    AnyView body() const;
};

} // namespace hvk::gallery
