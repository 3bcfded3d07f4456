#pragma once

#include <nlohmann/json.hpp>

#include <cerrno>
#include <functional>
#include <optional>
#include <system_error>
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
        write(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n');
    }
    void flush() {
        out_.flush();
        note_failure();
    }
    // Why the trace could not be written (a full disk…), once it has failed.
    [[nodiscard]] std::optional<std::string> failure() const {
        if (out_) return std::nullopt;
        return error_ ? std::generic_category().message(error_) : "erreur d'écriture";
    }

private:
    void write(const std::string& text) {
        if (!out_) return;
        errno = 0;
        out_ << text;
        note_failure();
    }
    void note_failure() {
        if (!out_ && !error_) error_ = errno;
    }

    std::ostream& out_;
    int error_{0};
    std::function<double()> clock_;
};

} // namespace pediachir
