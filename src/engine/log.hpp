#pragma once

#include <string>

namespace pediachir {

// The debug log. The game's own diagnostic lines are French; platform errors
// (a failed slice, a bad scene file) go through the same channel.
class Log {
public:
    virtual ~Log() = default;
    virtual void write(const std::string& line) = 0;
};

} // namespace pediachir
