#include "stream/spelled_out.h"

#include "stream/utf8.h"

namespace stream {
namespace {

// C1 controls, and the marks that show nothing yet change how text reads:
// zero-width, direction and word-joining marks, the byte-order mark.
bool invisible(char32_t code)
{
    return code <= 0x9F || (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF;
}

void escape(std::string& out, unsigned char byte)
{
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string spelled_out(std::string_view text, charset set)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += text[0];
            text.remove_prefix(1);
            continue;
        }
        char32_t code = 0;
        const std::size_t size = byte >= 0x80 && set == charset::utf8 ? utf8_sequence(text, code) : 0;
        if (size > 0 && !invisible(code)) {
            out.append(text.substr(0, size));
            text.remove_prefix(size);
            continue;
        }
        // A sequence of an invisible mark goes byte by byte, as a byte
        // that is no UTF-8 does.
        for (std::size_t i = 0; i < (size > 0 ? size : 1); ++i) {
            escape(out, static_cast<unsigned char>(text[i]));
        }
        text.remove_prefix(size > 0 ? size : 1);
    }
    return out;
}

}  // namespace stream
