#include "VestrelCore/Configuration/RatingAndMailConfigModels.h"

#include "json/Coding.h"

#include <vector>

namespace hvk {

SecuChatConfigModel SecuChatConfigModel::decode(json::KeyedDecodingContainer& c) {
    SecuChatConfigModel model;
    model.zel4FinnovaUrl = c.decode<std::string>("zel4FinnovaUrl");
    model.maxAttachedFilesCount = c.decode<std::int64_t>("maxAttachedFilesCount");
    model.maxAttachedFilesSize = c.decode<std::int64_t>("maxAttachedFilesSize");
    if (auto names = c.decodeIfPresent<std::vector<std::string>>("sessionCookieNames"))
        model.sessionCookieNames = std::set<std::string>(names->begin(), names->end());
    return model;
}

} // namespace hvk
