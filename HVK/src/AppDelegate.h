#pragma once
// The app's application delegate: the core delegate, then the feature modules of the program's
// authentication variant, and `SceneDelegate` for every scene.
#include "VestrelCore/App/CoreAppDelegate.h"
#include "variants/AuthVariant.h"

namespace hvk {

class AppDelegate final : public CoreAppDelegate {
public:
    /// The core delegate first (its first resolution registers the app's services), then the
    /// variant's modules.
    explicit AppDelegate(const AuthVariant& variant = programVariant());

    /// Registers the variant's feature modules with `AppCore::shared()`, in its order: the one
    /// registered last is asked first.
    static void registerModules(const AuthVariant& variant);

    SceneConfiguration configurationForConnectingSceneSession(const SceneSession& session,
                                                              const SceneConnectionOptions& options) override;
};

} // namespace hvk
