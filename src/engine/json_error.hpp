#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace pediachir {

// Where a JSON text the parser refused goes wrong, said for the person who
// must mend it by hand: "ligne 12", and "virgule manquante après la valeur de
// la ligne 11". The line is where the reading stopped, except where the fix
// belongs on another line (a stray comma, an unclosed string), which is then
// the line given.
struct JsonSyntaxFault {
    int line{1};
    int column{0};  // given only where the line alone would leave the place unclear; 0 otherwise
    std::string message;

    [[nodiscard]] std::string where() const;     // "ligne 12" or "ligne 3, colonne 9"
    [[nodiscard]] std::string describe() const;  // "ligne 12 : virgule manquante après la valeur de la ligne 11"
};

// Reads `text` again to find what the parser tripped on, in French; falls
// back to the parser's own position when the text hides something rarer
// (a bad number, a broken UTF-8 sequence).
JsonSyntaxFault json_syntax_fault(const nlohmann::json::parse_error& error, std::string_view text);

} // namespace pediachir
