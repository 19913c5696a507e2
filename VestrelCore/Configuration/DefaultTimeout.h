#pragma once
// The process-wide request and loader timeout, apart from the configuration models so that the
// loader can read it cheaply.
#include "dispatch/Scheduler.h"

namespace hvk {

class Bundle;

/// Whole seconds of "timeout" in the main bundle's url_config, 10 seconds when that file is
/// missing; made once, on first read.
Scheduler::Duration defaultTimeout();
/// Every later reader sees `value`.
void setDefaultTimeout(Scheduler::Duration value);
/// What `defaultTimeout` starts from, for a given bundle.
Scheduler::Duration configuredTimeout(const Bundle& bundle);

} // namespace hvk
