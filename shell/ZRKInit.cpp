#include "shell/ZRKInit.h"

platform::Task ZRKInit::OnInit() {
    // The player-statistics store joins here once it exists; nothing else starts this early.
    co_return;
}
