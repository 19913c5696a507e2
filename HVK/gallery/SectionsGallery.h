#pragma once
// The gallery page of the form pickers and sections ("//gallery/sections"): list, menu,
// optional-date and wheel pickers, reloading toggles, scrolling to an element, expandable
// content and sections and the elastic grid, each in its states (valid, empty, read-only,
// disabled, loading, failed, over-long and unusual texts), with captions telling what each wrote.
#include "ui/View.h"

namespace hvk::gallery {

AnyView sectionsGalleryPage();

} // namespace hvk::gallery
