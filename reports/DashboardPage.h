#pragma once
#include <string>

#include "reports/DashboardData.h"

// The dashboard as one self-contained HTML page: plots drawn here as SVG, no scripts, nothing
// fetched from elsewhere, so it opens the same on a machine with no network.
class DashboardPage {
public:
    static std::string Render(const DashboardData& data);
};
