#pragma once

#include <string>

namespace pediachir {

// The debug log. The game's own diagnostic lines are French; platform errors
// (a failed slice, a bad scene file) go through the same channel. The lines
// that only follow the play (what a press hit, a verdict's cheer) are
// `debug`: the simulator's trace keeps them with the others, a learner's
// desktop or browser shows them only when asked.
class Log {
public:
    virtual ~Log() = default;
    virtual void write(const std::string& line) = 0;
    virtual void debug(const std::string& line) { write(line); }
};

} // namespace pediachir
