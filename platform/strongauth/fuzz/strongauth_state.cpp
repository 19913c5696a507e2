// The strong-auth files read at start: the service's state and the SDK's state (also an earlier
// app's). The first byte picks the document, the rest is the file's text. A text decodes from
// its text as from its free-form value, or fails alike; a document that decodes encodes (the
// next save must not fail on what was read) to text that decodes again and encodes to the same
// text once more.
#include "SdkState.h"
#include "ServiceState.h"
#include "json/DecodingAgreement.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace hvk;

/// Read and written by the default coders, as the service and the SDK keep them.
template <class T> void check(std::string_view text, const char* model) {
    decoding_agreement::check<T, decoding_agreement::Encodable::yes>(text, "strongauth_state", model,
                                                                     JSONDecoder(), JSONEncoder());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        check<strongauth::ServiceStateDocument>(text, "ServiceStateDocument");
        break;
    case 1:
        check<strongauth::SdkStateDocument>(text, "SdkStateDocument");
        break;
    default:
        check<strongauth::EarlierAppDocument>(text, "EarlierAppDocument");
        break;
    }
    return 0;
}
