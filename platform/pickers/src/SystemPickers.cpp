/*
 * Holds the one presenter the whole process shares, in a static made on first use; it is null
 * until set, and setting null clears it.
 */
#include "pickers/SystemPickers.h"

namespace hvk {

namespace {
std::shared_ptr<SystemPickerPresenter>& systemPickerPresenterSlot() {
    static std::shared_ptr<SystemPickerPresenter> presenter;
    return presenter;
}
} // namespace

std::shared_ptr<SystemPickerPresenter> SystemPickers::presenter() {
    return systemPickerPresenterSlot();
}

void SystemPickers::setPresenter(std::shared_ptr<SystemPickerPresenter> presenter) {
    systemPickerPresenterSlot() = std::move(presenter);
}

} // namespace hvk
