// Where a text (the export, a dump, a table) may be written: never over a file of the
// game, whatever name, symbolic link or hard link leads to it, and never over the files
// PHost reads in a PHost game.
#pragma once

#include <string>

enum class TextTarget {
    Free,       // any other file, or none yet
    GameFile,   // a list file, RACE.NM, HCONFIG.HST, RESOURCE.PLN (or a link to one)
    PhostFile,  // hullfunc.txt or pconfig.src, or shiplist.txt in a PHost game (or a link to one)
};

// What fileName (a DOS path) finally is: its own name and the name at the end of its links
// are looked at, and its device and inode are compared with the game's files in its own
// folder, in the folder its links lead to and in listFolder (a DOS folder ending with
// "\", "" for none).
TextTarget CheckTextTarget(const std::string& fileName, const std::string& listFolder);

// A PHost game: the folder (ending with "\") holds a hullfunc.txt or a pconfig.src, or a
// shiplist.txt that is not this editor's own export.
bool IsPhostGameFolder(const std::string& dosFolder);

// The export's default file name in dosFolder: SHIPLIST.TXT, which PHost would read as
// its own in place of hullfunc.txt, only in a HOST game; in a PHost game HULLLIST.TXT,
// a name no host reads.
std::string DefaultExportName(const std::string& dosFolder);
