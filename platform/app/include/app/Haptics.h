#pragma once
// Haptic feedback. The device has no motor: an impact is logged, so that tests and the device
// panel can tell when and how strongly the app would have tapped. Main queue only.
#include <cstddef>
#include <vector>

namespace hvk {

enum class ImpactFeedbackStyle { light, medium, heavy, soft, rigid };

class ImpactFeedbackGenerator {
public:
    explicit ImpactFeedbackGenerator(ImpactFeedbackStyle style)
        : style_(style) {}
    void impactOccurred() const;

private:
    ImpactFeedbackStyle style_;
};

/// The impacts so far, oldest first (the last few hundred).
struct HapticLog {
    static const std::vector<ImpactFeedbackStyle>& impacts();
    static void clear();
    static constexpr std::size_t capacity = 256;
};

} // namespace hvk
