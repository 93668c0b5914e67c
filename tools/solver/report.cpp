/*
 * Turns the graph of explored states into findings and prints them as text. Analyse follows the
 * edges backwards from chosen target states to classify the expanded states, then compares the
 * content the search met with the content that took effect. ReportText adds those lists to the
 * search's own counters and only formats them. States are named by their index in result.states
 * throughout, so an Analysis makes sense only with the SearchResult it was computed from.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "puzzles/gimmick_catalogue.h"

namespace solver {
namespace {

// States from which some state of targets is reachable (reverse breadth-first search).
std::vector<bool> CanReach(const SearchResult& result, const std::vector<bool>& targets) {
    // Edges are stored forwards only, so they are turned round first: back[t] lists the states
    // with a move to t. An edge from 3 to 7 puts 3 into back[7].
    const std::size_t n = result.states.size();
    std::vector<std::vector<int>> back(n);
    for (std::size_t s = 0; s < n; ++s) {
        for (const auto& e : result.states[s].next) back[static_cast<std::size_t>(e.to)].push_back(static_cast<int>(s));
    }
    // A target counts as reaching itself, so an ending state is not reported as stuck.
    std::vector<bool> reach = targets;
    std::deque<int> queue;
    for (std::size_t s = 0; s < n; ++s) {
        if (reach[s]) queue.push_back(static_cast<int>(s));
    }
    while (!queue.empty()) {
        const int t = queue.front();
        queue.pop_front();
        for (int s : back[static_cast<std::size_t>(t)]) {
            // Marking a state when it is queued, not when it is taken out, lets it enter the queue
            // once at most; this also ends the loop on cycles such as opening and closing a view.
            if (!reach[static_cast<std::size_t>(s)]) {
                reach[static_cast<std::size_t>(s)] = true;
                queue.push_back(s);
            }
        }
    }
    return reach;
}

// Breadth-first search from state 0, giving the fewest recorded moves to each state, or -1 where
// no edge path leads. The parent links cannot stand in for this: they keep the way a state was
// first found, which in a depth-first search may be longer.
std::vector<int> Distances(const SearchResult& result) {
    std::vector<int> dist(result.states.size(), -1);
    if (result.states.empty()) return dist;
    std::deque<int> queue{0};
    dist[0] = 0;
    while (!queue.empty()) {
        const int s = queue.front();
        queue.pop_front();
        for (const auto& e : result.states[static_cast<std::size_t>(s)].next) {
            if (dist[static_cast<std::size_t>(e.to)] < 0) {
                dist[static_cast<std::size_t>(e.to)] = dist[static_cast<std::size_t>(s)] + 1;
                queue.push_back(e.to);
            }
        }
    }
    return dist;
}

}  // namespace

int Nearest(const SearchResult& result, const std::vector<int>& states) {
    const std::vector<int> dist = Distances(result);
    int best = -1;
    for (int s : states) {
        const int d = dist[static_cast<std::size_t>(s)];
        // The strict comparison keeps the earlier entry on a tie: distances 4, 2, 2 give the
        // second state. States at distance -1 are passed over, and an empty list leaves -1.
        if (d >= 0 && (best < 0 || d < dist[static_cast<std::size_t>(best)])) best = s;
    }
    return best;
}

Analysis Analyse(const SearchResult& result, const std::vector<std::string>& tableItems) {
    Analysis a;
    const std::size_t n = result.states.size();
    std::vector<bool> anyEnding(n), trueEnding(n), bothItems(n);
    // Five slots let the ending number be the index directly; slot 0, meaning no ending, stays at
    // -1.
    a.shortestTo.assign(5, -1);
    std::vector<std::vector<int>> byEnding(5);
    for (std::size_t s = 0; s < n; ++s) {
        const StateNode& node = result.states[s];
        anyEnding[s] = node.ending != 0;
        trueEnding[s] = node.ending == 1;
        bothItems[s] = node.holdsTrueItems;
        if (node.ending > 0 && node.ending < 5) byEnding[static_cast<std::size_t>(node.ending)].push_back(static_cast<int>(s));
    }
    for (int e = 1; e < 5; ++e) a.shortestTo[static_cast<std::size_t>(e)] = Nearest(result, byEnding[static_cast<std::size_t>(e)]);
    const std::vector<bool> reachAny = CanReach(result, anyEnding);
    // A state whose future holds a state not yet explored may still find a way on; one whose whole
    // future was explored and holds no ending is stuck for certain, bounded run or not.
    std::vector<bool> unexplored(n);
    for (std::size_t s = 0; s < n; ++s) unexplored[s] = !result.states[s].expanded;
    const std::vector<bool> open = CanReach(result, unexplored);
    const std::vector<bool> reachTrue = CanReach(result, trueEnding);
    const std::vector<bool> reachBoth = CanReach(result, bothItems);
    for (std::size_t s = 0; s < n; ++s) {
        // The moves of an unexpanded state are not all recorded, so finding no ending from it
        // would prove nothing.
        if (!result.states[s].expanded) continue;
        if (!reachAny[s]) a.stuck.push_back(static_cast<int>(s));
        // If A is expanded and its only edge leads to unexpanded B, A goes into stuck but not
        // here, because B may still open a way. Once B is expanded too and leads nowhere new, both
        // are proven.
        if (!reachAny[s] && !open[s]) a.provenStuck.push_back(static_cast<int>(s));
        // States already holding both items count as well, since a target reaches itself. The open
        // test is not applied, so after a bounded run an entry can also mean that the way on was
        // not explored yet.
        if (reachBoth[s] && !reachTrue[s]) a.trueLost.push_back(static_cast<int>(s));
    }
    for (const std::string& spot : result.spotsSeen) {
        if (!result.spotsEffective.count(spot) && !result.spotsLeftClosed.count(spot)) a.deadSpots.push_back(spot);
    }
    for (const std::string& id : result.keyEventsSeen) {
        // Either trace is enough to keep an event off the list: its id was true as a flag in some
        // recorded state, or a touch that ran it changed progress or gave an ending.
        if (!result.flagsSet.count(id) && !result.eventsRun.count(id)) a.deadKeyEvents.push_back(id);
    }
    for (const std::string& id : tableItems) {
        if (!result.itemsHeld.count(id)) a.deadItems.push_back(id);
    }
    // Puzzle numbers start at 1 and include kGimmickCount. A puzzle counts as solved when the flag
    // named by its id was set in some recorded state.
    for (int g = 1; g <= kuroha::kGimmickCount; ++g) {
        if (!result.flagsSet.count(kuroha::GimmickId(g))) a.unsolvedPuzzles.push_back(kuroha::GimmickId(g));
    }
    return a;
}

std::string ReportText(const SearchResult& result, const Analysis& a) {
    std::string out;
    // snprintf cuts text that does not fit here, so the lists and notes, whose length has no
    // bound, are appended to the string directly.
    char line[512];
    const std::vector<int> dist = Distances(result);
    const char* names[] = {"", "true", "normal", "bad", "other"};
    for (int e = 1; e <= 3; ++e) {
        const int s = a.shortestTo[static_cast<std::size_t>(e)];
        if (s < 0) {
            std::snprintf(line, sizeof line, "ending %-6s  NOT reached\n", names[e]);
        } else {
            std::snprintf(line, sizeof line, "ending %-6s  reached in %d moves (state %d)\n", names[e], dist[static_cast<std::size_t>(s)], s);
        }
        out += line;
    }
    std::snprintf(line, sizeof line, "search          %s\n", result.complete ? "complete (every state reached was explored)" : "BOUNDED (limits hit; the checks below cover only the explored part)");
    out += line;
    std::snprintf(line, sizeof line, "softlocks       %zu states from which no ending can be reached, %zu of them with their whole future explored\n",
                  a.stuck.size(), a.provenStuck.size());
    out += line;
    std::snprintf(line, sizeof line, "true ending     %zu states that can still get item040 and item041 but not the true ending\n", a.trueLost.size());
    out += line;
    // Two entries a and b print as "dead spots (2): a b"; an empty list still prints its name with
    // (0).
    auto list = [&out](const char* what, const std::vector<std::string>& entries) {
        out += std::string(what) + " (" + std::to_string(entries.size()) + "):";
        for (const std::string& e : entries) out += " " + e;
        out += "\n";
    };
    list("dead spots", a.deadSpots);
    std::snprintf(line, sizeof line, "left closed     %zu spots open a close-up that holds nothing more where the search met them (not touched there, not counted as dead)\n",
                  result.spotsLeftClosed.size());
    out += line;
    list("dead key events", a.deadKeyEvents);
    list("items never held", a.deadItems);
    list("puzzles never solved", a.unsolvedPuzzles);
    const double perSecond = result.seconds > 0 ? static_cast<double>(result.states.size()) / result.seconds : 0;
    std::snprintf(line, sizeof line,
                  "figures         %zu states, %zu moves between them, %.1f s, %.1f states/s, %llu moves made, %llu restores, %llu steps back, "
                  "%llu restore mismatches, %llu failed moves, %llu moves that never came to rest\n",
                  result.states.size(), result.edges, result.seconds, perSecond,
                  static_cast<unsigned long long>(result.movesRun), static_cast<unsigned long long>(result.restores),
                  static_cast<unsigned long long>(result.stepsBack),
                  static_cast<unsigned long long>(result.restoreMismatches), static_cast<unsigned long long>(result.moveFailures),
                  static_cast<unsigned long long>(result.busyMoves));
    out += line;
    std::snprintf(line, sizeof line,
                  "reduction       %llu free pick-ups made alone, %llu that took another move away, %llu that changed nothing, %llu flags cleared that stay set, %llu close-ups marked spent that stay openable; at most %d item kinds held\n",
                  static_cast<unsigned long long>(result.freeMoves), static_cast<unsigned long long>(result.freeMoveViolations),
                  static_cast<unsigned long long>(result.freeMoveFallbacks), static_cast<unsigned long long>(result.flagsCleared), static_cast<unsigned long long>(result.viewsSpent), result.mostKindsHeld);
    out += line;
    std::snprintf(line, sizeof line,
                  "item views      left to one place per set of flags and items in %zu states: %llu of them cannot walk there, %llu not checked (walks not all explored)\n",
                  result.viewsElsewhere.size(), static_cast<unsigned long long>(result.viewPlacesUnwalked),
                  static_cast<unsigned long long>(result.viewPlacesUnchecked));
    out += line;
    std::snprintf(line, sizeof line,
                  "at a distance   %llu states left to a free move their walks lead to (%llu of them without such a walk, checked after the run); %llu walks changed flags, items or numbers (left to the rest of their state's moves); %llu states deferred their free move to their set's (%llu of them neither left to it nor making their own)\n",
                  static_cast<unsigned long long>(result.distanceReduced), static_cast<unsigned long long>(result.distanceUnwalked),
                  static_cast<unsigned long long>(result.walksThatProgressed), static_cast<unsigned long long>(result.freeDeferred),
                  static_cast<unsigned long long>(result.deferredUnmade));
    out += line;
    // Where the states come from: the same flags and items met in many places and with many things
    // in front are what multiplies the search.
    int byFront[kStateFronts] = {};
    // The front is used as an array index, so the StateFront values must run from 0 to
    // kStateFronts - 1.
    for (const StateNode& node : result.states) ++byFront[static_cast<int>(node.front)];
    out += "states by front " + std::to_string(result.progressKeys) + " sets of flags and items;";
    for (int f = 0; f < kStateFronts; ++f) {
        out += std::string(f ? "," : "") + " " + std::to_string(byFront[f]) + " " + StateFrontName(static_cast<StateFront>(f));
    }
    out += "\n";
    // The order must match MoveKind, whose value indexes movesByKind, and the loop's 7 must grow
    // with it. "walks" here counts move buttons only; closes and touches that walk are counted
    // under their own kinds.
    const char* kinds[] = {"spot touches", "item choices", "puzzle answers", "message advances", "closes", "walks", "story advances"};
    out += "moves by kind  ";
    for (int k = 0; k < 7; ++k) out += std::string(k ? "," : "") + " " + std::to_string(result.movesByKind[k]) + " " + kinds[k];
    out += "\n";
    // The search stops adding notes at ten, so the counters above can be higher than the notes
    // listed.
    for (const std::string& f : result.failures) out += "  note: " + f + "\n";
    return out;
}

}  // namespace solver
