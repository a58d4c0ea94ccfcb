// --check FOLDER: what a host must fix (errors) or should look at (warnings, notes).
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>

#include "commands/commands.h"
#include "commands/findings.h"
#include "commands/list_image.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/checksum.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/race_names.h"

namespace commands {
namespace {

// Loads the folder named on the command line once and runs a fixed table of check functions over
// it; they read the loaded list and append findings to one shared collection. The checks do not
// use each other's results, so the table order decides just the order in which findings are added.
// A check records a problem and goes on, so one run reports problems from the whole list. The
// printed report and the exit status are both taken from the collected findings at the end.
constexpr int HighestPicture = 151;

// Writes the values in decimal with one space between them and none at the ends: the bytes 0x0A
// 0xFF come out as "10 255". CheckChecksum shows the filler blocks this way.
std::string Hex(const uint8_t* bytes, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ' ';
        out += std::to_string(bytes[i]);
    }
    return out;
}

// Names a record in messages by its kind, number and name. The name is read through the first
// entry of RecordFields, so that entry has to stay the name field for each kind.
std::string ItemText(RecordKind kind, int item, const ShipListData& list) {
    const RecordField& name = RecordFields(kind)[0];
    return i18n::Format(i18n::TextUtf8("%1 %2 «%3»"),
                {std::string(RecordWord(kind)), std::to_string(item), NameText(RecordData(list, kind, item), name)});
}

// The race number indexes RaceNames directly, so callers pass 1 to RaceCount. The names are held
// in code page 437 and converted here for the UTF-8 messages.
std::string RaceText(const ShipListData& list, int race) {
    return i18n::Format(i18n::TextUtf8("razza %1 «%2»"),
                {std::to_string(race), platform::Cp437ToUtf8(list.RaceNames[static_cast<size_t>(race)])});
}

// The checksum of the four *SPEC.DAT files as they are on the disk.
void CheckChecksum(const CheckInput& input, Findings& findings) {
    const ShipListData& list = input.Image.List;
    if (list.Checksum == ExpectedChecksum) return;
    // RecordSum leaves out the two filler blocks, so what is missing to the expected total is what
    // the filler has to add. If the records sum to 1000 less than expected, ChooseFiller is asked
    // for 1000; if they sum to more, it gets a negative number, which no filler can make up.
    const int32_t recordSum = RecordSum(list);
    const FillerChoice choice = ChooseFiller(ExpectedChecksum - recordSum);
    std::string message;
    if (choice.Status == ChecksumCorrected) {
        message = i18n::Format(i18n::TextUtf8("La somma dei byte dei quattro file è %1 invece di %2. Un salvataggio la "
                                      "correggerebbe scrivendo i blocchi di riempimento: ENGSPEC.DAT %3; "
                                      "TORPSPEC.DAT %4."),
                       {std::to_string(list.Checksum), std::to_string(ExpectedChecksum),
                        Hex(choice.EngineFiller.data(), choice.EngineFiller.size()),
                        Hex(choice.TorpedoFiller.data(), choice.TorpedoFiller.size())});
    } else {
        // Filler can only add, so the two failures lie on opposite sides: the records already
        // exceed the total, or they fall short of it by more than the filler can hold. Both texts
        // share one argument list; the first has no %4.
        message = i18n::Format(choice.Status == ChecksumTooHigh
                           ? i18n::TextUtf8("La somma dei byte dei quattro file è %1 invece di %2, e nessuna "
                                            "correzione è possibile: i record da soli sommano %3, più di %2.")
                           : i18n::TextUtf8("La somma dei byte dei quattro file è %1 invece di %2, e nessuna "
                                            "correzione è possibile: i record sommano %3, e i blocchi di "
                                            "riempimento aggiungono al massimo %4."),
                       {std::to_string(list.Checksum), std::to_string(ExpectedChecksum), std::to_string(recordSum),
                        std::to_string(FillerCapacity)});
    }
    findings.Add(Severity::Error, "HULLSPEC.DAT ENGSPEC.DAT TORPSPEC.DAT BEAMSPEC.DAT", "checksum", message);
}

void CheckFileSizes(const CheckInput& input, Findings& findings) {
    for (int file = 0; file < ListFileCount; ++file) {
        const FileShape& shape = input.Image.Files[static_cast<size_t>(file)];
        const std::size_t size = ListFileSizes[static_cast<size_t>(file)];
        // The unsigned subtraction in the message cannot wrap in this branch: with 90 bytes on
        // disk where 100 belong, it gives 10.
        if (shape.Length < size)
            findings.Add(Severity::Error, ShipListFileNames[static_cast<size_t>(file)], "length",
                         i18n::Format(i18n::TextUtf8("Il file è lungo %1 byte invece di %2: mancano %3 byte, letti come "
                                             "zeri."),
                              {std::to_string(shape.Length), std::to_string(size), std::to_string(size - shape.Length)}));
        else if (!shape.Tail.empty())
            findings.Add(Severity::Note, ShipListFileNames[static_cast<size_t>(file)], "tail",
                         i18n::Format(i18n::TextUtf8("Il file ha %1 byte oltre i %2 della lista; il programma non li legge "
                                             "e un salvataggio li conserva."),
                              {std::to_string(shape.Tail.size()), std::to_string(size)}));
    }
}

// Empty whatever its bytes: a name of blanks or of zero bytes (a record a cut
// HULLSPEC.DAT left as zeros), every figure 0.
bool IsEmptyHull(const HullRecord& hull) {
    for (const char c : hull.Name())
        if (c != ' ' && c != '\0') return false;
    for (const RecordField& field : RecordFields(RecordKind::Hull))
        if (field.Kind != FieldKind::Name && field.Key != "reserved" && FieldValue(field, hull.Bytes.data()) != 0)
            return false;
    return true;
}

void CheckAssignment(const CheckInput& input, Findings& findings) {
    const ShipListData& list = input.Image.List;
    for (int race = 1; race <= RaceCount; ++race) {
        // Starts anew for each race, so a hull shared by two races is not a finding.
        std::set<int> seen;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            const int hull = list.Assignment(race, slot);
            const std::string where = i18n::Format(i18n::TextUtf8("%1, posto %2"), {RaceText(list, race), std::to_string(slot)});
            if (hull == 0) continue;
            // This test has to come before the ones below, because the number is used as an index
            // into Hulls. The continue also keeps a bad number out of the duplicate test: -1 in
            // two slots gives two errors and no warning.
            if (hull < 1 || hull > HullCount) {
                findings.Add(Severity::Error, "TRUEHULL.DAT", "slot_" + std::to_string(slot),
                             i18n::Format(i18n::TextUtf8("%1: lo scafo %2 non esiste; gli scafi vanno da 1 a %3."),
                                  {where, std::to_string(hull), std::to_string(HullCount)}));
                continue;
            }
            if (IsEmptyHull(list.Hulls[static_cast<size_t>(hull)]))
                findings.Add(Severity::Error, "TRUEHULL.DAT", "slot_" + std::to_string(slot),
                             i18n::Format(i18n::TextUtf8("%1: lo scafo %2 si può costruire ma è vuoto (senza nome né "
                                                 "valori)."),
                                  {where, std::to_string(hull)}));
            // insert returns false for a number already in the set, so the later slot gets the
            // warning: hull 5 in slots 2 and 9 is reported at slot 9.
            if (!seen.insert(hull).second)
                findings.Add(Severity::Warning, "TRUEHULL.DAT", "slot_" + std::to_string(slot),
                             i18n::Format(i18n::TextUtf8("%1: lo scafo %2 è assegnato due volte alla stessa razza."),
                                  {where, std::to_string(hull)}));
        }
    }
}

// Has no default case, so a compiler that warns about unhandled enumerators can point here when a
// record kind is added.
const char* FileOf(RecordKind kind) {
    switch (kind) {
        case RecordKind::Hull: return "HULLSPEC.DAT";
        case RecordKind::Engine: return "ENGSPEC.DAT";
        case RecordKind::Beam: return "BEAMSPEC.DAT";
        case RecordKind::Torpedo: return "TORPSPEC.DAT";
    }
    return "";
}

void CheckRecords(const CheckInput& input, Findings& findings) {
    const ShipListData& list = input.Image.List;
    for (const RecordKind kind : RecordKinds) {
        for (int item = 1; item <= RecordCount(kind); ++item) {
            const uint8_t* record = RecordData(list, kind, item);
            for (const RecordField& field : RecordFields(kind)) {
                if (field.Kind == FieldKind::Name || field.Key == "reserved") continue;
                const int32_t value = FieldValue(field, record);
                if (kind == RecordKind::Hull && field.Key == "picture") continue;  // CheckPictures
                if (value < field.EditorMin || value > field.EditorMax)
                    findings.Add(Severity::Warning, FileOf(kind), std::string(field.Key),
                                 i18n::Format(i18n::TextUtf8("%1: il valore %2 è fuori dall'intervallo da %3 a %4 che "
                                                     "l'editor accetta."),
                                      {ItemText(kind, item, list), std::to_string(value),
                                       std::to_string(field.EditorMin), std::to_string(field.EditorMax)}));
            }
        }
    }
    for (int hull = 1; hull <= HullCount; ++hull) {
        const HullRecord& record = list.Hulls[static_cast<size_t>(hull)];
        if (record.FighterBays() > 0 && record.MaxLaunchers() > 0)
            findings.Add(Severity::Error, "HULLSPEC.DAT", "fighter_bays",
                         i18n::Format(i18n::TextUtf8("%1: ha sia rampe di lancio (%2) sia tubi lancia-siluri (%3); una "
                                             "nave porta gli uni o gli altri."),
                              {ItemText(RecordKind::Hull, hull, list), std::to_string(record.FighterBays()),
                               std::to_string(record.MaxLaunchers())}));
    }
    for (int engine = 1; engine <= EngineCount; ++engine) {
        const EngineRecord& record = list.Engines[static_cast<size_t>(engine)];
        for (int warp = 2; warp <= 9; ++warp) {
            // Fuel use has to rise strictly. With 100, 150 and 150 at warp 1, 2 and 3, warp 2
            // passes and warp 3 is reported.
            if (record.FuelUse(warp) > record.FuelUse(warp - 1)) continue;
            findings.Add(Severity::Warning, "ENGSPEC.DAT", "fuel_warp_" + std::to_string(warp),
                         i18n::Format(i18n::TextUtf8("%1: il consumo a warp %2 (%3) non supera quello a warp %4 (%5)."),
                              {ItemText(RecordKind::Engine, engine, list), std::to_string(warp),
                               std::to_string(record.FuelUse(warp)), std::to_string(warp - 1),
                               std::to_string(record.FuelUse(warp - 1))}));
            // One warning an engine: the first speed that breaks the rule stands for the rest.
            break;
        }
    }
}

void CheckPictures(const CheckInput& input, Findings& findings) {
    const ShipListData& list = input.Image.List;
    // The pictures RESOURCE.PLN holds: records whose used part lies within the file.
    int pictures = HighestPicture;
    std::error_code error;
    const auto resource = std::filesystem::path(input.HostFolder) / "RESOURCE.PLN";
    // The overload with an error code does not throw, so a folder without this file is an ordinary
    // case: error is set and the size is not used.
    const auto size = std::filesystem::file_size(resource, error);
    const bool hasResource = !error;
    // Picture n needs (n - 1) * PictureRecordSize + PictureBytes bytes, so the last record may
    // lack its unused end. If a picture took 10 bytes in records of 16, a file of 45 bytes would
    // hold (45 - 10) / 16 + 1 = 3. A file shorter than one picture is handled first, since the
    // unsigned subtraction would wrap, and the cap is applied before the cast to int.
    if (hasResource)
        pictures = size < PictureBytes ? 0
                                       : static_cast<int>(std::min<uintmax_t>((size - PictureBytes) / PictureRecordSize + 1,
                                                                             HighestPicture));
    for (int hull = 1; hull <= HullCount; ++hull) {
        const int picture = list.Hulls[static_cast<size_t>(hull)].PictureNumber();
        // The fixed range is tested first, so a hull gets one picture warning at most. Without
        // RESOURCE.PLN the count stays at HighestPicture and the second test never fires.
        if (picture < 1 || picture > HighestPicture)
            findings.Add(Severity::Warning, "HULLSPEC.DAT", "picture",
                         i18n::Format(i18n::TextUtf8("%1: l'immagine %2 è fuori dall'intervallo da 1 a %3."),
                              {ItemText(RecordKind::Hull, hull, list), std::to_string(picture),
                               std::to_string(HighestPicture)}));
        else if (picture > pictures)
            findings.Add(Severity::Warning, "HULLSPEC.DAT", "picture",
                         i18n::Format(i18n::TextUtf8("%1: l'immagine %2 non c'è, RESOURCE.PLN ne contiene %3."),
                              {ItemText(RecordKind::Hull, hull, list), std::to_string(picture),
                               std::to_string(pictures)}));
    }
}

// The faults of a PHost game's hullfunc.txt or shiplist.txt, each with its line, and of
// the settings of pconfig.src that the hull functions depend on.
void CheckHullFunctions(const CheckInput& input, Findings& findings) {
    for (const HullFunctionError& error : input.Image.HullFunctions.Errors)
        findings.Add(Severity::Error, NameInFolder(error.File),
                     error.Line > 0 ? "line_" + std::to_string(error.Line) : std::string("file"), error.Fault);
    for (const PhostConfigFault& fault : input.Image.HullFunctions.Config.Faults)
        findings.Add(Severity::Error, NameInFolder(fault.File),
                     fault.Line > 0 ? "line_" + std::to_string(fault.Line) : std::string("file"), fault.Fault);
}

// The names of RACE.NM: one the game's programs cannot show whole (a zero byte ends it, a
// control byte is no letter) or an empty one. (A name too long or outside code page 437
// cannot come from the file; a dump that holds one is refused when it is read.)
void CheckRaceNames(const CheckInput& input, Findings& findings) {
    if (!input.Image.HasRaceNames) return;
    const RaceNameTable names = RaceNamesOf(input.Image.List);
    for (int race = 1; race <= RaceCount; ++race) {
        for (const RaceNameKind kind : RaceNameKinds) {
            const std::string& name = names.Name(kind, race);
            const std::string key = std::string(RaceNameKey(kind)) + "_" + std::to_string(race);
            if (name.empty())
                findings.Add(Severity::Warning, "RACE.NM", key,
                             i18n::Format(i18n::TextUtf8("La razza %1 ha il campo %2 vuoto."),
                                          {std::to_string(race), std::string(RaceNameKey(kind))}));
            else if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
                findings.Add(Severity::Warning, "RACE.NM", key,
                             i18n::Format(i18n::TextUtf8("Il nome «%1» della razza %2 contiene byte di controllo."),
                                          {platform::Cp437ToUtf8(name), std::to_string(race)}));
        }
    }
}

}  // namespace

// Every source of findings, in the order of the report. Another reader of the folder (a
// host's own files) adds its function here.
constexpr FindingSource FindingSources[] = {
    CheckChecksum, CheckFileSizes, CheckAssignment, CheckRecords, CheckPictures, CheckRaceNames, CheckHullFunctions,
};

int CheckCommand(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    CheckInput input{arguments.at(0), LoadFolder(arguments.at(0))};
    Findings findings;
    for (const FindingSource source : FindingSources) source(input, findings);
    findings.Print(out);
    (void)err;
    // Warnings and notes are printed but leave the status at 0, so a script can take 1 to mean
    // that the list has errors.
    return findings.Count(Severity::Error) > 0 ? 1 : 0;
}

}  // namespace commands
