#pragma once

#include <cstddef>
#include <string_view>

namespace agg::svg {

// Reads SVG path data (and lists of coordinates) as command letters and
// numbers.
class path_tokenizer {
public:
    // Restarts on text; the last command and number become 0.
    void set_path_str(std::string_view text);
    // As set_path_str, but with no text at all.
    void reset();

    // The next command letter or number; false at the end of the text.
    bool next();
    // next(), then the token must be a number of the command still in force.
    double next(char command);

    char last_command() const { return lastCommand_; }
    void set_last_command(char command) { lastCommand_ = command; }
    double last_number() const { return lastNumber_; }
    // Whether the last token read was a number rather than a command.
    bool last_was_number() const { return lastWasNumber_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    bool hasText_ = false;
    char lastCommand_ = 0;
    double lastNumber_ = 0.0;
    bool lastWasNumber_ = false;
};

}  // namespace agg::svg
