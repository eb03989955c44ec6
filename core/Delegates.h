#pragma once
#include <functional>

#include "platform/Value.h"

using ZrkVoidDelegate = std::function<void()>;

// A timer callback: true when finished, false to run again after another full delay.
using TimeoutDelegate = std::function<bool(const platform::Args& args)>;
