#pragma once
// Where the tests find the sources' own files and the shared test vectors. Only the test main is
// compiled with these paths, so that the other files of a test program do not depend on the folder
// the checkout lies in (and a compiler cache filled by one checkout serves another).

namespace hvk {

/// The source tree's root folder.
const char* testSourceDir();
/// The shared test-vector folder beside the checkout (it may be missing).
const char* testDataDir();

} // namespace hvk
