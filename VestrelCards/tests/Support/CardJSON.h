/*
 * Builds JSON texts by laying a test's replacements over a map of valid defaults and joining the
 * result, which the last helper then decodes into a card. The map values are raw JSON, so a string
 * must bring its own quotes and a null is the text "null". Objects nest by passing one helper's
 * text as a field of another, as with the actions inside the card.
 */
#pragma once
// A valid card answer whose fields a test replaces or drops (an empty text drops the key), so
// each case shows only what it breaks.
#include "VestrelCards/Models/Card.h"
#include "json/JSONDecoder.h"

#include <map>
#include <string>

namespace hvk::cardstest {

// Skipped fields leave no stray comma, because one is written only once the text is longer than
// the opening brace: a=1, b empty, c=2 gives {"a":1,"c":2}.
inline std::string objectJSON(const std::map<std::string, std::string>& fields) {
    std::string text = "{";
    for (const auto& [key, value] : fields) {
        if (value.empty())
            continue;
        if (text.size() > 1)
            text += ",";
        text += "\"" + key + "\":" + value;
    }
    return text + "}";
}

inline std::string actionsJSON(std::map<std::string, std::string> replaced = {}) {
    std::map<std::string, std::string> fields{
        {"block", R"("CHANGEABLE")"},
        {"unblock", R"("CHANGEABLE")"},
        {"replace", R"("READ_ONLY")"},
        {"orderPin", R"("INVISIBLE")"},
        {"options", R"("READ_ONLY")"},
        {"transactions", R"("CHANGEABLE")"},
        {"cardLimit", R"("TEMPORARY_CHANGEABLE")"},
        {"contactless", R"("ACTIVATABLE")"},
        {"geoBlocking", R"("CHANGEABLE")"},
        {"multiAccount", R"("INVISIBLE")"},
        {"unmasking", R"("DISABLED")"},
    };
    // Assigning through the index also adds keys that the defaults lack, so a test can send an
    // unknown action this way.
    for (auto& [key, value] : replaced)
        fields[key] = value;
    return objectJSON(fields);
}

// Unlike the map values, issuer and category are bare words here; the quotes are added around
// them.
inline std::string productJSON(std::string issuer = "SIX", std::string category = "DEBIT", int id = 101) {
    return R"({"category": ")" + category + R"(", "id": )" + std::to_string(id) + R"(, "issuer": ")" +
           issuer +
           R"(", "productName": "Debit Mastercard", "scheme": "MASTERCARD", "specialisation": "STANDARD"})";
}

inline std::string cardJSON(std::map<std::string, std::string> replaced = {}) {
    std::map<std::string, std::string> fields{
        {"id", R"("C-1")"},
        {"accountId", R"("A-1")"},
        {"actions", actionsJSON()},
        {"blocked", "false"},
        {"expiryDate", R"("2028-09-30")"},
        {"number", R"("5413 **** **** 4021")"},
        {"ownerName", R"("Anna Muster")"},
        {"product", productJSON()},
        {"sanityValue", R"("DATA_COMPLETE")"},
        {"state", R"("ACTIVE")"},
    };
    for (auto& [key, value] : replaced)
        fields[key] = value;
    return objectJSON(fields);
}

inline Card decodedCard(std::map<std::string, std::string> replaced = {}) {
    return JSONDecoder::shared().decode<Card>(cardJSON(std::move(replaced)));
}

} // namespace hvk::cardstest
