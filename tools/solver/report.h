#pragma once
// What the search shows: the endings with their shortest paths, the states from which no ending
// (or not the true ending, though both of its items can still be had) can be reached, the content
// no explored state reaches, and the figures.
#include <string>
#include <vector>

#include "search.h"

namespace solver {

struct Analysis {
    std::vector<int> shortestTo;        // per ending 1..3 (index 0 unused): the state, or -1
    std::vector<int> stuck;             // expanded states from which no ending is reachable
    std::vector<int> provenStuck;       // of those, the ones whose whole future was explored (a bounded run proves these)
    std::vector<int> trueLost;          // states that can still get both true-ending items but not the true ending
    std::vector<std::string> deadSpots, deadKeyEvents, deadItems, unsolvedPuzzles;
};

Analysis Analyse(const SearchResult& result, const std::vector<std::string>& tableItems);
std::string ReportText(const SearchResult& result, const Analysis& analysis);
// The nearest state (fewest moves from the start) of a list, or -1.
int Nearest(const SearchResult& result, const std::vector<int>& states);

}  // namespace solver
