#pragma once
// Hands answers to the TWINT app: whether the system can open a URL in another app, and opening
// it. The live value asks the system's URL opener.
#include "foundation/URL.h"

#include <functional>

namespace hvk {

struct OpenTwintAppClient {
    std::function<bool(const URL&)> canOpenApp;
    std::function<void(const URL&)> openApp;

    static OpenTwintAppClient live();
};

} // namespace hvk
