#pragma once

#include "vorn/base/vorn_string.h"

class wxWindow;

namespace vorn::gui::wx {

// The two steps of a shell command that report their failure to the user:
// getting the items' commands and carrying one out.
enum class ShellFailure { GetObject, Invoke };

// The failure's text, the status as 8 hexadecimal digits.
String shellFailureText(ShellFailure failure, unsigned status);
// Shows the text in a box titled "Message".
void showShellFailure(ShellFailure failure, unsigned status, wxWindow* parent = nullptr);

}  // namespace vorn::gui::wx
