// The fixed visibility rules of the story objects, one case per rule: each rule's condition is
// written here as the room design states it and checked under every combination of the flags it
// names, in every view it names, so a wrong or missing flag, a lost view or a lost spot in any one
// rule fails its case.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "scene/room_exception_rules.h"
#include "unit/shipped_tables.h"

namespace kuroha::test {
namespace {

// A condition: alternatives joined by " | "; each alternative is words that must all hold, or
// "not(...)" around such words; a word is a flag that must be set, or "!" and a flag that must not.
class Condition {
public:
    explicit Condition(std::string_view text) {
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t bar = text.find(" | ", start);
            m_terms.push_back(ParseTerm(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
            if (bar == std::string_view::npos) break;
            start = bar + 3;
        }
    }

    std::vector<std::string> Flags() const {
        std::vector<std::string> flags;
        for (const Term& term : m_terms) {
            for (const Word& word : term.words) {
                if (std::find(flags.begin(), flags.end(), word.flag) == flags.end()) flags.push_back(word.flag);
            }
        }
        return flags;
    }

    bool Holds(const std::set<std::string>& set) const {
        for (const Term& term : m_terms) {
            bool all = true;
            for (const Word& word : term.words) all = all && (set.count(word.flag) > 0) != word.negated;
            if (all != term.negated) return true;
        }
        return false;
    }

private:
    struct Word {
        std::string flag;
        bool negated = false;
    };
    struct Term {
        std::vector<Word> words;
        bool negated = false;
    };

    static Term ParseTerm(std::string_view text) {
        Term term;
        if (text.substr(0, 4) == "not(" && text.back() == ')') {
            term.negated = true;
            text = text.substr(4, text.size() - 5);
        }
        std::istringstream words{std::string(text)};
        for (std::string word; words >> word;) {
            const bool negated = word[0] == '!';
            term.words.push_back({negated ? word.substr(1) : word, negated});
        }
        return term;
    }

    std::vector<Term> m_terms;
};

struct Rule {
    const char* objectId;
    std::vector<const char*> views;
    const char* spot;  // empty: the rule holds at any spot
    const char* visibleWhen;
};

// The rules in the order the room design lists them.
const std::vector<Rule>& DesignedRules() {
    static const std::vector<Rule> rules = {
        {"object009", {"bg_game01_01"}, "", "!ke001"},
        {"object001", {"bg_game01_01"}, "", "!ke007"},
        {"object006", {"bg_game01_01"}, "Event6", "ke002 !ke003"},
        {"object006", {"bg_game01_01"}, "Event8", "!ke004"},
        {"object007", {"bg_game01_01"}, "", "ke003 !ke003S"},
        {"object008", {"bg_game01_01"}, "", "ke004 !ke004S"},
        {"object011", {"bg_game01_01", "spare002"}, "", "!ke005"},
        {"object010", {"bg_game01_01", "spare002"}, "", "!ke006"},
        {"object012", {"bg_game01_01"}, "", "!ke008"},
        {"object044", {"bg_game01_04"}, "", "!ke009"},
        {"object057", {"bg_game01_04a"}, "", "!ke011"},
        {"object023", {"bg_game01_03"}, "", "!ke013"},
        {"object033", {"bg_game01_03a", "spare015"}, "", "!ke014"},
        {"object034", {"bg_game01_03a", "spare017"}, "", "!ke015"},
        {"object040", {"spare019"}, "", "!ke016"},
        {"object073", {"bg_game01_05", "spare020"}, "", "!ke017"},
        {"object018", {"spare013"}, "", "ke018"},
        {"object013", {"bg_game01_02"}, "", "ke018 !gimmick008"},
        {"object141", {"bg_game01_04", "spare022"}, "", "ke018 !gimmick008 !ke019"},
        {"object047", {"bg_game01_04", "spare022"}, "", "ke018 !gimmick008 ke019 ke019C"},
        {"object046", {"bg_game01_04", "spare022"}, "", "ke018 !gimmick008 ke019 ke019B"},
        {"object045", {"bg_game01_04", "spare022"}, "", "ke018 !gimmick008 ke019 ke019A"},
        {"object050", {"bg_game01_04", "spare022"}, "", "ke019 ke019C"},
        {"object049", {"bg_game01_04", "spare022"}, "", "ke019 ke019B"},
        {"object048", {"bg_game01_04", "spare022"}, "", "ke019 ke019A"},
        {"object140", {"bg_game01_03", "spare023"}, "", "ke018 !gimmick008 !ke020"},
        {"object026", {"bg_game01_03", "spare023"}, "", "ke018 !gimmick008 ke020 ke020C"},
        {"object025", {"bg_game01_03", "spare023"}, "", "ke018 !gimmick008 ke020 ke020B"},
        {"object024", {"bg_game01_03", "spare023"}, "", "ke018 !gimmick008 ke020 ke020A"},
        {"object029", {"bg_game01_03", "spare023"}, "", "ke020 ke020C"},
        {"object028", {"bg_game01_03", "spare023"}, "", "ke020 ke020B"},
        {"object027", {"bg_game01_03", "spare023"}, "", "ke020 ke020A"},
        {"object065", {"bg_game01_05"}, "", "ke018 !gimmick008 ke019 ke019A"},
        {"object066", {"bg_game01_05"}, "", "ke018 !gimmick008 ke019 ke019B"},
        {"object067", {"bg_game01_05"}, "", "ke018 !gimmick008 ke019 ke019C"},
        {"object068", {"bg_game01_05"}, "", "ke018 !gimmick008 ke020 ke020A"},
        {"object069", {"bg_game01_05"}, "", "ke018 !gimmick008 ke020 ke020B"},
        {"object070", {"bg_game01_05"}, "", "ke018 !gimmick008 ke020 ke020C"},
        {"object071", {"bg_game01_05"}, "Event4", "not(ke018 ke019 ke019A)"},
        {"object071", {"bg_game01_05"}, "Event3", "not(ke018 ke020 ke020B)"},
        {"object064", {"bg_game01_05"}, "", "!gimmick008"},
        {"object089", {"bg_game02_02"}, "", "!ke021"},
        {"object090", {"bg_game02_02", "spare025"}, "", "!gimmick009"},
        {"object091", {"spare025"}, "", "!ke021"},
        {"object092", {"spare026"}, "", "!ke021"},
        {"object084", {"spare028"}, "", "not(ke025 !ke025S)"},
        {"object077", {"bg_game02_01", "spare029"}, "", "!ke022"},
        {"object079", {"spare029"}, "", "!ke023"},
        {"object112", {"bg_game02_04"}, "", "!ke023"},
        {"object113", {"bg_game02_04"}, "", "not(ke024 !ke024S)"},
        {"object114", {"bg_game02_04"}, "", "not(ke024 !ke024S)"},
        {"object088", {"bg_game02_02", "spare030"}, "", "!ke023 | not(ke024 !ke024S)"},
        {"object106", {"bg_game02_03", "spare032"}, "", "!ke026"},
        {"object111", {"bg_game02_04", "spare033"}, "", "!ke027"},
        {"object097", {"spare035"}, "", "!gimmick012"},
        {"object087", {"bg_game02_02"}, "", "!gimmick012"},
        {"object104", {"bg_game02_03", "spare036"}, "", "not(ke030 ke031 ke032)"},
        {"object100", {"bg_game02_03", "spare036"}, "", "!ke030"},
        {"object101", {"bg_game02_03", "spare036"}, "", "!ke031"},
        {"object102", {"bg_game02_03", "spare036"}, "", "not(ke030 ke032)"},
        {"object103", {"bg_game02_03", "spare036"}, "", "not(ke031 ke032)"},
        {"object105", {"bg_game02_03", "spare036"}, "", "!ke033"},
        {"object108", {"spare036"}, "", "!ke032"},
        {"object142", {"bg_game03_01"}, "", "!ke034S"},
        {"object120", {"bg_game03_01"}, "", "!ke034S"},
        {"object123", {"bg_game03_01", "spare038"}, "", "!ke035"},
        {"object124", {"bg_game03_01", "spare038"}, "", "!ke036"},
        {"object125", {"bg_game03_01"}, "", "!ke038"},
        {"object019", {"spare051"}, "", "!ke039"},
        {"object020", {"spare051"}, "", "!ke040"},
        {"object075", {"bg_game02_01"}, "", "ke043S"},
        {"object059", {"bg_game01_04a"}, "", "ke044S"},
        {"object115", {"bg_game02_04"}, "", "ke045S"},
        {"object014", {"bg_game01_02"}, "", "ke046S"},
        {"object076", {"bg_game02_01"}, "", "ke047S"},
        {"object098", {"bg_game02_03"}, "", "ke048S"},
    };
    return rules;
}

std::string Describe(const Rule& rule, const std::string& view) {
    return std::string(rule.objectId) + " in " + view + (*rule.spot ? std::string(" at ") + rule.spot : std::string()) +
           " (visible when " + rule.visibleWhen + ")";
}

std::string Describe(const std::set<std::string>& set) {
    std::string text = "flags set:";
    for (const std::string& flag : set) text += " " + flag;
    return set.empty() ? "no flags set" : text;
}

// Every rule, in each of its views, under all combinations of the flags it names. A rule without a
// spot of its own holds at any spot, so those are asked at a spot no rule names.
TEST(RoomExceptionTable, EveryRuleFollowsItsFlagsInEachOfItsViews) {
    test_util::LoadShippedRuleTables();
    for (const Rule& rule : DesignedRules()) {
        const Condition condition(rule.visibleWhen);
        const std::vector<std::string> flags = condition.Flags();
        ASSERT_LE(flags.size(), 8u) << rule.objectId;
        const std::string spot = *rule.spot ? rule.spot : "Event99";
        for (const char* view : rule.views) {
            SCOPED_TRACE(Describe(rule, view));
            for (unsigned mask = 0; mask < (1u << flags.size()); ++mask) {
                std::set<std::string> set;
                for (std::size_t i = 0; i < flags.size(); ++i) {
                    if (mask & (1u << i)) set.insert(flags[i]);
                }
                std::set<std::string> strayFlags;
                const FlagQuery query = [&](const std::string& key) {
                    if (std::find(flags.begin(), flags.end(), key) == flags.end()) strayFlags.insert(key);
                    return set.count(key) > 0;
                };
                EXPECT_EQ(FindExceptedObjectVisibility(rule.objectId, view, spot, query), std::optional<bool>(condition.Holds(set)))
                    << Describe(set);
                EXPECT_TRUE(strayFlags.empty()) << "the rule reads a flag it does not name: " << *strayFlags.begin();
            }
        }
    }
}

// No rule holds outside the views it names, and the two objects told apart by their spot have no
// rule at any other spot.
TEST(RoomExceptionTable, RulesHoldOnlyInTheirViewsAndSpots) {
    test_util::LoadShippedRuleTables();
    const FlagQuery none = [](const std::string&) { return false; };
    for (const Rule& rule : DesignedRules()) {
        SCOPED_TRACE(rule.objectId);
        EXPECT_EQ(FindExceptedObjectVisibility(rule.objectId, "bg_game03_02", rule.spot, none), std::nullopt);
        if (*rule.spot) {
            EXPECT_EQ(FindExceptedObjectVisibility(rule.objectId, rule.views[0], "Event99", none), std::nullopt);
        }
    }
}

// The probe of which rules read a flag finds, for every flag the table names, exactly the objects
// whose designed condition names it: also the flags a rule asks for only after others answered
// (the mirrors' rotation flags come after the lamp and the sensor).
TEST(RoomExceptionTable, TheObjectsReadingAFlagAreThoseWhoseConditionNamesIt) {
    test_util::LoadShippedRuleTables();
    std::set<std::string> named;
    for (const Rule& rule : DesignedRules()) {
        for (const std::string& flag : Condition(rule.visibleWhen).Flags()) named.insert(flag);
    }
    for (const std::string& flag : named) {
        SCOPED_TRACE(flag);
        std::set<std::string> expected;
        for (const Rule& rule : DesignedRules()) {
            const std::vector<std::string> flags = Condition(rule.visibleWhen).Flags();
            if (std::find(flags.begin(), flags.end(), flag) != flags.end()) expected.insert(rule.objectId);
        }
        const std::vector<std::string> found = ObjectsWhoseRuleReads(flag);
        EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), expected);
    }
    EXPECT_TRUE(ObjectsWhoseRuleReads("ke999").empty());
}

}  // namespace
}  // namespace kuroha::test
