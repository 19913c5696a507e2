#pragma once
// What went wrong when the container could not produce a service.
#include <optional>
#include <stdexcept>
#include <string>

namespace hvk {

class ResolutionError : public std::runtime_error {
public:
    ResolutionError(std::string typeName, std::optional<std::string> name, std::string reason = {});

    const std::string& typeName() const noexcept { return typeName_; }
    const std::optional<std::string>& name() const noexcept { return name_; }
    /// Why no registry could answer; empty when none knows the type at all.
    const std::string& reason() const noexcept { return reason_; }
    std::string description() const { return what(); }

private:
    std::string typeName_;
    std::optional<std::string> name_;
    std::string reason_;
};

} // namespace hvk
