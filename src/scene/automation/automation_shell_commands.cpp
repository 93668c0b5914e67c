/*
 * Handlers for script commands that steer rewarded videos, check recorded advert and service
 * calls, and read or change preferences, the message log, key events and saved hints. A handler
 * gets the parsed command and answers with an empty optional on success or an "expected ..., saw
 * ..." text on failure. The registration at the end ties a command's name to its usage text, its
 * lowest and highest argument count and its handler. Handlers index args without looking at the
 * size, so they depend on those counts. Commands that act on the running game go through FindGame
 * first.
 */
#include "scene/automation/automation_shell_commands.h"

#include "scene/automation/automation_game_commands.h"

#include <charconv>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/app_property.h"
#include "data/save_data_json.h"
#include "data/saver.h"
#include "platform/adverts.h"
#include "platform/file_io.h"
#include "platform/prefs.h"
#include "automation/automation.h"
#include "platform/services.h"
#include "scene/automation/automation_game_commands.h"
#include "scene/game_manager.h"
#include "scene/game_probe.h"
#include "scene/touch_event.h"

namespace kuroha {
namespace {

using engine::AutomationContext;
using engine::ScriptCommand;
using Failure = std::optional<std::string>;

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Accepts the text only when all of it is one int32_t. For "12x" from_chars yields 12 but stops at
// the x, so end is not the end of the text and the result is empty. Empty text, a leading plus
// sign or space, and a value outside the 32-bit range give no number either; a leading minus is
// fine.
std::optional<int32_t> ParseInt(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Sets game for the caller and returns the failure text when it can't be used. The pointer is
// written even on failure, so callers return on a non-empty result before touching it. The null
// test must come first because GameProbe dereferences the instance.
Failure FindGame(GameManager*& game) {
    game = GameManager::FindInstance();
    if (!game || !GameProbe(*game).HasProgress()) return std::string("expected the game scene with its progress loaded, saw none");
    return std::nullopt;
}

// "next-video OUTCOME" for every provider, "next-video PROVIDER OUTCOME" for one.
Failure NextVideo(AutomationContext&, const ScriptCommand& command) {
    // The outcome is the last argument in both forms: args[0] when it stands alone, args[1] when a
    // provider comes before it. It is parsed before anything is set, so a misspelt outcome leaves
    // the adverts as they were.
    const std::string& text = command.args.back();
    std::optional<engine::VideoOutcome> outcome = engine::ParseVideoOutcome(text);
    if (!outcome) return "expected earned, closed or none, saw " + Quote(text);
    if (command.args.size() == 2) {
        engine::Adverts::SetNextVideoOutcome(command.args[0], outcome);
    } else {
        engine::Adverts::SetNextVideoOutcome(outcome);
    }
    return std::nullopt;
}

// Texts of several lines are given line by line, as the script language has no line-feed escape.
Failure ExpectService(AutomationContext&, const ScriptCommand& command) {
    std::string want;
    // The separator goes in front of each line but the first: the arguments mail, A, B make
    // "A\nB", with no line feed at the end.
    for (std::size_t i = 1; i < command.args.size(); ++i) want += (i > 1 ? "\n" : "") + command.args[i];
    std::string seen;
    for (const engine::ServiceCall& call : engine::Services::RecordedCalls()) {
        if (command.args[0] != engine::Services::KindName(call.kind)) continue;
        if (call.text == want) return std::nullopt;
        // Reached only for a call of the right kind with another text. A match at any place in the
        // record passes, so order and later calls don't matter; seen ends up as the latest
        // mismatch for the failure text.
        seen = call.text;
    }
    return "expected a " + command.args[0] + " call with " + Quote(want) + ", saw " +
           (seen.empty() ? std::string("none") : "last " + Quote(seen));
}

// A call of the kind whose text contains TEXT (a long address checked by its telling parts).
Failure ExpectServicePart(AutomationContext&, const ScriptCommand& command) {
    std::string seen;
    for (const engine::ServiceCall& call : engine::Services::RecordedCalls()) {
        if (command.args[0] != engine::Services::KindName(call.kind)) continue;
        // The search is case-sensitive and takes the text literally. An empty TEXT is found in
        // every string, so it passes on the first call of the kind.
        if (call.text.find(command.args[1]) != std::string::npos) return std::nullopt;
        seen = call.text;
    }
    return "expected a " + command.args[0] + " call containing " + Quote(command.args[1]) + ", saw " +
           (seen.empty() ? std::string("none") : "last " + Quote(seen));
}

Failure ExpectAdvert(AutomationContext&, const ScriptCommand& command) {
    for (const engine::AdvertCall& call : engine::Adverts::Calls()) {
        if (call.what.find(command.args[0]) != std::string::npos) return std::nullopt;
    }
    // Nothing matched. The list may be empty here, and back() on an empty list is undefined, so
    // the message tests empty() before quoting the last call.
    const auto& calls = engine::Adverts::Calls();
    return "expected an advert call with " + Quote(command.args[0]) + ", saw " +
           (calls.empty() ? std::string("none") : "last " + Quote(calls.back().what));
}

Failure ExpectBanner(AutomationContext&, const ScriptCommand& command) {
    const std::string& place = command.args[0];
    // Top is the starting value, so "top" needs no branch of its own; the last test below only
    // turns away words that are none of the three places.
    engine::BannerPlace which = engine::BannerPlace::Top;
    if (place == "bottom") {
        which = engine::BannerPlace::Bottom;
    } else if (place == "rectangle") {
        which = engine::BannerPlace::Rectangle;
    } else if (place != "top") {
        return "expected top, bottom or rectangle, saw " + Quote(place);
    }
    // Checked before the comparison further down, which tests for "shown" alone and would
    // otherwise take a typing error to mean hidden.
    if (command.args[1] != "shown" && command.args[1] != "hidden") return "expected shown or hidden, saw " + Quote(command.args[1]);
    const bool shown = engine::Adverts::Get().IsBannerVisible(which);
    if (shown == (command.args[1] == "shown")) return std::nullopt;
    return "expected the " + place + " banner " + command.args[1] + ", saw it " + (shown ? "shown" : "hidden");
}

Failure ExpectPref(AutomationContext&, const ScriptCommand& command) {
    const engine::Prefs& prefs = engine::GetPrefs();
    const std::string& key = command.args[0];
    // HoldsInt is asked first, so GetInt runs only for a key that holds an integer. The result is
    // compared as text: a stored 5 matches "5" but not "05".
    const std::string seen = prefs.HoldsInt(key) ? std::to_string(prefs.GetInt(key)) : prefs.HasKey(key) ? "a string" : "missing";
    if (seen == command.args[1]) return std::nullopt;
    return "expected " + key + " " + command.args[1] + ", saw " + seen;
}

Failure SetPref(AutomationContext&, const ScriptCommand& command) {
    engine::Prefs& prefs = engine::GetPrefs();
    if (command.args[1] == "missing") {
        prefs.DeleteKey(command.args[0]);
    } else {
        std::optional<int32_t> value = ParseInt(command.args[1]);
        // Returning here skips both SetInt and Save, so a bad value leaves the stored preference
        // untouched.
        if (!value) return "expected a whole number or missing, saw " + Quote(command.args[1]);
        prefs.SetInt(command.args[0], *value);
    }
    // Shared by both branches, so a deletion is written out just as a new value is.
    prefs.Save();
    return std::nullopt;
}

Failure AddLog(AutomationContext&, const ScriptCommand& command) {
    GameManager* game = nullptr;
    // The game is looked up before the type is parsed, so without a loaded game that is the
    // failure reported, even if the type is wrong too. The type is checked for being a number, not
    // for being a known log type.
    if (Failure f = FindGame(game)) return f;
    LogItem record;
    std::optional<int32_t> type = ParseInt(command.args[0]);
    if (!type) return "expected a log type number, saw " + Quote(command.args[0]);
    record.logType = *type;
    record.logText = command.args[1];
    game->AddLogRecord(record);
    return std::nullopt;
}

Failure ExpectSavedHint(AutomationContext&, const ScriptCommand& command) {
    SaveData saved;
    if (Failure f = ReadSavedRecord(saved)) return f;
    // Picks which of the hint's two unlock flags is compared. Any word but "answer" must be
    // "hint", which the next test enforces before the loop uses it.
    const bool answer = command.args[1] == "answer";
    if (!answer && command.args[1] != "hint") return "expected hint or answer, saw " + Quote(command.args[1]);
    for (const HintItem& hint : saved.hintDatas) {
        // The first entry with this id decides the result, pass or fail; the failure after the
        // loop means that no entry had the id.
        if (hint.hintId != command.args[0]) continue;
        const bool unlocked = answer ? hint.unlockAnswer : hint.unlockHint;
        if ((unlocked ? "true" : "false") == command.args[2]) return std::nullopt;
        return "expected the saved " + command.args[1] + " of " + command.args[0] + " " + command.args[2] + ", saw " +
               (unlocked ? "true" : "false");
    }
    return "expected " + command.args[0] + " in the saved hints, saw none";
}

// Runs a key event as a touch on its spot would, without the spot (the prepared states of the
// ending scripts).
Failure KeyEvent(AutomationContext&, const ScriptCommand& command) {
    GameManager* game = nullptr;
    if (Failure f = FindGame(game)) return f;
    EventItem event;
    event.eventType = EventType::KEY_EVENT;
    event.eventId = command.args[0];
    if (game->CallKeyEvent(event, nullptr)) return "expected the key event " + command.args[0] + " to run, saw it refused";
    return std::nullopt;
}

}  // namespace

// The two numbers must fit the indexes a handler uses: ExpectSavedHint reads args[2], hence 3 and
// 3. The 16 of expect-service covers the kind and up to 15 lines. Change a handler's arguments and
// its counts and usage text together.
void RegisterShellAutomationCommands(engine::AutomationCommands& commands) {
    commands.Add("next-video", {"next-video [PROVIDER] earned|closed|none", 1, 2, NextVideo});
    commands.Add("expect-service", {"expect-service url|mail|share|quit|social|push \"LINE\" [\"LINE\" ...]", 2, 16, ExpectService});
    commands.Add("expect-service-part", {"expect-service-part url|mail|share|quit|social|push \"TEXT\"", 2, 2, ExpectServicePart});
    commands.Add("expect-advert", {"expect-advert \"TEXT\"", 1, 1, ExpectAdvert});
    commands.Add("expect-banner", {"expect-banner top|bottom|rectangle shown|hidden", 2, 2, ExpectBanner});
    commands.Add("expect-pref", {"expect-pref KEY VALUE|missing", 2, 2, ExpectPref});
    commands.Add("set-pref", {"set-pref KEY VALUE|missing", 2, 2, SetPref});
    commands.Add("add-log", {"add-log TYPE \"TEXT\"", 2, 2, AddLog});
    commands.Add("key-event", {"key-event KEY_EVENT_ID", 1, 1, KeyEvent});
    commands.Add("expect-saved-hint", {"expect-saved-hint HINT_ID hint|answer true|false", 3, 3, ExpectSavedHint});
}

}  // namespace kuroha
