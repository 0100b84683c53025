#include "scores/record.h"

#include <cmath>

#include "model/numeric.h"
#include "model/real_reading.h"

namespace tarvolin {

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Position of the first line-end byte at or after `from` (the size when the line runs to the end).
std::size_t LineEnd(std::string_view s, std::size_t from) {
    while (from < s.size() && !IsLineEnd(s[from])) ++from;
    return from;
}

// Length of the line break at `at`: CR LF counts as one break, as does a lone CR or LF.
std::size_t BreakLength(std::string_view s, std::size_t at) {
    if (at >= s.size()) return 0;
    if (s[at] == '\r' && at + 1 < s.size() && s[at + 1] == '\n') return 2;
    return 1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

FieldReader::FieldReader(std::string_view bytes) : rest_(bytes) {
    if (rest_.starts_with(kByteOrderMark)) rest_.remove_prefix(kByteOrderMark.size());
}

std::optional<Field> FieldReader::Next() {
    if (rest_.empty()) return std::nullopt;

    std::size_t i = 0;
    while (i < rest_.size() && rest_[i] == ' ') ++i;
    const std::size_t eol = LineEnd(rest_, i);

    Field field;
    std::size_t stop; // where the field's delimiter (comma or line break) stands, or the end
    if (i < eol && rest_[i] == '"') {
        field.quoted = true;
        const std::size_t close = rest_.find('"', i + 1);
        if (close != std::string_view::npos && close < eol) {
            field.text.assign(rest_.substr(i + 1, close - i - 1));
            // Whatever stands between the closing mark and the next delimiter is passed over.
            stop = close + 1;
            while (stop < eol && rest_[stop] != ',') ++stop;
        } else {
            field.text.assign(rest_.substr(i + 1, eol - i - 1));
            stop = eol;
        }
    } else {
        stop = i;
        while (stop < eol && rest_[stop] != ',') ++stop;
        std::size_t end = stop;
        while (end > i && rest_[end - 1] == ' ') --end;
        field.text.assign(rest_.substr(i, end - i));
    }

    // Consume the delimiter: a comma, or the line break.
    if (stop < rest_.size() && rest_[stop] == ',') {
        rest_.remove_prefix(stop + 1);
    } else {
        rest_.remove_prefix(stop + BreakLength(rest_, stop));
    }
    return field;
}

std::optional<double> NumberValue(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    while (n > i && text[n - 1] == ' ') --n;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;

    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;

    double value = 0;
    if (ReadDecimal(text.substr(start, n - start), value) != Reading::Number) return std::nullopt;
    return negative ? -value : value;
}

std::int16_t ScoreValue(const Field& field) {
    std::optional<double> v = NumberValue(field.text);
    if (!v) return 0;
    // Held within range before the conversion, which is only defined inside it.
    double held = std::fmin(std::fmax(*v, -32768.0), 32767.0);
    return CInt(held);
}

std::string CleanNameText(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        unsigned char b = static_cast<unsigned char>(c);
        if (c == '"') {
            c = '\'';
        } else if (b < 0x20 || b == 0x7F) {
            c = ' ';
        }
    }
    return out;
}

std::string CutName(std::string_view name) {
    std::size_t end = 0;
    for (std::size_t count = 0; end < name.size() && count < kNameCharacters; ++count) {
        // A character: its first byte and the continuation bytes after it, four bytes at most.
        std::size_t length = 1;
        while (length < 4 && end + length < name.size() && IsContinuation(name[end + length])) {
            ++length;
        }
        end += length;
    }
    return std::string(name.substr(0, end));
}

std::string ScoreLine(std::int16_t score) {
    return std::to_string(score) + "\r\n";
}

std::string NameLine(std::string_view name) {
    return '"' + CleanNameText(name) + "\"\r\n";
}

} // namespace tarvolin
