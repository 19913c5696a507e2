#pragma once
// The app's own scene-delegate class; the scene side lives in `VestrelSceneDelegate`.
#include "VestrelSDK/VestrelSceneDelegate.h"

namespace hvk {

class SceneDelegate final : public VestrelSceneDelegate {};

} // namespace hvk
