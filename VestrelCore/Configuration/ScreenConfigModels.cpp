#include "VestrelCore/Configuration/ScreenConfigModels.h"

namespace hvk {

const ElementStyle& elementStyle(const StyleConfigModel& styles, StyleType type) {
    switch (type) {
    case StyleType::primaryButton:
        return styles.primaryButton;
    case StyleType::secondaryButton:
        return styles.secondaryButton;
    case StyleType::tile:
        return styles.tile;
    case StyleType::cardTile:
        break;
    }
    return styles.cardTile;
}

} // namespace hvk
