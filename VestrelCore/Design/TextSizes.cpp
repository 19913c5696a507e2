#include "VestrelCore/Design/TextSizes.h"

#include "ui/DynamicType.h"

#include <atomic>

namespace hvk {

namespace {

std::atomic<DynamicTypeSize> contentSize{DynamicTypeSize::large};

} // namespace

double preferredPointSize(UIFontTextStyle style, DynamicTypeSize size) noexcept {
    // The UI layer keeps the one table; its text styles come in the same order.
    return preferredPointSize(static_cast<TextStyle>(style), size);
}

DynamicTypeSize preferredContentSizeCategory() noexcept {
    return contentSize.load();
}

void setPreferredContentSizeCategory(DynamicTypeSize size) noexcept {
    contentSize.store(size);
}

} // namespace hvk
