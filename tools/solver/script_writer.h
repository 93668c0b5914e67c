#pragma once
// Writes a path of moves as an automation script that `kuroha --headless --script` replays: the
// program's own start (the home scene hands over to the game after its packages), the title's
// start button, then each move followed by the frames the game needed to come to rest.
#include <string>
#include <vector>

namespace solver {

struct ScriptStep {
    std::vector<std::string> lines;
    int idleFrames = 0;
};

std::string ScriptText(const std::string& title, const std::vector<ScriptStep>& steps, const std::vector<std::string>& closing);
bool WriteScript(const std::string& path, const std::string& text);

}  // namespace solver
