#include "search.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <tuple>
#include <sstream>

#include "content_facts.h"
#include "content_templates.h"
#include "live_game.h"
#include "platform/camera.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "scene/game_manager.h"
#include "reduction_rules.h"
#include "scene/touch_event.h"

namespace solver {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

bool HoldsAll(const StateFacts& facts, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        if (std::find(facts.items.begin(), facts.items.end(), id) == facts.items.end()) return false;
    }
    return true;
}

void CollectKeyEvents(engine::Node& node, std::set<std::string>& out) {
    if (const auto* events = node.GetComponent<kuroha::TouchEvent>()) {
        for (const kuroha::EventItem& e : events->eventItemList) {
            if (e.eventType == kuroha::EventType::KEY_EVENT && !e.eventId.empty()) out.insert(e.eventId);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectKeyEvents(*node.Child(i), out);
}

void DebugPuzzle(GameSession& session, const Move& move) {
    for (const std::string& line : move.lines) {
        const std::string path = line.substr(4);
        engine::Node* node = session.GetEngine().SceneRoot().Find(path);
        if (!node) { std::fprintf(stderr, "dbg: no %s\n", path.c_str()); continue; }
        engine::Vec3 corners[4];
        node->WorldCorners(corners);
        const engine::Canvas* canvas = node->GetComponentInParent<engine::Canvas>();
        const engine::Camera* camera = canvas ? canvas->EventCamera() : engine::Camera::Main();
        const engine::Vec2 at = camera->WorldToScreen((corners[0] + corners[2]) * 0.5f);
        const auto hits = engine::EventSystem::Raycast(at);
        const auto* image = node->GetComponent<engine::Image>();
        std::fprintf(stderr, "dbg: %s at %.0f,%.0f sprite %s hits %zu top %s\n", path.c_str(), at.x, at.y,
                     image ? image->SpriteName().c_str() : "-", hits.size(), hits.empty() ? "-" : hits[0].node->Path().c_str());
    }
}

// The kinds of recorded move a walk can be: a move button, a close, a touch (which of them kept the
// flags and items is read from the states at either end).
bool IsWalkKind(MoveKind kind) { return kind == MoveKind::MoveButton || kind == MoveKind::Close || kind == MoveKind::Spot; }

}  // namespace

std::vector<std::string> SplitLines(const std::string& joined) {
    std::vector<std::string> lines;
    std::istringstream in(joined);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Search::Search(GameSession& session, SearchLimits limits) : m_session(session), m_limits(limits) {
    m_session.SetForcedAdvance([&session]() -> std::optional<std::vector<std::string>> {
        kuroha::GameManager* game = session.Game();
        if (!game) return std::nullopt;
        return ForcedAdvanceLines(session.GetEngine(), *game);
    });
}

int Search::AddState(const StateFacts& facts, int parent, const Move& move) {
    auto [it, fresh] = m_index.try_emplace(facts.key, static_cast<int>(m_result.states.size()));
    if (!fresh) return it->second;
    StateNode node;
    node.parent = parent;
    node.moveLines = Joined(move.lines);
    node.moveKind = move.kind;
    node.moveLabel = move.label;
    node.ending = facts.ending;
    node.front = facts.front;
    node.progressHash = std::hash<std::string>{}(facts.progressKey);
    node.walkHash = std::hash<std::string>{}(facts.walkKey);
    node.place = facts.room + "/" + facts.closeUp;
    m_progressKeys.insert(node.progressHash);
    node.progress = facts.progress;
    node.holdsTrueItems = HoldsAll(facts, kTrueEndingItems);
    node.counts = facts.counts;
    node.anchor = parent >= 0 ? m_result.states[static_cast<std::size_t>(parent)].anchor : -1;
    if (facts.quiescent) {
        node.snapshot = static_cast<int>(m_snapshots.size());
        m_snapshots.push_back(m_session.TakeSnapshot());
        node.anchor = it->second;
    }
    m_result.states.push_back(std::move(node));
    m_keys.push_back(&it->first);
    NoteContent(facts);
    return it->second;
}

void Search::NoteContent(const StateFacts& facts) {
    for (const std::string& id : facts.items) m_result.itemsHeld.insert(id);
    kuroha::GameManager* game = m_session.Game();
    if (!game) return;
    for (const auto& entry : game->saveData->gameBoolDatas) {
        if (entry.value) m_result.flagsSet.insert(entry.key);
    }
}

// A move is made together with what it forces: while a message or a story is in front, advancing
// it is the only move (see README), so the state in between is not one of choice and is not kept.
// The advances are recorded as the forced mark, not as lines: how many there are can depend on the
// way the state was reached (a first visit's monologue), and each replay makes as many as it meets.
// A free pick-up, and taking the stepladder back, also put the new-item view away; the item can be
// opened again from the list at any time, so nothing is lost.
std::vector<std::string> Search::MakeMove(const Move& move, int* advanced) {
    std::vector<std::string> lines = move.lines;
    if (auto failure = m_session.Run(move.lines)) {
        ++m_result.moveFailures;
        if (m_result.failures.size() < 10) m_result.failures.push_back(move.label + ": " + *failure);
    }
    if (m_session.RunUntilIdle() >= 1800) ++m_result.busyMoves;
    int advances = m_session.AdvanceForced();
    lines.push_back(GameSession::kForcedMark);
    if (move.freeMove || move.walk) {  // a walk that gives an item: the stepladder taken back
        kuroha::GameManager* game = m_session.Game();
        if (game && game->saveData && !game->popup.popupItems.empty() && game->popup.popupItems.back().getNewItemFlag &&
            game->refs.CloseButton.Get() && game->refs.CloseButton.Get()->IsActiveInHierarchy()) {
            const std::string close = "tap " + game->refs.CloseButton.Get()->Path();
            if (!m_session.Run({close})) {
                m_session.RunUntilIdle();
                lines.push_back(GameSession::kIdleMark);
                lines.push_back(close);
                advances += m_session.AdvanceForced();
                lines.push_back(GameSession::kForcedMark);
            }
        }
    }
    if (advanced) *advanced = advances;
    return lines;
}

// The cheap way back: a move that only opened a message or a view is undone by advancing or
// closing, as a player would, instead of rebuilding the scene. Only the moves the player has
// (advance, close) are made, and the key must come out equal, as after a restore.
bool Search::StepBackTo(int state) {
    const std::string& target = *m_keys[static_cast<std::size_t>(state)];
    for (int step = 0; step < 4 && !m_liveKey.empty(); ++step) {
        kuroha::GameManager* game = m_session.Game();
        if (!game || !game->saveData || ReadState(*game).quiescent) return false;
        const std::vector<Move> moves = GenerateMoves(m_session.GetEngine(), *game);
        auto back = std::find_if(moves.begin(), moves.end(), [](const Move& m) { return m.kind == MoveKind::Message; });
        if (back == moves.end()) {
            back = std::find_if(moves.begin(), moves.end(), [](const Move& m) { return m.kind == MoveKind::Close; });
        }
        if (back == moves.end() || m_session.Run(back->lines)) return false;
        m_session.RunUntilIdle();
        game = m_session.Game();
        m_liveKey = game && game->saveData ? ReadState(*game).key : std::string();
        ++m_result.stepsBack;
        if (m_liveKey == target) return true;
    }
    return false;
}

// Brings the live game to the state: nothing when it is there, else the nearest quiescent state
// on its path is restored from its snapshot (or a new game is started) and the moves since are
// made again.
bool Search::BringLiveTo(int state) {
    if (m_liveKey == *m_keys[static_cast<std::size_t>(state)]) return true;
    if (StepBackTo(state)) return true;
    const StateNode& node = m_result.states[static_cast<std::size_t>(state)];
    const int anchor = node.anchor;
    bool ok = anchor >= 0 ? m_session.Restore(m_snapshots[static_cast<std::size_t>(m_result.states[static_cast<std::size_t>(anchor)].snapshot)])
                          : m_session.Restore(m_origin);
    std::vector<int> chain;
    for (int s = state; s != anchor && s > 0; s = m_result.states[static_cast<std::size_t>(s)].parent) chain.push_back(s);
    if (anchor < 0 && ok) {
        ok = !m_session.Run(FirstLines());
        m_session.RunUntilIdle();
    }
    for (auto it = chain.rbegin(); ok && it != chain.rend(); ++it) {
        ok = !m_session.RunParts(SplitLines(m_result.states[static_cast<std::size_t>(*it)].moveLines));
    }
    kuroha::GameManager* game = m_session.Game();
    m_liveKey = ok && game ? ReadState(*game).key : std::string();
    if (m_liveKey != *m_keys[static_cast<std::size_t>(state)]) {
        ++m_result.restoreMismatches;
        if (std::getenv("KUROHA_SOLVE_DEBUG")) {
            std::fprintf(stderr, "restore mismatch %d:\nwanted %s\nsaw    %s\n", state, m_keys[static_cast<std::size_t>(state)]->c_str(), m_liveKey.c_str());
        }
        if (m_result.failures.size() < 10) m_result.failures.push_back("restore of state " + std::to_string(state) + " gave another state");
        return false;
    }
    return true;
}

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

std::vector<std::string> Search::FirstLines() const {
    if (m_limits.fromScript.empty()) return {"tap TopView/Canvas/StartButton"};
    return {"include " + m_limits.fromScript};
}

SearchResult Search::Run() {
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    m_origin = m_session.TakeSnapshot(false);
    m_origin.saveText.clear();  // no save: the title's start begins a new game
    Move first{MoveKind::Story, "start", FirstLines()};
    if (auto failure = m_session.Run(first.lines)) {
        std::fprintf(stderr, "kuroha-solve: the way to the first state failed: %s\n", failure->c_str());
        return m_result;
    }
    m_session.RunUntilIdle();
    if (!m_session.Game()) return m_result;
    StateFacts rootFacts = ReadState(*m_session.Game());
    m_liveKey = rootFacts.key;
    AddState(rootFacts, -1, Move{MoveKind::Story, "start", {}});
    // The frontier, LIFO by push order (depth first); with progressFirst the states holding most
    // flags and items come first (a quick way to the endings; the order changes nothing a complete
    // run shows). A state where the player stands at rest (a room, a close-up, a puzzle view) is
    // explored in two stages (README, "Free moves at a distance"): first its walks, then the rest of
    // its moves, unless a walk leads to a free move made there. The rest of a set of flags and items
    // waits until no walk of that set is pending, so that every place of the set the walks reach is
    // known first.
    enum Stage { kWhole = 0, kWalks = 1, kRest = 2 };
    std::priority_queue<std::tuple<int, std::uint64_t, int, int>> stack;
    std::unordered_map<std::size_t, int> pendingWalks;                // by walk key
    std::unordered_map<std::size_t, std::vector<int>> waitingRests;  // by walk key
    std::uint64_t pushes = 0;
    std::set<int> endingsSeen;
    auto atRest = [](StateFront f) { return f == StateFront::Room || f == StateFront::CloseUp || f == StateFront::Puzzle; };
    auto hashOf = [this](int t) { return m_result.states[static_cast<std::size_t>(t)].walkHash; };
    auto pushStage = [&](int t, int stage) {
        const int progress = m_limits.progressFirst ? m_result.states[static_cast<std::size_t>(t)].progress : 0;
        stack.emplace(progress, ++pushes, t, stage);
        if (stage == kWalks) ++pendingWalks[hashOf(t)];
    };
    auto push = [&](int t) { pushStage(t, atRest(m_result.states[static_cast<std::size_t>(t)].front) ? kWalks : kWhole); };
    // Once no walk of the set is pending, the rests waiting for it go on the frontier.
    auto releaseRests = [&](std::size_t hash) {
        if (pendingWalks[hash] > 0) return;
        auto waiting = waitingRests.find(hash);
        if (waiting == waitingRests.end()) return;
        const std::vector<int> ready = std::move(waiting->second);
        waitingRests.erase(waiting);
        for (int t : ready) pushStage(t, kRest);
    };
    push(0);
    double nextStatus = 60;
    while (!stack.empty()) {
        if (elapsed() >= nextStatus) {
            // A line a minute on long runs, so that a run of an hour shows how it goes.
            std::fprintf(stderr, "kuroha-solve: %.0f s, %zu states, %zu sets of flags and items, %zu waiting, endings reached %zu\n",
                         elapsed(), m_result.states.size(), m_progressKeys.size(), stack.size(), endingsSeen.size());
            nextStatus += 60;
        }
        if ((m_limits.maxStates && m_result.states.size() >= m_limits.maxStates) ||
            (m_limits.maxSeconds > 0 && elapsed() > m_limits.maxSeconds)) {
            break;
        }
        if (m_limits.stopAtEndings && endingsSeen.size() >= 3) break;
        const int s = std::get<2>(stack.top());
        const int stage = std::get<3>(stack.top());
        stack.pop();
        const bool walks = stage == kWalks, rest = stage == kRest;
        const std::size_t hash = hashOf(s);
        if (walks) {
            --pendingWalks[hash];
            if (m_result.states[static_cast<std::size_t>(s)].walksDone) {
                releaseRests(hash);
                continue;
            }
        } else {
            if (m_result.states[static_cast<std::size_t>(s)].expanded) continue;
            if (rest && pendingWalks[hash] > 0) {
                waitingRests[hash].push_back(s);
                continue;
            }
            if (const int target = rest ? WalkToFreeMove(s) : -1; target >= 0) {
                // A free move is made elsewhere with the same flags and items, and this state walks
                // there: its walks are all it needs.
                m_result.states[static_cast<std::size_t>(s)].expanded = true;
                ++m_result.distanceReduced;
                m_result.leftToFreeMove.emplace_back(s, target);
                m_result.states[static_cast<std::size_t>(s)].leftAtDistance = true;
                continue;
            }
        }
        if (!BringLiveTo(s)) {
            if (walks) releaseRests(hash);
            continue;
        }
        kuroha::GameManager* game = m_session.Game();
        const bool itemViewsHere = walks || ItemViewsHere(s);
        std::vector<Move> moves = GenerateMoves(m_session.GetEngine(), *game, itemViewsHere);
        const StateFacts factsBefore = ReadState(*game);
        const std::string layerBefore = FrontTouchLayer(*game);
        const std::vector<std::string>& flagsBefore = factsBefore.flags;
        const std::string chosenItem = game->inventory.selectedItemFlag && !game->inventory.chainSelectedItemFlag && game->inventory.currentSelectedItem
                                           ? game->inventory.currentSelectedItem->keyId : "";
        for (Move& m : moves) {
            if (m.kind == MoveKind::Item && m.label == chosenItem && m.lines.size() == 1 &&
                m_inertViews.count(factsBefore.progressKey + "\n" + m.label)) {
                m = DeselectMove(m.label);
            }
        }
        {
            std::vector<std::string> spots;
            CollectSpotPaths(m_session.GetEngine().SceneRoot(), spots);
            m_result.spotsSeen.insert(spots.begin(), spots.end());
            CollectKeyEvents(m_session.GetEngine().SceneRoot(), m_result.keyEventsSeen);
            CollectEmptyCloseUpOpeners(*game, m_session.GetEngine().SceneRoot(), m_result.spotsLeftClosed);
        }
        StateNode& expanding = m_result.states[static_cast<std::size_t>(s)];
        if (walks) {
            expanding.walksDone = true;
            expanding.placeStays = StandsInReachablePlace(*game);
            NoteViewPlace(s);
        } else {
            expanding.expanded = true;
        }
        if (std::getenv("KUROHA_SOLVE_DEBUG")) {
            std::fprintf(stderr, "state %d%s:\n%s\nmoves:", s, walks ? " (walks)" : rest ? " (rest)" : "", m_keys[static_cast<std::size_t>(s)]->c_str());
            for (const Move& m : moves) std::fprintf(stderr, " [%s%s]", m.label.c_str(), m.walk ? " walk" : "");
            std::fprintf(stderr, "\n");
        }
        // The moves of this stage: a free move alone (README) where one is offered, else the walks
        // (walk stage), the moves that are not walks (rest stage: a free move offered there is one
        // that changed nothing or did more than add in the walk stage, made already), or all.
        const std::vector<std::string> progressWalks = expanding.progressWalks;
        const auto free = std::find_if(moves.begin(), moves.end(), [](const Move& m) { return m.freeMove; });
        // One free move a set of flags and items is enough: the first place of the set whose free
        // move is made alone stands for the set, and every other place of it that offers another
        // free move only walks (and, at rest, is left to that one if its walks lead there). Else
        // each free move of the set would be made, and sets of them taken in every order.
        if (walks && free != moves.end()) {
            const auto made = m_setFreeMove.find(hash);
            expanding.freeDeferred = made != m_setFreeMove.end() && made->second != s;
        }
        const bool deferred = expanding.freeDeferred;
        auto stageMoves = [&moves, &progressWalks, walks, rest, deferred] {
            std::vector<Move> out;
            for (const Move& m : moves) {
                const bool walked = m.walk && std::find(progressWalks.begin(), progressWalks.end(), m.label) == progressWalks.end();
                if (walks ? m.walk : rest ? !walked && (!m.freeMove || deferred) : true) out.push_back(m);
            }
            return out;
        };
        std::vector<Move> chosen = free != moves.end() && !rest && !deferred ? std::vector<Move>{*free} : stageMoves();
        bool freeHeld = false, farTarget = false;
        std::vector<int> fresh;
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            if (i > 0 && !BringLiveTo(s)) break;
            const Move move = chosen[i];  // a copy: a fall-back below replaces the list
            if (std::getenv("KUROHA_SOLVE_DEBUG") && move.kind == MoveKind::Puzzle) DebugPuzzle(m_session, move);
            if (rest && deferred && move.freeMove) m_result.states[static_cast<std::size_t>(s)].deferredMade = true;
            int advanced = 0;
            const Move made{move.kind, move.label, MakeMove(move, &advanced), move.freeMove, move.eventId, move.usedItem};
            ++m_result.movesByKind[static_cast<int>(move.kind)];
            game = m_session.Game();
            if (!game || !game->saveData) {
                m_liveKey.clear();
                continue;
            }
            const StateFacts facts = ReadState(*game);
            m_liveKey = facts.key;
            m_result.mostKindsHeld = std::max(m_result.mostKindsHeld, static_cast<int>(facts.items.size()));
            for (const std::string& f : flagsBefore) {
                if (IsClearable(f) || std::binary_search(facts.flags.begin(), facts.flags.end(), f)) continue;
                ++m_result.flagsCleared;
                if (m_result.failures.size() < 10) m_result.failures.push_back(move.label + " cleared " + f + ", which the reduction takes as staying set");
            }
            for (const std::string& f : facts.flags) {
                if (f.rfind("spare", 0) != 0 || std::binary_search(flagsBefore.begin(), flagsBefore.end(), f)) continue;
                if (IsClosableView(f) || !IsEventId(f)) continue;
                ++m_result.viewsSpent;
                if (m_result.failures.size() < 10) m_result.failures.push_back(move.label + " marked " + f + " spent, which the reduction takes as staying openable");
            }
            if (std::getenv("KUROHA_SOLVE_PROGRESS") && facts.progressKey != factsBefore.progressKey) {
                std::fprintf(stderr, "progress %s free=%d n=%zu\n", Joined(move.lines).c_str(), move.freeMove ? 1 : 0, chosen.size());
            }
            if (walks && move.walk && facts.walkKey != factsBefore.walkKey) {
                // A walk that changed flags, items or numbers after all (a first visit's flag): it is
                // no walk, so it waits with the rest of the moves (its result is not kept here).
                ++m_result.walksThatProgressed;
                m_result.states[static_cast<std::size_t>(s)].progressWalks.push_back(move.label);
                if (move.kind == MoveKind::Spot) m_result.spotsEffective.insert(move.label);
                if (!move.eventId.empty()) m_result.eventsRun.insert(move.eventId);
                continue;
            }
            // A free move that changed nothing or did more than add is not free after all: the
            // state is then explored with every move of its stage (its result is kept like any other).
            bool fallBack = false;
            if (i == 0 && move.freeMove && !rest) {
                if (facts.key == *m_keys[static_cast<std::size_t>(s)] || !OnlyAdds(factsBefore, facts, move)) {
                    ++m_result.freeMoveFallbacks;
                    if (std::getenv("KUROHA_SOLVE_FALLBACKS")) {
                        std::fprintf(stderr, "fallback %s (%s) %s\n", move.label.c_str(), move.eventId.c_str(),
                                     facts.key == *m_keys[static_cast<std::size_t>(s)] ? "unchanged" : "more than adds");
                    }
                    fallBack = true;
                } else {
                    ++m_result.freeMoves;
                    freeHeld = true;
                    // An item the last door reads: which ending the door gives depends on holding
                    // it, so taking it (or bringing it within reach, where its pick-up is then made
                    // alone) does not commute with going out. Made first from everywhere, it hides
                    // the endings reached without it; the search for those endings makes it alone
                    // only where it is offered. (The proof needs no such care: going out ends play.)
                    const bool givesEndingItem =
                        std::any_of(kTrueEndingItems.begin(), kTrueEndingItems.end(),
                                    [&](const std::string& id) { return !factsBefore.counts.count(id) && facts.counts.count(id); }) ||
                        std::any_of(facts.flags.begin(), facts.flags.end(), [&](const std::string& f) {
                            return BringsEndingItemNear(f) && !std::binary_search(flagsBefore.begin(), flagsBefore.end(), f);
                        });
                    farTarget = !(m_limits.endingItemsHere && givesEndingItem);
                    // Every other touch the state offered must still be offered after it.
                    const std::vector<Move> after = GenerateMoves(m_session.GetEngine(), *game);
                    const bool sameLayer = FrontTouchLayer(*game) == layerBefore;
                    for (const Move& other : sameLayer ? moves : std::vector<Move>{}) {
                        if (other.kind != MoveKind::Spot || other.label == move.label) continue;
                        const bool kept = std::any_of(after.begin(), after.end(), [&other](const Move& m) { return m.label == other.label; });
                        if (!kept) {
                            if (std::getenv("KUROHA_SOLVE_DEBUG")) {
                                std::fprintf(stderr, "violation after %s:\n%s\nafter:", Joined(made.lines).c_str(), facts.key.c_str());
                                for (const Move& m : after) std::fprintf(stderr, " [%s]", m.label.c_str());
                                std::fprintf(stderr, "\n");
                            }
                            ++m_result.freeMoveViolations;
                            if (m_result.failures.size() < 10) m_result.failures.push_back("free move " + move.label + " took away " + other.label);
                        }
                    }
                }
            }
            if (fallBack) {
                std::vector<Move> others = stageMoves();
                others.erase(std::remove_if(others.begin(), others.end(), [&move](const Move& m) { return m.freeMove && m.label == move.label; }),
                             others.end());
                others.insert(others.begin(), move);  // made already: the loop goes on from index 1
                chosen = std::move(others);
            }
            if (move.kind == MoveKind::Item && move.label == chosenItem && move.lines.size() == 1 && facts.progressKey == factsBefore.progressKey) {
                const std::vector<Move> inView = GenerateMoves(m_session.GetEngine(), *game);
                if (inView.size() == 1 && inView[0].kind == MoveKind::Close) m_inertViews.insert(factsBefore.progressKey + "\n" + move.label);
            }
            const std::size_t before = m_result.states.size();
            const int t = AddState(facts, s, made);
            if (std::getenv("KUROHA_SOLVE_DEBUG") && move.kind == MoveKind::Puzzle) {
                std::fprintf(stderr, "puzzle move %s from %d gave %d:\n%s\n%s\n", move.label.c_str(), s, t, Joined(made.lines).c_str(), facts.key.c_str());
            }
            // A touch counts as doing something when it changed the state or showed a message (the
            // advance it forced); one that did neither anywhere is dead content.
            const bool showed = advanced > 0;
            if ((t != s || showed) && move.kind == MoveKind::Spot) m_result.spotsEffective.insert(move.label);
            if (move.kind == MoveKind::Spot && !move.eventId.empty() && (facts.progressKey != factsBefore.progressKey || facts.ending != 0)) {
                m_result.eventsRun.insert(move.eventId);
            }
            auto& next = m_result.states[static_cast<std::size_t>(s)].next;
            if (std::none_of(next.begin(), next.end(), [t](const StateNode::Edge& e) { return e.to == t; })) {
                next.push_back({t, Joined(made.lines), move.kind});
                ++m_result.edges;
            }
            if (m_result.states.size() > before && facts.ending == 0) fresh.push_back(t);
            if (facts.ending != 0) {
                m_result.states[static_cast<std::size_t>(t)].expanded = true;
                endingsSeen.insert(facts.ending);
            }
        }
        StateNode& done = m_result.states[static_cast<std::size_t>(s)];
        if (walks) {
            // A free move made alone is all this state needs; else the rest of its moves wait on
            // the frontier, for after the walks of its set of flags and items.
            done.freeMade = freeHeld && farTarget;
            if (done.freeMade) m_setFreeMove.emplace(hash, s);
            if (freeHeld) {
                done.expanded = true;
            } else {
                waitingRests[hash].push_back(s);
            }
        }
        // The new state the live game stands in goes on top: it is explored next without a restore.
        int liveFresh = -1;
        for (int t : fresh) {
            if (*m_keys[static_cast<std::size_t>(t)] == m_liveKey) {
                liveFresh = t;
            } else {
                push(t);
            }
        }
        if (liveFresh >= 0) push(liveFresh);
        if (walks) releaseRests(hash);
    }
    m_result.complete = stack.empty() && waitingRests.empty() &&
                        std::all_of(m_result.states.begin(), m_result.states.end(), [](const StateNode& n) { return n.expanded; });
    CheckViewPlacesWalkable();
    CheckDistanceWalks();
    CheckDeferredFreeMoves();
    if (const char* path = std::getenv("KUROHA_SOLVE_KEYS")) {
        // Every state's key, one block per state, for a look at what the states differ in.
        if (std::FILE* out = std::fopen(path, "w")) {
            // Each block starts with how the state was explored: D left to a free move at a distance,
            // F its free move made alone, E its moves made, N not explored.
            for (std::size_t i = 0; i < m_keys.size(); ++i) {
                const StateNode& n = m_result.states[i];
                const char how = n.leftAtDistance ? 'D' : n.freeMade ? 'F' : n.expanded ? 'E' : 'N';
                std::fprintf(out, "explored %c\n%s\n\n", how, m_keys[i]->c_str());
            }
            std::fclose(out);
        }
    }
    m_result.progressKeys = m_progressKeys.size();
    m_result.movesRun = m_session.MovesRun();
    m_result.restores = m_session.Restores();
    m_result.seconds = elapsed();
    return m_result;
}

}  // namespace solver
