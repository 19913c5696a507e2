#pragma once
// The main queue as the feedback views see it: their delayed steps (a banner's focus and
// self-dismissal, a spinner's start, a pull-to-refresh reload) are scheduled here. Tests put a
// scheduler on virtual time in its place.
#include "dispatch/MainQueue.h"
#include "ui/View.h"

namespace hvk {

struct MainQueueSchedulerKey {
    using Value = SchedulerPtr;
    static Value defaultValue() { return MainQueue::scheduler(); }
};

} // namespace hvk
