// The small dialogs of the menus: the help text in the user's own text editor, the
// About box, the change of folder and the extra abilities of a hull.
#include "editor/misc_dialogs.h"

#include <string>

#include "editor/editor_state.h"
#include "editor/failure_message.h"
#include "editor/item_lists.h"
#include "editor/main_loop.h"
#include "editor/picture_view.h"
#include "editor/save_flow.h"
#include "editor/startup.h"
#include "editor/undo.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"
#include "window_library/input.h"
#include "window_library/input_box.h"
#include "window_library/message_box.h"
#include "window_library/screen.h"
#include "window_library/settings_reader.h"
#include "window_library/windows.h"

namespace {

void DrawMainTitleInactive() { DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20); }

std::string WithoutLeadingBlank(std::string text) {
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

// No program could show the help: the user can still read it, from where it lies.
void TellWhereTheHelpIs() {
    std::string file;
    try {
        file = platform::Utf8ToCp437(platform::HostPath("KYREL98.TXT"));
    } catch (const platform::Failure&) {
        file = "KYREL98.TXT";
    }
    DrawMainTitleInactive();
    MessageBox(_("Guida in linea"),
               _("Nessun programma può mostrare la guida in linea.") + "|" +
                   _("Il testo della guida si trova nel file:") + "|" + file,
               0, 1, 9);
    ShowList(2);
}

}  // namespace

// The help is the text file KYREL98.TXT, opened in the platform's text editor while the
// graphics screen is set aside. Whether the editor could be started or not, the screen
// is built up again from nothing: mode, palette, window, menu bar, picture, panel.
void ShowHelp() {
    platform::EnterTextMode();
    // A translated help text lies in the language's subfolder of the program's folders.
    const std::string language = i18n::InterfaceLanguage();
    platform::SetProgramFileLanguage(language == "it" ? "" : language);
    const bool shown = platform::RunExternalProgram("EDIT KYREL98.TXT");
    SetUpScreen();
    DrawWindow(MainTitle(), 10, 10, 600, 420, 3, 1, 20);
    DrawMenuBar();
    if (Editor.CurrentTab == 1) {
        // The mode switch lost the picture's five palette entries.
        const HullRecord& hull = ShipList.Hulls.at(static_cast<size_t>(Editor.CurrentHull));
        LoadHullPicture(30, 105, hull.PictureNumber(), Editor.CurrentHull);
        Editor.LoadedPictureHull = Editor.CurrentHull;
    } else {
        // Off the hulls tab the picture is not shown now, but the buffer's colours are
        // gone all the same: the hulls tab must read it afresh when it comes back.
        Editor.LoadedPictureHull = 0;
    }
    ShowMouse();
    ShowList(2);
    if (!shown) TellWhereTheHelpIs();
}

void ShowAbout() {
    DrawMainTitleInactive();
    // The program's name carries the trade-mark sign of the font (byte 0xB8), which has no
    // character of its own outside code page 437: it goes in through %1.
    MessageBox(_("Informazioni su Kyrel 98"),
               i18n::Format(_("^%1 98 versione 2.00 build 008|"
                              "Editor della lista delle navi di VGA Planets||"
                              "Memoria fisica disponibile:%2|Quorbel Library ver.%3"),
                            {"Kyrel\xB8", " " + MemoryText(platform::FreeMemory()), LibraryVersion()}),
               0, 8, 20);
}

std::string MemoryText(uint64_t bytes) {
    constexpr uint64_t MiB = 1024 * 1024, GiB = 1024 * MiB;
    if (bytes < GiB) return i18n::Format(_("%1 MB"), {std::to_string(bytes / MiB)});
    // Tenths of a GiB, rounded to nearest.
    const uint64_t tenths = (bytes * 10 + GiB / 2) / GiB;
    return i18n::Format(_("%1,%2 GB"), {std::to_string(tenths / 10), std::to_string(tenths % 10)});
}

void ChangeFolder() {
    if (ShipList.Modified) {
        DrawMainTitleInactive();
        const int answer = MessageBox(_("Modifiche rilevate..."),
                                      _("La lista delle navi è stata modificata.|^Salvare le modifiche ?|"), 3, 3, 20);
        // As at the exit: only "No" drops the edits. "Annulla", Esc, the close box and a
        // "Si" whose save wrote nothing keep the folder and the list as they are.
        if (answer == YesButton) {
            ShowList(2);
            if (SaveShipList(false) != SaveResult::Saved) {
                ShowList(2);
                return;
            }
        } else if (answer != NoButton) {
            ShowList(2);
            return;
        }
        ShowList(1);
    }
    DrawMainTitleInactive();
    const std::string answer = InputBox(_("Cambia cartella"), _("Specificare la nuova cartella:"), Folder.DataFolder, 7);
    if (answer.empty()) {
        ShowList(2);
        return;
    }
    // The list stays in memory until the new folder is read: a question about it answered
    // with Esc goes back to this one.
    Editor.OpeningAnother = true;
    Editor.ListFolder = Folder.DataFolder;
    Editor.ListReadOnly = Folder.ReadOnly;
    Folder.DataFolder = answer;
    DrawWindow(MainTitle(), 10, 10, 600, 420, 3, 0, 20);
    HideMouse();
    LoadFolder();
}

void ShowExtraAbilities() {
    DrawMainTitleInactive();
    // The hull's number is matched whole, blanks before the "=" allowed: hull 1 does not
    // take the entry of hull 12, and "3 = Gamma" serves hull 3 as "3=Gamma" does.
    const std::string key = WithoutLeadingBlank(NumberText(Editor.CurrentHull));
    const std::string settingsFile =
        Editor.SettingsFile.empty() ? Folder.DataFolder + "KYREL98.DAT" : Editor.SettingsFile;
    std::string text;
    try {
        text = ReadSettingEntry(settingsFile, "Abilities", key);
    } catch (const platform::Failure& failure) {
        // A settings file that cannot be read is as one without an entry, told here,
        // where the user asked for it.
        MessageBox(_("Abilità extra"),
                   _("Impossibile leggere il file delle abilità extra.") + "|" + _("File: ") +
                       (failure.Path.empty() ? settingsFile : failure.Path) + "|^" +
                       _("Motivo: ") + FailureReason(failure.Code) + ".",
                   0, 8, 6);
        ShowList(2);
        return;
    }
    if (text.empty())
        MessageBox(_("Abilità extra"), _("Nessuna abilità extra."), 0, 1, 6);
    else
        MessageBox(_("Abilità extra"), text, 0, 2, 6);
    ShowList(2);
}
