#pragma once
// `DocumentFilterParameters`: the body that asks for the documents the search found, grouped by
// the given period. Both keys are always written, "documentIds" also when it is empty.
#include "VestrelCore/Models/TimePeriod.h"
#include "json/CodingKeys.h"

#include <string>
#include <vector>

namespace hvk {

struct DocumentFilterParameters {
    TimePeriod group = TimePeriod::month;
    std::vector<std::string> documentIds;

    friend bool operator==(const DocumentFilterParameters&, const DocumentFilterParameters&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("group", &DocumentFilterParameters::group),
                   json::key("documentIds", &DocumentFilterParameters::documentIds));
};

} // namespace hvk
