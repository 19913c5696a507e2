#pragma once
// libjpeg's errors end the process unless its error manager jumps away instead: with this one an
// error jumps back to the caller's setjmp and a warning is counted but not printed, so that a damaged picture
// fails its own decoding and nothing else.
#include <csetjmp>
#include <cstdio> // before jpeglib.h, which uses FILE and size_t

#include <jpeglib.h>

namespace hvk {

/// Where an error of a libjpeg decoder or encoder jumps to. Set `jump` with setjmp before the
/// first libjpeg call; no C++ object with a destructor may be made between the two.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

/// The error manager for a codec's `err`: an error jumps to `failure.jump`, a warning is only
/// counted (`failure.manager.num_warnings`).
jpeg_error_mgr* jumpOnJpegError(JpegFailure& failure);

} // namespace hvk
