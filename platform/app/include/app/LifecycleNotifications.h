#pragma once
// The names of the life-cycle notifications that the application posts on the default
// notification centre, one pair (scene, application) per step.
namespace hvk {

inline constexpr const char* applicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* applicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
inline constexpr const char* applicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* applicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* sceneWillEnterForegroundNotification = "UISceneWillEnterForegroundNotification";
inline constexpr const char* sceneDidEnterBackgroundNotification = "UISceneDidEnterBackgroundNotification";
inline constexpr const char* sceneDidActivateNotification = "UISceneDidActivateNotification";
inline constexpr const char* sceneWillDeactivateNotification = "UISceneWillDeactivateNotification";

} // namespace hvk
