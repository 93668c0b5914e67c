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

}  // namespace

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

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
    node.moveLines = JoinLines(move.lines);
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
    for (const auto& entry : Probe(*game).Progress().gameBoolDatas) {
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
        if (game && Probe(*game).HasProgress() && !Probe(*game).PopupStack().empty() && Probe(*game).PopupStack().back().getNewItemFlag &&
            Nodes(*game).CloseButton.Get() && Nodes(*game).CloseButton.Get()->IsActiveInHierarchy()) {
            const std::string close = "tap " + Nodes(*game).CloseButton.Get()->Path();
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
        if (!game || !Probe(*game).HasProgress() || ReadState(*game).quiescent) return false;
        const std::vector<Move> moves = GenerateMoves(m_session.GetEngine(), *game);
        auto back = std::find_if(moves.begin(), moves.end(), [](const Move& m) { return m.kind == MoveKind::Message; });
        if (back == moves.end()) {
            back = std::find_if(moves.begin(), moves.end(), [](const Move& m) { return m.kind == MoveKind::Close; });
        }
        if (back == moves.end() || m_session.Run(back->lines)) return false;
        m_session.RunUntilIdle();
        game = m_session.Game();
        m_liveKey = game && Probe(*game).HasProgress() ? ReadState(*game).key : std::string();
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

std::vector<std::string> Search::FirstLines() const {
    if (m_limits.fromScript.empty()) return {"tap TopView/Canvas/StartButton"};
    return {"include " + m_limits.fromScript};
}

SearchResult Search::Run() {
    m_start = std::chrono::steady_clock::now();
    if (!StartFirstState()) return m_result;
    Push(0);
    double nextStatus = 60;
    while (!m_stack.empty()) {
        if (Elapsed() >= nextStatus) {
            // A line a minute on long runs, so that a run of an hour shows how it goes.
            std::fprintf(stderr, "kuroha-solve: %.0f s, %zu states, %zu sets of flags and items, %zu waiting, endings reached %zu\n",
                         Elapsed(), m_result.states.size(), m_progressKeys.size(), m_stack.size(), m_endingsSeen.size());
            nextStatus += 60;
        }
        if ((m_limits.maxStates && m_result.states.size() >= m_limits.maxStates) ||
            (m_limits.maxSeconds > 0 && Elapsed() > m_limits.maxSeconds)) {
            break;
        }
        if (m_limits.stopAtEndings && m_endingsSeen.size() >= 3) break;
        const int s = std::get<2>(m_stack.top());
        const auto stage = static_cast<Stage>(std::get<3>(m_stack.top()));
        m_stack.pop();
        if (SkipsStage(s, stage)) continue;
        if (!BringLiveTo(s)) {
            if (stage == kWalks) ReleaseRests(HashOf(s));
            continue;
        }
        Expand(s, stage);
    }
    FinishRun();
    return m_result;
}

double Search::Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }

// The store of a new game, then the way to the first state (the start button or the script), which
// becomes the root.
bool Search::StartFirstState() {
    m_origin = m_session.TakeSnapshot(false);
    m_origin.saveText.clear();  // no save: the title's start begins a new game
    Move first{MoveKind::Story, "start", FirstLines()};
    if (auto failure = m_session.Run(first.lines)) {
        std::fprintf(stderr, "kuroha-solve: the way to the first state failed: %s\n", failure->c_str());
        return false;
    }
    m_session.RunUntilIdle();
    if (!m_session.Game()) return false;
    StateFacts rootFacts = ReadState(*m_session.Game());
    m_liveKey = rootFacts.key;
    AddState(rootFacts, -1, Move{MoveKind::Story, "start", {}});
    return true;
}

// The frontier, LIFO by push order (depth first); with progressFirst the states holding most
// flags and items come first (a quick way to the endings; the order changes nothing a complete
// run shows). A state where the player stands at rest (a room, a close-up, a puzzle view) is
// explored in two stages (README, "Free moves at a distance"): first its walks, then the rest of
// its moves, unless a walk leads to a free move made there. The rest of a set of flags and items
// waits until no walk of that set is pending, so that every place of the set the walks reach is
// known first.
void Search::PushStage(int t, Stage stage) {
    const int progress = m_limits.progressFirst ? m_result.states[static_cast<std::size_t>(t)].progress : 0;
    m_stack.emplace(progress, ++m_pushes, t, stage);
    if (stage == kWalks) ++m_pendingWalks[HashOf(t)];
}

void Search::Push(int t) {
    const StateFront f = m_result.states[static_cast<std::size_t>(t)].front;
    const bool atRest = f == StateFront::Room || f == StateFront::CloseUp || f == StateFront::Puzzle;
    PushStage(t, atRest ? kWalks : kWhole);
}

// Once no walk of the set is pending, the rests waiting for it go on the frontier.
void Search::ReleaseRests(std::size_t hash) {
    if (m_pendingWalks[hash] > 0) return;
    auto waiting = m_waitingRests.find(hash);
    if (waiting == m_waitingRests.end()) return;
    const std::vector<int> ready = std::move(waiting->second);
    m_waitingRests.erase(waiting);
    for (int t : ready) PushStage(t, kRest);
}

std::size_t Search::HashOf(int state) const { return m_result.states[static_cast<std::size_t>(state)].walkHash; }

// Whether the stage taken from the frontier has nothing to do: its walks were made, the state was
// expanded, its rest waits for the walks of its set, or it is left to a free move at a distance.
bool Search::SkipsStage(int s, Stage stage) {
    const std::size_t hash = HashOf(s);
    StateNode& node = m_result.states[static_cast<std::size_t>(s)];
    if (stage == kWalks) {
        --m_pendingWalks[hash];
        if (!node.walksDone) return false;
        ReleaseRests(hash);
        return true;
    }
    if (node.expanded) return true;
    if (stage == kRest && m_pendingWalks[hash] > 0) {
        m_waitingRests[hash].push_back(s);
        return true;
    }
    if (const int target = stage == kRest ? WalkToFreeMove(s) : -1; target >= 0) {
        // A free move is made elsewhere with the same flags and items, and this state walks
        // there: its walks are all it needs.
        node.expanded = true;
        ++m_result.distanceReduced;
        m_result.leftToFreeMove.emplace_back(s, target);
        node.leftAtDistance = true;
        return true;
    }
    return false;
}

// The state's moves of its stage, made one after the other from the state.
void Search::Expand(int s, Stage stage) {
    Expansion x;
    x.state = s;
    x.walks = stage == kWalks;
    x.rest = stage == kRest;
    x.hash = HashOf(s);
    PlanExpansion(x);
    for (std::size_t i = 0; i < x.chosen.size(); ++i) {
        if (i > 0 && !BringLiveTo(s)) break;
        MakeStageMove(x, i);
    }
    FinishExpansion(x);
}

// What the live game offers in the state, and which of it this stage makes.
void Search::PlanExpansion(Expansion& x) {
    const int s = x.state;
    kuroha::GameManager* game = m_session.Game();
    const bool itemViewsHere = x.walks || ItemViewsHere(s);
    x.moves = GenerateMoves(m_session.GetEngine(), *game, itemViewsHere);
    x.before = ReadState(*game);
    x.layerBefore = FrontTouchLayer(*game);
    x.chosenItem = Probe(*game).Selection().IsSelected() && !Probe(*game).Selection().IsOpened() && Probe(*game).Selection().SelectedItem()
                       ? Probe(*game).Selection().SelectedItem()->keyId : "";
    for (Move& m : x.moves) {
        if (m.kind == MoveKind::Item && m.label == x.chosenItem && m.lines.size() == 1 &&
            m_inertViews.count(x.before.progressKey + "\n" + m.label)) {
            m = DeselectMove(m.label);
        }
    }
    NoteScene(*game);
    StateNode& expanding = m_result.states[static_cast<std::size_t>(s)];
    if (x.walks) {
        expanding.walksDone = true;
        expanding.placeStays = StandsInReachablePlace(*game);
        NoteViewPlace(s);
    } else {
        expanding.expanded = true;
    }
    if (std::getenv("KUROHA_SOLVE_DEBUG")) {
        std::fprintf(stderr, "state %d%s:\n%s\nmoves:", s, x.walks ? " (walks)" : x.rest ? " (rest)" : "", m_keys[static_cast<std::size_t>(s)]->c_str());
        for (const Move& m : x.moves) std::fprintf(stderr, " [%s%s]", m.label.c_str(), m.walk ? " walk" : "");
        std::fprintf(stderr, "\n");
    }
    // The moves of this stage: a free move alone (README) where one is offered, else the walks
    // (walk stage), the moves that are not walks (rest stage: a free move offered there is one
    // that changed nothing or did more than add in the walk stage, made already), or all.
    x.progressWalks = expanding.progressWalks;
    const auto free = std::find_if(x.moves.begin(), x.moves.end(), [](const Move& m) { return m.freeMove; });
    // One free move a set of flags and items is enough: the first place of the set whose free
    // move is made alone stands for the set, and every other place of it that offers another
    // free move only walks (and, at rest, is left to that one if its walks lead there). Else
    // each free move of the set would be made, and sets of them taken in every order.
    if (x.walks && free != x.moves.end()) {
        const auto made = m_setFreeMove.find(x.hash);
        expanding.freeDeferred = made != m_setFreeMove.end() && made->second != s;
    }
    x.deferred = expanding.freeDeferred;
    x.chosen = free != x.moves.end() && !x.rest && !x.deferred ? std::vector<Move>{*free} : StageMoves(x);
}

// The spots, key events and empty close-ups' openers of the scene, for the report.
void Search::NoteScene(kuroha::GameManager& game) {
    std::vector<std::string> spots;
    CollectSpotPaths(m_session.GetEngine().SceneRoot(), spots);
    m_result.spotsSeen.insert(spots.begin(), spots.end());
    CollectKeyEvents(m_session.GetEngine().SceneRoot(), m_result.keyEventsSeen);
    CollectEmptyCloseUpOpeners(game, m_session.GetEngine().SceneRoot(), m_result.spotsLeftClosed);
}

// Every move of the stage: the walks (walk stage), the moves that are not walks but for the walks
// that changed flags, items or numbers (rest stage), or all.
std::vector<Move> Search::StageMoves(const Expansion& x) {
    std::vector<Move> out;
    for (const Move& m : x.moves) {
        const bool walked = m.walk && std::find(x.progressWalks.begin(), x.progressWalks.end(), m.label) == x.progressWalks.end();
        if (x.walks ? m.walk : x.rest ? !walked && (!m.freeMove || x.deferred) : true) out.push_back(m);
    }
    return out;
}

// Makes the stage's move i from the state, checks the reduction's premises on what it did, and
// records the state it leads to.
void Search::MakeStageMove(Expansion& x, std::size_t i) {
    const int s = x.state;
    const Move move = x.chosen[i];  // a copy: a fall-back below replaces the list
    if (std::getenv("KUROHA_SOLVE_DEBUG") && move.kind == MoveKind::Puzzle) DebugPuzzle(m_session, move);
    if (x.rest && x.deferred && move.freeMove) m_result.states[static_cast<std::size_t>(s)].deferredMade = true;
    int advanced = 0;
    const Move made{move.kind, move.label, MakeMove(move, &advanced), move.freeMove, move.eventId, move.usedItem};
    ++m_result.movesByKind[static_cast<int>(move.kind)];
    kuroha::GameManager* game = m_session.Game();
    if (!game || !Probe(*game).HasProgress()) {
        m_liveKey.clear();
        return;
    }
    const StateFacts facts = ReadState(*game);
    m_liveKey = facts.key;
    m_result.mostKindsHeld = std::max(m_result.mostKindsHeld, static_cast<int>(facts.items.size()));
    CheckFlagsStaySet(x.before, facts, move);
    if (std::getenv("KUROHA_SOLVE_PROGRESS") && facts.progressKey != x.before.progressKey) {
        std::fprintf(stderr, "progress %s free=%d n=%zu\n", JoinLines(move.lines).c_str(), move.freeMove ? 1 : 0, x.chosen.size());
    }
    if (x.walks && move.walk && facts.walkKey != x.before.walkKey) {
        // A walk that changed flags, items or numbers after all (a first visit's flag): it is
        // no walk, so it waits with the rest of the moves (its result is not kept here).
        ++m_result.walksThatProgressed;
        m_result.states[static_cast<std::size_t>(s)].progressWalks.push_back(move.label);
        if (move.kind == MoveKind::Spot) m_result.spotsEffective.insert(move.label);
        if (!move.eventId.empty()) m_result.eventsRun.insert(move.eventId);
        return;
    }
    // A free move that changed nothing or did more than add is not free after all: the state is
    // then explored with every move of its stage (its result is kept like any other).
    if (i == 0 && move.freeMove && !x.rest && !FreeMoveHeld(x, move, made, facts, *game)) {
        std::vector<Move> others = StageMoves(x);
        others.erase(std::remove_if(others.begin(), others.end(), [&move](const Move& m) { return m.freeMove && m.label == move.label; }),
                     others.end());
        others.insert(others.begin(), move);  // made already: the loop goes on from index 1
        x.chosen = std::move(others);
    }
    if (move.kind == MoveKind::Item && move.label == x.chosenItem && move.lines.size() == 1 && facts.progressKey == x.before.progressKey) {
        const std::vector<Move> inView = GenerateMoves(m_session.GetEngine(), *game);
        if (inView.size() == 1 && inView[0].kind == MoveKind::Close) m_inertViews.insert(x.before.progressKey + "\n" + move.label);
    }
    RecordMove(x, move, made, facts, advanced);
}

// Whether the free move just made held as one: it changed the state and only added. Then every
// other touch the state offered must still be offered (counted when not); else it falls back.
bool Search::FreeMoveHeld(Expansion& x, const Move& move, const Move& made, const StateFacts& facts, kuroha::GameManager& game) {
    const bool unchanged = facts.key == *m_keys[static_cast<std::size_t>(x.state)];
    if (unchanged || !OnlyAdds(x.before, facts, move)) {
        ++m_result.freeMoveFallbacks;
        if (std::getenv("KUROHA_SOLVE_FALLBACKS")) {
            std::fprintf(stderr, "fallback %s (%s) %s\n", move.label.c_str(), move.eventId.c_str(), unchanged ? "unchanged" : "more than adds");
        }
        return false;
    }
    ++m_result.freeMoves;
    x.freeHeld = true;
    // An item the last door reads: which ending the door gives depends on holding it, so taking it
    // (or bringing it within reach, where its pick-up is then made alone) does not commute with
    // going out. Made first from everywhere, it hides the endings reached without it; the search
    // for those endings makes it alone only where it is offered. (The proof needs no such care:
    // going out ends play.)
    const std::vector<std::string>& flagsBefore = x.before.flags;
    const bool givesEndingItem =
        std::any_of(kTrueEndingItems.begin(), kTrueEndingItems.end(),
                    [&](const std::string& id) { return !x.before.counts.count(id) && facts.counts.count(id); }) ||
        std::any_of(facts.flags.begin(), facts.flags.end(), [&](const std::string& f) {
            return BringsEndingItemNear(f) && !std::binary_search(flagsBefore.begin(), flagsBefore.end(), f);
        });
    x.farTarget = !(m_limits.endingItemsHere && givesEndingItem);
    CheckOtherTouchesKept(x, move, made, facts, game);
    return true;
}

// The state the move led to, the edge to it, and what the move showed of the content.
void Search::RecordMove(Expansion& x, const Move& move, const Move& made, const StateFacts& facts, int advanced) {
    const int s = x.state;
    const std::size_t before = m_result.states.size();
    const int t = AddState(facts, s, made);
    if (std::getenv("KUROHA_SOLVE_DEBUG") && move.kind == MoveKind::Puzzle) {
        std::fprintf(stderr, "puzzle move %s from %d gave %d:\n%s\n%s\n", move.label.c_str(), s, t, JoinLines(made.lines).c_str(), facts.key.c_str());
    }
    // A touch counts as doing something when it changed the state or showed a message (the
    // advance it forced); one that did neither anywhere is dead content.
    const bool showed = advanced > 0;
    if ((t != s || showed) && move.kind == MoveKind::Spot) m_result.spotsEffective.insert(move.label);
    if (move.kind == MoveKind::Spot && !move.eventId.empty() && (facts.progressKey != x.before.progressKey || facts.ending != 0)) {
        m_result.eventsRun.insert(move.eventId);
    }
    auto& next = m_result.states[static_cast<std::size_t>(s)].next;
    if (std::none_of(next.begin(), next.end(), [t](const StateNode::Edge& e) { return e.to == t; })) {
        next.push_back({t, JoinLines(made.lines), move.kind});
        ++m_result.edges;
    }
    if (m_result.states.size() > before && facts.ending == 0) x.fresh.push_back(t);
    if (facts.ending != 0) {
        m_result.states[static_cast<std::size_t>(t)].expanded = true;
        m_endingsSeen.insert(facts.ending);
    }
}

void Search::FinishExpansion(const Expansion& x) {
    StateNode& done = m_result.states[static_cast<std::size_t>(x.state)];
    if (x.walks) {
        // A free move made alone is all this state needs; else the rest of its moves wait on
        // the frontier, for after the walks of its set of flags and items.
        done.freeMade = x.freeHeld && x.farTarget;
        if (done.freeMade) m_setFreeMove.emplace(x.hash, x.state);
        if (x.freeHeld) {
            done.expanded = true;
        } else {
            m_waitingRests[x.hash].push_back(x.state);
        }
    }
    // The new state the live game stands in goes on top: it is explored next without a restore.
    int liveFresh = -1;
    for (int t : x.fresh) {
        if (*m_keys[static_cast<std::size_t>(t)] == m_liveKey) {
            liveFresh = t;
        } else {
            Push(t);
        }
    }
    if (liveFresh >= 0) Push(liveFresh);
    if (x.walks) ReleaseRests(x.hash);
}

// After the loop: whether the run is complete, the checks after the run, the figures.
void Search::FinishRun() {
    m_result.complete = m_stack.empty() && m_waitingRests.empty() &&
                        std::all_of(m_result.states.begin(), m_result.states.end(), [](const StateNode& n) { return n.expanded; });
    CheckViewPlacesWalkable();
    CheckDistanceWalks();
    CheckDeferredFreeMoves();
    if (const char* path = std::getenv("KUROHA_SOLVE_KEYS")) WriteKeys(path);
    m_result.progressKeys = m_progressKeys.size();
    m_result.movesRun = m_session.MovesRun();
    m_result.restores = m_session.Restores();
    m_result.seconds = Elapsed();
}

// Every state's key, one block per state, for a look at what the states differ in. Each block
// starts with how the state was explored: D left to a free move at a distance, F its free move
// made alone, E its moves made, N not explored.
void Search::WriteKeys(const char* path) const {
    std::FILE* out = std::fopen(path, "w");
    if (!out) return;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const StateNode& n = m_result.states[i];
        const char how = n.leftAtDistance ? 'D' : n.freeMade ? 'F' : n.expanded ? 'E' : 'N';
        std::fprintf(out, "explored %c\n%s\n\n", how, m_keys[i]->c_str());
    }
    std::fclose(out);
}

}  // namespace solver
