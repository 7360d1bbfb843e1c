#pragma once

// A tool's arguments as the tests build, read and print them: arguments of text, of a path and
// of a word of text followed by a path, the path an argument of one path holds, and each piece
// shown with its kind when a comparison fails.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "app/tools/model/ToolCommandLine.h"

namespace app {

inline void PrintTo(const ToolArgument& argument, std::ostream* out) {
    *out << '{';
    for (const ToolArgument::Piece& piece : argument.Pieces()) {
        *out << (piece.kind == ToolArgument::Kind::path ? " path " : " text ")
             << ::testing::PrintToString(piece.value);
    }
    *out << " }";
}

}  // namespace app

namespace tools_test {

inline app::ToolArgument Text(std::string_view text) {
    return app::ToolArgument::Text(text);
}
inline app::ToolArgument Path(std::string_view path) {
    return app::ToolArgument::Path(path);
}

// The word followed by the path, as "--in=%1" comes out.
inline app::ToolArgument TextThenPath(std::string_view text, std::string_view path) {
    app::ToolArgument argument = app::ToolArgument::Text(text);
    argument.Append(app::ToolArgument::Kind::path, path);
    return argument;
}

// The path of an argument that is one path and nothing else; empty, with a failure, otherwise.
inline std::string PathOf(const app::ToolArgument& argument) {
    if (argument.Pieces().size() != 1 ||
        argument.Pieces().front().kind != app::ToolArgument::Kind::path) {
        ADD_FAILURE() << "not a path: " << ::testing::PrintToString(argument);
        return {};
    }
    return argument.Pieces().front().value;
}

}  // namespace tools_test
