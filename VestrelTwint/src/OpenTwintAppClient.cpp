/*
 * Binds the two calls through which the TWINT app is reached to SystemURLOpener; both fields are
 * callables, so another client can supply its own.
 */
#include "VestrelTwint/OpenTwintAppClient.h"

#include "VestrelCore/App/SystemURLOpener.h"

namespace hvk {

OpenTwintAppClient OpenTwintAppClient::live() {
    return OpenTwintAppClient{
        .canOpenApp = [](const URL& url) { return SystemURLOpener::canOpen(url); },
        .openApp = [](const URL& url) { SystemURLOpener::open(url); },
    };
}

} // namespace hvk
