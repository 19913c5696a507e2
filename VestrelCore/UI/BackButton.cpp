#include "VestrelCore/UI/BackButton.h"

#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

AnyView BackButton::body() const {
    std::vector<AnyView> content{
        Image::system("chevron.left")
            .font(Typography::bodyMediumM())
            .padding(Edges::leading, -7)
            .padding(Edges::trailing, 3),
    };
    if (label)
        content.push_back(Text(*label));
    // A long label does not widen the control.
    return Button(action, HStack({.alignment = VAlign::center, .spacing = 1}, std::move(content)))
        .frame(FrameSpec{.width = 80, .height = 30, .alignment = Alignment::leading})
        .accessibilityLabel(L10n::generic_back_voice());
}

} // namespace hvk
