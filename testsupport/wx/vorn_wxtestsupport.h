#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

class wxWindow;

namespace vorn::testing {

// Before the toolkit starts: stops at once without an X display, keeps GTK
// quiet and predictable and makes every toolkit assertion a test failure.
void prepareToolkitForTests();

// Runs a toolkit event loop until done() holds or timeout passes; returns done().
bool runEventLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Saves the window's pixels as <build>/screenshots/<name>.png once it has been
// painted; returns the file written, or an empty path when that failed.
std::filesystem::path writeScreenshot(wxWindow& window, const std::string& name);

}  // namespace vorn::testing
