#pragma once

#include "content_check.hpp"
#include "pathology/found_conditions.hpp"

#include <filesystem>

namespace pediachir {

// The line a teacher reads for a sheet that does not read: its file, the
// line of the entry at fault when it can be found in the file, and why. A
// value missing beside a key spelt almost like it names that key.
ContentProblem sheet_problem(const std::filesystem::path& assets, const FoundCondition& condition);

} // namespace pediachir
