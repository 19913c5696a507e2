#pragma once
// Named routes that one feature requests from another. Each is parsed once, on first read.
#include "foundation/URL.h"

namespace hvk {

struct DataURL {
    DataURL() = delete;

    struct Contovista {
        Contovista() = delete;
        static const URL& leftToSpend();   // "//leftToSpend"
        static const URL& configuration(); // "//contovista-configuration"
    };
    struct Payment {
        Payment() = delete;
        static const URL& cancelled(); // "//payments/cancelled"
    };
};

} // namespace hvk
