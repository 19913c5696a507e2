#include "VestrelCore/Extensions/SearchFilter.h"

#include "VestrelCore/Extensions/BindingHelpers.h"

namespace hvk {

bool keywordsContain(std::string_view keywords, std::string_view query) {
    return uppercasedText(keywords).find(uppercasedText(query)) != std::string::npos;
}

} // namespace hvk
