/*
 * Converts between script text and JSON string literals. ParseText decodes a quoted literal into
 * UTF-8 bytes, JsonString escapes bytes back into one, and Shortened and Quoted cut long text down
 * for messages. Trim, ParseFlag and ParseReal read values from a line, and ParseReal leaves the
 * number itself to ReadDecimal.
 */
#include "script/text.h"

#include "model/real_reading.h"

namespace tarvolin::script {

namespace {

// Picks one to four bytes by the code point's range. For example, 0xE9 gives 0xC3 (0xC0 | 233>>6)
// and then 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Needs exactly four hex digits at `at`, and from_chars must use up all four, so a short or
// non-hex run fails.
bool ParseHex4(std::string_view s, std::size_t at, unsigned& cp) {
    if (at + 4 > s.size()) return false;
    auto res = std::from_chars(s.data() + at, s.data() + at + 4, cp, 16);
    return res.ec == std::errc() && res.ptr == s.data() + at + 4;
}

} // namespace

bool ParseText(std::string_view s, std::string& out) {
    // Text with no opening quote, the empty string included, is taken whole with no escapes read.
    if (s.empty() || s.front() != '"') {
        out = std::string(s);
        return true;
    }
    std::string r;
    std::size_t i = 1;
    for (; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\') {
            r += s[i];
            continue;
        }
        // A backslash as the last byte has no escape after it.
        if (++i >= s.size()) return false;
        switch (s[i]) {
        case '"': r += '"'; break;
        case '\\': r += '\\'; break;
        case '/': r += '/'; break;
        case 'b': r += '\b'; break;
        case 'f': r += '\f'; break;
        case 'n': r += '\n'; break;
        case 'r': r += '\r'; break;
        case 't': r += '\t'; break;
        case 'u': {
            unsigned cp = 0;
            if (!ParseHex4(s, i + 1, cp)) return false;
            // i now sits on the last hex digit, so i + 1 is the byte after the escape.
            i += 4;
            // A high surrogate followed by a low one joins them. For example, D83D and DE00 give
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Otherwise the high surrogate is encoded on
            // its own.
            if (cp >= 0xD800 && cp < 0xDC00 && i + 6 < s.size() && s[i + 1] == '\\' &&
                s[i + 2] == 'u') {
                unsigned lo = 0;
                if (ParseHex4(s, i + 3, lo) && lo >= 0xDC00 && lo < 0xE000) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    i += 6;
                }
            }
            AppendUtf8(r, cp);
            break;
        }
        default: return false;
        }
    }
    if (i != s.size() - 1) return false; // closing quote missing, or text after it
    out = std::move(r);
    return true;
}

std::string Shortened(std::string_view s) {
    constexpr std::size_t kShown = 40;
    // Up to 40 bytes pass whole. Longer text keeps at most 40 bytes and then gets "...".
    if (s.size() <= kShown) return std::string(s);
    // Cut before a character, not inside one: UTF-8 continuation bytes are 10xxxxxx.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return std::string(s.substr(0, cut)) + "...";
}

std::string Quoted(std::string_view s) {
    return "'" + Shortened(s) + "'";
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // A carriage return is trimmed only at the end, not at the front.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool ParseFlag(std::string_view s, bool& out) {
    if (s == "true" || s == "-1" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

bool ParseReal(std::string_view s, float& out) {
    // Only one leading '+' is removed; ReadDecimal judges everything after it.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    if (ReadDecimal(s, v) != Reading::Number) return false;
    out = v;
    return true;
}

std::string JsonString(std::string_view s) {
    std::string r = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': r += "\\\""; break;
        case '\\': r += "\\\\"; break;
        case '\r': r += "\\r"; break;
        case '\n': r += "\\n"; break;
        case '\t': r += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                r += "\\u00";
                r += hex[c >> 4];
                r += hex[c & 15];
            } else {
                r += char(c);
            }
        }
    }
    return r + "\"";
}

} // namespace tarvolin::script
