#pragma once
// Key-event ids: the ids of the room script's key events, most of which are also progress
// flag keys. "ke019S", "ke020S", "ke034" and "ke043" ... "ke049" only name repeatable events
// and are never stored as true.
#include <array>
#include <string_view>

namespace kuroha::KeyEvent {

// The ids the room layouts dispatch on (key_event_names.h): KEY_EVENT_001 = "ke001", ...
#define KUROHA_KEY_EVENT(suffix, kind) inline constexpr std::string_view KEY_EVENT_##suffix = "ke" #suffix;
#include "data/key_event_names.h"

// The further ids that are only progress flags (or events of the opening, the ending and the
// message log), never dispatched by name.
inline constexpr std::string_view KEY_EVENT_OP1 = "keop1";
inline constexpr std::string_view KEY_EVENT_012 = "ke012";
inline constexpr std::string_view KEY_EVENT_025 = "ke025";
inline constexpr std::string_view KEY_EVENT_003S = "ke003S";
inline constexpr std::string_view KEY_EVENT_004S = "ke004S";
inline constexpr std::string_view KEY_EVENT_005S = "ke005S";
inline constexpr std::string_view KEY_EVENT_006S = "ke006S";
inline constexpr std::string_view KEY_EVENT_018S = "ke018S";
inline constexpr std::string_view KEY_EVENT_021S = "ke021S";
inline constexpr std::string_view KEY_EVENT_023S = "ke023S";
inline constexpr std::string_view KEY_EVENT_025S = "ke025S";
inline constexpr std::string_view KEY_EVENT_029S = "ke029S";
inline constexpr std::string_view KEY_EVENT_034S = "ke034S";
inline constexpr std::string_view KEY_EVENT_043S = "ke043S";
inline constexpr std::string_view KEY_EVENT_044S = "ke044S";
inline constexpr std::string_view KEY_EVENT_045S = "ke045S";
inline constexpr std::string_view KEY_EVENT_046S = "ke046S";
inline constexpr std::string_view KEY_EVENT_047S = "ke047S";
inline constexpr std::string_view KEY_EVENT_048S = "ke048S";
inline constexpr std::string_view KEY_EVENT_019A = "ke019A";
inline constexpr std::string_view KEY_EVENT_019B = "ke019B";
inline constexpr std::string_view KEY_EVENT_019C = "ke019C";
inline constexpr std::string_view KEY_EVENT_020A = "ke020A";
inline constexpr std::string_view KEY_EVENT_020B = "ke020B";
inline constexpr std::string_view KEY_EVENT_020C = "ke020C";
inline constexpr std::string_view KEY_EVENT_034X = "ke034X";
// The text is lower case although the constant's name is not, while the M ids below keep their
// capital. Comparison is byte by byte, so "keED1" would not match.
inline constexpr std::string_view KEY_EVENT_ED1 = "keed1";
// From here a letter and two digits replace the three digits, so the part after "ke" cannot be
// read as a number. In kAll these ids sit at 80 plus their number: "keM01" is at index 81.
inline constexpr std::string_view KEY_EVENT_M01 = "keM01";
inline constexpr std::string_view KEY_EVENT_M02 = "keM02";
inline constexpr std::string_view KEY_EVENT_M03 = "keM03";
inline constexpr std::string_view KEY_EVENT_M04 = "keM04";
inline constexpr std::string_view KEY_EVENT_M05 = "keM05";
inline constexpr std::string_view KEY_EVENT_M06 = "keM06";
inline constexpr std::string_view KEY_EVENT_M07 = "keM07";
inline constexpr std::string_view KEY_EVENT_M08 = "keM08";
inline constexpr std::string_view KEY_EVENT_M09 = "keM09";
inline constexpr std::string_view KEY_EVENT_M10 = "keM10";
inline constexpr std::string_view KEY_EVENT_M11 = "keM11";
inline constexpr std::string_view KEY_EVENT_M12 = "keM12";
// The last id, at kAll[93]. Adding another means raising the array size to 95 as well: 95
// initializers in an array of 94 do not compile, while a raised size without the new entry
// compiles and leaves an empty view at the end. The order is not sorted by text ("keop1" comes
// first and "ke003S" follows "ke049"), so finding an id takes a linear scan, not a binary search.
inline constexpr std::string_view KEY_EVENT_M13 = "keM13";

// Every key-event id: the dispatched ones in catalogue order, then the flags above.
inline constexpr std::array<std::string_view, 94> kAll = {
#define KUROHA_KEY_EVENT(suffix, kind) KEY_EVENT_##suffix,
#include "data/key_event_names.h"
    KEY_EVENT_OP1, KEY_EVENT_012, KEY_EVENT_025, KEY_EVENT_003S, KEY_EVENT_004S, KEY_EVENT_005S,
    KEY_EVENT_006S, KEY_EVENT_018S, KEY_EVENT_021S, KEY_EVENT_023S, KEY_EVENT_025S, KEY_EVENT_029S,
    KEY_EVENT_034S, KEY_EVENT_043S, KEY_EVENT_044S, KEY_EVENT_045S, KEY_EVENT_046S, KEY_EVENT_047S,
    KEY_EVENT_048S, KEY_EVENT_019A, KEY_EVENT_019B, KEY_EVENT_019C, KEY_EVENT_020A, KEY_EVENT_020B,
    KEY_EVENT_020C, KEY_EVENT_034X, KEY_EVENT_ED1, KEY_EVENT_M01, KEY_EVENT_M02, KEY_EVENT_M03,
    KEY_EVENT_M04, KEY_EVENT_M05, KEY_EVENT_M06, KEY_EVENT_M07, KEY_EVENT_M08, KEY_EVENT_M09,
    KEY_EVENT_M10, KEY_EVENT_M11, KEY_EVENT_M12, KEY_EVENT_M13,
};

}  // namespace kuroha::KeyEvent
