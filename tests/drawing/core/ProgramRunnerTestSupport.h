#pragma once

// Runs an outside program of the test machine with an argument list (never through a shell)
// and waits for it.

#include <optional>
#include <string>
#include <vector>

namespace drawing_test {

// The program's full path when it is on the PATH, else nothing.
std::optional<std::string> FindProgram(const std::string& name);
// The exit status of the program; -1 when it could not be started or did not exit normally.
// Its standard output and error go to /dev/null.
int RunProgram(const std::string& path, const std::vector<std::string>& arguments);

}  // namespace drawing_test
