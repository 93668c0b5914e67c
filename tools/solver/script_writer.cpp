/*
 * Joins the lines of a path of moves into one script text and writes it to a file.
 */
#include "script_writer.h"

#include <fstream>

namespace solver {

std::string ScriptText(const std::string& title, const std::vector<ScriptStep>& steps, const std::vector<std::string>& closing) {
    std::string out = "# " + title + "\n# Written by kuroha-solve: replay with  kuroha --headless --script THIS_FILE  on a new data folder.\n";
    out += "wait 2\n";
    for (const ScriptStep& step : steps) {
        for (const std::string& line : step.lines) out += line + "\n";
        if (step.idleFrames > 0) out += "frames " + std::to_string(step.idleFrames) + "\n";
    }
    for (const std::string& line : closing) out += line + "\n";
    return out;
}

bool WriteScript(const std::string& path, const std::string& text) {
    // Binary mode keeps the line ends as written on every platform; an existing file is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open also gives false here.
    return static_cast<bool>(out);
}

}  // namespace solver
