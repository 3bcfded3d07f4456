#pragma once

#include "engine/log.hpp"

#include <iostream>

namespace pediachir {

// The desktop game's debug log: one line per entry on the standard error.
class StderrLog final : public Log {
public:
    void write(const std::string& line) override { std::cerr << line << '\n'; }
};

} // namespace pediachir
