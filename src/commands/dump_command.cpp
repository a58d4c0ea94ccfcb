// --dump FOLDER [FILE] and --build FILE FOLDER: the list as text and back.
#include <filesystem>
#include <ostream>

#include "commands/commands.h"
#include "commands/dump_format.h"
#include "commands/list_image.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "platform/transaction.h"
#include "shiplist/checksum.h"
#include "shiplist/hull_functions.h"

namespace commands {

int DumpCommand(const Arguments& arguments, std::ostream& out, std::ostream&) {
    const ListImage image = LoadFolder(arguments.at(0));
    // Written as it is made: a file's long tail is never held as text whole.
    WriteOutput(arguments.size() > 1 ? arguments[1] : std::string(),
                platform::OutputContent([&image](const platform::OutputWriter& write) { WriteDumpText(image, write); }),
                out, arguments.at(0));
    return 0;
}

int BuildCommand(const Arguments& arguments, std::ostream&, std::ostream& err) {
    const std::string& dumpFile = arguments.at(0);
    const std::string& folder = arguments.at(1);
    std::error_code error;
    if (std::filesystem::is_directory(dumpFile, error))
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("%1 è una cartella: --build legge un file scritto da --dump."),
                                     {dumpFile})};
    ListImage image = LoadListSource(dumpFile);

    // The filler as the dump holds it when the list reaches the game's total with it;
    // otherwise corrected as a save corrects it, or kept when no correction can reach it.
    ShipListData& list = image.List;
    const int32_t recordSum = RecordSum(list);
    if (recordSum + FillerSum(list.EngineFiller, list.TorpedoFiller) != ExpectedChecksum) {
        const FillerChoice choice = ChooseFiller(ExpectedChecksum - recordSum);
        if (choice.Status == ChecksumCorrected) {
            list.EngineFiller = choice.EngineFiller;
            list.TorpedoFiller = choice.TorpedoFiller;
        } else {
            PrintFailure(err, i18n::Format(choice.Status == ChecksumTooHigh
                                       ? i18n::TextUtf8("avviso: i record sommano %1, più di %2: il checksum non si "
                                                        "può correggere e la lista non sarà accettata da VGA Planets.")
                                       : i18n::TextUtf8("avviso: i record sommano %1: anche con i blocchi di "
                                                        "riempimento pieni il checksum non arriva a %2, e la lista "
                                                        "non sarà accettata da VGA Planets."),
                                   {std::to_string(recordSum), std::to_string(ExpectedChecksum)}));
        }
    }

    // The hull-function file goes in as the dump holds it; a line PHost would refuse (a
    // hull renamed in the dump that a Hull line still names, say) is told, as --check
    // tells it.
    for (const HullFunctionError& fault : image.HullFunctions.Errors)
        PrintFailure(err, i18n::Format(i18n::TextUtf8("avviso: %1: %2: %3"),
                                       {platform::Cp437ToUtf8(fault.File),
                                        fault.Line > 0 ? "line_" + std::to_string(fault.Line) : std::string("file"),
                                        fault.Fault}));

    MakeOutputFolder(folder);
    // A build over a game folder is a first save of its run: the files it replaces go
    // into a backup set first, as the editor's do; without one nothing is written.
    const std::string dosFolder = FolderDosPath(folder);
    // One writer per folder: an editor that has the folder open would undo the build
    // with its next save, without a word.
    struct LockHeld {
        ~LockHeld() { platform::ReleaseFolderLock(); }
    };
    const platform::FolderLock lock = platform::LockFolder(dosFolder);
    const LockHeld held;
    if (lock == platform::FolderLock::HeldByAnother)
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("La cartella %1 è aperta in un altro Kyrel 98: chiuderlo prima "
                                                    "di scriverci la lista."),
                                     {folder})};
    FinishInterruptedSave(dosFolder, folder);
    // Saves write to the names the folder has: of two, neither is chosen.
    RefuseTwinFiles(dosFolder, folder);
    try {
        platform::BackUpFiles(dosFolder, BackedUpFileNames, BackupSetsKept);
    } catch (const platform::Failure& failure) {
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile conservare una copia di riserva della lista in %1: "
                                                    "%2. Non è stato scritto nulla."),
                                     {folder, FailureText(failure)})};
    }
    try {
        WriteListFiles(dosFolder, FilesFromImage(image), SideFilesFromImage(image, dosFolder));
    } catch (const platform::CommitFailure& failure) {
        if (failure.After == platform::CommitFailure::Outcome::Pending)
            throw CommandFailure{2, i18n::Format(i18n::TextUtf8("La lista in %1 è scritta solo in parte (%2): sarà "
                                                                "completata alla prossima apertura della cartella."),
                                                 {folder, FailureText(failure)})};
        if (failure.After == platform::CommitFailure::Outcome::RolledBack)
            throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile scrivere la lista in %1: %2. I file sono "
                                                                "stati rimessi come erano."),
                                                 {folder, FailureText(failure)})};
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile scrivere la lista in %1: %2."),
                                     {folder, FailureText(failure)})};
    } catch (const platform::Failure& failure) {
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile scrivere la lista in %1: %2."),
                                     {folder, FailureText(failure)})};
    }
    return 0;
}

}  // namespace commands
