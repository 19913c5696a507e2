#pragma once
// The failures the card screens' tests make their fake client answer with.
#include "foundation/Error.h"
#include "net/URLError.h"

namespace hvk::cardstest {

/// The connection failure that the screens show full screen.
inline Error offlineError() {
    return Error(URLError{.code = URLError::Code::notConnectedToInternet});
}

} // namespace hvk::cardstest
