#pragma once

#include "engine/log.hpp"

#include <iostream>

namespace pediachir {

// The desktop game's log: one line per entry on the standard error; the
// lines that follow the play only with --debug.
class StderrLog final : public Log {
public:
    enum class Debug { Hidden, Shown };
    explicit StderrLog(Debug debug = Debug::Hidden) : debug_(debug) {}
    void write(const std::string& line) override { std::cerr << line << '\n'; }
    void debug(const std::string& line) override {
        if (debug_ == Debug::Shown) write(line);
    }

private:
    Debug debug_;
};

} // namespace pediachir
