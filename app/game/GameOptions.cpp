/*
 * Adds two options that each act on a singleton. The report server goes to ZRKReporter once
 * CheckServer has passed it, and the app link goes to ZRKFBHelper inside a new DesktopSocialSdk,
 * which the helper takes over.
 */
#include "app/game/GameOptions.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "bridges/DesktopSocialSdk.h"
#include "bridges/ZRKFBHelper.h"
#include "features/ZRKReporter.h"

namespace {
// CLI11 takes an empty string as a pass and any other as the error text. The scheme must stand at
// the very start, and a '?', '#' or blank anywhere fails, so an address ending in ?level=3 is
// refused.
std::string CheckServer(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    return web && url.find_first_of("?# ") == std::string::npos ? std::string()
                                                                : "an http:// or https:// address without a query";
}
}  // namespace

void GameOptions::Add(CLI::App& app) {
    app.add_option_function<std::string>(
           "--report-server", [](const std::string& url) { ZRKReporter::Inst().UseServer(url); },
           "Send the level and purchase reports to this server instead of the configured one (a local collector), "
           "e.g. http://127.0.0.1:8420")
        ->check(CheckServer);
    app.add_option_function<std::string>(
        "--deep-link",
        [](const std::string& url) { ZRKFBHelper::Inst().SetSdk(std::make_unique<DesktopSocialSdk>(url)); },
        "Start as if installed through this app link (its ad source, when it names one, is recorded once)");
}
