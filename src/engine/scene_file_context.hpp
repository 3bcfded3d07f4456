#pragma once

#include <string>

namespace pediachir::scene_file {

// Thrown inside the scene loader, turned into a SceneFileError at its boundary.
struct LoadFailure {
    std::string file;
    std::string where;
    std::string message;
};

// Where in the scene files a value being read was written: the file, then
// the object path and field ("objet « Menu/Case »").
struct Context {
    std::string file;
    std::string where;
    [[noreturn]] void fail(const std::string& message) const { throw LoadFailure{file, where, message}; }
    // This place, further in: "inclusion « X »" then "surcharge « Y »".
    [[nodiscard]] Context then(const std::string& more) const { return {file, where.empty() ? more : where + " : " + more}; }
};

} // namespace pediachir::scene_file
