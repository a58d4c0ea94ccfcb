// Finding an item by its name.
#include "editor/find.h"

#include <array>

#include "editor/editor_state.h"
#include "editor/item_lists.h"
#include "editor/status_message.h"
#include "i18n/translate.h"
#include "shiplist/ship_list.h"
#include "window_library/input_box.h"
#include "window_library/windows.h"

namespace {

// The plain small letter of each accented letter of code page 437 (0x80..0xA5), 0 where
// the byte is no such letter (æ, Æ, the currency signs, ƒ).
constexpr std::array<char, 0xA6 - 0x80> PlainLetters = {
    'c', 'u', 'e', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'i', 'i', 'i', 'a', 'a',  // 80..8F
    'e', 0,   0,   'o', 'o', 'o', 'u', 'u', 'y', 'o', 'u', 0,   0,   0,   0,   0,    // 90..9F
    'a', 'i', 'o', 'u', 'n', 'n',                                                    // A0..A5
};

constexpr std::array<int, 5> ItemCounts = {0, HullCount, EngineCount, BeamCount, TorpedoCount};

std::string NameOf(int tab, int item) {
    const auto i = static_cast<size_t>(item);
    switch (tab) {
        case 2: return ShipList.Engines[i].Name();
        case 3: return ShipList.Beams[i].Name();
        case 4: return ShipList.Torpedoes[i].Name();
        default: return ShipList.Hulls[i].Name();
    }
}

void Search() {
    const std::optional<ChangedItem> found = FindItem(Editor.FindText);
    if (!found) {
        ShowList(2);
        TellStatus(i18n::Format(_("Nessun nome contiene: %1"), {Editor.FindText}));
        return;
    }
    SelectItem(*found);
    ShowList(2);
}

}  // namespace

std::string SearchForm(const std::string& cp437Text) {
    std::string form = cp437Text;
    for (char& c : form) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z')
            c = static_cast<char>(byte - 'A' + 'a');
        else if (byte >= 0x80 && byte < 0xA6 && PlainLetters[byte - 0x80] != 0)
            c = PlainLetters[byte - 0x80];
    }
    return form;
}

std::optional<ChangedItem> FindItem(const std::string& text) {
    const std::string wanted = SearchForm(text);
    if (wanted.empty()) return std::nullopt;
    int tab = Editor.CurrentTab >= 1 && Editor.CurrentTab <= 4 ? Editor.CurrentTab : 1;
    int item = CurrentItem().Item;
    // Every item once, the current one last.
    for (int step = 0; step < HullCount + EngineCount + BeamCount + TorpedoCount; ++step) {
        if (++item > ItemCounts[static_cast<size_t>(tab)]) {
            tab = tab % 4 + 1;
            item = 1;
        }
        if (SearchForm(NameOf(tab, item)).find(wanted) != std::string::npos) return ChangedItem{tab, item};
    }
    return std::nullopt;
}

void FindByName() {
    DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
    // The last text is offered selected: typing replaces it, Enter searches it again.
    const std::string text = InputBox(_("Trova"), _("Nome o parte del nome da cercare:"), Editor.FindText, 7, true);
    if (text.empty()) {
        ShowList(2);
        return;
    }
    Editor.FindText = text;
    Search();
}

void FindNext() {
    if (Editor.FindText.empty()) {
        FindByName();
        return;
    }
    Search();
}
