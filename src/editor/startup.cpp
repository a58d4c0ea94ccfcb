// Start-up: the command tail, the data folder, the settings migration, the search for the
// five ship list files and RESOURCE.PLN, the main screen, and the fatal-error report.
#include "editor/startup.h"

#include <array>
#include <new>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/hull_functions_panel.h"
#include "editor/item_lists.h"
#include "editor/main_loop.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "platform/transaction.h"
#include "shiplist/failure_message.h"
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

// The spec files in the order in which they are looked for; when several are missing
// the question names the last one.
constexpr std::array<const char*, 5> SpecFiles = {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT",
                                                  "TORPSPEC.DAT", "BEAMSPEC.DAT"};

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// DOS hands the tail over with the letters a to z in upper case; nothing else changes.
std::string UpperCaseLetters(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// KYREL97.DAT is the settings file of the older version: the same entries without the
// section header. It becomes KYREL98.DAT with "[Abilities]" and a line of one blank in
// front. The new file is written whole before the old one is removed, so that no failure
// on the way can leave the entries in neither file.
void MigrateSettingsFiles() {
    const std::string newFile = Folder.DataFolder + "KYREL98.DAT";
    const std::string oldFile = Folder.DataFolder + "KYREL97.DAT";
    if (platform::FileExists(newFile) || !platform::FileExists(oldFile)) return;
    std::vector<std::string> lines = {"[Abilities]", " "};
    for (std::string& line : platform::ReadTextLines(oldFile)) lines.push_back(std::move(line));
    std::vector<uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    platform::WriteWholeFile(newFile, bytes);
    platform::DeleteFile(oldFile);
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
    const int answer =
        MessageBox(_("Modifiche non salvate"),
                   _("Kyrel 98 si è chiuso senza salvare le modifiche|a questa lista delle navi.") + "|" +
                       _("Modifiche del: ") + unsaved->SavedAt + "|^" + _("Ripristinare le modifiche ?"),
                   4, 3, 20);
    if (answer == YesButton) RestoreUnsavedEdits(*unsaved);
    // Restored into memory or refused: either way the kept set has done its part. The
    // list in memory is kept again if this run, too, ends before it is saved.
    platform::ForgetUnsavedFiles(Folder.DataFolder);
    return true;
}

// The part of start-up that runs once per folder. Returns only by an exception: the
// program ends (ProgramEnd), or a change of folder starts it again (FolderReload).
void RunFolder() {
    for (;;) {
        Editor.CurrentHull = 1;
        Editor.CurrentEngine = 1;
        Editor.CurrentBeam = 1;
        Editor.CurrentTorpedo = 1;
        ShipList.Modified = false;
        ShowMouse();
        std::string& folder = Folder.DataFolder;
        if (folder.empty()) folder = platform::CurrentDirectory();
        if (folder.empty() || folder.back() != '\\') folder += '\\';

        if (folder.find("/?") != std::string::npos || folder.find("/H") != std::string::npos) {
            ShowUsage();
            ExitProgram();
        }

        // A save into this folder cut short by a crash is finished (or its leftovers
        // removed) before anything of the folder is looked at.
        platform::RecoverFolder(folder);
        MigrateSettings();

        Editor.MissingFile.clear();
        for (const char* name : SpecFiles)
            if (!platform::FileExists(folder + name)) Editor.MissingFile = name;
        if (Editor.MissingFile.empty()) break;

        folder = InputBox("Errore - File non trovato",
                          "Impossibile trovare il file " + Editor.MissingFile + " in|" + folder +
                              "|Specificare la cartella contenente i files richiesti:",
                          folder, 7);
        if (folder.empty()) ExitProgram();
        HideMouse();
    }

    Editor.HasSettingsFile = platform::FileExists(Folder.DataFolder + "KYREL98.DAT");

    if (platform::FileExists(Folder.DataFolder + "RESOURCE.PLN"))
        Folder.PictureSource = 1;
    else if (platform::FileExists("RESOURCE.PLN"))
        Folder.PictureSource = 2;
    else
        Folder.PictureSource = 0;
    if (Folder.PictureSource == 0) {
        MessageBox("Kyrel 98",
                   "^Impossibile trovare il file RESOURCE.PLN|Questo file \x8A necessario per eseguire|"
                   "Kyrel 98 e fa parte della distribuzione|DOS di VGA Planets.",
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
    ReadShipList();
    TellUnreadableSideFiles();
    ShowList(0);
    TellHullFunctionErrors();
    if (OfferUnsavedEdits()) ShowList(2);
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
        Folder.DataFolder = TrimBlanks(UpperCaseLetters(platform::CommandTail()));
        SetIconFile("KYREL98.DLL");
        SetLanguage(1);
        SetUpScreen();
        InitMouse();
        SetMousePosition(1, 1);
        Editor.CurrentTab = 1;
        const FolderLoopGuard guard;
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
        if (!kept.empty())
            platform::PrintLine(_("Le modifiche non salvate sono conservate in ") + platform::Utf8ToCp437(kept));
        else if (modified)
            platform::PrintLine(_("Impossibile conservare le modifiche non salvate."));
        throw platform::ProgramEnd{128 + stop.Signal};
    }
}

void LoadFolder() {
    if (Editor.FolderLoopActive) throw FolderReload{};
    // Called without StartUp around it (a dialog tried on its own): run the folder here.
    RunFolder();
}

void ShowUsage() {
    SetDefaultColourScheme();
    MessageBox("Kyrel\xB8 98 versione 2.00 build 008",
               "Opzioni della linea di comando:|"
               "^KYREL98 /?/H path|"
               "|"
               "/?/H\xF5\xF5       - Questa guida|"
               "path       - Carica la lista delle navi contenuta|"
               "                nella cartella PATH.",
               0, 2, 5);
}

void FatalErrorReport(int code, const std::string& path) {
    const bool modified = ShipList.Modified;
    const std::string kept = KeepUnsavedEdits();
    platform::EnterTextMode();
    platform::PrintLine("Kyrel 98 ver. 2.00.008");
    platform::PrintLine("BASIC Error Code" + NumberText(code));
    if (!path.empty()) platform::PrintLine(_("File: ") + path);
    platform::PrintLine(_("Motivo: ") + FailureReason(code) + ".");
    if (!kept.empty())
        platform::PrintLine(_("Le modifiche non salvate sono conservate in ") + platform::Utf8ToCp437(kept));
    else if (modified)
        platform::PrintLine(_("Impossibile conservare le modifiche non salvate."));
    throw platform::ProgramEnd{1};
}
