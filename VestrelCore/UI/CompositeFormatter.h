#pragma once
// Several formatters applied as one: formatting runs them first to last, unformatting last to
// first. Without formatters it changes nothing.
#include "VestrelCore/UI/FormatterProtocol.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk {

class CompositeFormatter final : public FormatterProtocol {
public:
    using Element = std::shared_ptr<const InputTypeFormatterProtocol>;

    explicit CompositeFormatter(std::vector<Element> formatters = {})
        : formatters(std::move(formatters)) {}

    std::string format(const std::string& text) const override;
    std::string unformat(const std::string& text) const override;

    std::vector<Element> formatters;
};

} // namespace hvk
