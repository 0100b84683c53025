// The record format of the high-score files: the field reader, the number readings and the
// line writer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "scores/record.h"

namespace tarvolin {
namespace {

std::vector<Field> ReadAllFields(std::string_view bytes) {
    std::vector<Field> out;
    FieldReader r(bytes);
    while (auto f = r.Next()) out.push_back(*f);
    return out;
}

Field U(std::string text) {
    return {std::move(text), false};
}
Field Q(std::string text) {
    return {std::move(text), true};
}

// ---- Names ------------------------------------------------------------------------------------

// A name is cut to 255 characters, between two characters whatever their UTF-8 length.
TEST(CutName, KeepsTheFirst255Characters) {
    const std::string e = "\xc3\xab", euro = "\xe2\x82\xac", clef = "\xf0\x9d\x84\x9e";
    auto times = [](const std::string& c, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += c;
        return s;
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"ANNA", "ANNA"},
        {times("A", 255), times("A", 255)},
        {times("A", 256), times("A", 255)},
        {times("A", 1 << 20), times("A", 255)},
        {times(e, 300), times(e, 255)},
        {times(euro, 300), times(euro, 255)},
        {times(clef, 300), times(clef, 255)},
        {times("A", 254) + e + "B", times("A", 254) + e},
        {times("A", 254) + clef, times("A", 254) + clef},
        // Bytes that are no valid character count one each, at most four to a character.
        {times("\xff", 300), times("\xff", 255)},
        {times("\x80", 2000), times("\x80", 255 * 4)},
    };
    for (const auto& [name, cut] : cases) {
        EXPECT_EQ(CutName(name), cut) << name.size() << " bytes";
    }
}

// ---- The reader -------------------------------------------------------------------------------

struct ReaderCase {
    const char* what;
    std::string bytes;
    std::vector<Field> fields;
};

TEST(FieldReader, ReadsFieldsByTheFileRules) {
    const std::vector<ReaderCase> cases = {
        {"written scores", "0\r\n120\r\n-7\r\n", {U("0"), U("120"), U("-7")}},
        {"written names", "\"ANNA\"\r\n\"\"\r\n", {Q("ANNA"), Q("")}},
        {"nothing at all", "", {}},
        {"last line without a break", "1\r\n7", {U("1"), U("7")}},
        {"leading blanks skipped", "   12\r\n  \"ANNA\"\r\n", {U("12"), Q("ANNA")}},
        {"trailing blanks of a bare field dropped", "AB  \r\n", {U("AB")}},
        {"blanks inside quotes kept", "\" AN NA \"\r\n", {Q(" AN NA ")}},
        {"an empty line is an empty field", "1\r\n\r\n2\r\n", {U("1"), U(""), U("2")}},
        {"a blank line is an empty field", "   \r\n5\r\n", {U(""), U("5")}},
        {"comma ends a bare field", "1,2\r\n3\r\n", {U("1"), U("2"), U("3")}},
        {"comma inside quotes is text", "\"A,B\"\r\n\"C\"\r\n", {Q("A,B"), Q("C")}},
        {"two quoted fields on a line", "\"A\",\"B\"\r\n", {Q("A"), Q("B")}},
        {"text after the closing quote passed over",
         "\"AN\"NA,X\r\nY\r\n",
         {Q("AN"), U("X"), U("Y")}},
        {"missing closing quote ends at the line end",
         "\"ANNA\r\n\"BORIS\"\r\n",
         {Q("ANNA"), Q("BORIS")}},
        {"missing closing quote on the last line", "\"ANNA", {Q("ANNA")}},
        {"lone LF and lone CR end lines", "1\n2\r3\r\n", {U("1"), U("2"), U("3")}},
        {"LF CR is two breaks", "1\n\r2", {U("1"), U(""), U("2")}},
        {"quote inside a bare field is text", "AN\"NA\r\n", {U("AN\"NA")}},
        {"binary bytes are text",
         std::string("\0\xff\x01", 3) + "\r\n\"\x80\"\r\n",
         {U(std::string("\0\xff\x01", 3)), Q("\x80")}},
        {"UTF-8 kept byte for byte", "\"ZO\xc3\xab\"\r\n", {Q("ZO\xc3\xab")}},
        // A byte-order mark as some editors save it, only at the very start.
        {"byte-order mark before a score",
         "\xef\xbb\xbf"
         "900\r\n1\r\n",
         {U("900"), U("1")}},
        {"byte-order mark before a name", "\xef\xbb\xbf\"ANNA\"\r\n", {Q("ANNA")}},
        {"byte-order mark alone", "\xef\xbb\xbf", {}},
        {"a mark further on is text",
         "1\r\n\xef\xbb\xbf"
         "2\r\n",
         {U("1"), U("\xef\xbb\xbf"
                    "2")}},
        {"half a mark is text",
         "\xef\xbb"
         "7\r\n",
         {U("\xef\xbb"
            "7")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadAllFields(c.bytes), c.fields) << c.what;
    }
}

// Whatever one line holds, it cannot swallow the record on the next line, and every read makes
// progress. Random lines drawn mostly from the bytes that matter to the format.
TEST(FieldReader, NoLineSwallowsTheNextRecord) {
    std::mt19937 rng(20260117);
    const std::string alphabet = std::string("\",\r\n a1\xff\x01", 9) + '\0';
    for (int round = 0; round < 3000; ++round) {
        std::string damaged;
        int length = std::uniform_int_distribution<int>(0, 30)(rng);
        for (int i = 0; i < length; ++i) {
            char c =
                alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
            if (c != '\r' && c != '\n') damaged += c;
        }
        const std::string bytes = damaged + "\r\n\"GOOD\"\r\n";
        FieldReader r(bytes);
        std::optional<Field> last;
        std::size_t before = r.Remaining();
        while (auto f = r.Next()) {
            ASSERT_LT(r.Remaining(), before) << "no progress on: " << damaged;
            before = r.Remaining();
            EXPECT_EQ(f->text.find_first_of("\r\n"), std::string::npos);
            if (f->quoted) {
                EXPECT_EQ(f->text.find('"'), std::string::npos);
            }
            last = f;
        }
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(*last, Q("GOOD")) << "after the line: " << damaged;
    }
}

// ---- Numbers ----------------------------------------------------------------------------------

TEST(NumberValue, AcceptsWholeDecimalNumbersOnly) {
    const std::vector<std::pair<std::string, double>> numbers = {
        {"0", 0},       {"1500", 1500}, {"-3", -3},       {"+7", 7},     {" 12 ", 12},
        {"12.5", 12.5}, {".5", 0.5},    {"1.", 1},        {"1E3", 1000}, {"1e-2", 0.01},
        {"-0", 0},      {"007", 7},     {"99999", 99999},
    };
    for (const auto& [text, value] : numbers) {
        auto v = NumberValue(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_DOUBLE_EQ(*v, value) << text;
    }
    for (const char* text : {"", " ", "abc", "12abc", "1,5", "--1", "+-1", "1e", "1e+", "0x10",
                             "inf", "nan", ".", "-", "1 2", "1e999", "#NULL#", "\"12\""}) {
        EXPECT_FALSE(NumberValue(text).has_value()) << text;
    }
}

TEST(ScoreValue, ReadsNumbersIntoTheSixteenBitRange) {
    const std::vector<std::pair<Field, std::int16_t>> cases = {
        {U("120"), 120},
        {U("-5"), -5},
        {U(""), 0},                         // an empty field
        {U("abc"), 0},                      // not a number
        {U("12abc"), 0},                    // not wholly a number
        {U("1e999"), 0},                    // beyond any number
        {Q("12"), 12},                      // a number between quotes is still that number
        {Q(""), 0},                         //
        {U("32767"), 32767},                // the ends of the range
        {U("-32768"), -32768},              //
        {U("32768"), 32767},                // past the ends: held at the end, so it keeps its rank
        {U("40000"), 32767},                //
        {U("-40000"), -32768},              //
        {U("99999999999999999999"), 32767}, //
        {U("16.5"), 16},                    // halves to the even neighbour
        {U("17.5"), 18},                    //
        {U("-41.5"), -42},                  //
        {U("32767.4"), 32767},              //
    };
    for (const auto& [field, value] : cases) {
        EXPECT_EQ(ScoreValue(field), value) << field.text;
    }
}

// ---- Writing ----------------------------------------------------------------------------------

TEST(RecordLines, AreTheExactBytesTheFilesHold) {
    EXPECT_EQ(ScoreLine(0), "0\r\n");
    EXPECT_EQ(ScoreLine(1500), "1500\r\n");
    EXPECT_EQ(ScoreLine(-5), "-5\r\n");
    EXPECT_EQ(ScoreLine(-32768), "-32768\r\n");
    EXPECT_EQ(NameLine("ANNA"), "\"ANNA\"\r\n");
    EXPECT_EQ(NameLine(""), "\"\"\r\n");
    EXPECT_EQ(NameLine("A,B"), "\"A,B\"\r\n");
    EXPECT_EQ(NameLine("ZO\xc3\xab"), "\"ZO\xc3\xab\"\r\n");
    // A name read from a foreign file may hold a quotation mark: written as an apostrophe.
    EXPECT_EQ(NameLine("AN\"NA"), "\"AN'NA\"\r\n");
    EXPECT_EQ(NameLine(std::string("A\tB\x7f\0", 5)), "\"A B  \"\r\n");
}

// Any name, once written, reads back as exactly the name the writer kept, and a whole table of
// such names reads back slot for slot.
TEST(RecordLines, EveryNameReadsBackAsWritten) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> names(20);
        std::string file;
        for (auto& name : names) {
            int length = std::uniform_int_distribution<int>(0, 24)(rng);
            for (int i = 0; i < length; ++i) {
                name += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
            }
            file += NameLine(name);
        }
        FieldReader r(file);
        for (const auto& name : names) {
            auto f = r.Next();
            ASSERT_TRUE(f.has_value());
            EXPECT_EQ(f->text, CleanNameText(name));
        }
        EXPECT_FALSE(r.Next().has_value());
    }
}

} // namespace
} // namespace tarvolin
