// kuroha-solve: plays the real game in this process on the shipped content and shows every ending
// reachable, no state without a way to an ending, and the content no state reaches (README.md).
//
//   kuroha-solve [--content DIR] [--resources DIR] [--work DIR] [--out DIR]
//                [--max-states N] [--max-seconds S] [--lang ja|en] [--bounded] [--progress-first]
//                [--from-script FILE] [--stop-at-endings] [--expect-endings] [--expect-softlock]
//
// Exit status: 0 when every ending was reached and no softlock was found, 1 otherwise, 2 for a
// bad option or a game that does not start.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "data/content_tables.h"
#include "game_session.h"
#include "platform/log.h"
#include "platform/sdl/sdl_device.h"
#include "report.h"
#include "scene/game_manager.h"
#include "script_writer.h"
#include "search.h"

namespace {

struct Options {
    solver::SessionConfig session;
    std::string outFolder = "solver-output";
    solver::SearchLimits limits;
    bool bounded = false;  // CI: passed when it explored soundly (no restore gave another state, the
                           // reduction's premises held) and no explored state is proven stuck
    bool expectEndings = false;  // passed when the three endings were reached and each script replays to its ending
    bool expectSoftlock = false;  // a broken fixture: passed when a stuck state was found and its script replays to it
};

bool ParseOptions(int argc, char** argv, Options& o) {
    // The program sits in <build>/tools/solver/.
    const std::filesystem::path build = std::filesystem::weakly_canonical(std::filesystem::path(engine::ProgramFolder()) / ".." / "..");
    o.session.contentFolder = (build / "content").string();
    o.session.resourcesFolder = (build / "resources").string();
    // The game writes its save with a sync at every save point; a folder in memory keeps that cheap.
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path scratch = std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
    o.session.dataFolder = (scratch / ("kuroha_solve_" + std::to_string(::getpid()))).string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue) o.session.contentFolder = argv[++i];
        else if (arg == "--resources" && hasValue) o.session.resourcesFolder = argv[++i];
        else if (arg == "--work" && hasValue) o.session.dataFolder = argv[++i];
        else if (arg == "--out" && hasValue) o.outFolder = argv[++i];
        else if (arg == "--max-states" && hasValue) o.limits.maxStates = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--max-seconds" && hasValue) o.limits.maxSeconds = std::strtod(argv[++i], nullptr);
        else if (arg == "--bounded") o.bounded = true;
        else if (arg == "--expect-softlock") o.expectSoftlock = true;
        else if (arg == "--expect-endings") o.expectEndings = o.limits.endingItemsHere = true;
        else if (arg == "--from-script" && hasValue) o.limits.fromScript = std::filesystem::absolute(argv[++i]).lexically_normal().string();
        else if (arg == "--progress-first") o.limits.progressFirst = true;
        else if (arg == "--stop-at-endings") o.limits.stopAtEndings = true;
        else if (arg == "--lang" && hasValue) o.session.language = std::string(argv[++i]) == "ja" ? "Japanese" : "English";
        else {
            std::fprintf(stderr, "kuroha-solve: unknown option or missing value: %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

// The moves of a shortest path from the start to target (breadth-first over the explored graph).
std::vector<std::string> ShortestMoves(const solver::SearchResult& result, int target) {
    const std::size_t n = result.states.size();
    std::vector<int> from(n, -2);
    std::vector<const std::string*> via(n, nullptr);
    std::deque<int> queue{0};
    from[0] = -1;
    while (!queue.empty() && from[static_cast<std::size_t>(target)] == -2) {
        const int s = queue.front();
        queue.pop_front();
        for (const auto& e : result.states[static_cast<std::size_t>(s)].next) {
            if (from[static_cast<std::size_t>(e.to)] != -2) continue;
            from[static_cast<std::size_t>(e.to)] = s;
            via[static_cast<std::size_t>(e.to)] = &e.lines;
            queue.push_back(e.to);
        }
    }
    std::vector<std::string> moves;
    for (int s = target; s > 0 && from[static_cast<std::size_t>(s)] >= -1; s = from[static_cast<std::size_t>(s)]) moves.push_back(*via[static_cast<std::size_t>(s)]);
    return {moves.rbegin(), moves.rend()};
}

// Plays the moves in one go from a new game, as the written script will, and writes the script.
// Answers the key of the state the play ends in.
std::string ReplayAndWrite(solver::GameSession& session, const solver::Search& search, const std::vector<std::string>& moves,
                           const std::string& title, const std::vector<std::string>& closing, const std::string& path) {
    session.Restore(search.Origin());
    std::vector<solver::ScriptStep> steps;
    steps.push_back({search.FirstLines(), 0});
    session.Run(steps.back().lines);
    steps.back().idleFrames = session.RunUntilIdle();
    for (const std::string& move : moves) {
        // One script step per part made, each followed by the frames it took to come to rest; the
        // forced advances as many as this play meets.
        if (auto failure = session.RunParts(solver::SplitLines(move), &steps)) std::fprintf(stderr, "kuroha-solve: replay: %s\n", failure->c_str());
    }
    solver::WriteScript(path, solver::ScriptText(title, steps, closing));
    kuroha::GameManager* game = session.Game();
    return game ? solver::ReadState(*game).key : std::string();
}

// The closing checks of a counterexample script: the items the stuck state holds.
std::vector<std::string> StuckStateChecks(const solver::SearchResult& result, int state) {
    std::vector<std::string> checks = {"# The stuck state holds these items:"};
    for (const auto& [id, count] : result.states[static_cast<std::size_t>(state)].counts) {
        checks.push_back("expect-item " + id + " " + std::to_string(count));
    }
    return checks;
}

// What the run found beyond the search itself: the scripts written and whether they replay.
struct Outcome {
    std::string report;
    bool allEndings = true;
    bool endingsReplay = true;
    bool counterexampleReplays = false;
};

const char* const kEndingNames[] = {"", "true", "normal", "bad"};
const char* const kEndingPictures[] = {"", "kuroha_bg_ending02", "kuroha_bg_ending03", "kuroha_bg_ending04"};

// Writes the shortest way to ending e (state s of the search `from`) and replays it in one go.
void WriteEnding(solver::GameSession& session, const Options& options, const solver::Search& from, const solver::SearchResult& found,
                 int e, int s, Outcome& out) {
    const std::string path = options.outFolder + "/solve_ending_" + kEndingNames[e] + ".txt";
    const std::string key = ReplayAndWrite(
        session, from, ShortestMoves(found, s), std::string("The shortest way the search found to the ") + kEndingNames[e] + " ending.",
        {"expect-active WindowCanvas/PopupDialogEnding true",
         std::string("expect-sprite WindowCanvas/PopupDialogEnding/Container/Background/Image ") + kEndingPictures[e]},
        path);
    const bool reaches = key.find(" ending" + std::to_string(e)) != std::string::npos;
    out.endingsReplay = out.endingsReplay && reaches;
    out.report += "script          " + path + (reaches ? " (replayed in one go: reaches it)\n" : " (replayed in one go: DOES NOT reach it)\n");
}

// The search walks to the items the last door reads from everywhere (README, "Free moves at a
// distance"), so it can leave out the endings reached without them. A second, quick search that
// takes them only where they are offered finds the ways to those endings.
void FindMissingEndings(solver::GameSession& session, const Options& options, const solver::Search& search,
                        const std::vector<std::string>& tableItems, const std::vector<int>& missing, Outcome& out) {
    solver::SearchLimits endingsLimits = options.limits;
    endingsLimits.endingItemsHere = true;
    endingsLimits.progressFirst = true;
    endingsLimits.stopAtEndings = true;
    endingsLimits.maxStates = 0;
    session.Restore(search.Origin());
    solver::Search endingsSearch(session, endingsLimits);
    const solver::SearchResult endingsResult = endingsSearch.Run();
    const solver::Analysis endingsAnalysis = solver::Analyse(endingsResult, tableItems);
    char line[256];
    std::snprintf(line, sizeof line, "endings search  %zu states, %.1f s (the items the last door reads taken only where offered)\n",
                  endingsResult.states.size(), endingsResult.seconds);
    out.report += line;
    for (int e : missing) {
        const int s = endingsAnalysis.shortestTo[static_cast<std::size_t>(e)];
        if (s < 0) {
            out.allEndings = false;
            continue;
        }
        out.report += std::string("ending ") + kEndingNames[e] + " reached by the endings search\n";
        WriteEnding(session, options, endingsSearch, endingsResult, e, s, out);
    }
}

// The scripts to the three endings: from the search, or from the endings search for those it left out.
void WriteEndings(solver::GameSession& session, const Options& options, const solver::Search& search, const solver::SearchResult& result,
                  const solver::Analysis& analysis, const std::vector<std::string>& tableItems, Outcome& out) {
    std::vector<int> missing;
    for (int e = 1; e <= 3; ++e) {
        const int s = analysis.shortestTo[static_cast<std::size_t>(e)];
        if (s < 0) {
            missing.push_back(e);
        } else {
            WriteEnding(session, options, search, result, e, s, out);
        }
    }
    if (!missing.empty() && !options.bounded && !options.expectSoftlock && result.states.size() > 1) {
        FindMissingEndings(session, options, search, tableItems, missing, out);
    } else if (!missing.empty()) {
        out.allEndings = false;
    }
}

// The counterexample: the nearest state proven stuck (in a complete run every stuck state is).
void WriteCounterexample(solver::GameSession& session, const Options& options, const solver::Search& search,
                         const solver::SearchResult& result, const solver::Analysis& analysis, Outcome& out) {
    const std::vector<int>& stuck = result.complete ? analysis.stuck : analysis.provenStuck;
    if (stuck.empty()) return;
    const int s = solver::Nearest(result, stuck);
    const std::string path = options.outFolder + "/solve_softlock.txt";
    const std::string key = ReplayAndWrite(session, search, ShortestMoves(result, s),
                                           "A state from which no ending can be reached: every way on from here was tried.",
                                           StuckStateChecks(result, s), path);
    out.counterexampleReplays = key == search.KeyOf(s);
    out.report += "counterexample  " + path + " (state " + std::to_string(s) +
                  (out.counterexampleReplays ? ", replayed in one go: reaches it)\n" : ", replayed in one go: DOES NOT reach it)\n");
}

// A debugging aid: KUROHA_SOLVE_PATH_TO=N writes the shortest way to explored state N.
void WritePathOnRequest(solver::GameSession& session, const Options& options, const solver::Search& search,
                        const solver::SearchResult& result, Outcome& out) {
    const char* target = std::getenv("KUROHA_SOLVE_PATH_TO");
    if (!target) return;
    const int s = std::atoi(target);
    if (s < 0 || static_cast<std::size_t>(s) >= result.states.size()) return;
    const std::string path = options.outFolder + "/solve_path.txt";
    ReplayAndWrite(session, search, ShortestMoves(result, s), "The shortest way to state " + std::string(target) + ".", {}, path);
    out.report += "path            " + path + " (state " + std::string(target) + ")\n";
}

int ExitStatus(const Options& options, const solver::SearchResult& result, const solver::Analysis& analysis, const Outcome& out) {
    const bool premisesHeld = result.freeMoveViolations == 0 && result.flagsCleared == 0 && result.viewsSpent == 0 && result.viewPlacesUnwalked == 0 &&
                              result.distanceUnwalked == 0 && result.deferredUnmade == 0 &&
                              result.mostKindsHeld < kuroha::GameManager::kItemSlotCount;
    if (options.expectEndings) return out.allEndings && out.endingsReplay && result.restoreMismatches == 0 && premisesHeld ? 0 : 1;
    if (options.expectSoftlock) return out.counterexampleReplays && result.restoreMismatches == 0 ? 0 : 1;
    if (options.bounded) {
        return result.states.size() > 1 && result.restoreMismatches == 0 && analysis.provenStuck.empty() && premisesHeld ? 0 : 1;
    }
    return out.allEndings && out.endingsReplay && analysis.stuck.empty() && analysis.trueLost.empty() && result.complete &&
                   result.restoreMismatches == 0 && premisesHeld
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    engine::Log::SetStderrEnabled(std::getenv("KUROHA_SOLVE_DEBUG") != nullptr && std::getenv("KUROHA_SOLVE_LOG") != nullptr);
    solver::GameSession session(options.session);
    if (!session.Boot()) {
        std::fprintf(stderr, "kuroha-solve: the game did not start (content %s, resources %s)\n",
                     options.session.contentFolder.c_str(), options.session.resourcesFolder.c_str());
        return 2;
    }
    std::vector<std::string> tableItems;
    for (const kuroha::KeyItem& item : kuroha::KeyItems::keyItems) tableItems.push_back(item.keyId);
    solver::Search search(session, options.limits);
    const solver::SearchResult result = search.Run();
    const solver::Analysis analysis = solver::Analyse(result, tableItems);
    std::filesystem::create_directories(options.outFolder);
    Outcome out;
    out.report = solver::ReportText(result, analysis);
    WriteEndings(session, options, search, result, analysis, tableItems, out);
    WriteCounterexample(session, options, search, result, analysis, out);
    WritePathOnRequest(session, options, search, result, out);
    std::printf("%s", out.report.c_str());
    solver::WriteScript(options.outFolder + "/solve_report.txt", out.report);
    std::filesystem::remove_all(options.session.dataFolder);
    return ExitStatus(options, result, analysis, out);
}
