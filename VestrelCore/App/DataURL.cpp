#include "VestrelCore/App/DataURL.h"

#include "VestrelCore/Networking/URLQueryHelpers.h"

namespace hvk {

const URL& DataURL::Contovista::leftToSpend() {
    static const URL url = urlFromStaticString("//leftToSpend");
    return url;
}

const URL& DataURL::Contovista::configuration() {
    static const URL url = urlFromStaticString("//contovista-configuration");
    return url;
}

const URL& DataURL::Payment::cancelled() {
    static const URL url = urlFromStaticString("//payments/cancelled");
    return url;
}

} // namespace hvk
