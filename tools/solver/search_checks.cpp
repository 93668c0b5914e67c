#include "search.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "content_facts.h"
#include "content_templates.h"
#include "live_game.h"
#include "reduction_rules.h"
#include "scene/game_manager.h"

namespace solver {
namespace {

// The kinds of recorded move a walk can be: a move button, a close, a touch (which of them kept the
// flags and items is read from the states at either end).
bool IsWalkKind(MoveKind kind) { return kind == MoveKind::MoveButton || kind == MoveKind::Close || kind == MoveKind::Spot; }

}  // namespace

// Whether a free move did what its class promises: it cleared no flag, lost no item, and marked no
// other event spent (the puzzle's own flag marks only its own view solved).
bool Search::OnlyAdds(const StateFacts& before, const StateFacts& after, const Move& move) {
    for (const std::string& f : before.flags) {
        if (!std::binary_search(after.flags.begin(), after.flags.end(), f) && !IsClearedOnceUnread(f)) return false;
    }
    for (const std::string& f : after.flags) {
        if (f == move.label || f == move.eventId || std::binary_search(before.flags.begin(), before.flags.end(), f)) continue;
        if (SpendsOwnCloseUp(move.eventId, f)) continue;  // nothing else was left there (checked before it was made free)
        if (IsEventId(f)) return false;
    }
    for (const auto& [id, count] : before.counts) {
        if (id == move.usedItem) continue;  // its one use
        const auto it = after.counts.find(id);
        if (it == after.counts.end() || it->second < count) return false;
    }
    return true;
}

// The place where item views are explored for a set of flags and items: the first room walked to
// with them (the walk stage of the set comes before the rest of its moves), not the dark
// storehouse, which refuses what an item view does.
void Search::NoteViewPlace(int state) {
    const StateNode& node = m_result.states[static_cast<std::size_t>(state)];
    if (node.front == StateFront::Room && node.place.rfind(kDarkStorehouse, 0) != 0) m_viewPlaces.emplace(node.progressHash, state);
}

// Item views are explored in one place per set of flags and items (above). Elsewhere with the same
// flags and items they are left out, and the state is noted for the walking check. Where the
// stepladder stands, the search does not walk out (the ladder's rule), so they are explored there,
// and so they are wherever asked when the set's place is left to a free move at a distance.
bool Search::ItemViewsHere(int state) {
    const StateNode& node = m_result.states[static_cast<std::size_t>(state)];
    if (node.front != StateFront::Room && node.front != StateFront::CloseUp && node.front != StateFront::ItemChosen) return true;
    if (kuroha::GameManager* game = m_session.Game(); game && LadderStandsHere(*game)) return true;
    const auto it = m_viewPlaces.find(node.progressHash);
    if (it == m_viewPlaces.end()) {
        NoteViewPlace(state);
        return true;
    }
    if (m_result.states[static_cast<std::size_t>(it->second)].place == node.place) return true;
    if (WalkToFreeMove(it->second) >= 0) return true;  // that place explores only its walks
    if (node.front != StateFront::ItemChosen) m_result.viewsElsewhere.emplace_back(state, it->second);
    return false;
}

// A state whose free move is made alone that this state walks to, by explored walks (move buttons,
// closes, touches) that keep the flags, numbers and items and pass only through places that can
// always be come back to; -1 when there is none. Asked once the walk stage of the state's set of
// flags and items is done, so every place of the set that is walked to is known.
int Search::WalkToFreeMove(int state) const {
    const auto& states = m_result.states;
    const std::size_t hash = states[static_cast<std::size_t>(state)].walkHash;
    std::vector<int> queue{state};
    std::set<int> seen{state};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const StateNode& node = states[static_cast<std::size_t>(queue[i])];
        if (node.freeMade) return queue[i];
        for (const StateNode::Edge& e : node.next) {
            const StateNode& to = states[static_cast<std::size_t>(e.to)];
            const bool walk = IsWalkKind(e.kind);
            if (!walk || to.walkHash != hash || !to.walksDone || !to.placeStays || !seen.insert(e.to).second) continue;
            queue.push_back(e.to);
        }
    }
    return -1;
}

// The premise of leaving item views to one place: from every state where they were left out, the
// player can walk (move buttons, touches that open or leave close-ups, closes) to that place without
// a change of flags or items. Walks read only flags that stay set, so the same walk leads there after
// whatever an item view did.
void Search::CheckViewPlacesWalkable() {
    const auto& states = m_result.states;
    auto atRest = [](StateFront f) { return f == StateFront::Room || f == StateFront::CloseUp; };
    for (const auto& [from, place] : m_result.viewsElsewhere) {
        const std::size_t hash = states[static_cast<std::size_t>(from)].progressHash;
        std::vector<int> queue{from};
        std::set<int> seen{from};
        bool found = false, allExplored = true;
        for (std::size_t i = 0; i < queue.size() && !found; ++i) {
            const StateNode& node = states[static_cast<std::size_t>(queue[i])];
            if (!node.expanded) allExplored = false;
            for (const StateNode::Edge& e : node.next) {
                const StateNode& to = states[static_cast<std::size_t>(e.to)];
                const bool walk = IsWalkKind(e.kind);
                if (!walk || to.progressHash != hash || !atRest(to.front) || !seen.insert(e.to).second) continue;
                if (e.to == place) found = true;
                queue.push_back(e.to);
            }
        }
        if (found) continue;
        if (allExplored) {
            ++m_result.viewPlacesUnwalked;
            if (m_result.failures.size() < 10) {
                m_result.failures.push_back("state " + std::to_string(from) + " left its item views to state " + std::to_string(place) +
                                            ", which it cannot walk to");
            }
        } else {
            ++m_result.viewPlacesUnchecked;
        }
    }
}

// The premise of free moves at a distance, checked after the run on its own: every state left to a
// free move made elsewhere has an explored walk to it that keeps the flags, numbers and items but
// for where the stepladder stands, and the move there was made alone and only added.
void Search::CheckDistanceWalks() {
    const auto& states = m_result.states;
    for (const auto& [from, target] : m_result.leftToFreeMove) {
        const std::size_t hash = states[static_cast<std::size_t>(from)].walkHash;
        std::vector<int> queue{from};
        std::set<int> seen{from};
        bool found = false;
        for (std::size_t i = 0; i < queue.size() && !found; ++i) {
            for (const StateNode::Edge& e : states[static_cast<std::size_t>(queue[i])].next) {
                const bool walk = IsWalkKind(e.kind);
                if (!walk || states[static_cast<std::size_t>(e.to)].walkHash != hash || !seen.insert(e.to).second) continue;
                found = found || e.to == target;
                queue.push_back(e.to);
            }
        }
        const StateNode& free = states[static_cast<std::size_t>(target)];
        if (found && free.freeMade && free.walkHash == hash) continue;
        ++m_result.distanceUnwalked;
        if (m_result.failures.size() < 10) {
            m_result.failures.push_back("state " + std::to_string(from) + " was left to the free move of state " + std::to_string(target) +
                                        ", which it does not walk to with the same flags and items");
        }
    }
}

// The premise of one free move a set: a state that deferred its free move to another place of its
// set is either left to a free move its walks lead to, or made all its moves, that one among them.
void Search::CheckDeferredFreeMoves() {
    for (std::size_t i = 0; i < m_result.states.size(); ++i) {
        const StateNode& node = m_result.states[i];
        if (!node.freeDeferred) continue;
        ++m_result.freeDeferred;
        if (!node.expanded || node.leftAtDistance || node.deferredMade) continue;
        ++m_result.deferredUnmade;
        if (m_result.failures.size() < 10) {
            m_result.failures.push_back("state " + std::to_string(i) + " deferred its free move, and neither was left to another nor made it");
        }
    }
}

// The premises every move is checked against: no flag outside the clearable ones went back to
// false, and no close-up outside the closable ones was marked spent.
void Search::CheckFlagsStaySet(const StateFacts& before, const StateFacts& after, const Move& move) {
    const std::vector<std::string>& flagsBefore = before.flags;
    for (const std::string& f : flagsBefore) {
        if (IsClearable(f) || std::binary_search(after.flags.begin(), after.flags.end(), f)) continue;
        ++m_result.flagsCleared;
        if (m_result.failures.size() < 10) m_result.failures.push_back(move.label + " cleared " + f + ", which the reduction takes as staying set");
    }
    for (const std::string& f : after.flags) {
        if (f.rfind("spare", 0) != 0 || std::binary_search(flagsBefore.begin(), flagsBefore.end(), f)) continue;
        if (IsClosableView(f) || !IsEventId(f)) continue;
        ++m_result.viewsSpent;
        if (m_result.failures.size() < 10) m_result.failures.push_back(move.label + " marked " + f + " spent, which the reduction takes as staying openable");
    }
}

// The premise of a free move: every other touch the state offered is still offered after it.
void Search::CheckOtherTouchesKept(const Expansion& x, const Move& move, const Move& made, const StateFacts& facts,
                                   kuroha::GameManager& game) {
    const std::vector<Move> after = GenerateMoves(m_session.GetEngine(), game);
    const bool sameLayer = FrontTouchLayer(game) == x.layerBefore;
    for (const Move& other : sameLayer ? x.moves : std::vector<Move>{}) {
        if (other.kind != MoveKind::Spot || other.label == move.label) continue;
        const bool kept = std::any_of(after.begin(), after.end(), [&other](const Move& m) { return m.label == other.label; });
        if (kept) continue;
        if (std::getenv("KUROHA_SOLVE_DEBUG")) {
            std::fprintf(stderr, "violation after %s:\n%s\nafter:", JoinLines(made.lines).c_str(), facts.key.c_str());
            for (const Move& m : after) std::fprintf(stderr, " [%s]", m.label.c_str());
            std::fprintf(stderr, "\n");
        }
        ++m_result.freeMoveViolations;
        if (m_result.failures.size() < 10) m_result.failures.push_back("free move " + move.label + " took away " + other.label);
    }
}

}  // namespace solver
