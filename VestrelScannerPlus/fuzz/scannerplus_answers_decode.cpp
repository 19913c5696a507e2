// The pairing check's answer of the scanner pairing, as the phone polls it while the e-banking
// session waits. Decoding the text agrees with decoding its free-form value (the same answer, or
// the same kind of error), and an answer encodes to text that decodes again and encodes to the
// same text once more.
#include "VestrelScannerPlus/VeslApiScannerPlusProtocol.h"
#include "json/DecodingAgreement.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hvk::decoding_agreement::check<hvk::ScannerPlusVerifyResponse, hvk::decoding_agreement::Encodable::yes>(
        text, "scannerplus_answers_decode", "ScannerPlusVerifyResponse");
    return 0;
}
