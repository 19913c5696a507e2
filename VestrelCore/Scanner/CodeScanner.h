#pragma once
// The code scanner's service: which currencies its payment-slip detector accepts, and the file
// kinds that the QR wizard reads.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class CodeScannerProtocol {
public:
    virtual ~CodeScannerProtocol() = default;
    virtual const std::vector<std::string>& acceptedCurrencies() const = 0;
};

class CodeScanner final : public CodeScannerProtocol {
public:
    explicit CodeScanner(std::vector<std::string> currencies);
    const std::vector<std::string>& acceptedCurrencies() const override;

private:
    std::vector<std::string> currencies_;
};

enum class SupportedFileExtensions { PDF, JPEG, JPP, PNG };
std::string_view rawValue(SupportedFileExtensions extension);
/// Every case, in declaration order.
const std::array<SupportedFileExtensions, 4>& allSupportedFileExtensions();

} // namespace hvk
