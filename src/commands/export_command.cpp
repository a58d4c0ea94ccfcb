// --export FOLDER [FILE] and --pictures FOLDER DIR: the hull export of the File menu and
// the hull pictures, without the window.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "commands/commands.h"
#include "commands/list_image.h"
#include "i18n/translate.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/failure_reason.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/hull_functions.h"
#include "shiplist/text_export.h"
#include "shiplist/text_targets.h"

namespace commands {

int ExportCommand(const Arguments& arguments, std::ostream& out, std::ostream&) {
    const std::string& hostFolder = arguments.at(0);
    const ListImage image = LoadFolder(hostFolder);
    // The export reads the one ShipList, as the File menu's does.
    ShipList = image.List;
    HullFunctions = image.HullFunctions;
    Folder.DataFolder = FolderDosPath(hostFolder);
    if (arguments.size() > 1 && IsStandardOutput(arguments[1])) {
        // The file's own bytes, code page 437 and CR LF, as the file would hold them.
        for (const std::string& line : ExportLines()) out << line << "\r\n";
        return 0;
    }
    // The File menu's name in the list's folder: SHIPLIST.TXT in a HOST game, a name no
    // host reads in a PHost game.
    const std::string file = arguments.size() > 1
                                 ? arguments[1]
                                 : (std::filesystem::path(hostFolder) / DefaultExportName(Folder.DataFolder)).string();
    RefuseGameFile(file, hostFolder);
    try {
        WriteExportFile(FileDosPath(file));
    } catch (const platform::Failure& failure) {
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile scrivere %1."), {FailureText(failure)})};
    }
    return 0;
}

namespace {

// A file name part from a hull name: the UTF-8 name with blanks and the characters that
// file systems or shells take for something else turned into "_".
std::string FileNamePart(const std::string& name) {
    std::string out;
    for (const char c : name) {
        // isalnum is undefined for negative char values, hence the cast. Bytes from 0x80 up are
        // kept so that UTF-8 sequences stay whole. Each replaced byte gives its own "_": "Iowa
        // (BB-61)" becomes "Iowa__BB-61_".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '.' || c == '+';
        out += plain ? c : '_';
    }
    if (!out.empty() && out.front() == '.') out.front() = '_';
    return out;
}

}  // namespace

int PicturesCommand(const Arguments& arguments, std::ostream&, std::ostream& err) {
    const std::string& hostFolder = arguments.at(0);
    const ListImage image = LoadFolder(hostFolder);
    const std::string resource = FolderDosPath(hostFolder) + "RESOURCE.PLN";
    if (!platform::FileExists(resource))
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile trovare il file RESOURCE.PLN nella cartella %1."),
                                     {hostFolder})};
    std::vector<uint8_t> pictures;
    try {
        pictures = platform::ReadWholeFile(resource);
    } catch (const platform::Failure& failure) {
        throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile leggere %1."), {FailureText(failure)})};
    }
    const std::filesystem::path folder = arguments.at(1);

    // Every picture first, then all of them into place together.
    int status = 0;
    std::vector<platform::FileContent> files;
    for (int hull = 1; hull <= HullCount; ++hull) {
        const HullRecord& record = image.List.Hulls[static_cast<size_t>(hull)];
        const int picture = record.PictureNumber();
        const std::string name = platform::Cp437ToUtf8(record.DisplayName());
        const std::size_t offset = static_cast<std::size_t>(picture - 1) * PictureRecordSize;
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        if (picture < 1 || offset + PictureBytes > pictures.size() ||
            !PictureRgb(pictures.data() + offset, hull, platform::TheScreen().Palette, width, height, rgb)) {
            err << ShowableText(i18n::Format(i18n::TextUtf8("avviso: scafo %1 «%2»: RESOURCE.PLN non contiene "
                                                            "un'immagine %3 valida."),
                                             {std::to_string(hull), name, std::to_string(picture)}))
                << '\n';
            status = 1;
            continue;
        }
        char number[8];
        std::snprintf(number, sizeof number, "%03d", hull);
        const std::string part = FileNamePart(name);
        files.push_back({std::string(number) + (part.empty() ? "" : "_" + part) + ".png",
                         platform::EncodePng(width, height, rgb)});
    }
    WriteOutputs(folder.string(), files, hostFolder);
    return status;
}

}  // namespace commands
