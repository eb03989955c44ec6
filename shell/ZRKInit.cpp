#include "shell/ZRKInit.h"

platform::Task ZRKInit::OnInit() { co_return; }
