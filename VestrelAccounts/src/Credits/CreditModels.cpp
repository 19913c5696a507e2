#include "VestrelAccounts/Credits/CreditModels.h"

namespace hvk::json {

hvk::CreditRecordJSON Coding<hvk::CreditRecordJSON>::decode(Reader& reader) {
    reader.expect(Reader::Kind::object, typeid(hvk::CreditRecordJSON));
    return {reader.value()};
}

void Coding<hvk::CreditRecordJSON>::encode(Writer& writer, const hvk::CreditRecordJSON& record) {
    encodeValue(writer, record.value);
}

} // namespace hvk::json
