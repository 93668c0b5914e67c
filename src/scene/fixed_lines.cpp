#include "scene/fixed_lines.h"

#include <algorithm>
#include <cstdint>

namespace kuroha {
namespace {

// Grouped by where the game shows them. Keep each line exactly as the code that shows it writes it.
constexpr std::string_view kFixedLines[] = {
    // The first thoughts in the side chamber (read last first)
    "両足が固定されている……",
    "おそらくここは日本のお寺だろうが、見覚えはない",
    "まずは拘束具を外して、周囲を詳しく調べる必要がある",
    "一刻も早く夫を見つけ出してこの施設から脱出しよう",
    // First visits to the rooms (each list read last first)
    "目の前には大きな仏像がたたずんでいる",
    "仏像は何をするわけでもなく、ただ私を静観している",
    "あの扉の向こうには納骨堂があるようだ",
    "去年の夏に亡くなった祖父のことを思い出す",
    "ここは納骨堂だ。納骨棚には位牌や仏像が置かれている",
    "明るい室内だが静かすぎて不気味だ",
    "この先には物置があるようだ",
    "自宅の掃除をせずに旅行へ出かけたことを思い出した",
    "ここは物置だ。大きな鐘や提灯などが置かれている",
    "少し埃っぽくて陰鬱（いんうつ）な気分だ",
    "この扉を開ければ外に出られそうだ",
    "ここは一体どこなのだろう。外に出て確かめる必要がある",
    "お寺の外観は日本では至って一般的なものだ",
    "しかし、ここがどこにあるものなのかは全く分からない",
    "水汲み場の隣にはお地蔵様が並んでいる",
    "沢山のろうそくを眺めていると目がくらみそうだ",
    "ここは墓地だ。一人では心細い",
    "夫の都合で、今年の夏に家族で墓参りに行けなかったことを悔やむ",
    "小さな山門（さんもん）があり、門扉（もんぴ）はかたく閉ざされている",
    "「空」は天井で覆われ、山門の先には高い壁がある",
    "この「施設」は一体何なのだろう……",
    "地下室は真暗だ。何とかして灯りをともさなければ……",
    "それにしても嫌な臭いが鼻につく場所だ",
    "小綺麗な部屋。沢山のモニターがある。ここは監視室だろうが人の気配はない",
    "夫は元気にしているだろうか……",
    // Refused moves (the touch rules' refusals are lines of the touchrules table, checked against
    // texts by the content check)
    "両足が固定されているため移動できない",
    // Key events with rules of their own (the rows of the keyevents table carry their own lines,
    // checked against texts by the content check): the mirrors
    "四角形の鏡を取り付けた！",
    "円形の鏡を取り付けた！",
    "形が違うようだ……",
    "鏡の角度を変えた……",
    // The sap and the graves' switch
    "真赤な樹液が流れている……",
    "スイッチを押しても反応がない。何か足りないようだ……",
    "中央のお墓が動いた……",
    // The hook in the basement
    "天井にフックがぶらさがっているようだ。照明でもあれば……",
    "なんて酷い……。目もあてられないほどの光景だ。ここでは何が行われているのだろう",
    // The title view's start-over question
    "セーブデータを削除して\n最初からやり直しますか？",
    // What the message line shows for an empty text
    "……。",
};

// The code point at text[i] (advancing i); a malformed byte reads as itself and moves one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size()) extra = 0;
    char32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3Fu);
    i += static_cast<std::size_t>(extra) + 1;
    return code;
}

bool IsJapaneseScript(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF && c != 0x30FB) ||  // hiragana, katakana (not the middle dot)
           (c >= 0x31F0 && c <= 0x31FF) ||                 // katakana phonetic extensions
           (c >= 0x3400 && c <= 0x4DBF) ||                 // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||                 // CJK unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||                 // CJK compatibility ideographs
           (c >= 0xFF66 && c <= 0xFF9F) ||                 // half-width katakana
           (c >= 0x20000 && c <= 0x3FFFF) ||               // supplementary ideographs
           c == 0x3005;                                    // the repetition mark 々
}

}  // namespace

std::span<const std::string_view> FixedLines() { return kFixedLines; }

bool IsFixedLine(std::string_view line) {
    return std::find(std::begin(kFixedLines), std::end(kFixedLines), line) != std::end(kFixedLines);
}

bool HoldsJapaneseScript(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        if (IsJapaneseScript(NextCodePoint(utf8, i))) return true;
    }
    return false;
}

}  // namespace kuroha
