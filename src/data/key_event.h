/*
 * Gives each key-event id one compile-time name, so that code need not repeat its text, and
 * gathers them in kAll for code that walks the whole set. The ids are views of string literals, so
 * they last as long as the program and cost no allocation to pass around. Where an id serves as a
 * flag key its text is what counts: respelling one would make lookups miss a flag stored under the
 * old text. A new id needs both its own constant and a place in kAll.
 */
#pragma once
// Key-event ids: the ids of the room script's key events, most of which are also progress
// flag keys. "ke019S", "ke020S", "ke034" and "ke043" ... "ke049" only name repeatable events
// and are never stored as true.
#include <array>
#include <string_view>

namespace kuroha::KeyEvent {

// Stands at index 0 of kAll, which makes the index of each plain numbered id after it equal to its
// number: kAll[12] is "ke012" and kAll[49] is "ke049". An id inserted among them would shift that.
inline constexpr std::string_view KEY_EVENT_OP1 = "keop1";
inline constexpr std::string_view KEY_EVENT_001 = "ke001";
inline constexpr std::string_view KEY_EVENT_002 = "ke002";
inline constexpr std::string_view KEY_EVENT_003 = "ke003";
inline constexpr std::string_view KEY_EVENT_004 = "ke004";
inline constexpr std::string_view KEY_EVENT_005 = "ke005";
inline constexpr std::string_view KEY_EVENT_006 = "ke006";
inline constexpr std::string_view KEY_EVENT_007 = "ke007";
inline constexpr std::string_view KEY_EVENT_008 = "ke008";
inline constexpr std::string_view KEY_EVENT_009 = "ke009";
inline constexpr std::string_view KEY_EVENT_010 = "ke010";
inline constexpr std::string_view KEY_EVENT_011 = "ke011";
inline constexpr std::string_view KEY_EVENT_012 = "ke012";
inline constexpr std::string_view KEY_EVENT_013 = "ke013";
inline constexpr std::string_view KEY_EVENT_014 = "ke014";
inline constexpr std::string_view KEY_EVENT_015 = "ke015";
inline constexpr std::string_view KEY_EVENT_016 = "ke016";
inline constexpr std::string_view KEY_EVENT_017 = "ke017";
inline constexpr std::string_view KEY_EVENT_018 = "ke018";
inline constexpr std::string_view KEY_EVENT_019 = "ke019";
inline constexpr std::string_view KEY_EVENT_020 = "ke020";
inline constexpr std::string_view KEY_EVENT_021 = "ke021";
inline constexpr std::string_view KEY_EVENT_022 = "ke022";
inline constexpr std::string_view KEY_EVENT_023 = "ke023";
inline constexpr std::string_view KEY_EVENT_024 = "ke024";
inline constexpr std::string_view KEY_EVENT_025 = "ke025";
inline constexpr std::string_view KEY_EVENT_026 = "ke026";
inline constexpr std::string_view KEY_EVENT_027 = "ke027";
inline constexpr std::string_view KEY_EVENT_028 = "ke028";
inline constexpr std::string_view KEY_EVENT_029 = "ke029";
inline constexpr std::string_view KEY_EVENT_030 = "ke030";
inline constexpr std::string_view KEY_EVENT_031 = "ke031";
inline constexpr std::string_view KEY_EVENT_032 = "ke032";
inline constexpr std::string_view KEY_EVENT_033 = "ke033";
// Only this plain form is in the list of repeatable events above; "ke034S" and "ke034X" are
// separate ids that the list does not name.
inline constexpr std::string_view KEY_EVENT_034 = "ke034";
inline constexpr std::string_view KEY_EVENT_035 = "ke035";
inline constexpr std::string_view KEY_EVENT_036 = "ke036";
inline constexpr std::string_view KEY_EVENT_037 = "ke037";
inline constexpr std::string_view KEY_EVENT_038 = "ke038";
inline constexpr std::string_view KEY_EVENT_039 = "ke039";
inline constexpr std::string_view KEY_EVENT_040 = "ke040";
inline constexpr std::string_view KEY_EVENT_041 = "ke041";
inline constexpr std::string_view KEY_EVENT_042 = "ke042";
inline constexpr std::string_view KEY_EVENT_043 = "ke043";
inline constexpr std::string_view KEY_EVENT_044 = "ke044";
inline constexpr std::string_view KEY_EVENT_045 = "ke045";
inline constexpr std::string_view KEY_EVENT_046 = "ke046";
inline constexpr std::string_view KEY_EVENT_047 = "ke047";
inline constexpr std::string_view KEY_EVENT_048 = "ke048";
inline constexpr std::string_view KEY_EVENT_049 = "ke049";
// The S suffix makes a separate id: FlagDictionary, for one, compares whole keys, so a flag under
// "ke003" says nothing about "ke003S". Only some numbers have an S form (there is no "ke007S"), so
// appending S to a plain id can give text that kAll does not hold.
inline constexpr std::string_view KEY_EVENT_003S = "ke003S";
inline constexpr std::string_view KEY_EVENT_004S = "ke004S";
inline constexpr std::string_view KEY_EVENT_005S = "ke005S";
inline constexpr std::string_view KEY_EVENT_006S = "ke006S";
inline constexpr std::string_view KEY_EVENT_018S = "ke018S";
// For 19 and 20 it is the S form that the list above names as repeatable, not the plain "ke019"
// and "ke020", so the two forms are not interchangeable.
inline constexpr std::string_view KEY_EVENT_019S = "ke019S";
inline constexpr std::string_view KEY_EVENT_020S = "ke020S";
inline constexpr std::string_view KEY_EVENT_021S = "ke021S";
inline constexpr std::string_view KEY_EVENT_023S = "ke023S";
inline constexpr std::string_view KEY_EVENT_024S = "ke024S";
inline constexpr std::string_view KEY_EVENT_025S = "ke025S";
inline constexpr std::string_view KEY_EVENT_029S = "ke029S";
inline constexpr std::string_view KEY_EVENT_034S = "ke034S";
inline constexpr std::string_view KEY_EVENT_043S = "ke043S";
inline constexpr std::string_view KEY_EVENT_044S = "ke044S";
inline constexpr std::string_view KEY_EVENT_045S = "ke045S";
inline constexpr std::string_view KEY_EVENT_046S = "ke046S";
inline constexpr std::string_view KEY_EVENT_047S = "ke047S";
inline constexpr std::string_view KEY_EVENT_048S = "ke048S";
// "ke012" is a prefix of these four ids, so a check for one event must compare the whole text; a
// starts-with test for "ke012" would match "ke012D" too.
inline constexpr std::string_view KEY_EVENT_012A = "ke012A";
inline constexpr std::string_view KEY_EVENT_012B = "ke012B";
inline constexpr std::string_view KEY_EVENT_012C = "ke012C";
inline constexpr std::string_view KEY_EVENT_012D = "ke012D";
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

// Every key-event id, in the order above.
inline constexpr std::array<std::string_view, 94> kAll = {
    KEY_EVENT_OP1, KEY_EVENT_001, KEY_EVENT_002, KEY_EVENT_003, KEY_EVENT_004, KEY_EVENT_005,
    KEY_EVENT_006, KEY_EVENT_007, KEY_EVENT_008, KEY_EVENT_009, KEY_EVENT_010, KEY_EVENT_011,
    KEY_EVENT_012, KEY_EVENT_013, KEY_EVENT_014, KEY_EVENT_015, KEY_EVENT_016, KEY_EVENT_017,
    KEY_EVENT_018, KEY_EVENT_019, KEY_EVENT_020, KEY_EVENT_021, KEY_EVENT_022, KEY_EVENT_023,
    KEY_EVENT_024, KEY_EVENT_025, KEY_EVENT_026, KEY_EVENT_027, KEY_EVENT_028, KEY_EVENT_029,
    KEY_EVENT_030, KEY_EVENT_031, KEY_EVENT_032, KEY_EVENT_033, KEY_EVENT_034, KEY_EVENT_035,
    KEY_EVENT_036, KEY_EVENT_037, KEY_EVENT_038, KEY_EVENT_039, KEY_EVENT_040, KEY_EVENT_041,
    KEY_EVENT_042, KEY_EVENT_043, KEY_EVENT_044, KEY_EVENT_045, KEY_EVENT_046, KEY_EVENT_047,
    KEY_EVENT_048, KEY_EVENT_049, KEY_EVENT_003S, KEY_EVENT_004S, KEY_EVENT_005S, KEY_EVENT_006S,
    KEY_EVENT_018S, KEY_EVENT_019S, KEY_EVENT_020S, KEY_EVENT_021S, KEY_EVENT_023S, KEY_EVENT_024S,
    KEY_EVENT_025S, KEY_EVENT_029S, KEY_EVENT_034S, KEY_EVENT_043S, KEY_EVENT_044S, KEY_EVENT_045S,
    KEY_EVENT_046S, KEY_EVENT_047S, KEY_EVENT_048S, KEY_EVENT_012A, KEY_EVENT_012B, KEY_EVENT_012C,
    KEY_EVENT_012D, KEY_EVENT_019A, KEY_EVENT_019B, KEY_EVENT_019C, KEY_EVENT_020A, KEY_EVENT_020B,
    KEY_EVENT_020C, KEY_EVENT_034X, KEY_EVENT_ED1, KEY_EVENT_M01, KEY_EVENT_M02, KEY_EVENT_M03,
    KEY_EVENT_M04, KEY_EVENT_M05, KEY_EVENT_M06, KEY_EVENT_M07, KEY_EVENT_M08, KEY_EVENT_M09,
    KEY_EVENT_M10, KEY_EVENT_M11, KEY_EVENT_M12, KEY_EVENT_M13,
};

}  // namespace kuroha::KeyEvent
