/*
 * Gives a set of short text codes names as compile-time constants and gathers them in one array,
 * so code can use a single code by name or walk through them all. The constants are views of
 * string literals and stay valid for the whole run. The number in a name matches the number in its
 * text, and the array keeps that order: kAll[0] is "ac001" and kAll[22] is "ac023".
 */
#pragma once
// Object-action codes of the touch dispatcher; not flag keys.
#include <array>
#include <string_view>

namespace kuroha::ActionEvent {

inline constexpr std::string_view ACT_EVENT_001 = "ac001";
inline constexpr std::string_view ACT_EVENT_002 = "ac002";
inline constexpr std::string_view ACT_EVENT_003 = "ac003";
inline constexpr std::string_view ACT_EVENT_004 = "ac004";
inline constexpr std::string_view ACT_EVENT_005 = "ac005";
inline constexpr std::string_view ACT_EVENT_006 = "ac006";
inline constexpr std::string_view ACT_EVENT_007 = "ac007";
inline constexpr std::string_view ACT_EVENT_008 = "ac008";
inline constexpr std::string_view ACT_EVENT_009 = "ac009";
inline constexpr std::string_view ACT_EVENT_010 = "ac010";
inline constexpr std::string_view ACT_EVENT_011 = "ac011";
inline constexpr std::string_view ACT_EVENT_012 = "ac012";
inline constexpr std::string_view ACT_EVENT_013 = "ac013";
inline constexpr std::string_view ACT_EVENT_014 = "ac014";
inline constexpr std::string_view ACT_EVENT_015 = "ac015";
inline constexpr std::string_view ACT_EVENT_016 = "ac016";
inline constexpr std::string_view ACT_EVENT_017 = "ac017";
inline constexpr std::string_view ACT_EVENT_018 = "ac018";
inline constexpr std::string_view ACT_EVENT_019 = "ac019";
inline constexpr std::string_view ACT_EVENT_020 = "ac020";
inline constexpr std::string_view ACT_EVENT_021 = "ac021";
inline constexpr std::string_view ACT_EVENT_022 = "ac022";
// A code added after this one also needs an entry in kAll and a larger array size. Raising the
// size without the entry still compiles and leaves an empty view at the end.
inline constexpr std::string_view ACT_EVENT_023 = "ac023";

// Every action code, in order.
inline constexpr std::array<std::string_view, 23> kAll = {
    ACT_EVENT_001, ACT_EVENT_002, ACT_EVENT_003, ACT_EVENT_004, ACT_EVENT_005, ACT_EVENT_006,
    ACT_EVENT_007, ACT_EVENT_008, ACT_EVENT_009, ACT_EVENT_010, ACT_EVENT_011, ACT_EVENT_012,
    ACT_EVENT_013, ACT_EVENT_014, ACT_EVENT_015, ACT_EVENT_016, ACT_EVENT_017, ACT_EVENT_018,
    ACT_EVENT_019, ACT_EVENT_020, ACT_EVENT_021, ACT_EVENT_022, ACT_EVENT_023,
};

}  // namespace kuroha::ActionEvent
