#include "VestrelDocuments/Models/DocumentsResponse.h"

namespace hvk {

std::string DocumentsResponse::Document::accountInfoText() const {
    // Only the space separates words here: a tab or line break is part of a word.
    std::string joined;
    bool firstWordSeen = false;
    std::size_t position = 0;
    while (position < accountInfo.size()) {
        const auto start = accountInfo.find_first_not_of(' ', position);
        if (start == std::string::npos)
            break;
        auto end = accountInfo.find(' ', start);
        if (end == std::string::npos)
            end = accountInfo.size();
        if (firstWordSeen) {
            if (!joined.empty())
                joined += ' ';
            joined.append(accountInfo, start, end - start);
        }
        firstWordSeen = true;
        position = end;
    }
    return joined;
}

} // namespace hvk
