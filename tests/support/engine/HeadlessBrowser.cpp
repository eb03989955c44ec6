/*
 * Runs an installed chromium as a shell command and collects what it prints. DumpDom returns that
 * output, while Screenshot ignores it and judges by the file the browser wrote. Callers should ask
 * Available first, since without a browser the command has no program to run.
 */
#include "tests/support/engine/HeadlessBrowser.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

std::string Program() {
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (std::filesystem::exists(path)) return path;
    return {};
}

// Its own profile folder each run, so runs never share state or wait for each other's lock.
std::string Run(const std::string& args) {
    const auto profile = std::filesystem::temp_directory_path() / ("cropfit-browser-" + std::to_string(getpid()));
    const std::string cmd =
        Program() + " --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir=" + profile.string() + " " +
        args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        // pclose waits for the shell command to end, so the profile is removed only after that and
        // a screenshot can be read once Run returns.
        pclose(pipe);
    }
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
    return out;
}

}  // namespace

bool HeadlessBrowser::Available() { return !Program().empty(); }

// The shell sees this text; single quotes keep characters such as & and ? in the URL literal.
std::string HeadlessBrowser::DumpDom(const std::string& url) { return Run("--dump-dom '" + url + "'"); }

bool HeadlessBrowser::Screenshot(const std::string& url, const std::string& png, int width, int height) {
    Run("--window-size=" + std::to_string(width) + "," + std::to_string(height) + " --screenshot='" + png + "' '" +
        url + "'");
    std::ifstream in(png, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A PNG file has these letters in bytes 1 to 3. If the file is missing the buffer stays zero
    // and the comparison fails.
    return std::string(magic + 1, 3) == "PNG";
}
