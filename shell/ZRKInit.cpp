/*
 * Touches the StatsData singleton so that it exists once this module has started.
 */
#include "shell/ZRKInit.h"

#include "shell/StatsData.h"

platform::Task ZRKInit::OnInit() {
    StatsData::shared();
    co_return;
}
