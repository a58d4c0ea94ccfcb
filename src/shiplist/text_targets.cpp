// Where a text may be written; see text_targets.h.
#include "shiplist/text_targets.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "shiplist/ship_list_files.h"
#include "shiplist/text_export.h"

namespace {

// Either of these in a folder marks it as a PHost game, and both names are refused wherever they
// are. SHIPLIST.TXT stands apart because it is refused only in such a folder.
constexpr std::array<const char*, 2> PhostOwnFiles = {"HULLFUNC.TXT", "PCONFIG.SRC"};
constexpr const char* ShiplistTxt = "SHIPLIST.TXT";
// The first line of this editor's own export.
constexpr std::string_view OwnExportStart = "Kyrel 98 ver.";

std::string UpperCase(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

std::string NameOf(const std::string& dosPath) {
    const size_t cut = dosPath.find_last_of("\\/");
    return cut == std::string::npos ? dosPath : dosPath.substr(cut + 1);
}

// Keeps the trailing separator so that a file name can be appended directly. A path without a
// separator gives "", the current directory.
std::string FolderOf(const std::string& dosPath) {
    const size_t cut = dosPath.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : dosPath.substr(0, cut + 1);
}

bool IsPhostName(const std::string& name) {
    const std::string upper = UpperCase(name);
    for (const char* phost : PhostOwnFiles)
        if (upper == phost) return true;
    return false;
}

// True when some entry of folder that is the DOS name name (any case) is the file identity.
bool IsOneOf(const platform::FileIdentity& identity, const std::string& folder, const std::string& name) {
    // A folder can hold several spellings of one DOS name, so each is compared. Entries come in
    // UTF-8 and go back to code page 437 for the DOS path.
    for (const std::string& entry : platform::DosNameTwins(folder + name)) {
        const platform::FileIdentity other = platform::IdentifyFile(folder + platform::Utf8ToCp437(entry));
        // Equal device and inode mean the same file under another name, which is how a hard link
        // shows itself.
        if (other.Exists && other.Device == identity.Device && other.Inode == identity.Inode) return true;
    }
    return false;
}

TextTarget ByName(const std::string& name, const std::string& folder) {
    if (IsGameFileName(name)) return TextTarget::GameFile;
    if (IsPhostName(name)) return TextTarget::PhostFile;
    // Tested last, since IsPhostGameFolder may have to read a file; it runs only when the name
    // matches.
    if (UpperCase(name) == ShiplistTxt && IsPhostGameFolder(folder)) return TextTarget::PhostFile;
    return TextTarget::Free;
}

}  // namespace

bool IsPhostGameFolder(const std::string& dosFolder) {
    for (const char* name : PhostOwnFiles)
        if (!platform::DosNameTwins(dosFolder + name).empty()) return true;
    for (const std::string& entry : platform::DosNameTwins(dosFolder + ShiplistTxt)) {
        try {
            const std::vector<uint8_t> bytes = platform::ReadWholeFile(dosFolder + platform::Utf8ToCp437(entry));
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            // An own export does not settle the matter: the loop goes on to the next spelling. A
            // file shorter than the 13 characters compared, even an empty one, counts as PHost's.
            if (text.substr(0, OwnExportStart.size()) != OwnExportStart) return true;
        } catch (const platform::Failure&) {
            return true;  // one that cannot be read may well be PHost's
        }
    }
    return false;
}

std::string DefaultExportName(const std::string& dosFolder) {
    return IsPhostGameFolder(dosFolder) ? "HULLLIST.TXT" : ShiplistTxt;
}

TextTarget CheckTextTarget(const std::string& fileName, const std::string& listFolder) {
    const std::string folder = FolderOf(fileName);
    // The name alone decides first, so RACE.NM is refused even where no such file exists yet.
    if (const TextTarget byName = ByName(NameOf(fileName), folder); byName != TextTarget::Free) return byName;
    const platform::FileIdentity identity = platform::IdentifyFile(fileName);
    // Comes before the Exists test, so a final name that belongs to the game is refused even when
    // nothing is there yet.
    if (!identity.FinalFolder.empty()) {
        if (const TextTarget byName = ByName(identity.FinalName, identity.FinalFolder); byName != TextTarget::Free)
            return byName;
    }
    // Without a file there is no device or inode to compare.
    if (!identity.Exists) return TextTarget::Free;
    std::vector<std::string> folders = {folder, identity.FinalFolder};
    if (!listFolder.empty()) folders.push_back(listFolder);
    std::vector<std::string> gameNames(ShipListFileNames.begin(), ShipListFileNames.end());
    for (const char* other : {"RACE.NM", "HCONFIG.HST", "RESOURCE.PLN"}) gameNames.emplace_back(other);
    // Catches what the names cannot show: a NOTES.TXT that is a hard link to HULLSPEC.DAT passes
    // both name checks and is found here.
    for (const std::string& where : folders) {
        for (const std::string& name : gameNames)
            if (IsOneOf(identity, where, name)) return TextTarget::GameFile;
        for (const char* name : PhostOwnFiles)
            if (IsOneOf(identity, where, name)) return TextTarget::PhostFile;
        if (IsPhostGameFolder(where) && IsOneOf(identity, where, ShiplistTxt)) return TextTarget::PhostFile;
    }
    return TextTarget::Free;
}
