// Until the tab view lands: no tabs.
#include "VestrelCore/App/TabsView.h"

namespace hvk {

TabsViewModel::TabsViewModel() = default;

void TabsViewModel::loadTabs() {}

} // namespace hvk
