// The editor's state for the whole run, in one struct that tests can reset.
#pragma once

#include <cstdint>
#include <string>

#include "shiplist/ship_list.h"

struct EditorState {
    // Browsing position.
    int16_t CurrentTab = 1;  // 1 hulls, 2 engines, 3 beam weapons, 4 torpedo launchers
    int16_t CurrentHull = 1;
    int16_t CurrentEngine = 1;
    int16_t CurrentBeam = 1;
    int16_t CurrentTorpedo = 1;
    // Start-up.
    bool HasSettingsFile = false;
    // The settings file read for the extra abilities: KYREL98.DAT of the DataFolder, or
    // the scratch copy converted from KYREL97.DAT.
    std::string SettingsFile;
    std::string MissingFile;
    // Main loop.
    int PressedZone = 0;
    std::string Key;
    int MouseX = 0, MouseY = 0, MouseButtons = 0;
    // Which hull's picture the picture buffer holds (0 none).
    int LoadedPictureHull = 0;
    // The page of the PHost abilities frame (from 0) and the hull it was turned on.
    int HullFunctionPage = 0;
    int HullFunctionPageHull = 0;
    // The hull editor's clipboard; outlives the dialog and a change of folder.
    HullRecord HullClipboard{};
    bool HullClipboardFull = false;
    // True while StartUp runs its folder loop: LoadFolder then unwinds to it instead of
    // nesting a new main loop inside the dialog that asked for another folder.
    bool FolderLoopActive = false;
    // What the window manager's title shows (UpdateWindowTitle): the DataFolder and
    // Modified it was made from; TitleModified -1 before the first title.
    std::string TitleFolder;
    int TitleModified = -1;
    bool TitleReadOnly = false;
    // "Apri..." is opening another folder: the one the list came from and whether it was
    // read-only, for the way back when the new folder is not given (startup.cpp).
    bool OpeningAnother = false;
    std::string ListFolder;
    bool ListReadOnly = false;
    // The program's own sample list, opened because the program was started without a
    // folder where there is no list (DOS form with its final "\"); "" otherwise.
    std::string SampleFolder;
    // The message of the status line (status_message.h); "" when none. StatusItem: the tab
    // and item shown when it was told (tab * 1000 + item).
    std::string StatusMessage;
    int StatusItem = 0;
    // The last text searched for by name (find.h).
    std::string FindText;
};
extern EditorState Editor;

void ResetEditorState();

// The main window: 600 pixels wide (its frame 601), icon 20 in the title bar.
constexpr int MainWindowWidth = 600;
constexpr int MainWindowIcon = 20;

// The main window's title as DrawWindow takes it: the close-box byte 0xCF,
// "Kyrel 98 [ ", the DataFolder, " ]". A folder too long for the room between the icon
// and the close box keeps its end: "Kyrel 98 [ ...\GAMES\VGAP\ ]".
std::string MainTitle();

// The same title. The save, the export and their messages redraw it inactive before
// they ask a question.
std::string MainWindowTitle();

// A number as the user sees it: a blank before a value of zero or more, "-" before a
// negative one (25 reads " 25", -3 reads "-3").
std::string NumberText(long long value);
