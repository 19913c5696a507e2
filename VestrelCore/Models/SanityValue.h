#pragma once
// `SanityValue`: the back-end's data-completeness code of records that may arrive with gaps.
// No case is a default: a code missing from this list fails the record that carries it.
#include "json/CodingKeys.h"

#include <array>
#include <string_view>
#include <utility>

namespace hvk {

enum class SanityValue {
    dataComplete,
    optionalDataMissing,
    custodyAccountIdMissing,
    accountIdMissing,
    incompleteOperation,
    incompleteData,
    orderIdentificationMissing,
    userMessageMissing,
    technicalIdMissing,
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::SanityValue> {
    using enum hvk::SanityValue;
    static constexpr std::array cases{
        std::pair{dataComplete, std::string_view("DATA_COMPLETE")},
        std::pair{optionalDataMissing, std::string_view("OPTIONAL_DATA_MISSING")},
        std::pair{custodyAccountIdMissing, std::string_view("CUSTODY_ACCOUNT_ID_MISSING")},
        std::pair{accountIdMissing, std::string_view("ACCOUNT_ID_MISSING")},
        std::pair{incompleteOperation, std::string_view("INCOMPLETE_OPERATION")},
        std::pair{incompleteData, std::string_view("INCOMPLETE_DATA")},
        std::pair{orderIdentificationMissing, std::string_view("ORDER_IDENTIFICATION_MISSING")},
        std::pair{userMessageMissing, std::string_view("USER_MESSAGE_MISSING")},
        std::pair{technicalIdMissing, std::string_view("TECHNICAL_ID_MISSING")},
    };
};
