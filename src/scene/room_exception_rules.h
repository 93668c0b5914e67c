#pragma once
// The visibility rules of room objects that appear and vanish with the story flags (candles,
// dishes, mirrors, light spots, stepladders, covers), as the content table "roomrules" gives them.
// Used by the room rebuild and by tools that reason about views.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuroha {

// Answers whether a progress flag is set.
using FlagQuery = std::function<bool(const std::string& key)>;

// The visibility the first matching rule gives the object objectId (bare id, no title prefix) in
// the view viewName at the spot spotName; nothing when no rule names that object in that view
// (and spot, for the objects told apart by their spot). Reads only the flags the rule needs.
std::optional<bool> FindExceptedObjectVisibility(std::string_view objectId, std::string_view viewName,
                                                 std::string_view spotName, const FlagQuery& flag);

// The objects whose rule can read the flag key: each rule is asked under every setting of the
// flags it was seen to ask for, until no new one is asked for, so every flag any answer depends on
// is found. For tools that reason about what setting a flag can change in a view.
std::vector<std::string> ObjectsWhoseRuleReads(std::string_view key);

}  // namespace kuroha
