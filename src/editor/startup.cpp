// Start-up: the command tail, the data folder, the settings migration, the search for the
// five ship list files and RESOURCE.PLN, the main screen, and the fatal-error report.
#include "editor/startup.h"

#include <array>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/failure_message.h"
#include "editor/folder_choice.h"
#include "editor/hull_functions_panel.h"
#include "editor/item_lists.h"
#include "editor/main_loop.h"
#include "editor/status_message.h"
#include "editor/save_flow.h"
#include "editor/undo.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "platform/transaction.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"
#include "window_library/input.h"
#include "window_library/input_box.h"
#include "window_library/message_box.h"
#include "window_library/screen.h"
#include "window_library/windows.h"

namespace {

// Thrown by LoadFolder while the folder loop of StartUp runs: a change of folder asked
// for from deep inside a menu unwinds to the loop, which starts the new folder afresh,
// instead of stacking one more main loop on top of the old one for every change.
struct FolderReload {};

// The files a folder is read from, besides the five of the list: where one of them has
// look-alike twins (or twins of its exact name) the user says which one is meant.
const std::array<std::string, 8> OtherFolderFiles = {"RACE.NM",     "HCONFIG.HST",  "RESOURCE.PLN",
                                                     "KYREL98.DAT", "KYREL97.DAT",  "HULLFUNC.TXT",
                                                     "SHIPLIST.TXT", "PCONFIG.SRC"};

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The help switch may come as "/h": DOS upper-cased the whole tail, the host keeps the
// names as given and only the switch letter is raised. A name never holds a "/" here:
// host paths arrive in DOS form.
std::string SwitchesInUpperCase(std::string tail) {
    for (size_t at = tail.find("/h"); at != std::string::npos; at = tail.find("/h", at + 2)) tail[at + 1] = 'H';
    return tail;
}

// KYREL97.DAT is the settings file of the older version: the same entries without the
// section header. Read with "[Abilities]" and a line of one blank in front, it serves as
// KYREL98.DAT. The converted file is written among the run's scratch files, not into
// the game folder: opening a folder changes nothing in it (it may be read-only, and a
// session without saves leaves it as it was).
void MigrateSettingsFiles() {
    const std::string newFile = Folder.DataFolder + "KYREL98.DAT";
    const std::string oldFile = Folder.DataFolder + "KYREL97.DAT";
    Editor.SettingsFile = newFile;
    if (platform::FileExists(newFile) || !platform::FileExists(oldFile)) return;
    std::vector<std::string> lines = {"[Abilities]", " "};
    for (std::string& line : platform::ReadTextLines(oldFile)) lines.push_back(std::move(line));
    std::vector<uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    Editor.SettingsFile = platform::ScratchFile("KYREL98.DAT");
    if (platform::FileExists(Editor.SettingsFile)) platform::DeleteFile(Editor.SettingsFile);
    const int file = platform::OpenForUpdate(Editor.SettingsFile);
    try {
        platform::WriteAt(file, 0, bytes.data(), bytes.size());
    } catch (...) {
        platform::CloseFile(file);
        throw;
    }
    platform::CloseFile(file);
}

// The one place where a folder becomes the open one. The DataFolder text is tied to the
// host folder it names (asking among look-alikes, and among look-alike twins of the
// files read from it), the folder is locked against a second editor (when another
// Kyrel 98 holds it, the user may open it read-only or name another folder), and an
// interrupted save into it is finished. Returns
// nothing when the folder is open, else the title and prompt of the question for
// another folder.
struct FolderQuestion {
    std::string Title, Prompt;
};
std::optional<FolderQuestion> OpenGameFolder() {
    const std::string& folder = Folder.DataFolder;
    Folder.ReadOnly = false;
    Folder.ReadOnlyJournal = false;
    if (!ChooseFolder(folder) || !ChooseFiles(folder, ShipListFileNames) || !ChooseFiles(folder, OtherFolderFiles))
        return FolderQuestion{_("Cambia cartella"), _("Specificare la cartella:")};
    if (platform::LockFolder(folder) == platform::FolderLock::HeldByAnother) {
        const int answer = MessageBox(_("Cartella già aperta"),
                                      _("La cartella") + "|" + folder + "|" +
                                          _("è aperta in un altro Kyrel 98.|^Aprirla in sola lettura ?|"
                                            "Con No si può indicare un'altra cartella."),
                                      4, 3, 20);
        if (answer != YesButton)
            return FolderQuestion{_("Cartella già aperta"),
                                  _("La cartella è aperta in un altro Kyrel 98.|Specificare un'altra cartella:")};
        Folder.ReadOnly = true;
    }
    // A save into this folder cut short by a crash is finished (or its leftovers removed)
    // before anything of the folder is looked at; not while another editor holds the
    // folder, whose save may be under way. A journal that cannot be read or is damaged
    // is never guessed at: the folder stays as it is and may be opened read-only.
    if (Folder.ReadOnly) return std::nullopt;
    platform::RecoveryProblem problem;
    if (platform::RecoverFolder(folder, &problem, BackedUpFileNames) != platform::Recovery::Blocked) return std::nullopt;
    const int answer = MessageBox(_("Salvataggio interrotto"),
                                  _("Un salvataggio in questa cartella si è interrotto|e non si può completare.") +
                                      "|" + _("File: ") + problem.Journal + "|" + _("Motivo: ") +
                                      FailureReason(problem.Code) + ".|^" + _("Aprire la cartella in sola lettura ?"),
                                  4, 8, 20);
    if (answer != YesButton)
        return FolderQuestion{_("Salvataggio interrotto"), _("Specificare un'altra cartella:")};
    Folder.ReadOnly = true;
    Folder.ReadOnlyJournal = true;
    return std::nullopt;
}

// A settings file that cannot be read or a folder that may not be written only means
// that the old file stays as it is for now: never a reason to end the program.
void MigrateSettings() {
    try {
        MigrateSettingsFiles();
    } catch (const platform::Failure&) {
    }
}

// RACE.NM or HCONFIG.HST there but unreadable: the list is shown without them, and the
// user learns which file and why.
void TellUnreadableSideFiles() {
    for (const auto& [path, code] : Folder.UnreadableFiles) {
        DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
        MessageBox(_("Kyrel 98"),
                   _("Impossibile leggere un file della cartella.") + "|" + _("File: ") + path + "|^" + _("Motivo: ") +
                       FailureReason(code) + ".|" + _("Il file viene ignorato."),
                   0, 8, 20);
    }
}

// Unsaved edits that an earlier run kept for this folder when it ended unexpectedly,
// offered over the list as read from the files. False when there were none.
bool OfferUnsavedEdits() {
    const auto unsaved = platform::FindUnsavedFiles(Folder.DataFolder);
    if (!unsaved) return false;
    DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
    const std::string place = platform::Utf8ToCp437(unsaved->Folder);
    // A set that cannot be read or is damaged is told, never restored; it stays unless
    // the user throws it away.
    const auto tellDamaged = [&] {
        const int answer = MessageBox(_("Modifiche non salvate"),
                                      _("Le modifiche conservate da un'esecuzione precedente|non si possono "
                                        "ripristinare: sono danneggiate o illeggibili.") +
                                          "|" + place + "|^" + _("Eliminarle ?"),
                                      4, 8, 20);
        if (answer == YesButton) platform::ForgetUnsavedFiles(Folder.DataFolder);
        return true;
    };
    if (!unsaved->Problem.empty()) return tellDamaged();
    const int answer =
        MessageBox(_("Modifiche non salvate"),
                   _("Kyrel 98 si è chiuso senza salvare le modifiche|a questa lista delle navi.") + "|" +
                       _("Modifiche del: ") + SavedAtText(unsaved->SavedAt) + "|^" + _("Ripristinare le modifiche ?"),
                   4, 3, 20);
    if (answer == YesButton) {
        // The edits put back are one change of the history: undo goes back to the files.
        if (!RestoreUnsavedEdits(*unsaved)) return tellDamaged();
        RecordChange(_("ripristino delle modifiche"));
    }
    // Restored into memory or refused with "No": the kept set has done its part (the list
    // in memory is kept again if this run, too, ends before it is saved). Esc or the close
    // box decide nothing: the set waits for the next open.
    if (answer == YesButton || answer == NoButton) platform::ForgetUnsavedFiles(Folder.DataFolder);
    return true;
}

// The part of start-up that runs once per folder. Returns only by an exception: the
// program ends (ProgramEnd), or a change of folder starts it again (FolderReload).
// Started without a folder where the current directory holds no ship list (a desktop
// menu, a terminal anywhere): the program's own sample list opens, and the title says
// so. Where the current directory is a game folder it opens, as it always did.
void UseSampleWithoutAListHere() {
    std::string here = platform::CurrentDirectory();
    if (here.empty() || here.back() != '\\') here += '\\';
    bool listHere = true;
    for (const std::string& name : ShipListFileNames) listHere = listHere && platform::FileExists(here + name);
    if (listHere) return;
    const std::string sample = platform::ProgramSampleFolder();
    if (sample.empty()) return;
    Folder.DataFolder = platform::DosPath(sample);
    platform::BindFolder(Folder.DataFolder, sample);
    Editor.SampleFolder = Folder.DataFolder + (Folder.DataFolder.ends_with('\\') ? "" : "\\");
}

// Given a file rather than a folder (a desktop's "open with" hands over HULLSPEC.DAT):
// when it is an existing plain file whose folder holds a ship list, that folder opens.
// Anything else stays as given, and the usual questions follow.
void UseTheFolderOfAGivenFile() {
    const std::string given = Folder.DataFolder;
    const size_t cut = given.find_last_of('\\');
    if (given.empty() || cut == std::string::npos || cut + 1 == given.size()) return;
    const std::string folder = given.substr(0, cut + 1);
    // The folder the host path named, exactly: the binding of the path given, less its
    // last name. The path's own binding (as a folder, which a file is not) is set aside
    // while its folder is looked at.
    const std::string host = platform::BoundFolder(given);
    const size_t slash = host.find_last_of('/');
    if (slash == std::string::npos || !platform::BoundFolder(folder).empty()) return;
    platform::BindFolder(folder, slash == 0 ? "/" : host.substr(0, slash));
    platform::UnbindFolder(given);
    bool list = platform::FileExists(given);
    for (const std::string& name : ShipListFileNames) list = list && platform::FileExists(folder + name);
    if (list) {
        Folder.DataFolder = folder;
        return;
    }
    platform::UnbindFolder(folder);
    platform::BindFolder(given, host);
}

// A session that may not save into its folder says so at once, not only when a save fails.
void TellReadOnly() {
    if (Folder.ReadOnly) TellStatus(_("Sola lettura: la cartella è aperta in un altro Kyrel 98"));
}

// The list that was open when "Apri..." asked for another folder: Esc or "Annulla" at a
// question about the new folder goes back to it, as it was, instead of ending the program.
struct OpenList {
    std::string DataFolder;
    bool ReadOnly = false;
    std::string SettingsFile;
    int16_t Tab = 1, Hull = 1, Engine = 1, Beam = 1, Torpedo = 1;
};

[[noreturn]] void ReturnToList(const OpenList& list) {
    Folder.DataFolder = list.DataFolder;
    Editor.SettingsFile = list.SettingsFile;
    Folder.ReadOnly = list.ReadOnly;
    // The lock of the list's folder was given up for the new one: taken again (or, when
    // another Kyrel 98 took the folder meanwhile, the list stays read-only).
    if (!Folder.ReadOnly && platform::LockFolder(Folder.DataFolder) == platform::FolderLock::HeldByAnother)
        Folder.ReadOnly = true;
    Editor.CurrentTab = list.Tab;
    Editor.CurrentHull = list.Hull;
    Editor.CurrentEngine = list.Engine;
    Editor.CurrentBeam = list.Beam;
    Editor.CurrentTorpedo = list.Torpedo;
    ShipList.Modified = ListDiffersFromSaved();
    Editor.LoadedPictureHull = 0;
    DrawMainScreen();
    ShowList(0);
    TellReadOnly();
    Editor.PressedZone = 0;
    MainLoop();
    throw platform::ProgramEnd{0};  // MainLoop never returns
}

// An empty answer to a folder question: back to the list that was open, else the end.
void NoFolderGiven(const std::optional<OpenList>& open) {
    if (open) ReturnToList(*open);
    ExitProgram();
}

// True from the start of StartUp until its first open has begun.
bool ListingsOfThisStart = false;

void RunFolder() {
    std::optional<OpenList> open;
    if (Editor.OpeningAnother) {
        Editor.OpeningAnother = false;
        open = OpenList{Editor.ListFolder, Editor.ListReadOnly, Editor.SettingsFile, Editor.CurrentTab,
                        Editor.CurrentHull, Editor.CurrentEngine, Editor.CurrentBeam, Editor.CurrentTorpedo};
    }
    for (;;) {
        Editor.CurrentHull = 1;
        Editor.CurrentEngine = 1;
        Editor.CurrentBeam = 1;
        Editor.CurrentTorpedo = 1;
        ShipList.Modified = false;
        ShowMouse();
        // What the folders held before is looked at afresh: each is listed once for this open.
        // The listings start-up itself took a moment ago (the current directory's, for
        // the program's own files) already belong to the first open.
        if (!ListingsOfThisStart) platform::ForgetFolderListings();
        ListingsOfThisStart = false;
        std::string& folder = Folder.DataFolder;
        if (folder.empty()) folder = platform::CurrentDirectory();
        if (folder.empty() || folder.back() != '\\') folder += '\\';

        if (folder.find("/?") != std::string::npos || folder.find("/H") != std::string::npos) {
            ShowUsage();
            ExitProgram();
        }

        if (const std::optional<FolderQuestion> question = OpenGameFolder()) {
            folder = InputBox(question->Title, question->Prompt, folder, 7);
            if (folder.empty()) NoFolderGiven(open);
            HideMouse();
            continue;
        }

        MigrateSettings();

        Editor.MissingFile.clear();
        for (const std::string& name : ShipListFileNames)
            if (!platform::FileExists(folder + name)) Editor.MissingFile = name;
        if (Editor.MissingFile.empty()) break;

        folder = InputBox(_("Errore - File non trovato"),
                          i18n::Format(_("Impossibile trovare il file %1 in|%2|"
                                         "Specificare la cartella contenente i files richiesti:"),
                                       {Editor.MissingFile, folder}),
                          folder, 7);
        if (folder.empty()) NoFolderGiven(open);
        HideMouse();
    }

    Editor.HasSettingsFile = platform::FileExists(Editor.SettingsFile);

    Folder.PictureFolder.clear();
    if (platform::FileExists(Folder.DataFolder + "RESOURCE.PLN"))
        Folder.PictureSource = 1;
    else if (platform::FileExists("RESOURCE.PLN"))
        Folder.PictureSource = 2;
    else
        Folder.PictureSource = 0;
    // The bare name also finds the program's own copy; a real game's file in the current
    // directory is not one of its examples.
    std::string here = platform::CurrentDirectory();
    if (here.back() != '\\') here += '\\';
    Folder.ExamplePictures = Folder.PictureSource == 2 && !platform::FileExists(here + "RESOURCE.PLN");
    if (Folder.PictureSource == 0) {
        MessageBox("Kyrel 98",
                   _("^Impossibile trovare il file RESOURCE.PLN|Questo file è necessario per eseguire|"
                     "Kyrel 98 e fa parte della distribuzione|DOS di VGA Planets."),
                   0, 8, 20);
        // The end comes at once: no question, no scratch file removed.
        platform::EnterTextMode();
        throw platform::ProgramEnd{0};
    }

    DrawMainScreen();
    // The picture buffer and the abilities page belong to the previous folder: its hull 1
    // is not this one's.
    Editor.LoadedPictureHull = 0;
    Editor.HullFunctionPageHull = 0;
    ForgetDecodedPictures();
    ReadShipList();
    StartChangeHistory();
    TellUnreadableSideFiles();
    ShowList(0);
    TellHullFunctionErrors();
    if (OfferUnsavedEdits()) ShowList(2);
    TellReadOnly();
    Editor.PressedZone = 0;
    MainLoop();
}

// Keeps FolderLoopActive true exactly while the folder loop runs, however it is left.
struct FolderLoopGuard {
    FolderLoopGuard() { Editor.FolderLoopActive = true; }
    ~FolderLoopGuard() { Editor.FolderLoopActive = false; }
    FolderLoopGuard(const FolderLoopGuard&) = delete;
    FolderLoopGuard& operator=(const FolderLoopGuard&) = delete;
};

}  // namespace

void StartUp() {
    try {
        // The tail keeps the names as given; a folder the host bound keeps even its blanks.
        const std::string tail = platform::CommandTail();
        Folder.DataFolder = platform::BoundFolder(tail).empty() ? TrimBlanks(SwitchesInUpperCase(tail)) : tail;
        UseTheFolderOfAGivenFile();
        if (Folder.DataFolder.empty()) UseSampleWithoutAListHere();
        SetIconFile("KYREL98.DLL");
        // The message box's own captions: Italian for the program's language, the
        // library's English set for any other.
        SetLanguage(i18n::InterfaceLanguage() == "it" ? 1 : 0);
        SetUpScreen();
        InitMouse();
        SetMousePosition(1, 1);
        Editor.CurrentTab = 1;
        const FolderLoopGuard guard;
        ListingsOfThisStart = true;
        for (;;) {
            try {
                RunFolder();
            } catch (const FolderReload&) {
                // The new DataFolder is set; start over at its first step.
            }
        }
    } catch (const platform::Failure& failure) {
        FatalErrorReport(failure.Code, failure.Path);
    } catch (const std::bad_alloc&) {
        FatalErrorReport(platform::OutOfMemory);
    } catch (const platform::Interrupted& stop) {
        // SIGTERM, SIGHUP or SIGINT: the edits are kept for the next start.
        const bool modified = ShipList.Modified;
        const std::string kept = KeepUnsavedEdits();
        platform::EnterTextMode();
        // A note about the end of the run: standard error, as every host program has it.
        if (!kept.empty())
            platform::PrintNote(_("Le modifiche non salvate sono conservate in ") + platform::Utf8ToCp437(kept));
        else if (modified)
            platform::PrintNote(_("Impossibile conservare le modifiche non salvate."));
        throw platform::ProgramEnd{128 + stop.Signal};
    }
}

void LoadFolder() {
    if (Editor.FolderLoopActive) throw FolderReload{};
    // Called without StartUp around it (a dialog tried on its own): run the folder here.
    RunFolder();
}

std::string SavedAtText(const std::string& savedAt) {
    // "DD/MM/YYYY HH:MM" as the kept set writes it.
    const auto digits = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (i >= savedAt.size() || savedAt[i] < '0' || savedAt[i] > '9') return false;
        return true;
    };
    if (savedAt.size() != 16 || !digits(0, 2) || savedAt[2] != '/' || !digits(3, 2) || savedAt[5] != '/' ||
        !digits(6, 4) || savedAt[10] != ' ' || !digits(11, 2) || savedAt[13] != ':' || !digits(14, 2))
        return savedAt;
    // TRANSLATORS: a date and time: %1 day, %2 month, %3 year, %4 hours, %5 minutes.
    return i18n::Format(_("%1/%2/%3 %4:%5"), {savedAt.substr(0, 2), savedAt.substr(3, 2), savedAt.substr(6, 4),
                                             savedAt.substr(11, 2), savedAt.substr(14, 2)});
}

void ShowUsage() {
    SetDefaultColourScheme();
    // %1 is the thin space of the font (byte 0xF5), which lines up the column of "- ".
    MessageBox(i18n::Format(_("%1 98 versione 2.00 build 008"), {"Kyrel\xB8"}),
               i18n::Format(_("Opzioni della linea di comando:|"
                              "^KYREL98 /?/H path|"
                              "|"
                              "/?/H%1       - Questa guida|"
                              "path       - Carica la lista delle navi contenuta|"
                              "                nella cartella PATH."),
                            {"\xF5\xF5"}),
               0, 2, 5);
}

void FatalErrorReport(int code, const std::string& path) {
    const bool modified = ShipList.Modified;
    const std::string kept = KeepUnsavedEdits();
    platform::EnterTextMode();
    platform::PrintLine("Kyrel 98 ver. 2.00.008");
    platform::PrintLine(i18n::Format(_("BASIC Error Code%1"), {NumberText(code)}));
    if (!path.empty()) platform::PrintLine(_("File: ") + path);
    platform::PrintLine(_("Motivo: ") + FailureReason(code) + ".");
    if (!kept.empty())
        platform::PrintLine(_("Le modifiche non salvate sono conservate in ") + platform::Utf8ToCp437(kept));
    else if (modified)
        platform::PrintLine(_("Impossibile conservare le modifiche non salvate."));
    throw platform::ProgramEnd{1};
}
