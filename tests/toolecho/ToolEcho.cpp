// Prints its arguments, one per line, to its output and to the file QV_TOOL_ECHO_FILE names.

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        text += argv[i];
        text += '\n';
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (const char* path = std::getenv("QV_TOOL_ECHO_FILE")) {
        // Written under another name first, so that a reader never sees half of it.
        const std::string temporary = std::string(path) + ".part";
        if (FILE* file = std::fopen(temporary.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
            std::rename(temporary.c_str(), path);
        }
    }
    return 0;
}
