#include "VestrelCore/Scanner/CodeScanner.h"

namespace hvk {

CodeScanner::CodeScanner(std::vector<std::string> currencies)
    : currencies_(std::move(currencies)) {}

const std::vector<std::string>& CodeScanner::acceptedCurrencies() const {
    return currencies_;
}

std::string_view rawValue(SupportedFileExtensions extension) {
    switch (extension) {
    case SupportedFileExtensions::PDF:
        return "pdf";
    case SupportedFileExtensions::JPEG:
        return "jpeg";
    case SupportedFileExtensions::JPP:
        return "jpg";
    case SupportedFileExtensions::PNG:
        return "png";
    }
    return {};
}

const std::array<SupportedFileExtensions, 4>& allSupportedFileExtensions() {
    static const std::array<SupportedFileExtensions, 4> all{
        SupportedFileExtensions::PDF, SupportedFileExtensions::JPEG, SupportedFileExtensions::JPP,
        SupportedFileExtensions::PNG};
    return all;
}

} // namespace hvk
