#include "vorn/shell/vorn_elevation.h"

#include <glib.h>

#include <exception>
#include <string>
#include <vector>

#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_process.h"

namespace vorn {

bool runElevated(const String& program, const String& parameters) {
    std::vector<String> arguments = {"pkexec", program};
    const std::string text = toUtf8(parameters);
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
        gchar** parsed = nullptr;
        if (!g_shell_parse_argv(text.c_str(), nullptr, &parsed, nullptr)) {
            return false;
        }
        for (gchar** argument = parsed; *argument; ++argument) {
            arguments.push_back(String::fromUtf8(*argument));
        }
        g_strfreev(parsed);
    }
    try {
        startDetachedProcess(arguments, parentPath(program));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vorn
