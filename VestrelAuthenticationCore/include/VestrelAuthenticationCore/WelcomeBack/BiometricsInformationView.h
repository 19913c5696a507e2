#pragma once
// The screen that offers biometrics during activation: illustration, texts, the optional-use
// banner and the confirm button; the loading layer while the check and the activation run.
#include "VestrelAuthenticationCore/WelcomeBack/BiometricsInformationViewModel.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct BiometricsInformationView {
    std::shared_ptr<BiometricsInformationViewModel> viewModel;
    bool isBiometricsOptional = false;
    /// Replace the first and the second body text when given.
    std::optional<std::string> title = std::nullopt;
    std::optional<std::string> description = std::nullopt;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
