#pragma once
// The search over the game's states: every move of every state reached is made once on the live
// game, equal states (by their canonical key) are explored once, and the graph of moves is kept
// for the report (shortest paths, softlocks, dead content).
#include <chrono>
#include <map>
#include <cstdint>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "game_session.h"
#include "moves.h"
#include "state_key.h"

namespace solver {

std::vector<std::string> SplitLines(const std::string& joined);
std::string JoinLines(const std::vector<std::string>& lines);

struct SearchLimits {
    std::size_t maxStates = 0;  // 0: no limit
    double maxSeconds = 0;      // 0: no limit
    bool progressFirst = false; // explore the states with most flags and items first
    bool stopAtEndings = false; // stop once the three endings have been reached
    std::string fromScript;     // absolute path of a script played from the title first (empty: a new game)
    // Whether a free move that gives an item the last door reads (or brings its pick-up within
    // reach) is made alone only where it is offered: the search for the endings that the proof
    // leaves out (README, "Free moves at a distance").
    bool endingItemsHere = false;
};

struct StateNode {
    int parent = -1;
    std::string moveLines;  // the lines of the move from the parent, joined by line feeds
    MoveKind moveKind = MoveKind::Spot;
    std::string moveLabel;
    int anchor = -1;        // the nearest quiescent state on the path from the root (-1: none)
    int snapshot = -1;      // index into the snapshots when this state is quiescent
    int ending = 0;
    StateFront front = StateFront::Room;
    int progress = 0;       // flags set plus items held
    bool holdsTrueItems = false;
    std::map<std::string, int> counts;  // held items and how many
    bool expanded = false;
    bool walksDone = false;   // a state at rest: its walks were made (README, "Free moves at a distance")
    bool freeMade = false;    // its free move was made alone, only added, and may be walked to (no item the last door reads)
    bool placeStays = false;  // the place it stands in can always be come back to
    bool leftAtDistance = false;  // its rest was left to a free move its walks lead to
    bool freeDeferred = false;  // it offered a free move, but another place of its set made one first
    bool deferredMade = false;  // ... and its rest stage made that free move with the others
    std::vector<std::string> progressWalks;  // walks that changed flags, items or numbers: made with the rest
    std::size_t progressHash = 0;  // of the flags, numbers and items (states with the same differ only in where the player is)
    std::size_t walkHash = 0;      // of the same without where the stepladder is: the set its walks keep
    std::string place;             // the room and the close-up open in it
    struct Edge {
        int to = 0;
        std::string lines;  // the move's script lines, joined by line feeds
        MoveKind kind = MoveKind::Spot;
    };
    std::vector<Edge> next;  // states one move away
};

struct SearchResult {
    std::vector<StateNode> states;
    std::size_t edges = 0;
    std::uint64_t movesRun = 0, restores = 0, restoreMismatches = 0, moveFailures = 0, busyMoves = 0, stepsBack = 0;
    std::uint64_t freeMoves = 0;         // states where a free pick-up was made alone
    std::uint64_t freeMoveViolations = 0;    // free pick-ups after which another move of the state was gone
    std::uint64_t freeMoveFallbacks = 0;     // free pick-ups that changed nothing (the state is then fully expanded)
    std::uint64_t distanceReduced = 0;     // states at rest left to a free move that a walk leads to
    std::vector<std::pair<int, int>> leftToFreeMove;  // those states, with the state whose free move they were left to
    std::uint64_t distanceUnwalked = 0;    // of those, ones the check after the run finds no such walk for
    std::uint64_t walksThatProgressed = 0; // walks that changed flags, items or numbers after all (made again with the rest)
    std::uint64_t freeDeferred = 0;        // states that offered a free move while another place of their set made one
    std::uint64_t deferredUnmade = 0;      // of those, ones neither left to that one nor making their own (checked after the run)
    std::uint64_t viewsSpent = 0;          // moves that marked spent a close-up the reduction takes as staying openable
    std::uint64_t flagsCleared = 0;        // moves that cleared a flag the reduction takes as staying set
    std::uint64_t movesByKind[7] = {};     // moves made, by MoveKind
    // States where item views were left to the place of their flags and items (README, "Item views
    // in one place"), with that place's state: each must reach it by walking.
    std::vector<std::pair<int, int>> viewsElsewhere;
    std::uint64_t viewPlacesUnwalked = 0;   // of those, ones whose explored walks (all of them) do not lead there
    std::uint64_t viewPlacesUnchecked = 0;  // ones whose walks were not all explored (a bounded run)
    std::size_t progressKeys = 0;          // distinct sets of flags, numbers and items among the states
    int mostKindsHeld = 0;                 // the reduction needs this below the list's 20 slots
    double seconds = 0;
    bool complete = false;  // every state reached was expanded
    std::set<std::string> spotsSeen, spotsEffective, itemsHeld, flagsSet, keyEventsSeen;
    std::set<std::string> spotsLeftClosed;  // openers of close-ups that hold nothing more, not touched then
    std::set<std::string> eventsRun;  // ids of first events of touches that changed flags, items or numbers
    std::vector<std::string> failures;  // the first few move failures, for the report
};

class Search {
public:
    Search(GameSession& session, SearchLimits limits);
    // Starts a new game from the title view and explores. The session must be booted at the title.
    SearchResult Run();
    // The store of a new game: no save, the preferences as at the title view.
    const Snapshot& Origin() const { return m_origin; }
    // The lines that lead from the title view to the first state: the start button, or the
    // script given with --from-script.
    std::vector<std::string> FirstLines() const;
    // The canonical key of an explored state.
    const std::string& KeyOf(int state) const { return *m_keys[static_cast<std::size_t>(state)]; }

private:
    // How a state taken from the frontier is explored (README, "Free moves at a distance"): whole,
    // or a state at rest in two stages, its walks first and the rest of its moves after.
    enum Stage { kWhole = 0, kWalks = 1, kRest = 2 };
    // One state's expansion in its stage: what it offered, which of it the stage makes, and what
    // the moves made gave.
    struct Expansion {
        int state = 0;
        bool walks = false, rest = false;
        bool deferred = false;   // its free move was left to another place of its set
        std::size_t hash = 0;    // its walk key's
        std::vector<Move> moves;  // every move the state offers
        StateFacts before;
        std::string layerBefore, chosenItem;
        std::vector<std::string> progressWalks;  // walks that changed flags, items or numbers
        std::vector<Move> chosen;                 // the moves of the stage
        bool freeHeld = false, farTarget = false;
        std::vector<int> fresh;  // new states the moves led to
    };

    bool StartFirstState();
    double Elapsed() const;
    void PushStage(int t, Stage stage);
    void Push(int t);
    void ReleaseRests(std::size_t hash);
    std::size_t HashOf(int state) const;
    bool SkipsStage(int s, Stage stage);
    void Expand(int s, Stage stage);
    void PlanExpansion(Expansion& x);
    void NoteScene(kuroha::GameManager& game);
    static std::vector<Move> StageMoves(const Expansion& x);
    void MakeStageMove(Expansion& x, std::size_t i);
    bool FreeMoveHeld(Expansion& x, const Move& move, const Move& made, const StateFacts& facts, kuroha::GameManager& game);
    void RecordMove(Expansion& x, const Move& move, const Move& made, const StateFacts& facts, int advanced);
    void FinishExpansion(const Expansion& x);
    void FinishRun();
    void WriteKeys(const char* path) const;
    // The premises checked on every move made (search_checks.cpp).
    void CheckFlagsStaySet(const StateFacts& before, const StateFacts& after, const Move& move);
    void CheckOtherTouchesKept(const Expansion& x, const Move& move, const Move& made, const StateFacts& facts,
                               kuroha::GameManager& game);
    int AddState(const StateFacts& facts, int parent, const Move& move);
    void NoteViewPlace(int state);
    bool ItemViewsHere(int state);
    int WalkToFreeMove(int state) const;
    void CheckViewPlacesWalkable();
    void CheckDistanceWalks();
    void CheckDeferredFreeMoves();
    bool BringLiveTo(int state);
    bool StepBackTo(int state);
    void NoteContent(const StateFacts& facts);
    bool OnlyAdds(const StateFacts& before, const StateFacts& after, const Move& move);
    // Makes the move and then what it forces (see the .cpp); answers the lines to make it again, and
    // how many forced advances it made in advanced.
    std::vector<std::string> MakeMove(const Move& move, int* advanced);

    GameSession& m_session;
    SearchLimits m_limits;
    SearchResult m_result;
    std::unordered_map<std::string, int> m_index;
    std::set<std::size_t> m_progressKeys;  // hashes of the progress keys met
    // The state, by progress key, whose place is where item views are explored for that key.
    std::unordered_map<std::size_t, int> m_viewPlaces;
    // Item views found to offer nothing but closing, by progress key and item: walking does not
    // change what an item view offers, so they are not opened again elsewhere.
    std::set<std::string> m_inertViews;
    // By walk key: the state whose free move was made alone for that set (one is enough).
    std::unordered_map<std::size_t, int> m_setFreeMove;
    std::vector<Snapshot> m_snapshots;
    std::vector<const std::string*> m_keys;  // into m_index, whose keys stay put
    Snapshot m_origin;
    std::string m_liveKey;
    // The frontier (by progress when asked, then last pushed first), the walk stages pending and the
    // rest stages waiting for them, by walk key.
    std::priority_queue<std::tuple<int, std::uint64_t, int, int>> m_stack;
    std::unordered_map<std::size_t, int> m_pendingWalks;
    std::unordered_map<std::size_t, std::vector<int>> m_waitingRests;
    std::uint64_t m_pushes = 0;
    std::set<int> m_endingsSeen;
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace solver
