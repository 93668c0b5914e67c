/*
 * Answers from one fixed table whether a story-dependent room object shows. Each row joins an
 * object, its views and an optional spot with a small test over progress flags.
 * FindExceptedObjectVisibility walks the rows from the top and lets the first match decide with
 * the caller's flags. ObjectsWhoseRuleReads walks the same rows but feeds their tests invented
 * answers to learn which flags they ask for. The table is the only shared state; it is built on
 * first use and stays constant.
 */
#include "scene/room_exception_rules.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kuroha {
namespace {

using Visible = bool (*)(const FlagQuery& f);

// One row: an object, the views it shows in (one or two), optionally the spot that tells two
// pictures of one object apart, and when it is visible. Rows are tried in order.
struct ExceptionRule {
    std::string_view objectId;
    // A row for one view leaves the second place empty, and NamesView skips it. In a view not
    // listed here the row does not apply at all: object040 is ruled in spare019 and nowhere else.
    std::array<std::string_view, 2> views;
    // Two objects need this. object006 at Event6 shows while ke002 is set and ke003 is not, but at
    // Event8 until ke004 is set; object071 is split between Event4 and Event3.
    std::string_view spot;  // empty: any spot
    // A plain function pointer, so a rule cannot capture anything and gets its facts through f.
    // ObjectsWhoseRuleReads runs each rule many times with made-up answers, so a rule must have no
    // side effects.
    Visible visible;
};

// The mirror groups: the beams, mirrors and light spots follow the rotation flags of their mirror
// ("ke019A/B/C" for the first, "ke020A/B/C" for the second), and the beams only shine while the
// battery lights the pedestal and the shutter is still shut.
const std::vector<ExceptionRule>& Rules() {
    // A worked setting for the first mirror: with ke018, ke019 and ke019B set and gimmick008
    // clear, object046, object049 and object066 show, while object071 at Event4 stays until ke019A
    // is set too. Setting gimmick008 then hides object046 and object066 but leaves object049,
    // whose rule does not ask for it. Tests of the form !(A && !S) hide an object just while A is
    // set and S is clear: object113 goes with ke024 and returns with ke024S.
    static const std::vector<ExceptionRule> rules = {
        // Side chamber: the desk, the candles and their dishes, the fetter.
        {"object009", {"bg_game01_01", ""}, "", [](const FlagQuery& f) { return !f("ke001"); }},
        {"object001", {"bg_game01_01", ""}, "", [](const FlagQuery& f) { return !f("ke007"); }},
        {"object006", {"bg_game01_01", ""}, "Event6", [](const FlagQuery& f) { return f("ke002") && !f("ke003"); }},
        {"object006", {"bg_game01_01", ""}, "Event8", [](const FlagQuery& f) { return !f("ke004"); }},
        {"object007", {"bg_game01_01", ""}, "", [](const FlagQuery& f) { return f("ke003") && !f("ke003S"); }},
        {"object008", {"bg_game01_01", ""}, "", [](const FlagQuery& f) { return f("ke004") && !f("ke004S"); }},
        {"object011", {"bg_game01_01", "spare002"}, "", [](const FlagQuery& f) { return !f("ke005"); }},
        {"object010", {"bg_game01_01", "spare002"}, "", [](const FlagQuery& f) { return !f("ke006"); }},
        {"object012", {"bg_game01_01", ""}, "", [](const FlagQuery& f) { return !f("ke008"); }},
        // The hall, the storeroom and the ossuary.
        {"object044", {"bg_game01_04", ""}, "", [](const FlagQuery& f) { return !f("ke009"); }},
        {"object057", {"bg_game01_04a", ""}, "", [](const FlagQuery& f) { return !f("ke011"); }},
        {"object023", {"bg_game01_03", ""}, "", [](const FlagQuery& f) { return !f("ke013"); }},
        {"object033", {"bg_game01_03a", "spare015"}, "", [](const FlagQuery& f) { return !f("ke014"); }},
        {"object034", {"bg_game01_03a", "spare017"}, "", [](const FlagQuery& f) { return !f("ke015"); }},
        {"object040", {"spare019", ""}, "", [](const FlagQuery& f) { return !f("ke016"); }},
        {"object073", {"bg_game01_05", "spare020"}, "", [](const FlagQuery& f) { return !f("ke017"); }},
        {"object018", {"spare013", ""}, "", [](const FlagQuery& f) { return f("ke018"); }},
        {"object013", {"bg_game01_02", ""}, "", [](const FlagQuery& f) { return f("ke018") && !f("gimmick008"); }},
        // First mirror (east pillar).
        {"object141", {"bg_game01_04", "spare022"}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && !f("ke019"); }},
        {"object047", {"bg_game01_04", "spare022"}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke019") && f("ke019C"); }},
        {"object046", {"bg_game01_04", "spare022"}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke019") && f("ke019B"); }},
        {"object045", {"bg_game01_04", "spare022"}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke019") && f("ke019A"); }},
        {"object050", {"bg_game01_04", "spare022"}, "", [](const FlagQuery& f) { return f("ke019") && f("ke019C"); }},
        {"object049", {"bg_game01_04", "spare022"}, "", [](const FlagQuery& f) { return f("ke019") && f("ke019B"); }},
        {"object048", {"bg_game01_04", "spare022"}, "", [](const FlagQuery& f) { return f("ke019") && f("ke019A"); }},
        // Second mirror (west pillar).
        {"object140", {"bg_game01_03", "spare023"}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && !f("ke020"); }},
        {"object026", {"bg_game01_03", "spare023"}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke020") && f("ke020C"); }},
        {"object025", {"bg_game01_03", "spare023"}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke020") && f("ke020B"); }},
        {"object024", {"bg_game01_03", "spare023"}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke020") && f("ke020A"); }},
        {"object029", {"bg_game01_03", "spare023"}, "", [](const FlagQuery& f) { return f("ke020") && f("ke020C"); }},
        {"object028", {"bg_game01_03", "spare023"}, "", [](const FlagQuery& f) { return f("ke020") && f("ke020B"); }},
        {"object027", {"bg_game01_03", "spare023"}, "", [](const FlagQuery& f) { return f("ke020") && f("ke020A"); }},
        // Light spots at the entrance and the two sensors they must reach.
        {"object065", {"bg_game01_05", ""}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke019") && f("ke019A"); }},
        {"object066", {"bg_game01_05", ""}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke019") && f("ke019B"); }},
        {"object067", {"bg_game01_05", ""}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke019") && f("ke019C"); }},
        {"object068", {"bg_game01_05", ""}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke020") && f("ke020A"); }},
        {"object069", {"bg_game01_05", ""}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke020") && f("ke020B"); }},
        {"object070", {"bg_game01_05", ""}, "",
         [](const FlagQuery& f) { return f("ke018") && !f("gimmick008") && f("ke020") && f("ke020C"); }},
        {"object071", {"bg_game01_05", ""}, "Event4",
         [](const FlagQuery& f) { return !(f("ke018") && f("ke019") && f("ke019A")); }},
        {"object071", {"bg_game01_05", ""}, "Event3",
         [](const FlagQuery& f) { return !(f("ke018") && f("ke020") && f("ke020B")); }},
        {"object064", {"bg_game01_05", ""}, "", [](const FlagQuery& f) { return !f("gimmick008"); }},
        // The courtyard: water station, temple front, gate.
        {"object089", {"bg_game02_02", ""}, "", [](const FlagQuery& f) { return !f("ke021"); }},
        {"object090", {"bg_game02_02", "spare025"}, "", [](const FlagQuery& f) { return !f("gimmick009"); }},
        {"object091", {"spare025", ""}, "", [](const FlagQuery& f) { return !f("ke021"); }},
        {"object092", {"spare026", ""}, "", [](const FlagQuery& f) { return !f("ke021"); }},
        {"object084", {"spare028", ""}, "", [](const FlagQuery& f) { return !(f("ke025") && !f("ke025S")); }},
        {"object077", {"bg_game02_01", "spare029"}, "", [](const FlagQuery& f) { return !f("ke022"); }},
        {"object079", {"spare029", ""}, "", [](const FlagQuery& f) { return !f("ke023"); }},
        {"object112", {"bg_game02_04", ""}, "", [](const FlagQuery& f) { return !f("ke023"); }},
        {"object113", {"bg_game02_04", ""}, "", [](const FlagQuery& f) { return !(f("ke024") && !f("ke024S")); }},
        {"object114", {"bg_game02_04", ""}, "", [](const FlagQuery& f) { return !(f("ke024") && !f("ke024S")); }},
        {"object088", {"bg_game02_02", "spare030"}, "",
         [](const FlagQuery& f) { return !f("ke023") || !(f("ke024") && !f("ke024S")); }},
        {"object106", {"bg_game02_03", "spare032"}, "", [](const FlagQuery& f) { return !f("ke026"); }},
        {"object111", {"bg_game02_04", "spare033"}, "", [](const FlagQuery& f) { return !f("ke027"); }},
        {"object097", {"spare035", ""}, "", [](const FlagQuery& f) { return !f("gimmick012"); }},
        {"object087", {"bg_game02_02", ""}, "", [](const FlagQuery& f) { return !f("gimmick012"); }},
        // The three graves.
        {"object104", {"bg_game02_03", "spare036"}, "",
         [](const FlagQuery& f) { return !(f("ke030") && f("ke031") && f("ke032")); }},
        {"object100", {"bg_game02_03", "spare036"}, "", [](const FlagQuery& f) { return !f("ke030"); }},
        {"object101", {"bg_game02_03", "spare036"}, "", [](const FlagQuery& f) { return !f("ke031"); }},
        {"object102", {"bg_game02_03", "spare036"}, "", [](const FlagQuery& f) { return !(f("ke030") && f("ke032")); }},
        {"object103", {"bg_game02_03", "spare036"}, "", [](const FlagQuery& f) { return !(f("ke031") && f("ke032")); }},
        {"object105", {"bg_game02_03", "spare036"}, "", [](const FlagQuery& f) { return !f("ke033"); }},
        {"object108", {"spare036", ""}, "", [](const FlagQuery& f) { return !f("ke032"); }},
        // Underground, and the Buddha's face.
        {"object142", {"bg_game03_01", ""}, "", [](const FlagQuery& f) { return !f("ke034S"); }},
        {"object120", {"bg_game03_01", ""}, "", [](const FlagQuery& f) { return !f("ke034S"); }},
        {"object123", {"bg_game03_01", "spare038"}, "", [](const FlagQuery& f) { return !f("ke035"); }},
        {"object124", {"bg_game03_01", "spare038"}, "", [](const FlagQuery& f) { return !f("ke036"); }},
        {"object125", {"bg_game03_01", ""}, "", [](const FlagQuery& f) { return !f("ke038"); }},
        {"object019", {"spare051", ""}, "", [](const FlagQuery& f) { return !f("ke039"); }},
        {"object020", {"spare051", ""}, "", [](const FlagQuery& f) { return !f("ke040"); }},
        // Stepladders, shown where the ladder has been put.
        {"object075", {"bg_game02_01", ""}, "", [](const FlagQuery& f) { return f("ke043S"); }},
        {"object059", {"bg_game01_04a", ""}, "", [](const FlagQuery& f) { return f("ke044S"); }},
        {"object115", {"bg_game02_04", ""}, "", [](const FlagQuery& f) { return f("ke045S"); }},
        {"object014", {"bg_game01_02", ""}, "", [](const FlagQuery& f) { return f("ke046S"); }},
        {"object076", {"bg_game02_01", ""}, "", [](const FlagQuery& f) { return f("ke047S"); }},
        {"object098", {"bg_game02_03", ""}, "", [](const FlagQuery& f) { return f("ke048S"); }},
    };
    return rules;
}

bool NamesView(const ExceptionRule& rule, std::string_view viewName) {
    for (std::string_view view : rule.views) {
        // Without the empty check, an empty viewName would equal the unused second place and match
        // each one-view row.
        if (!view.empty() && view == viewName) return true;
    }
    return false;
}

}  // namespace

// False and an empty result differ: false means a rule hides the object, empty means the table
// does not decide. With ke004 set, object006 in bg_game01_01 at Event8 passes over the Event6 row,
// matches the next one and gives false; at Event7 neither row fits and the result is empty.
std::optional<bool> FindExceptedObjectVisibility(std::string_view objectId, std::string_view viewName,
                                                 std::string_view spotName, const FlagQuery& flag) {
    for (const ExceptionRule& rule : Rules()) {
        if (rule.objectId != objectId || !NamesView(rule, viewName)) continue;
        // A row without a spot takes any spotName, even an empty one. If an object ever gets both
        // kinds of row, the one with the spot must stand first, or the general row would win.
        if (!rule.spot.empty() && rule.spot != spotName) continue;
        // The first match is final, even when it says false. The rule's && and || stop early, so
        // flag is not asked about conditions that no longer matter.
        return rule.visible(flag);
    }
    return std::nullopt;
}

// Finds the flags by running the rules, because short-circuit operators hide later flags until
// earlier ones have the right value. For object047 the first round finds ke018, the second
// gimmick008 and ke019, the third ke019C, and the fourth nothing new. Views and spots play no
// part. The result has one entry per matching row, in table order, so the key ke018 lists
// object071 twice.
std::vector<std::string> ObjectsWhoseRuleReads(std::string_view key) {
    std::vector<std::string> objects;
    for (const ExceptionRule& rule : Rules()) {
        // A flag's position in this list is also its bit number in bits, so entries may be
        // appended but not reordered.
        std::vector<std::string> asked;  // the flags seen asked for, in the order first seen
        // Both bounds limit work that doubles with each flag: a round with 16 known flags runs the
        // rule 65536 times. The table stays far below them, as its longest rules read four flags
        // and need four rounds.
        for (std::size_t known = 0, rounds = 0; rounds < 8 && asked.size() <= 16; ++rounds) {
            known = asked.size();
            // One run for each combination of the known flags: three flags give 8 runs, bits 0 to
            // 7. For object047, bits 5 (binary 101) sets ke018 and ke019 and leaves gimmick008
            // clear, which uncovers ke019C.
            const std::size_t settings = std::size_t{1} << known;
            for (std::size_t bits = 0; bits < settings; ++bits) {
                rule.visible([&](const std::string& flag) {
                    const auto at = std::find(asked.begin(), asked.end(), flag);
                    // A flag met for the first time joins the list and answers false, so the run
                    // can go on; the next round also tries it as true.
                    if (at == asked.end()) {
                        asked.push_back(flag);
                        return false;
                    }
                    const auto index = static_cast<std::size_t>(at - asked.begin());
                    // A flag found during this round has an index of known or more and no bit in
                    // this count, so it reads false until the next round includes it.
                    return index < known && ((bits >> index) & 1) != 0;
                });
            }
            // Each setting of the known flags was tried and none led to a new question, so the
            // rule can reach no other flag.
            if (asked.size() == known) break;
        }
        // Builds an owned string from the view, so the result does not point into the table.
        if (std::find(asked.begin(), asked.end(), key) != asked.end()) objects.emplace_back(rule.objectId);
    }
    return objects;
}

}  // namespace kuroha
