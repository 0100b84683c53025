// The record format of the two high-score files: one field per line, a score as its decimal
// digits, a name between double quotation marks, every line ended by CR LF.
//
// The reader works on the bytes of a whole file and never fails: whatever a file holds (text
// written by another copy of the game, an editor's leftovers, binary garbage) it yields fields
// one after the other until the bytes run out. It is a pure function of the bytes, so it can be
// driven by a fuzzer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolin {

// One field as read from a file: its text, and whether it stood between quotation marks.
struct Field {
    std::string text;
    bool quoted = false;
    bool operator==(const Field&) const = default;
};

// Takes fields from a file's bytes, one per call to Next():
//  - leading blanks are skipped;
//  - a field that begins with a quotation mark is the text up to the next quotation mark on the
//    same line; without a closing mark it runs to the end of its line, so a damaged line never
//    swallows the lines after it. Whatever follows the closing mark up to the next comma or the
//    end of the line is passed over;
//  - any other field runs to the next comma or the end of its line, trailing blanks dropped;
//  - an empty line is an empty field.
// A line ends at CR LF, or at a lone CR or LF (a file saved by an editor on this platform). A
// UTF-8 byte-order mark at the very start, which some editors put there, is passed over: it is
// no part of the first field, and would otherwise make the first score 0.
class FieldReader {
  public:
    explicit FieldReader(std::string_view bytes);

    // The next field; nothing once the bytes are used up (the end of the file).
    std::optional<Field> Next();

    // How many bytes are still unread.
    std::size_t Remaining() const { return rest_.size(); }

  private:
    std::string_view rest_;
};

// The value of a text that is wholly a decimal number: optional blanks, an optional sign, digits
// with an optional decimal point, an optional exponent (E and a whole number), optional blanks.
// Anything else, the empty text and a number beyond the range of a double included, is not a
// number. Independent of the C locale: a score file reads the same on every machine.
std::optional<double> NumberValue(std::string_view text);

// The store's reading of a score field. A number is rounded to the nearest whole number, halves
// to the even neighbour, and held within the 16-bit range (a number past either end reads as
// that end, so it keeps its rank in its block). An empty field, and a field that is not a
// number, reads as 0.
std::int16_t ScoreValue(const Field& field);

// A name made safe for the names file: a quotation mark would end the field early and a line
// break would shift every later slot, so a quotation mark becomes an apostrophe and every
// control character (bytes 0-31 and 127) a blank. Bytes from 128 up, the parts of UTF-8
// characters, are kept as they are.
std::string CleanNameText(std::string_view name);

// The longest name the table keeps, in characters: far more than any player's name, and short
// enough that a name fits a line of the board.
inline constexpr std::size_t kNameCharacters = 255;

// A name as the store and the board take it from a file or the environment: its first
// kNameCharacters characters of UTF-8, cut between two characters. A character is a byte and
// the continuation bytes after it, four bytes at most, whether or not they form a valid one.
std::string CutName(std::string_view name);

// Whether a byte continues a UTF-8 character (10xxxxxx) rather than beginning one.
inline bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The lines the store writes, CR LF included: "1500" and "\"ANNA\"". A name is written through
// CleanNameText, so every record takes exactly one line and reads back as written.
std::string ScoreLine(std::int16_t score);
std::string NameLine(std::string_view name);

} // namespace tarvolin
