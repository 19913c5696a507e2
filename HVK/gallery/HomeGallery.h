#pragma once
// The gallery page "//gallery/home" of the test build: the home screen of the demo contract with
// maintenance notices (one with the bank's HTML), a contract banner, to-dos of every rank among
// entries that make no sense, and the to-do list's states (rows, no profile name yet, none).
// The to-do routes "//gallery/home-todo/..." open a small screen and record dismissals.
#include "VestrelCore/App/Modular.h"
#include "ui/View.h"

#include <any>
#include <optional>

namespace hvk::gallery {

struct HomeGalleryPage {
    AnyView body(ViewContext& cx) const;
};

/// The answer for the gallery's to-do routes; none for every other route.
std::optional<ModularResponse> homeGalleryResponse(const URL& url);

} // namespace hvk::gallery
