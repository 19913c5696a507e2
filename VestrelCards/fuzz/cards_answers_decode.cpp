// The cards calls' answers decoded into their models. The first byte picks the answer, the rest
// is the JSON text. Decoding the text must agree with decoding its free-form value (the same
// model, or the same kind of error); an answer that has a JSON form of its own encodes to text
// that decodes again and encodes to the same text once more.
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/CardFaces.h"
#include "VestrelCards/Models/CardProcessingOption.h"
#include "VestrelCards/Models/CardRequestBodies.h"
#include "VestrelCards/Models/MultiAccount.h"
#include "VestrelCards/Models/Region.h"
#include "VestrelCards/Models/UnmaskedCardNumberResponse.h"
#include "json/DecodingAgreement.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using hvk::decoding_agreement::Encodable;

template <class T, Encodable encodable> void check(std::string_view text, const char* model) {
    hvk::decoding_agreement::check<T, encodable>(text, "cards_answers_decode", model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    using enum Encodable;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 10) {
    case 0:
        check<hvk::CardsResponse, no>(text, "CardsResponse");
        break;
    case 1:
        check<hvk::Card, no>(text, "Card");
        break;
    case 2:
        check<hvk::CardFaces, no>(text, "CardFaces");
        break;
    case 3:
        check<hvk::CardBlockStateReasonResponse, no>(text, "CardBlockStateReasonResponse");
        break;
    case 4:
        check<hvk::CardReplacementInfoResponse, no>(text, "CardReplacementInfoResponse");
        break;
    case 5:
        check<hvk::MultiAccountResponse, yes>(text, "MultiAccountResponse");
        break;
    case 6:
        check<hvk::CardRegionsResponse, yes>(text, "CardRegionsResponse");
        break;
    case 7:
        check<hvk::Region, yes>(text, "Region");
        break;
    case 8:
        check<hvk::LimitEntry, yes>(text, "LimitEntry");
        break;
    default:
        check<hvk::UnmaskedCardNumberResponse, no>(text, "UnmaskedCardNumberResponse");
        break;
    }
    return 0;
}
