#pragma once
// The gallery page "//gallery/notifications" of the test build: schedules the local notification
// that the payments flow writes when an instant payment has been processed, and sets the badge,
// so that the end-to-end tests can drive the banner, the tap and the badge.
#include "ui/View.h"

namespace hvk::gallery {

struct NotificationsPage {
    AnyView body() const;
};

} // namespace hvk::gallery
