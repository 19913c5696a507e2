// Arbitrary text as a scanned QR code and as a push payload: a classification, a code that formats
// back to the same code, or none; never a crash.
#include "Payloads.h"
#include "json/JSONDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace hvk;
using namespace hvk::strongauth;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto type = classifyQRCode(text);
    const auto offline = parseOfflineQRCode(text);
    const auto online = parseOnlineQRCode(text);
    // The classifier and the offline parser must agree in both directions, and no text may parse
    // as both kinds.
    if ((type == SDKQRCodeType::offline) != offline.has_value() || (offline && online))
        __builtin_trap();
    if (offline) {
        // Compared field by field, not with the input text, so a code may be formatted differently
        // from how it was scanned. Online codes are held to more below: formatting must give back
        // the exact text.
        const auto again = parseOfflineQRCode(formatOfflineQRCode(*offline));
        if (!again || again->id != offline->id || again->userId != offline->userId ||
            again->nonce != offline->nonce || again->extraInfo != offline->extraInfo ||
            again->expiresAt != offline->expiresAt)
            __builtin_trap();
    }
    if (online && formatOnlineQRCode(*online) != text)
        __builtin_trap();

    JSONValue payload;
    try {
        payload = JSONDecoder().decode<JSONValue>(text);
    } catch (const std::exception&) {
        return 0;
    }
    if (const auto message = parsePushPayload(payload)) {
        // A payload that was accepted must survive formatting and parsing with its kind and ids
        // unchanged.
        const auto again = parsePushPayload(formatPushPayload(*message));
        if (!again || again->kind != message->kind || again->userId != message->userId ||
            again->sessionId != message->sessionId || again->deviceId != message->deviceId)
            __builtin_trap();
    }
    return 0;
}
