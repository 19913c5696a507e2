#pragma once
// How a view is composited with what lies behind it:
//
//     Rectangle().fill(Color::white).opacity(0.7).blendMode(BlendMode::softLight)   // as below
//     box.materialBackground(Material::ultraThin, 5)
#include "ui/View.h"

namespace hvk {

enum class BlendMode { normal, softLight, multiply, screen, overlay };
/// A translucent, blurring backdrop of the system's materials.
enum class Material { ultraThin, thin, regular };

AnyView blendMode(const AnyView& view, BlendMode mode);
/// The material behind `view`, in a rounded rectangle of `cornerRadius` (continuous corners).
AnyView materialBackground(const AnyView& view, Material material, double cornerRadius = 0);

} // namespace hvk
