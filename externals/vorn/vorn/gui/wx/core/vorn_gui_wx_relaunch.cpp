#include "vorn/gui/wx/core/vorn_gui_wx_relaunch.h"

#include <exception>

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/shell/vorn_elevation.h"
#include "vorn/system/vorn_process.h"

namespace vorn::gui::wx {

String quoteArguments(const std::vector<String>& arguments) {
    String text;
    for (const String& argument : arguments) {
        if (!text.isEmpty()) {
            text += u' ';
        }
        String quoted = argument;
        text += u'\'';
        text += quoted.replaceAll("'", "'\\''");
        text += u'\'';
    }
    return text;
}

void restartProgram(const String& program, const std::vector<String>& arguments) {
    std::vector<String> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    try {
        startDetachedProcess(command);
    } catch (const std::exception& error) {
        logging::log(logging::Error, "Restart of ", toUtf8(program), " failed: ", error.what());
    }
}

void relaunchElevated(const String& program, const std::vector<String>& arguments) {
    if (!runElevated(program, quoteArguments(arguments))) {
        logging::log(logging::Error, "Elevated start of ", toUtf8(program), " failed");
    }
}

}  // namespace vorn::gui::wx
