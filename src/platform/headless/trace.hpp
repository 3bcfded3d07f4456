#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <string>

namespace pediachir {

// The simulator's trace: JSON Lines, one event per line, each with "ev" and
// "t" (simulated seconds since the start).
class Trace {
public:
    Trace(std::ostream& out, std::function<double()> clock) : out_(out), clock_(std::move(clock)) {}

    void event(const std::string& ev, nlohmann::ordered_json fields = nlohmann::ordered_json::object()) {
        nlohmann::ordered_json line;
        line["ev"] = ev;
        line["t"] = std::round(clock_() * 1e6) / 1e6;
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
        out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
    void flush() { out_.flush(); }

private:
    std::ostream& out_;
    std::function<double()> clock_;
};

} // namespace pediachir
