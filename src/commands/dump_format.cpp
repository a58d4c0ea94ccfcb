// Writing and reading the dump.
//
// Layout (docs/DUMP.md has an example):
//
//     kyrel98_dump = 2
//     [hull 1]            one section for every hull, engine, beam, torpedo launcher
//     name = "..."        the fields in record order by the keys of record_fields
//     [race 1]            full_name, name, adjective (RACE.NM, or the standard names)
//     slot_1 = 5          and the 20 slots of TRUEHULL.DAT
//     [hullfunc]          a PHost game's hullfunc.txt or shiplist.txt: its name, its
//     line = "..."        line end and its lines, exactly
//     [file ENGSPEC.DAT]  filler (hex bytes), length (a short file only), tail (hex
//                         bytes beyond the list's own, 32 a line, repeated)
//
// The reader is strict: every item, every field, once; numbers in their type's range;
// names that fit their field in code page 437. Errors are collected, not thrown, so that
// a host sees all of them at once.
#include "commands/dump_format.h"

#include <functional>

#include <charconv>
#include <map>
#include <optional>

#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/race_names.h"

namespace commands {
namespace {

// Affects the written text alone: 32 bytes make a value of 95 characters. The reader appends
// whatever number of bytes a tail line holds, so dumps with another width still read.
constexpr std::size_t TailBytesPerLine = 32;

const char* HexDigits = "0123456789abcdef";

// The separator depends on i, not on what out already holds, so a caller that reuses a string must
// clear it first, as the tail loop does.
void AppendHex(std::string& out, const uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ' ';
        out += HexDigits[bytes[i] >> 4];
        out += HexDigits[bytes[i] & 15];
    }
}

// The value goes out as given; quoting and number formatting are up to the caller.
void AppendLine(std::string& out, std::string_view key, std::string_view value) {
    out.append(key);
    out += " = ";
    out.append(value);
    out += '\n';
}

// A line of a text file as the dump quotes it: as a name, with every control byte as
// \xNN, so that tabs and stray carriage returns show and survive.
std::string QuotedLine(std::string_view cp437) {
    std::string out = "\"";
    for (const char c : cp437) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control bytes below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // A tab becomes \x09 and a carriage return \x0d. The reader trims blanks and carriage
            // returns at the ends of its lines, and Name turns the escape back into the byte.
            out += "\\x";
            out += HexDigits[byte >> 4];
            out += HexDigits[byte & 15];
        } else {
            // A code page 437 character is one byte, so converting byte by byte loses nothing and
            // lets escapes stand between converted characters.
            out += platform::Cp437ToUtf8(std::string_view(&c, 1));
        }
    }
    out += '"';
    return out;
}

// The [hullfunc] section: the file's name, its line end, whether its last line has one,
// and each line without its end. In a CR LF file a line that ends with LF alone is a
// line_lf.
void AppendHullFunctionFile(std::string& out, const std::string& fileName, std::string_view bytes) {
    out += "\n[hullfunc]\n";
    AppendLine(out, "file", QuotedLine(platform::Utf8ToCp437(fileName)));
    const std::size_t firstEnd = bytes.find('\n');
    // The first line end decides for the whole file. The test firstEnd > 0 keeps a file that
    // begins with LF from reading the byte before its start. For "a\r\nb\n" the file is crlf, and
    // b is written as line_lf.
    const bool crlf = firstEnd != std::string_view::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r';
    AppendLine(out, "line_end", crlf ? "crlf" : "lf");
    // An empty file has no final line end, and the loop below writes no line for it.
    const bool finalEnd = !bytes.empty() && bytes.back() == '\n';
    AppendLine(out, "final_line_end", finalEnd ? "yes" : "no");
    std::size_t at = 0;
    while (at < bytes.size()) {
        // A file that ends with LF gives no extra empty line: after "a\n" the position equals the
        // size and the loop stops. A last line without an end takes the rest of the bytes.
        std::size_t end = bytes.find('\n', at);
        const bool hasEnd = end != std::string_view::npos;
        if (!hasEnd) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        bool lfOnly = false;
        // The CR is dropped just where it belongs to a CR LF end. In an LF file, or on a last line
        // without an end, it is part of the text and shows as \x0d; dropping it there would change
        // the file when it is built again.
        if (crlf && hasEnd) {
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            else
                lfOnly = true;
        }
        AppendLine(out, lfOnly ? "line_lf" : "line", QuotedLine(line));
        // After a last line without LF this is one past the size, which the loop condition accepts
        // as the end.
        at = end + 1;
    }
}

}  // namespace

// A quote or backslash is escaped because the reader ends the name at a bare quote and starts an
// escape at a backslash. Name in DumpReader undoes these escapes.
std::string QuotedName(std::string_view cp437) {
    std::string out = "\"";
    for (const char c : cp437) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\0') {
            // Written as an escape so that the dump itself contains no zero byte.
            out += "\\x00";
        } else {
            out += platform::Cp437ToUtf8(std::string_view(&c, 1));
        }
    }
    out += '"';
    return out;
}

// The same text as the pieces of WriteDumpText joined, but held whole in memory, long tails
// included.
std::string DumpText(const ListImage& image) {
    std::string text;
    WriteDumpText(image, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

void WriteDumpText(const ListImage& image, const std::function<void(std::string_view)>& write) {
    // The text goes out in pieces of about this size, so that a file's long tail never
    // has to be held as text as a whole.
    constexpr std::size_t PieceSize = 1 << 16;
    const ShipListData& list = image.List;
    std::string out;
    out.reserve(160000);
    out += "# Kyrel 98 ship list dump: one item a section, one field a line (docs/DUMP.md).\n";
    // The version has to stand before any section: the reader takes the first line that is neither
    // blank nor a comment for it, and uses it to decide which race names are required.
    AppendLine(out, "kyrel98_dump", std::to_string(DumpFormatVersion));
    for (const RecordKind kind : RecordKinds) {
        for (int item = 1; item <= RecordCount(kind); ++item) {
            out += "\n[";
            out.append(RecordWord(kind));
            out += ' ' + std::to_string(item) + "]\n";
            const uint8_t* record = RecordData(list, kind, item);
            for (const RecordField& field : RecordFields(kind)) {
                // Names lose their trailing spaces here; the reader gives them to PutName together
                // with the width of the field. Numbers are written in decimal from the value that
                // FieldValue takes out of the record.
                if (field.Kind == FieldKind::Name)
                    AppendLine(out, field.Key,
                               QuotedName(TrimTrailingSpaces(
                                   GetName(record + field.Offset, static_cast<std::size_t>(field.Length)))));
                else
                    AppendLine(out, field.Key, std::to_string(FieldValue(field, record)));
            }
        }
    }
    for (int race = 1; race <= RaceCount; ++race) {
        out += "\n[race " + std::to_string(race) + "]\n";
        const RaceNameTable names = RaceNamesOf(list);
        for (const RaceNameKind kind : RaceNameKinds) AppendLine(out, RaceNameKey(kind), QuotedName(names.Name(kind, race)));
        for (int slot = 1; slot <= SlotCount; ++slot)
            AppendLine(out, "slot_" + std::to_string(slot), std::to_string(list.Assignment(race, slot)));
    }
    // A HOST game has no file to keep, so its dump has no such section and the reader does not ask
    // for one.
    if (image.HullFunctions.PhostGame)
        AppendHullFunctionFile(out, image.HullFunctionFileName, image.HullFunctions.Source.Text());
    for (int file = 0; file < ListFileCount; ++file) {
        out += "\n[file ";
        out += ShipListFileNames[file];
        out += "]\n";
        std::string hex;
        if (file == EngSpecFile) {
            AppendHex(hex, list.EngineFiller.data(), list.EngineFiller.size());
            AppendLine(out, "filler", hex);
        } else if (file == TorpSpecFile) {
            AppendHex(hex, list.TorpedoFiller.data(), list.TorpedoFiller.size());
            AppendLine(out, "filler", hex);
        }
        const FileShape& shape = image.Files[file];
        // A length is given only for a file shorter than the list's part. For a part of 100 bytes
        // and a file of 140 there is no length line: the tail lines hold the other 40 bytes, and
        // the reader adds them up.
        if (shape.Length < ListFileSizes[file]) AppendLine(out, "length", std::to_string(shape.Length));
        for (std::size_t at = 0; at < shape.Tail.size(); at += TailBytesPerLine) {
            hex.clear();
            // The last line takes what is left: 70 bytes make lines of 32, 32 and 6.
            AppendHex(hex, shape.Tail.data() + at, std::min(TailBytesPerLine, shape.Tail.size() - at));
            AppendLine(out, "tail", hex);
            // Pieces are sent from this loop alone, after a whole line. What comes before the
            // first tail line gathers in out, so one piece can be larger than PieceSize.
            if (out.size() >= PieceSize) {
                write(out);
                out.clear();
            }
        }
    }
    // Sends what has gathered since the last piece. That can be nothing, when the last tail line
    // has just filled a piece, so write must accept an empty text.
    write(out);
}

// One line per error in the form "list.txt:12: message", without a line end after the last. No
// errors give an empty string.
std::string DumpErrorText(const std::string& fileName, const std::vector<DumpError>& errors) {
    std::string out;
    for (const DumpError& error : errors) {
        if (!out.empty()) out += '\n';
        out += fileName + ":" + std::to_string(error.Line) + ": " + error.Message;
    }
    return out;
}

namespace {

// The CR is taken off at the end only; that is how a dump saved with CR LF ends is read. The
// result is a view into the same text and owns nothing.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The end of one UTF-8 character at pos, or pos + 1 for a byte that starts none.
std::size_t Utf8CharacterEnd(std::string_view text, std::size_t pos) {
    // The high bits of the first byte give the length: 0xC3 starts two bytes, 0xE2 three. A
    // continuation byte such as 0x80 matches none of the patterns and counts as one. The position
    // must be inside the text.
    const auto lead = static_cast<uint8_t>(text[pos]);
    std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    // A sequence cut off by the end of the text, or broken by a byte that does not continue it,
    // counts as a single byte. The result is always past pos, so the loop in Name cannot stand
    // still.
    if (pos + length > text.size()) return pos + 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<uint8_t>(text[pos + i]) & 0xC0) != 0x80) return pos + 1;
    return pos + length;
}

// None is the state before the first header, where the version line belongs, and the state after a
// refused header, whose fields are skipped.
enum class SectionKind { None, Record, Race, File, HullFunctions };

// The section being read. Line is that of its header: missing fields are found only when the
// section closes, and are reported there.
struct Section {
    SectionKind Kind = SectionKind::None;
    RecordKind Record = RecordKind::Hull;
    int Item = 0;   // record or race number; file index for a file section
    int Line = 0;
    // A race needs the most care here: its slots and then its names share these 32 bits. A section
    // with more than 32 fields would need a wider type, here and in MarkSeen.
    uint32_t Seen = 0;  // the fields given, a bit for each (KeyIndex)
    bool NamesRequired = false;  // a race of a dump of version 2 or later
};

// Read takes the text line by line, ReadLine sorts each line, and the Read...Field methods write
// accepted values straight into Result.Image. A wrong value adds an error and leaves the image as
// it was, so the image is complete only when there are no errors. Read moves the result out, so a
// reader serves once; it keeps a view of the text, which must outlive it.
class DumpReader {
public:
    explicit DumpReader(std::string_view text) : Text(text) {}

    DumpReading Read() {
        Result.Image = EmptyImage();
        // Lines end with LF (a CR before it is dropped); a last line may lack its LF.
        // The reading stops early: at a first line that shows the text is no dump, and
        // after MaxErrors errors (a text of millions of wrong lines is told in a few).
        std::size_t pos = 0;
        // Tells a stop with text still unread from a last error on the last line, after which the
        // closing checks still run.
        bool stopped = false;
        while (pos < Text.size()) {
            // find gives npos, the largest value, when no LF is left, and min turns that into the
            // end of the text.
            const std::size_t end = std::min(Text.find('\n', pos), Text.size());
            ++LineNumber;
            const std::string_view line = Text.substr(pos, end - pos);
            ReadLine(line);
            pos = end + 1;
            const std::string_view trimmed = Trim(line);
            // Blank lines and comments may come first, but the first other line must be the
            // version line. If it was not, the rest is not read, and the error it caused gives way
            // to the single one below.
            if (!SeenVersion && !trimmed.empty() && trimmed.front() != '#') break;
            // Tested after a line is done, and one line can add several errors: a header may close
            // a section with missing fields and be wrong itself. The count can thus pass the
            // limit.
            if (Result.Errors.size() >= MaxErrors) {
                stopped = pos < Text.size();
                break;
            }
        }
        if (stopped) {
            // The closing checks are left out here: sections in the unread rest would all be
            // reported as missing.
            Error(i18n::TextUtf8("Troppi errori: la lettura si ferma qui."));
            // Result is a member, which a plain return would copy; the move hands over the whole
            // image instead.
            return std::move(Result);
        }
        // Sections are otherwise closed by the next header, and the last one has none.
        CloseSection();
        // A file at least as long as the list's part holds its tail after it.
        for (int file = 0; file < ListFileCount; ++file) {
            FileShape& shape = Result.Image.Files[static_cast<size_t>(file)];
            // The length field accepts only values below the list's part, so a Length that reaches
            // the part means that none was given. With a part of 100 bytes and a tail of 40 the
            // file is 140 long.
            if (shape.Length >= ListFileSizes[static_cast<size_t>(file)])
                shape.Length = ListFileSizes[static_cast<size_t>(file)] + shape.Tail.size();
        }
        if (!SeenVersion) {
            // Not a dump at all: one line says so, instead of one for every line of it.
            Result.Errors.clear();
            Error(1, i18n::TextUtf8("Questo non è un testo di --dump: manca la riga «kyrel98_dump = 2» in testa."));
            return std::move(Result);
        }
        // A refused version number leaves Version at 0, which counts as below 2 here; the error
        // already recorded tells the reader's caller about it.
        Result.Image.RaceNamesGiven = Version >= 2;
        Result.Image.OnlyShortRaceNames = Version < 2;
        // Left until the whole text is read: the sections may come in any order, and the
        // hull-function text is read against the hulls of this list.
        if (SectionSeen(SectionKind::HullFunctions, RecordKind::Hull, 0)) FinishHullFunctions();
        // A missing section has no line of its own, so it is reported at the last line read.
        const int lastLine = std::max(LineNumber, 1);
        for (const RecordKind kind : RecordKinds)
            MissingSections(lastLine, SectionKind::Record, kind, RecordCount(kind));
        // For sections other than records the RecordKind is a filler argument; SectionSlot does
        // not look at it.
        MissingSections(lastLine, SectionKind::Race, RecordKind::Hull, RaceCount);
        // The file sections of the two files with filler are required, so that a dump
        // always states its filler; the others only say something about a short or a
        // long file and may be left out.
        for (int file : {static_cast<int>(EngSpecFile), static_cast<int>(TorpSpecFile)})
            if (!SectionSeen(SectionKind::File, RecordKind::Hull, file))
                Error(lastLine, i18n::Format(i18n::TextUtf8("Manca la sezione [file %1]."), {ShipListFileNames[file]}));
        return std::move(Result);
    }

private:
    static constexpr std::size_t MaxErrors = 50;
    std::string_view Text;
    DumpReading Result;
    // Counts from 1 and is raised before ReadLine, so an error without a line given carries the
    // line being read.
    int LineNumber = 0;
    bool SeenVersion = false;
    Section Current;
    // Lasts for the whole text, unlike the bits in Current, which start anew with each section.
    std::vector<bool> SeenSections = std::vector<bool>(SectionSlots, false);

    // Every section has a place in SeenSections: the items of each kind, then the races,
    // then the files.
    static constexpr int SectionSlots = HullCount + EngineCount + BeamCount + TorpedoCount + RaceCount + ListFileCount + 1;
    static std::size_t SectionSlot(SectionKind kind, RecordKind record, int item) {
        std::size_t slot = 0;
        // Records and races are numbered from 1, so item - 1 gives their place within their group;
        // files are numbered from 0 and need no such step. A record's group begins after the items
        // of the kinds before it in RecordKinds. The item must already be in range, as nothing
        // here checks it.
        if (kind == SectionKind::Record) {
            for (const RecordKind other : RecordKinds) {
                if (other == record) return slot + static_cast<std::size_t>(item - 1);
                slot += static_cast<std::size_t>(RecordCount(other));
            }
        }
        slot = HullCount + EngineCount + BeamCount + TorpedoCount;
        if (kind == SectionKind::Race) return slot + static_cast<std::size_t>(item - 1);
        if (kind == SectionKind::HullFunctions) return slot + RaceCount + ListFileCount;
        return slot + RaceCount + static_cast<std::size_t>(item);
    }
    // True once a header was accepted, whatever is wrong inside the section, so a section with
    // errors is not reported as missing too.
    bool SectionSeen(SectionKind kind, RecordKind record, int item) const {
        return SeenSections[SectionSlot(kind, record, item)];
    }

    // The bit of a field in Section::Seen: its place in the record's fields; slot_N as
    // N - 1 and the names from 20 in a race (RaceNameKinds order); filler 0 and length 1
    // in a file; file 0, line_end 1 and final_line_end 2 in the hullfunc section.
    static constexpr int RaceNameBit = SlotCount;
    static constexpr int FillerBit = 0, LengthBit = 1;
    static constexpr int FileNameBit = 0, LineEndBit = 1, FinalLineEndBit = 2;

    // Stays 0 until a known version is read. The version line comes before any section, so its
    // value is settled when the first race is opened.
    int Version = 0;
    // The [hullfunc] section as read.
    std::string HullFunctionName;
    // This and the next value hold when the section does not give the field: LF ends, and an end
    // on the last line. MissingKeys asks for the file name alone.
    bool CrLf = false;
    bool FinalLineEnd = true;
    std::vector<std::pair<std::string, bool>> HullFunctionLines;  // text, ends with LF alone

    // Marks a field as given; false (and an error) when it was given before.
    bool MarkSeen(int bit, const std::string& key) {
        // Callers mark a field before they parse its value. A field with a wrong value therefore
        // counts as given and is not also reported as missing, and a second value never replaces
        // the first.
        const uint32_t mask = uint32_t{1} << bit;
        if (Current.Seen & mask) {
            Error(i18n::Format(i18n::TextUtf8("Il campo %1 compare due volte."), {key}));
            return false;
        }
        Current.Seen |= mask;
        return true;
    }

    // One error for each run of missing item sections: "[hull 3]", or "[hull 3] ... [hull 105]".
    void MissingSections(int line, SectionKind kind, RecordKind record, int count) {
        for (int item = 1; item <= count; ++item) {
            if (SectionSeen(kind, record, item)) continue;
            // With hulls 3, 4 and 5 missing, last moves from 3 to 5 and one error names the run.
            // Setting item to last lets the outer loop go on at 6, so no section is reported
            // twice.
            int last = item;
            while (last < count && !SectionSeen(kind, record, last + 1)) ++last;
            if (last == item)
                Error(line, i18n::Format(i18n::TextUtf8("Manca la sezione [%1]."), {SectionName(kind, record, item)}));
            else
                Error(line, i18n::Format(i18n::TextUtf8("Mancano le sezioni da [%1] a [%2]."),
                                 {SectionName(kind, record, item), SectionName(kind, record, last)}));
            item = last;
        }
    }

    void Error(int line, std::string message) { Result.Errors.push_back({line, std::move(message)}); }
    void Error(std::string message) { Error(LineNumber, std::move(message)); }

    // The name as a header writes it, without the brackets, so that a message can be searched for
    // in the dump. None gives an empty name.
    static std::string SectionName(SectionKind kind, RecordKind record, int item) {
        switch (kind) {
            case SectionKind::Record: return std::string(RecordWord(record)) + " " + std::to_string(item);
            case SectionKind::Race: return "race " + std::to_string(item);
            case SectionKind::File: return std::string("file ") + ShipListFileNames[static_cast<size_t>(item)];
            case SectionKind::HullFunctions: return "hullfunc";
            case SectionKind::None: break;
        }
        return {};
    }

    // The keys a section must have and are not given.
    static std::vector<std::string> MissingKeys(const Section& section) {
        std::vector<std::string> keys;
        const auto given = [&](int bit) { return (section.Seen >> bit) & 1; };
        if (section.Kind == SectionKind::Record) {
            // The place in RecordFields is the bit, as in ReadRecordField. The counter has to move
            // for a field that was given too, or the later bits would be read for the wrong
            // fields.
            int bit = 0;
            for (const RecordField& field : RecordFields(section.Record))
                if (!given(bit++)) keys.emplace_back(field.Key);
        } else if (section.Kind == SectionKind::Race) {
            // Version 1 dumps hold the short name alone, and there even that one may be missing
            // without an error.
            if (section.NamesRequired)
                for (std::size_t kind = 0; kind < RaceNameKinds.size(); ++kind)
                    if (!given(RaceNameBit + static_cast<int>(kind))) keys.emplace_back(RaceNameKey(RaceNameKinds[kind]));
            for (int slot = 1; slot <= SlotCount; ++slot)
                if (!given(slot - 1)) keys.push_back("slot_" + std::to_string(slot));
        } else if (section.Kind == SectionKind::HullFunctions) {
            if (!given(FileNameBit)) keys.emplace_back("file");
        } else if (section.Kind == SectionKind::File &&
                   (section.Item == EngSpecFile || section.Item == TorpSpecFile) && !given(FillerBit)) {
            keys.emplace_back("filler");
        }
        return keys;
    }

    // Runs at each header and at the end of the text. It reports what the open section lacks and
    // then empties Current, so that a refused header leaves no section open; without an open
    // section it does nothing.
    void CloseSection() {
        if (Current.Kind == SectionKind::None) return;
        const std::vector<std::string> missing = MissingKeys(Current);
        const std::string section = SectionName(Current.Kind, Current.Record, Current.Item);
        if (missing.size() == 1) {
            Error(Current.Line, i18n::Format(i18n::TextUtf8("Nella sezione [%1] manca il campo %2."), {section, missing[0]}));
        } else if (!missing.empty()) {
            std::string keys = missing[0];
            for (std::size_t i = 1; i < missing.size(); ++i) keys += ", " + missing[i];
            Error(Current.Line, i18n::Format(i18n::TextUtf8("Nella sezione [%1] mancano i campi %2."), {section, keys}));
        }
        // Length and tail may come in either order, so whether they contradict each other is known
        // only once the section ends. A short file ends inside the list's part and can have no
        // bytes beyond it.
        if (Current.Kind == SectionKind::File) {
            const FileShape& shape = Result.Image.Files[static_cast<size_t>(Current.Item)];
            if (shape.Length < ListFileSizes[static_cast<size_t>(Current.Item)] && !shape.Tail.empty())
                Error(Current.Line, i18n::Format(i18n::TextUtf8("Il file %1 non può essere più corto della lista e avere "
                                                        "anche dei byte oltre la lista (length e tail)."),
                                         {ShipListFileNames[static_cast<size_t>(Current.Item)]}));
        }
        Current = Section{};
    }

    void ReadLine(std::string_view line) {
        line = Trim(line);
        if (line.empty() || line.front() == '#') return;
        if (line.front() == '[') {
            ReadSectionHeader(line);
            return;
        }
        // Stands after the test for a header, so that the next section is read again, and before
        // the checks of a field line, so that one refused header does not bring an error for each
        // line under it.
        if (SkipSection) return;  // the fields of a section that was refused
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            Error(i18n::TextUtf8("Riga non valida: serve «campo = valore», «[sezione]» o un commento con #."));
            return;
        }
        // The first equals sign splits the line, so a quoted value may contain more of them. A
        // comment is not cut off here, because a # inside quotes belongs to the name; each kind of
        // value deals with it itself.
        const std::string key(Trim(line.substr(0, equals)));
        std::string_view value = Trim(line.substr(equals + 1));
        if (Current.Kind == SectionKind::None) {
            if (key != "kyrel98_dump") {
                Error(i18n::Format(i18n::TextUtf8("Campo sconosciuto %1 fuori da ogni sezione."), {key}));
                return;
            }
            if (SeenVersion) {
                Error(i18n::Format(i18n::TextUtf8("Il campo %1 compare due volte."), {key}));
                return;
            }
            // Set before the number is checked: a dump with a wrong version gets an error about
            // the version, not the message that the text is no dump.
            SeenVersion = true;
            const auto number = Number(StripComment(value), key);
            if (number && (*number < 1 || *number > DumpFormatVersion))
                Error(i18n::Format(i18n::TextUtf8("Versione %1 del formato sconosciuta: questo programma legge dalla 1 "
                                                  "alla %2."),
                           {std::to_string(*number), std::to_string(DumpFormatVersion)}));
            else if (number)
                Version = static_cast<int>(*number);
            return;
        }
        switch (Current.Kind) {
            case SectionKind::Record: ReadRecordField(key, value); break;
            case SectionKind::Race: ReadRaceField(key, value); break;
            case SectionKind::File: ReadFileField(key, value); break;
            case SectionKind::HullFunctions: ReadHullFunctionField(key, value); break;
            case SectionKind::None: break;
        }
    }

    void ReadSectionHeader(std::string_view line) {
        // Comes first, so that errors about the section before are recorded ahead of those of this
        // header, and its fields are checked even if this header is refused.
        CloseSection();
        const std::size_t close = line.find(']');
        // After the bracket only blanks or a comment may follow: "[hull 1] # scout" is accepted,
        // "[hull 1] x" is not.
        const std::string_view rest = close == std::string_view::npos ? std::string_view{} : Trim(line.substr(close + 1));
        if (close == std::string_view::npos || (!rest.empty() && rest.front() != '#')) {
            Error(i18n::TextUtf8("Intestazione di sezione non valida: serve per esempio «[hull 1]»."));
            Current.Kind = SectionKind::None;
            SkipSection = true;
            return;
        }
        SkipSection = false;
        // For "[hull 1]" the bracket is at 7, and the 6 characters from 1 on give "hull 1". A
        // bracket is never at 0, where the line has its opening one.
        const std::string_view inside = Trim(line.substr(1, close - 1));
        const std::size_t space = inside.find(' ');
        const std::string word(inside.substr(0, space));
        // Trimmed, so several spaces before the number do no harm. A header of one word gives an
        // empty argument.
        const std::string_view argument = space == std::string_view::npos ? std::string_view{} : Trim(inside.substr(space + 1));
        Section section;
        section.Line = LineNumber;
        // With an argument, hullfunc is not accepted here and falls through to the error for an
        // unknown section.
        if (word == "hullfunc" && argument.empty()) {
            section.Kind = SectionKind::HullFunctions;
        } else if (word == "file") {
            section.Kind = SectionKind::File;
            // 0 is a file of the list, so "not found" needs a value outside the indexes. The name
            // must match in upper and lower case too.
            section.Item = -1;
            for (int file = 0; file < ListFileCount; ++file)
                if (argument == ShipListFileNames[static_cast<size_t>(file)]) section.Item = file;
            if (section.Item < 0) {
                Error(i18n::Format(i18n::TextUtf8("File sconosciuto %1: i file della lista sono TRUEHULL.DAT, HULLSPEC.DAT, "
                                          "ENGSPEC.DAT, TORPSPEC.DAT e BEAMSPEC.DAT."),
                           {std::string(argument)}));
                SkipSection = true;
                return;
            }
        } else {
            int count = 0;
            if (word == "race") {
                section.Kind = SectionKind::Race;
                count = RaceCount;
            } else {
                for (const RecordKind kind : RecordKinds)
                    if (word == RecordWord(kind)) {
                        section.Kind = SectionKind::Record;
                        section.Record = kind;
                        count = RecordCount(kind);
                    }
            }
            if (section.Kind == SectionKind::None) {
                Error(i18n::Format(i18n::TextUtf8("Sezione sconosciuta [%1]: le sezioni sono hull, engine, beam, torpedo, "
                                          "race, hullfunc e file."),
                           {std::string(inside)}));
                SkipSection = true;
                return;
            }
            int item = 0;
            const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), item);
            // The whole argument has to be the number. An empty one, "3x" and "+3" are refused, as
            // is a number too large for an int, which from_chars reports as an error.
            if (error != std::errc{} || end != argument.data() + argument.size() || item < 1 || item > count) {
                Error(i18n::Format(i18n::TextUtf8("Numero non valido nella sezione [%1]: va da 1 a %2."),
                           {std::string(inside), std::to_string(count)}));
                SkipSection = true;
                return;
            }
            section.Item = item;
            section.NamesRequired = section.Kind == SectionKind::Race && Version >= 2;
        }
        const std::size_t slot = SectionSlot(section.Kind, section.Record, section.Item);
        // The first section of a name keeps its values; the lines of a second one are skipped.
        if (SeenSections[slot]) {
            Error(i18n::Format(i18n::TextUtf8("La sezione [%1] compare due volte."),
                       {SectionName(section.Kind, section.Record, section.Item)}));
            SkipSection = true;
            return;
        }
        // Marked only now, when the header has passed every test. A refused header leaves its
        // section unseen, and the closing checks can still report it as missing.
        SeenSections[slot] = true;
        Current = std::move(section);
    }

    // Starts as false so that the version line, which stands before any header, is read.
    bool SkipSection = false;

    // For values without quotes: "5 # spare" gives "5". A quoted name must not come through here,
    // as it may hold a # of its own; Name looks for the comment after the closing quote.
    static std::string_view StripComment(std::string_view value) {
        const std::size_t hash = value.find('#');
        return Trim(hash == std::string_view::npos ? value : value.substr(0, hash));
    }

    std::optional<int64_t> Number(std::string_view value, const std::string& key) {
        int64_t number = 0;
        const char* first = value.data();
        const char* last = value.data() + value.size();
        // One sign at most: "+5" is 5, "+-5" is no number.
        if (!value.empty() && value.front() == '+') ++first;
        // from_chars takes a minus but no plus, so the plus is stepped over above. Without this
        // test "+-5" would then be read as -5.
        const bool secondSign = first != value.data() && first != last && (*first == '-' || *first == '+');
        const auto [end, error] = std::from_chars(first, last, number);
        // end != last refuses "12a", and error covers a lone "+" as well as a number too large for
        // 64 bits.
        if (value.empty() || secondSign || error != std::errc{} || end != last) {
            Error(i18n::Format(i18n::TextUtf8("Il campo %1 vuole un numero intero, non «%2»."), {key, std::string(value)}));
            return std::nullopt;
        }
        return number;
    }

    std::optional<int32_t> NumberIn(std::string_view value, const std::string& key, int64_t min, int64_t max) {
        // Read as 64 bits first, so that 40000 for a 16-bit field is reported as out of range with
        // its limits, and not cut down unnoticed. Both limits are allowed values, and they must
        // fit 32 bits for the conversion at the end.
        const auto number = Number(StripComment(value), key);
        if (!number) return std::nullopt;
        if (*number < min || *number > max) {
            Error(i18n::Format(i18n::TextUtf8("Il valore %1 del campo %2 è fuori dall'intervallo da %3 a %4."),
                       {std::to_string(*number), key, std::to_string(min), std::to_string(max)}));
            return std::nullopt;
        }
        return static_cast<int32_t>(*number);
    }

    // A quoted name into code page 437 bytes, at most width of them.
    std::optional<std::string> Name(std::string_view value, const std::string& key, std::size_t width) {
        if (value.empty() || value.front() != '"') {
            Error(i18n::Format(i18n::TextUtf8("Il campo %1 vuole un nome tra virgolette."), {key}));
            return std::nullopt;
        }
        std::string bytes;
        // Starts after the opening quote. Bytes of the text are looked at one by one until a quote
        // that no backslash precedes.
        std::size_t pos = 1;
        bool closed = false;
        while (pos < value.size()) {
            const char c = value[pos];
            if (c == '"') {
                closed = true;
                ++pos;
                break;
            }
            if (c == '\\') {
                // The test of the length comes first: a backslash may be the last character of the
                // line.
                if (pos + 1 < value.size() && (value[pos + 1] == '"' || value[pos + 1] == '\\')) {
                    bytes += value[pos + 1];
                    pos += 2;
                    continue;
                }
                unsigned byte = 0;
                // Both digits must be there. from_chars has to stop exactly two characters on, so
                // "\x1" followed by a quote is refused and not read as one digit.
                if (pos + 3 < value.size() && value[pos + 1] == 'x' &&
                    std::from_chars(value.data() + pos + 2, value.data() + pos + 4, byte, 16).ptr ==
                        value.data() + pos + 4) {
                    bytes += static_cast<char>(byte);
                    pos += 4;
                    continue;
                }
                Error(i18n::Format(i18n::TextUtf8("Sequenza non valida nel campo %1: dopo \\ vanno \", \\ o xNN."), {key}));
                return std::nullopt;
            }
            const std::size_t end = Utf8CharacterEnd(value, pos);
            const std::string_view character = value.substr(pos, end - pos);
            const std::string cp437 = platform::Utf8ToCp437(character);
            // A character must become exactly one byte. A result of "?" counts as a failed
            // conversion unless the text really has a question mark, which would otherwise be
            // refused.
            if (cp437.size() != 1 || (cp437 == "?" && character != "?")) {
                Error(i18n::Format(i18n::TextUtf8("Il carattere «%1» del campo %2 non esiste nella code page 437."),
                           {std::string(character), key}));
                return std::nullopt;
            }
            bytes += cp437;
            pos = end;
        }
        const std::string_view rest = Trim(value.substr(pos));
        // A missing closing quote and text after the name share one message; a comment after the
        // name is allowed.
        if (!closed || (!rest.empty() && rest.front() != '#')) {
            Error(i18n::Format(i18n::TextUtf8("Il nome del campo %1 non chiude le virgolette."), {key}));
            return std::nullopt;
        }
        // Measured in code page 437 bytes, after the escapes: "\x00" counts as one, and so does an
        // accented letter that takes two bytes in UTF-8. The lines of a hull-function file pass
        // npos and have no limit.
        if (bytes.size() > width) {
            Error(i18n::Format(i18n::TextUtf8("Il nome del campo %1 ha %2 caratteri: ne entrano al massimo %3."),
                       {key, std::to_string(bytes.size()), std::to_string(width)}));
            return std::nullopt;
        }
        return bytes;
    }

    void UnknownKey(const std::string& key) {
        Error(i18n::Format(i18n::TextUtf8("Campo sconosciuto %1 nella sezione [%2]."),
                   {key, SectionName(Current.Kind, Current.Record, Current.Item)}));
    }

    void ReadRecordField(const std::string& key, std::string_view value) {
        uint8_t* record = RecordData(Result.Image.List, Current.Record, Current.Item);
        // Counts the fields passed over until the key matches, which gives the same bit that
        // MissingKeys tests.
        int bit = 0;
        for (const RecordField& field : RecordFields(Current.Record)) {
            if (field.Key != key) {
                ++bit;
                continue;
            }
            if (!MarkSeen(bit, key)) return;
            if (field.Kind == FieldKind::Name) {
                // Name and NumberIn have recorded the error when they give nothing; the field then
                // keeps what the empty image had.
                if (const auto name = Name(value, key, static_cast<std::size_t>(field.Length)))
                    PutName(record + field.Offset, static_cast<std::size_t>(field.Length), *name);
            } else if (const auto number = NumberIn(value, key, FieldTypeMin(field), FieldTypeMax(field))) {
                SetFieldValue(field, record, *number);
            }
            return;
        }
        UnknownKey(key);
    }

    void ReadRaceField(const std::string& key, std::string_view value) {
        ShipListData& list = Result.Image.List;
        for (std::size_t k = 0; k < RaceNameKinds.size(); ++k) {
            const RaceNameKind kind = RaceNameKinds[k];
            if (key != RaceNameKey(kind)) continue;
            // A dump of version 1 has the short name only, written for the reader.
            if (Version < 2 && kind != RaceNameKind::Short) break;
            if (!MarkSeen(RaceNameBit + static_cast<int>(k), key)) return;
            if (const auto name = Name(value, key, RaceNameLength(kind))) {
                // A name that fits its width can still be refused for its bytes; then it is not
                // stored.
                if (const std::string fault = RaceNameBytesFault(kind, *name); !fault.empty())
                    Error(i18n::Format(i18n::TextUtf8("Campo %1: %2"), {key, fault}));
                else if (kind == RaceNameKind::Full)
                    list.RaceFullNames[static_cast<size_t>(Current.Item)] = *name;
                else if (kind == RaceNameKind::Short)
                    list.RaceNames[static_cast<size_t>(Current.Item)] = *name;
                else
                    list.RaceAdjectives[static_cast<size_t>(Current.Item)] = *name;
            }
            return;
        }
        int slot = 0;
        // substr throws when it starts past the end, so a key shorter than "slot_" is cut at its
        // own size and leaves no digits.
        const std::string_view digits = std::string_view(key).substr(std::min<std::size_t>(key.size(), 5));
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
        // With no digits from_chars reports an error, so the test of the first digit is never made
        // on an empty view. A leading zero is refused: slot_05 is an unknown field, and a slot has
        // one spelling.
        if (key.rfind("slot_", 0) == 0 && error == std::errc{} && end == digits.data() + digits.size() &&
            digits.front() != '0' && slot >= 1 && slot <= SlotCount) {
            if (!MarkSeen(slot - 1, key)) return;
            // The limits are those of the 16-bit field. Whether a hull with that number exists is
            // not checked here.
            if (const auto number = NumberIn(value, key, -32768, 32767)) {
                list.Assignment(Current.Item, slot) = static_cast<int16_t>(*number);
                // Counted anew over all the slots after each one read, so the order of the lines
                // does not matter. A race whose slots hold 18 hulls ends with 2.
                int16_t empty = 0;
                for (int s = 1; s <= SlotCount; ++s) empty = static_cast<int16_t>(empty + (list.Assignment(Current.Item, s) == 0));
                list.EmptySlots[static_cast<size_t>(Current.Item)] = empty;
            }
            return;
        }
        UnknownKey(key);
    }

    // No digits at all give an empty list and no error; the caller for filler then refuses the
    // size.
    std::optional<std::vector<uint8_t>> HexBytes(std::string_view value, const std::string& key) {
        value = StripComment(value);
        std::vector<uint8_t> bytes;
        std::size_t pos = 0;
        while (pos < value.size()) {
            if (value[pos] == ' ' || value[pos] == '\t') {
                ++pos;
                continue;
            }
            unsigned byte = 0;
            // Keeps the two digits inside the value when one character is left; that single digit
            // is then refused, as from_chars cannot reach pos + 2.
            const std::size_t end = std::min(pos + 2, value.size());
            const auto [ptr, error] = std::from_chars(value.data() + pos, value.data() + end, byte, 16);
            // The character after two digits must be a blank or the end, so "0a1b" is refused and
            // not taken for two bytes.
            if (error != std::errc{} || ptr != value.data() + pos + 2 ||
                (pos + 2 < value.size() && value[pos + 2] != ' ' && value[pos + 2] != '\t')) {
                Error(i18n::Format(i18n::TextUtf8("Il campo %1 vuole byte esadecimali di due cifre separati da spazi."), {key}));
                return std::nullopt;
            }
            bytes.push_back(static_cast<uint8_t>(byte));
            pos += 2;
        }
        return bytes;
    }

    void ReadHullFunctionField(const std::string& key, std::string_view value) {
        if (key == "file") {
            if (!MarkSeen(FileNameBit, key)) return;
            // Both accepted names are 12 characters long.
            const auto name = Name(value, key, 12);
            if (!name) return;
            // The comparison ignores case, but the name is kept below as the dump spells it.
            std::string upper = *name;
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (upper != "HULLFUNC.TXT" && upper != "SHIPLIST.TXT") {
                Error(i18n::Format(i18n::TextUtf8("Il campo file vuole hullfunc.txt o shiplist.txt, non «%1»."),
                                   {platform::Cp437ToUtf8(*name)}));
                return;
            }
            HullFunctionName = platform::Cp437ToUtf8(*name);
        } else if (key == "line_end") {
            if (!MarkSeen(LineEndBit, key)) return;
            const std::string_view word = StripComment(value);
            if (word != "crlf" && word != "lf") {
                Error(i18n::TextUtf8("Il campo line_end vuole crlf o lf."));
                return;
            }
            CrLf = word == "crlf";
        } else if (key == "final_line_end") {
            if (!MarkSeen(FinalLineEndBit, key)) return;
            const std::string_view word = StripComment(value);
            if (word != "yes" && word != "no") {
                Error(i18n::TextUtf8("Il campo final_line_end vuole yes o no."));
                return;
            }
            FinalLineEnd = word == "yes";
        } else if (key == "line" || key == "line_lf") {
            // Both keys may be repeated and are not marked: the order of the lines in the section
            // is their order in the file. Whether a line ends with LF alone is kept with its text.
            if (const auto text = Name(value, key, std::string::npos)) HullFunctionLines.emplace_back(*text, key == "line_lf");
        } else {
            UnknownKey(key);
        }
    }

    // The hull-function file put together from its lines, then read as the folder's would be.
    void FinishHullFunctions() {
        // The name is empty when the field is missing or was refused. An error is recorded in both
        // cases, and without the name the text cannot be read.
        if (HullFunctionName.empty()) return;
        std::string bytes;
        for (std::size_t i = 0; i < HullFunctionLines.size(); ++i) {
            const auto& [text, lfOnly] = HullFunctionLines[i];
            bytes += text;
            // final_line_end takes the end off the last line alone. Lines A and B with crlf and
            // "no" give "A\r\nB".
            if (i + 1 == HullFunctionLines.size() && !FinalLineEnd) break;
            // A line_lf overrides the file's CR LF for that line; in an LF file both keys give the
            // same end.
            bytes += CrLf && !lfOnly ? "\r\n" : "\n";
        }
        ListImage& image = Result.Image;
        image.HullFunctionFileName = HullFunctionName;
        image.HullFunctions = HullFunctionsFromText(bytes, platform::Utf8ToCp437(HullFunctionName), image.List.Hulls);
    }

    void ReadFileField(const std::string& key, std::string_view value) {
        const auto file = static_cast<std::size_t>(Current.Item);
        ShipListData& list = Result.Image.List;
        FileShape& shape = Result.Image.Files[file];
        // In the other files a filler is an unknown field, since the condition fails and the key
        // reaches the last branch.
        if (key == "filler" && (file == EngSpecFile || file == TorpSpecFile)) {
            if (!MarkSeen(FillerBit, key)) return;
            const auto bytes = HexBytes(value, key);
            if (!bytes) return;
            const std::size_t size = file == EngSpecFile ? list.EngineFiller.size() : list.TorpedoFiller.size();
            // The block is replaced whole, so a shorter or longer one is refused and not padded or
            // cut.
            if (bytes->size() != size) {
                Error(i18n::Format(i18n::TextUtf8("Il blocco di riempimento di %1 vuole %2 byte, non %3."),
                           {ShipListFileNames[file], std::to_string(size), std::to_string(bytes->size())}));
                return;
            }
            std::copy(bytes->begin(), bytes->end(),
                      file == EngSpecFile ? list.EngineFiller.begin() : list.TorpedoFiller.begin());
        } else if (key == "length") {
            if (!MarkSeen(LengthBit, key)) return;
            // The full size is not accepted as a length: a file that long is written without the
            // field.
            if (const auto number = NumberIn(value, key, 0, static_cast<int64_t>(ListFileSizes[file]) - 1))
                shape.Length = static_cast<std::size_t>(*number);
        } else if (key == "tail") {
            // Each tail line adds to the bytes before it, so the field may be repeated and is not
            // marked as seen.
            if (const auto bytes = HexBytes(value, key)) shape.Tail.insert(shape.Tail.end(), bytes->begin(), bytes->end());
        } else {
            UnknownKey(key);
            return;
        }
    }
};

}  // namespace

DumpReading ReadDump(std::string_view text) {
    // Many editors on Windows start a UTF-8 file with a byte order mark.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would be part of the first line, which would then be neither a
    // comment nor the version line, and the text would be taken for no dump.
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    return DumpReader(text).Read();
}

}  // namespace commands
