// --html FOLDER [FILE]: the web page of a list, as the File menu writes it.
#include <filesystem>
#include <ostream>

#include "commands/commands.h"
#include "commands/list_image.h"
#include "i18n/translate.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "web_page/ship_list_page.h"

namespace commands {

namespace {

// The folder's own name for the page's title.
std::string FolderName(const std::string& hostFolder) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(hostFolder.empty() ? "." : hostFolder, error);
    path = path.lexically_normal();
    if (path.filename().empty()) path = path.parent_path();
    return path.filename().string();
}

}  // namespace

int HtmlCommand(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const std::string& hostFolder = arguments.at(0);
    const ListImage image = LoadFolder(hostFolder);
    const std::string resource = FolderDosPath(hostFolder) + "RESOURCE.PLN";
    std::vector<uint8_t> pictures;
    if (!platform::FileExists(resource)) {
        err << i18n::TextUtf8("avviso: la cartella non ha RESOURCE.PLN: la pagina non mostra le immagini degli scafi.")
            << '\n';
    } else {
        try {
            pictures = platform::ReadWholeFile(resource);
        } catch (const platform::Failure& failure) {
            throw CommandFailure{2, i18n::Format(i18n::TextUtf8("Impossibile leggere %1."), {failure.what()})};
        }
    }
    const web_page::PageSource source{image.List, image.HullFunctions, pictures, FolderName(hostFolder),
                                      platform::TheScreen().Palette};
    const std::string page = web_page::ShipListPage(source);
    // "-" is standard output; without FILE the page goes beside the list.
    std::string file = arguments.size() > 1 ? arguments[1]
                                            : (std::filesystem::path(hostFolder) / web_page::DefaultPageName).string();
    if (file == "-") file.clear();
    WriteOutput(file, page, out, hostFolder);
    return 0;
}

}  // namespace commands
