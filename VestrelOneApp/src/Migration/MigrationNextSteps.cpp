#include "VestrelOneApp/Activation/ActivationNextSteps.h"

#include "VestrelOneApp/CrontoSign/CrontoSignActivationView.h"
#include "VestrelOneApp/Migration/MigrationViews.h"

namespace hvk::activation {

AnyView migrationEntryView() { return AnyView(MigrationEntryView{}); }
AnyView crontoSignActivationView() { return AnyView(CrontoSignActivationView{}); }

} // namespace hvk::activation
