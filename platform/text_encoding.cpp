/*
 * Maps UTF-8 sequences to single font bytes by decoding them and searching a sorted table, with
 * any failure falling back to the lead byte alone.
 */
#include "text_encoding.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>

#include "font_data.h"

namespace plotshow::platform {

bool text_reads_utf8()
{
    const char* value = std::getenv("GRAPHICS_TEXT");
    // Any value other than cp437, even an unknown one, leaves UTF-8 on.
    return value == nullptr || strcasecmp(value, "cp437") != 0;
}

FontByte decode_cp437(std::string_view text, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    // Length 1 lets the caller step past a rejected byte and try again at the next.
    const FontByte itself{lead, 1};
    // Code page 437's characters all lie below U+10000: two or three bytes.
    std::size_t length = 0;
    char32_t code = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else {
        return itself;
    }
    // A sequence cut off by the end of the text is caught before its missing bytes are read.
    if (text.size() - i < length)
        return itself;
    // C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char c = at(i + k);
        if ((c & 0xC0u) != 0x80u)
            return itself;
        code = (code << 6) | (c & 0x3Fu);
    }
    // Overlong three-byte forms and the surrogates are not UTF-8.
    if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
        return itself;
    const auto* end = cp437_characters.data() + cp437_characters.size();
    // The binary search needs the table in ascending order of code.
    const auto* found = std::lower_bound(cp437_characters.data(), end, code,
                                         [](const Cp437Character& e, char32_t c) { return e.code < c; });
    if (found == end || found->code != code)
        return itself;
    return {found->byte, length};
}

std::size_t font_glyph_count(std::string_view text, bool utf8)
{
    if (!utf8 || !has_high_bytes(text))
        return text.size();
    std::size_t count = 0;
    for_each_font_byte(text, utf8, [&](unsigned char) {
        ++count;
        return true;
    });
    return count;
}

} // namespace plotshow::platform
