#pragma once
// A demonstration screen of the UI layer's containers and controls: menus, disclosure groups,
// paged views, list editing, grids, images from URLs and a sheet with detents.
#include "ui/View.h"

namespace hvk {

AnyView containersGallery();

} // namespace hvk
