#include "jpegerrors/JpegErrors.h"

namespace hvk {

namespace {

[[noreturn]] void jumpBack(j_common_ptr codec) {
    // `manager` is the first member: the manager's address is the failure's.
    std::longjmp(reinterpret_cast<JpegFailure*>(codec->err)->jump, 1);
}

// Counted as libjpeg's own manager counts them, but never printed.
void dropWarning(j_common_ptr codec, int level) {
    if (level < 0)
        ++codec->err->num_warnings;
}

} // namespace

jpeg_error_mgr* jumpOnJpegError(JpegFailure& failure) {
    jpeg_error_mgr* manager = jpeg_std_error(&failure.manager);
    manager->error_exit = jumpBack;
    manager->emit_message = dropWarning;
    return manager;
}

} // namespace hvk
