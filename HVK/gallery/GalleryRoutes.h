#pragma once
// The routes of the test build's gallery (host "gallery"): the demonstration screens that the
// end-to-end tests and benchmarks drive, and the pages that exercise the shell.
namespace hvk::gallery {

/// The index of the demonstration screens.
inline constexpr const char* indexRoute = "//gallery";
/// A tab bar of test entries.
inline constexpr const char* tabsRoute = "//gallery/tabs";
/// Schedules the local notifications of the payments flow.
inline constexpr const char* notificationsRoute = "//gallery/notifications";
/// The document viewer, the PDF sheet ("?sheet=<url>") and the share sheets.
inline constexpr const char* documentsRoute = "//gallery/documents";
/// The screen a test push message links to.
inline constexpr const char* pushTargetRoute = "//gallery/push-target";

} // namespace hvk::gallery
