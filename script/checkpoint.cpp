/*
 * Writes and checks the checkpoints of a recording. Field values are grouped by element, and each
 * group becomes one token: a plain value, or an FNV-1a digest. CheckpointNames and CheckpointLine
 * emit the header and each tick's line from the same Groups order. A Checker follows a replay's
 * comments: Start reads the format, then Meet routes each comment. A checkpoints line must come
 * before any check line, since it maps each recorded column to a group. A final line compares the
 * whole model field by field.
 */
#include "script/checkpoint.h"

#include <cstdint>
#include <unordered_map>

#include "script/fields.h"
#include "script/recording.h"
#include "script/text.h"

namespace tarvolin::script {

namespace {

// One element of the field table: its name and the places of its values in `dump`'s order.
struct Group {
    std::string name;
    std::vector<std::size_t> fields;
};

// The table's names grouped by element, the part of a name before its index or property.
const std::vector<Group>& Groups() {
    // Built once and shared by writer and checker, so both list groups in the same order: the
    // order in which each element first appears. For example, the names Ball.x, Ball.y and Score
    // give Ball [0,1] and Score [2]. A name with neither character gives npos, so the whole name
    // is its element.
    static const std::vector<Group> groups = [] {
        std::vector<Group> g;
        std::unordered_map<std::string, std::size_t> index;
        const std::vector<std::string>& names = FieldNames();
        for (std::size_t f = 0; f < names.size(); ++f) {
            std::string element = names[f].substr(0, names[f].find_first_of("(."));
            // On a repeated element, try_emplace keeps the first index, so later fields join the
            // existing group.
            auto [it, added] = index.try_emplace(element, g.size());
            if (added) g.push_back({std::move(element), {}});
            g[it->second].fields.push_back(f);
        }
        return g;
    }();
    return groups;
}

// Nullopt for a name this table lacks; Check then skips that recorded column.
std::optional<std::size_t> GroupNamed(std::string_view name) {
    const std::vector<Group>& groups = Groups();
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == name) return i;
    return std::nullopt;
}

// A group of one value that is a number or a flag stands as it is; texts and larger groups are
// digested (32-bit FNV-1a over the values as `dump` writes them).
bool Plain(const Group& group, const std::vector<std::string>& values) {
    // Values that dump quotes are texts, so a leading quote marks the group as not plain.
    return group.fields.size() == 1 && !values[group.fields[0]].starts_with('"');
}

std::string Token(const Group& group, const std::vector<std::string>& values) {
    if (Plain(group, values)) return values[group.fields[0]];
    std::uint32_t hash = 2166136261u;
    for (std::size_t f : group.fields) {
        for (unsigned char c : values[f]) hash = (hash ^ c) * 16777619u;
        // The separator keeps value boundaries apart: without it, the values "ab","c" and "a","bc"
        // would hash alike.
        hash = (hash ^ '\n') * 16777619u;
    }
    static const char hex[] = "0123456789abcdef";
    // Eight lowercase hex digits, most significant first; for example, a hash of 0x1f gives
    // 0000001f.
    std::string digest(8, '0');
    for (int i = 7; i >= 0; --i, hash >>= 4) digest[static_cast<std::size_t>(i)] = hex[hash & 15];
    return digest;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    for (s = Trim(s); !s.empty(); s = Trim(s)) {
        // With no space left, find returns npos, so the last word runs to the end.
        const std::size_t end = std::min(s.find(' '), s.size());
        words.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
    return words;
}

// The end of the JSON string literal that begins at `at`, just after its closing quote.
std::size_t StringEnd(std::string_view s, std::size_t at) {
    for (std::size_t i = at + 1; i < s.size(); ++i) {
        // A backslash skips the escaped character, so an escaped quote does not close the string.
        // An unterminated literal gives npos.
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '"') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The values of a flat JSON object as `dump` writes it, each as its text, by name. False for text
// that is not such an object.
bool ReadObject(std::string_view s, std::unordered_map<std::string, std::string_view>& values) {
    s = Trim(s);
    if (s.size() < 2 || s.front() != '{' || s.back() != '}') return false;
    std::size_t i = 1;
    // Each key must be a quoted string followed by a colon. A value is either a string literal or
    // runs up to the next comma or brace, so nested objects are not read. The empty object {}
    // skips the loop and succeeds.
    while (i < s.size() - 1) {
        const std::size_t keyEnd = StringEnd(s, i);
        std::string key;
        if (s[i] != '"' || keyEnd == s.npos || keyEnd >= s.size() || s[keyEnd] != ':' ||
            !ParseText(s.substr(i, keyEnd - i), key))
            return false;
        i = keyEnd + 1;
        const std::size_t valueEnd = s[i] == '"' ? StringEnd(s, i) : s.find_first_of(",}", i);
        if (valueEnd == s.npos || valueEnd >= s.size() || valueEnd == i) return false;
        // The raw text is kept, quotes included, so Final can compare it directly with
        // FieldValues' output.
        values[std::move(key)] = s.substr(i, valueEnd - i);
        i = valueEnd;
        // After a value, either a comma continues the object or the value must end at the closing
        // brace.
        if (s[i] == ',')
            ++i;
        else if (i != s.size() - 1)
            return false;
    }
    return true;
}

std::string Departs(long long tick, const std::string& what) {
    return "the replay departs from the recording at tick " + std::to_string(tick) + ": " + what;
}

// A recording can hold a value of any length: the message shows the start of each.
std::string Differs(std::string_view name, std::string_view replayed, std::string_view recorded) {
    return std::string(name) + " is " + Shortened(replayed) + ", recorded " + Shortened(recorded);
}

} // namespace

std::string CheckpointNames() {
    std::string line = "# checkpoints";
    for (const Group& group : Groups()) line += ' ' + group.name;
    return line;
}

std::string CheckpointLine(const Model& m, long long tick) {
    const std::vector<std::string> values = FieldValues(m);
    std::string line = "# check " + std::to_string(tick);
    for (const Group& group : Groups()) line += ' ' + Token(group, values);
    return line;
}

std::optional<Finding> Checker::Start(std::string_view firstLine) {
    format_ = RecordingFormat(firstLine);
    // A format newer than this version's is refused. Format 0 makes Meet ignore every comment.
    if (format_ <= kRecordingFormat) return std::nullopt;
    return Finding{Finding::Kind::Unreadable,
                   "a recording made by a newer version of the game (format " +
                       std::to_string(format_) + "); this version reads format " +
                       std::to_string(kRecordingFormat) + " and older"};
}

std::optional<Finding> Checker::Meet(std::string_view comment, const Model& m, long long ticks) {
    if (format_ == 0) return std::nullopt; // a scenario's comment
    // Drops the comment's first character before matching the keyword.
    const std::string_view body = Trim(comment.substr(1));
    if (body.starts_with("checkpoints ")) return Names(body.substr(12));
    if (body.starts_with("check ")) return Check(body.substr(6), m, ticks);
    if (body.starts_with("final ")) {
        finalMet_ = true;
        return Final(body.substr(6), m, ticks);
    }
    return std::nullopt;
}

std::optional<Finding> Checker::Names(std::string_view names) {
    // A later checkpoints line replaces the whole mapping for the check lines that follow it.
    groups_.clear();
    for (std::string_view name : Words(names)) groups_.push_back(GroupNamed(name));
    named_ = true;
    return std::nullopt;
}

std::optional<Finding> Checker::Check(std::string_view line, const Model& m, long long ticks) {
    const std::vector<std::string_view> words = Words(line);
    long long tick = 0;
    if (!named_)
        return Finding{Finding::Kind::Unreadable, "a checkpoint before the line naming its groups"};
    // A line must hold exactly one tick plus one token per named group.
    if (words.size() != groups_.size() + 1 || !ParseInt(words[0], tick))
        return Finding{Finding::Kind::Unreadable,
                       "a checkpoint that does not list a tick and the " +
                           std::to_string(groups_.size()) + " groups named for it"};
    // A tick mismatch is reported before any value is compared.
    if (tick != ticks)
        return Finding{Finding::Kind::Departs,
                       Departs(tick, "the replay has run " + std::to_string(ticks) + " ticks")};
    const std::vector<std::string> values = FieldValues(m);
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (!groups_[i]) continue;
        const Group& group = Groups()[*groups_[i]];
        const std::string mine = Token(group, values);
        const std::string_view recorded = words[i + 1];
        if (mine == recorded) continue;
        // Only the first differing group is reported. Plain groups show both values; digested ones
        // show only how many values they hold.
        return Finding{
            Finding::Kind::Departs,
            Departs(tick, Plain(group, values)
                              ? Differs(group.name, mine, recorded)
                              : group.name + " differs (" + std::to_string(group.fields.size()) +
                                    (group.fields.size() == 1 ? " value)" : " values)"))};
    }
    return std::nullopt;
}

std::optional<Finding> Checker::Final(std::string_view json, const Model& m, long long ticks) {
    std::unordered_map<std::string, std::string_view> recorded;
    if (!ReadObject(json, recorded))
        return Finding{Finding::Kind::Unreadable, "a final model that is not a JSON object"};
    const std::vector<std::string>& names = FieldNames();
    const std::vector<std::string> values = FieldValues(m);
    // Fields absent from the recording are skipped, and recorded names this table lacks are never
    // looked at, so recordings with fewer or extra fields still compare on the fields they share.
    for (std::size_t f = 0; f < names.size(); ++f) {
        const auto it = recorded.find(names[f]);
        if (it == recorded.end() || it->second == values[f]) continue;
        return Finding{Finding::Kind::Departs,
                       Departs(ticks, "the final " + Differs(names[f], values[f], it->second))};
    }
    return std::nullopt;
}

} // namespace tarvolin::script
