// The room rules answered from the content table "roomrules" (data/room_rule_table.h), read at
// every game-scene start with the other content tables.
#include "scene/room_exception_rules.h"

#include <algorithm>
#include <vector>

#include "data/room_rule_table.h"

namespace kuroha {
namespace {

bool NamesView(const RoomRule& rule, std::string_view viewName) {
    return std::find(rule.views.begin(), rule.views.end(), viewName) != rule.views.end();
}

}  // namespace

std::optional<bool> FindExceptedObjectVisibility(std::string_view objectId, std::string_view viewName,
                                                 std::string_view spotName, const FlagQuery& flag) {
    // The first matching rule wins, so table order matters: a rule with an empty spot covers every
    // spot in its views and hides later rules for the same object and view.
    for (const RoomRule& rule : RoomRules::rules) {
        if (rule.objectId != objectId || !NamesView(rule, viewName)) continue;
        if (!rule.spot.empty() && rule.spot != spotName) continue;
        return rule.visibleWhen.Evaluate(flag);
    }
    return std::nullopt;
}

std::vector<std::string> ObjectsWhoseRuleReads(std::string_view key) {
    std::vector<std::string> objects;
    for (const RoomRule& rule : RoomRules::rules) {
        std::vector<std::string> asked;  // the flags seen asked for, in the order first seen
        // Each round tries all settings of the flags known at its start, and the search ends when
        // a round finds no new flag. If A must be set before B is asked for, round one finds A,
        // round two finds B while A is set, and round three tries four settings and stops. The
        // limits keep a round to at most 2^16 evaluations.
        for (std::size_t known = 0, rounds = 0; rounds < 8 && asked.size() <= 16; ++rounds) {
            known = asked.size();
            const std::size_t settings = std::size_t{1} << known;
            for (std::size_t bits = 0; bits < settings; ++bits) {
                // The result is dropped; the call serves only to record which flags are asked for.
                rule.visibleWhen.Evaluate([&](const std::string& flag) {
                    const auto at = std::find(asked.begin(), asked.end(), flag);
                    if (at == asked.end()) {
                        asked.push_back(flag);
                        return false;
                    }
                    const auto index = static_cast<std::size_t>(at - asked.begin());
                    // A flag found during this round has no bit in the setting yet, so it reads as
                    // unset until the next round.
                    return index < known && ((bits >> index) & 1) != 0;
                });
            }
            if (asked.size() == known) break;
        }
        // Added once per matching rule, so an object with several such rules appears several
        // times.
        if (std::find(asked.begin(), asked.end(), key) != asked.end()) objects.push_back(rule.objectId);
    }
    return objects;
}

}  // namespace kuroha
