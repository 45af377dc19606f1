// Which bitmap-font glyph each character of a string draws. Text is read as
// UTF-8: a valid sequence for a character of code page 437 (the font's 256
// glyphs) draws that glyph, and every other byte draws its own glyph, as a
// program in the old code page meant it. GRAPHICS_TEXT=cp437 turns the
// decoding off, so that every byte draws its own glyph.
#pragma once

#include <cstddef>
#include <string_view>

namespace plotshow::platform {

// Whether the session reads its text as UTF-8: GRAPHICS_TEXT is unset,
// empty or "utf-8"; "cp437" (any case) means the old code page only.
bool text_reads_utf8();

// The code page 437 byte of the UTF-8 sequence at text[i] (whose first byte
// is at least 0x80) and its length; a byte that starts no valid sequence of
// such a character stands for itself, length 1.
struct FontByte {
    unsigned char byte;
    std::size_t length;
};
FontByte decode_cp437(std::string_view text, std::size_t i);

// True when the text has a byte of 0x80 or above, which only then may start
// a UTF-8 sequence.
inline bool has_high_bytes(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// Calls glyph(byte) for each glyph of the bitmap font that the text draws,
// in order, while it returns true.
template <class Glyph>
void for_each_font_byte(std::string_view text, bool utf8, Glyph glyph)
{
    if (!utf8 || !has_high_bytes(text)) {
        for (const char c : text)
            if (!glyph(static_cast<unsigned char>(c)))
                return;
        return;
    }
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        FontByte next{b, 1};
        if (b >= 0x80)
            next = decode_cp437(text, i);
        if (!glyph(next.byte))
            return;
        i += next.length;
    }
}

// How many glyphs of the bitmap font the text draws.
std::size_t font_glyph_count(std::string_view text, bool utf8);

} // namespace plotshow::platform
