#pragma once
// The app's application delegate: the core delegate, then the app's feature modules, and
// `SceneDelegate` for every scene.
#include "VestrelCore/App/CoreAppDelegate.h"

namespace hvk {

class AppDelegate final : public CoreAppDelegate {
public:
    /// The core delegate first (its first resolution registers the app's services), then the modules.
    AppDelegate();

    /// Registers the feature modules with `AppCore::shared()`, in the app's order: the one
    /// registered last is asked first.
    static void registerModules();

    SceneConfiguration configurationForConnectingSceneSession(const SceneSession& session,
                                                              const SceneConnectionOptions& options) override;
};

} // namespace hvk
