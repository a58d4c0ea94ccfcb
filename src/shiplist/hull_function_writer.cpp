// The minimal edit of a hull-function file.
#include "shiplist/hull_function_writer.h"

#include <algorithm>
#include <set>

#include "i18n/translate.h"

namespace {

// The mark starts with "#", so the reader takes the line as a comment, while MarkedHull finds it
// again by this exact text and the number after it. If the text were changed, blocks in files
// already written would no longer be recognised and replaced.
constexpr std::string_view BlockMark = "# Kyrel 98: hull ";

// A name without a folder works too: find_last_of gives npos, and npos + 1 is 0. An empty name
// counts as a hullfunc.txt, since that is what a new file becomes.
bool IsHullFunctionTxt(const std::string& fileName) {
    std::string name = fileName.substr(fileName.find_last_of("\\/") + 1);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name == "HULLFUNC.TXT" || name.empty();
}

// The standard set is loaded first because a file without Initialize works on top of it. The
// faults are dropped here; end, when not null, receives the AssignTo and Level state left after
// the last line, which statements put there would inherit.
HullFunctionTable Evaluate(const HullFunctionSource& source, const HullRecords& records, HullFunctionSelection* end) {
    HullFunctionTable table;
    LoadDefaultHullFunctions(table);
    std::vector<HullFunctionError> errors;
    const HullFunctionSelection selection = EvaluateHullFunctions(source, records, table, errors);
    if (end != nullptr) *end = selection;
    return table;
}

// One line of the file with its own line end, as the bytes hold it.
struct RawLine {
    std::string Text;  // without its line end
    std::string End;   // "\r\n", "\n" or "" (a last line without one)
};

// Cuts at the same "\n" as ParseHullFunctionText, so that lines[i] and statement i of one text are
// the same line; the functions below rely on this. JoinLines gives back exactly the bytes that
// went in.
std::vector<RawLine> SplitLines(std::string_view bytes) {
    std::vector<RawLine> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        RawLine line;
        if (end == std::string_view::npos) {
            line.Text = std::string(bytes.substr(at));
            at = bytes.size();
        } else {
            line.Text = std::string(bytes.substr(at, end - at));
            line.End = "\n";
            if (!line.Text.empty() && line.Text.back() == '\r') {
                line.Text.pop_back();
                line.End = "\r\n";
            }
            at = end + 1;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string JoinLines(const std::vector<RawLine>& lines) {
    std::string out;
    for (const RawLine& line : lines) out += line.Text + line.End;
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The hull a block mark names, or 0.
int MarkedHull(std::string_view text) {
    // The check against HullCount before each further digit keeps a long run of digits from
    // overflowing. Anything but digits after the mark, or no digit at all, gives 0, and the line
    // is then an ordinary comment.
    text = Trim(text);
    if (text.substr(0, BlockMark.size()) != BlockMark) return 0;
    int hull = 0;
    for (const char c : text.substr(BlockMark.size())) {
        if (c < '0' || c > '9' || hull > HullCount) return 0;
        hull = hull * 10 + (c - '0');
    }
    return hull >= 1 && hull <= HullCount ? hull : 0;
}

// Removes the blocks this writer made for the hulls of changed, when they are still as it
// writes them (their Hull lines name that hull alone); the blank line before each goes too.
void RemoveOwnBlocks(const HullFunctionSource& source, std::vector<RawLine>& lines, const std::set<int>& changed) {
    std::vector<bool> drop(lines.size(), false);
    const std::vector<HullFunctionStatement> statements = source.Statements();
    for (std::size_t i = 0; i < statements.size() && i < lines.size(); ++i) {
        const int hull = MarkedHull(statements[i].Text);
        if (hull == 0 || !statements[i].Counts || changed.count(hull) == 0) continue;
        // The block ends before the next Blank statement, be it an empty line or a comment. A
        // statement HullBlock does not write, such as Initialize or a Hull line with anything but
        // the bare number, shows that the block was edited, and then all of it stays.
        std::size_t end = i + 1;
        bool own = true;
        while (end < statements.size() && statements[end].Keyword != HullFunctionKeyword::Blank) {
            const HullFunctionStatement& s = statements[end];
            if (s.Keyword == HullFunctionKeyword::Section || s.Keyword == HullFunctionKeyword::Unknown ||
                s.Keyword == HullFunctionKeyword::NoAssignment || s.Keyword == HullFunctionKeyword::Initialize ||
                (s.Keyword == HullFunctionKeyword::Hull && s.Value != std::to_string(hull)))
                own = false;
            ++end;
        }
        if (!own) continue;
        for (std::size_t j = i; j < end; ++j) drop[j] = true;
        // A comment has the keyword Blank as well, so the text is checked too: a comment standing
        // before the block is kept.
        if (i > 0 && statements[i - 1].Keyword == HullFunctionKeyword::Blank && Trim(statements[i - 1].Text).empty())
            drop[i - 1] = true;
        i = end - 1;
    }
    std::vector<RawLine> kept;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!drop[i]) kept.push_back(std::move(lines[i]));
    lines = std::move(kept);
}

// Where the statements go: after the last line of the last hullfunc section that is not
// blank (the end of a hullfunc.txt); npos when a shiplist.txt has no such section.
std::size_t InsertionPoint(const HullFunctionSource& source, bool startsInSection) {
    // For the lines "% hullfunc", "Hull = 1", "", "# note", "" the point goes 1, 2, 2, 4, 4:
    // comments count as content, and trailing blank lines end up after the new statements.
    std::size_t point = startsInSection ? 0 : std::string::npos;
    bool inSection = startsInSection;
    const std::vector<HullFunctionStatement> statements = source.Statements();
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const HullFunctionStatement& s = statements[i];
        if (s.Keyword == HullFunctionKeyword::Section) {
            std::string word(s.Word);
            for (char& c : word)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            inSection = word == "hullfunc";
            if (inSection) point = i + 1;
            continue;
        }
        if (inSection && !Trim(s.Text).empty()) point = i + 1;
    }
    return point;
}

// A function outside the table is written by its number, which SelectFunction reads as well as a
// name.
std::string FunctionName(int id) {
    if (const BasicHullFunction* basic = FindBasicHullFunction(id)) return std::string(basic->Name);
    return std::to_string(id);
}

// Expects an unbroken run of levels, since just the lowest and the highest set bit are looked at.
// Levels 3 to 7 give "3-7"; 3 to 10 give "3", because the reader takes a single number as that
// level and up.
std::string LevelText(uint16_t levels) {
    int first = 0, last = MaxExperienceLevel;
    while (first < MaxExperienceLevel && !(levels & (1u << first))) ++first;
    while (last > first && !(levels & (1u << last))) --last;
    if (last == MaxExperienceLevel) return std::to_string(first);
    return std::to_string(first) + "-" + std::to_string(last);
}

// The list of an action that turns from (players, removed) into the wanted ones: the whole
// list "- +a +b" where that says it all, else the single changes (only for a function
// that depends on the configuration, which exists from PHost 4.0i on, where lists add up).
std::string PlayerList(const HullFunctionGrant& wanted, bool configDependent) {
    const uint16_t players = wanted.Players & AllPlayers;
    const uint16_t removed = wanted.Removed & AllPlayers;
    // The whole list fits when every player is either allowed or removed. Players 1 and 4 give "-
    // +1 +4": the bare "-" denies everybody, then the two are allowed again. No players at all
    // gives "-".
    if (!configDependent || removed == (AllPlayers & ~players)) {
        if (players == AllPlayers) return "+";
        std::string list = "-";
        for (int p = 1; p <= RaceCount; ++p)
            if ((players >> p) & 1) list += " +" + std::to_string(p);
        return list;
    }
    // Players in neither set stay out of the list, so that the configuration goes on deciding for
    // them: 2 allowed and 5 removed give "+2 -5".
    std::string list;
    for (int p = 1; p <= RaceCount; ++p) {
        if ((players >> p) & 1) list += (list.empty() ? "+" : " +") + std::to_string(p);
        if ((removed >> p) & 1) list += (list.empty() ? "-" : " -") + std::to_string(p);
    }
    return list;
}

// What tells one grant of a hull from another. The order of the members is the order of the
// statements written, as std::set sorts by it; with ShipTarget first, a block changes its target
// at most once between actions.
struct InstanceKey {
    bool ShipTarget;
    int Function;
    uint16_t Levels;
    auto operator<=>(const InstanceKey&) const = default;
};

// A grant that is not there comes back with no players, so HullBlock can treat adding, changing
// and taking away as the same comparison.
HullFunctionGrant Find(const std::vector<HullFunctionGrant>& grants, const InstanceKey& key) {
    for (const HullFunctionGrant& g : grants)
        if (g.ShipTarget == key.ShipTarget && g.Function == key.Function && g.Levels == key.Levels) return g;
    return {key.Function, key.Levels, key.ShipTarget, 0, 0};
}

// The statements that turn hull from has into wants; none when they are the same.
std::vector<std::string> HullBlock(int hull, const std::vector<HullFunctionGrant>& has,
                                   const std::vector<HullFunctionGrant>& wants, HullFunctionSelection& selection) {
    // Canonical forms keep the order of the grants and grants without effect from counting as
    // changes. The keys come from both lists, so a function that wants lacks altogether is still
    // found and denied.
    const std::vector<HullFunctionGrant> before = CanonicalGrants(has), after = CanonicalGrants(wants);
    std::set<InstanceKey> keys;
    for (const auto* list : {&before, &after})
        for (const HullFunctionGrant& g : *list) keys.insert({g.ShipTarget, g.Function, g.Levels});
    std::vector<std::string> block;
    for (const InstanceKey& key : keys) {  // hull target first: false sorts before true
        const HullFunctionGrant from = Find(before, key), to = Find(after, key);
        if (from == to) continue;
        if (block.empty()) {
            block.push_back(std::string(BlockMark) + std::to_string(hull));
            block.push_back("Hull = " + std::to_string(hull));
        }
        // selection carries the reader's state from the end of the file through every block in
        // turn, so AssignTo is written just where the target in force is the wrong one.
        if (key.ShipTarget != selection.ShipTarget) {
            block.push_back(key.ShipTarget ? "AssignTo = Ship" : "AssignTo = Hull");
            selection.ShipTarget = key.ShipTarget;
        }
        block.push_back("Function = " + FunctionName(key.Function));
        if (key.Levels != AllLevels)
            block.push_back("Level = " + LevelText(key.Levels));
        else if (selection.LevelPending)
            block.push_back("Level = 0");  // the file ends with a Level of its own: all levels again
        // The action that follows uses up any Level, written here or left by the file, so nothing
        // is pending for the next one.
        selection.LevelPending = false;
        block.push_back("RacesAllowed = " + PlayerList(to, DependsOnConfiguration(to)));
    }
    // The target goes back to Hull at the end, so the next block, or lines added later by hand, do
    // not assign to ships by accident.
    if (selection.ShipTarget && !block.empty()) {
        block.push_back("AssignTo = Hull");
        selection.ShipTarget = false;
    }
    return block;
}

// "1, 3-5": hull numbers, runs as ranges.
std::string HullNumbers(const std::vector<int>& hulls) {
    // Expects ascending numbers without duplicates, as SelectHulls leaves them.
    std::string text;
    for (std::size_t i = 0; i < hulls.size();) {
        std::size_t j = i;
        while (j + 1 < hulls.size() && hulls[j + 1] == hulls[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(hulls[i]);
        if (j > i) text += "-" + std::to_string(hulls[j]);
        i = j + 1;
    }
    return text;
}

// The Hull lines of source whose names select other hulls under records than under
// readWith, rewritten with the numbers they selected under readWith; true when any was.
bool NumberRenamedHulls(const HullFunctionSource& source, std::vector<RawLine>& lines, const HullRecords& records,
                        const HullRecords& readWith) {
    bool rewritten = false;
    const std::vector<HullFunctionStatement> statements = source.Statements();
    for (std::size_t i = 0; i < statements.size() && i < lines.size(); ++i) {
        const HullFunctionStatement& s = statements[i];
        if (!s.Counts || s.Keyword != HullFunctionKeyword::Hull) continue;
        const HullListSelection was = SelectedHullsOf(s.Value, readWith);
        // A line that selected nothing before is left alone. Lines of plain numbers select the
        // same hulls under both records and so never come past this test.
        if (was.Hulls.empty() || was.Hulls == SelectedHullsOf(s.Value, records).Hulls) continue;
        const std::string_view text = s.Text;
        // All up to the "=" is kept, with its indentation and its abbreviated keyword. If a name
        // selected hull 4, the list "name, 15 # note" becomes "4, 15 # note".
        const std::size_t equals = text.find('=');
        const std::size_t comment = text.find('#', equals);
        std::string line = std::string(text.substr(0, equals + 1)) + " " + HullNumbers(was.Hulls);
        if (comment != std::string_view::npos) line += " " + std::string(text.substr(comment));
        lines[i].Text = std::move(line);
        rewritten = true;
    }
    return rewritten;
}

}  // namespace

bool SameHullFunctions(const HullFunctionSource& source, const HullFunctionTable& wanted, const HullRecords& records) {
    const HullFunctionTable has = Evaluate(source, records, nullptr);
    for (int hull = 1; hull <= HullCount; ++hull)
        if (CanonicalGrants(has[static_cast<std::size_t>(hull)]) != CanonicalGrants(wanted[static_cast<std::size_t>(hull)]))
            return false;
    return true;
}

HullFunctionWriting WriteHullFunctionText(const HullFunctionSource& given, const HullFunctionTable& wanted,
                                          const HullRecords& records, const HullRecords* readWith) {
    HullFunctionWriting writing;
    // A file that has a name but no bytes is not new: it gets the changes without the opening
    // lines below.
    const bool newFile = given.FileName.empty() && given.Text().empty();
    const bool startsInSection = IsHullFunctionTxt(given.FileName);
    // Names that meant other hulls when the file was read mean them again, by number.
    HullFunctionSource renumbered;
    bool numbered = false;
    if (readWith != nullptr && !newFile) {
        std::vector<RawLine> lines = SplitLines(given.Text());
        numbered = NumberRenamedHulls(given, lines, records, *readWith);
        if (numbered) renumbered = ParseHullFunctionText(JoinLines(lines), given.FileName, startsInSection);
    }
    const HullFunctionSource& source = numbered ? renumbered : given;
    // Changes are worked out after the renumbering; otherwise a renamed hull's lines would count
    // as lost functions and be written a second time.
    const HullFunctionTable original = Evaluate(source, records, nullptr);
    std::set<int> changed;
    for (int hull = 1; hull <= HullCount; ++hull)
        if (CanonicalGrants(original[static_cast<std::size_t>(hull)]) !=
            CanonicalGrants(wanted[static_cast<std::size_t>(hull)]))
            changed.insert(hull);
    writing.Changed = true;
    if (changed.empty() && !newFile) {
        // With no function changed, the renumbered lines are the whole edit. Without those either,
        // Text stays empty and Changed tells the caller that there is nothing to write.
        if (numbered) writing.Text = source.Text();
        else writing.Changed = false;
        return writing;
    }

    std::vector<RawLine> lines = SplitLines(source.Text());
    const std::string lineEnd = newFile || source.CrLf ? "\r\n" : "\n";
    if (newFile) {
        lines.push_back({"# The hull functions of this ship list for PHost 4, written by Kyrel 98.", lineEnd});
        lines.push_back({"Initialize = Default", lineEnd});
    }
    // This has to come while lines still matches the statements of source one for one; afterwards
    // positions must be taken from trimmed.
    RemoveOwnBlocks(source, lines, changed);
    // The file without those blocks, as the reader sees it.
    const HullFunctionSource trimmed =
        ParseHullFunctionText(JoinLines(lines), source.FileName.empty() ? "HULLFUNC.TXT" : source.FileName, startsInSection);
    HullFunctionSelection selection;
    const HullFunctionTable has = Evaluate(trimmed, records, &selection);

    std::vector<RawLine> added;
    std::size_t point = InsertionPoint(trimmed, startsInSection);
    if (point == std::string::npos) {
        point = lines.size();
        added.push_back({"% hullfunc", lineEnd});
    }
    for (const int hull : changed) {
        // The comparison is with has, not original: when the removed block alone made the
        // difference, the hull needs no new statements and the block is empty.
        const std::vector<std::string> block =
            HullBlock(hull, has[static_cast<std::size_t>(hull)], wanted[static_cast<std::size_t>(hull)], selection);
        if (block.empty()) continue;
        if (point > 0 || !added.empty()) added.push_back({"", lineEnd});
        for (const std::string& text : block) added.push_back({text, lineEnd});
    }
    // The line before the new ones needs its line end.
    if (point > 0 && point <= lines.size() && lines[point - 1].End.empty()) lines[point - 1].End = lineEnd;
    // A section after them stays apart from them.
    if (point < lines.size() && !added.empty() && !Trim(lines[point].Text).empty()) added.push_back({"", lineEnd});
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(point), added.begin(), added.end());
    writing.Text = JoinLines(lines);

    const HullFunctionSource written =
        ParseHullFunctionText(writing.Text, source.FileName.empty() ? "HULLFUNC.TXT" : source.FileName, startsInSection);
    // On a mismatch Text is emptied but Changed stays true, so a caller has to look at Fault
    // before writing.
    if (!SameHullFunctions(written, wanted, records)) {
        writing.Fault = i18n::TextUtf8(
            "Il file delle funzioni degli scafi, riletto dopo la modifica, non darebbe le funzioni dell'editor.");
        writing.Text.clear();
    }
    return writing;
}
