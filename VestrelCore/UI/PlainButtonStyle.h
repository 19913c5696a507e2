#pragma once
// The plain button style: the label as it is, in the colours of its surroundings (no tint),
// dimmed while pressed.
#include "ui/View.h"

#include <memory>

namespace hvk {

class PlainButtonStyle final : public ButtonStyle {
public:
    static const std::shared_ptr<const PlainButtonStyle>& shared();
    AnyView makeBody(const Configuration& configuration, ViewContext& cx) const override;
};

} // namespace hvk
