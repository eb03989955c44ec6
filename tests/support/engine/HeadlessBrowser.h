#pragma once
#include <string>

// The system's chromium, headless, for the pages our programs serve.
class HeadlessBrowser {
public:
    // False when no chromium is installed.
    static bool Available();
    // The page's document after it was laid out.
    static std::string DumpDom(const std::string& url);
    // Saves a PNG of the page at the given window size; false when none was written.
    static bool Screenshot(const std::string& url, const std::string& png, int width, int height);
};
