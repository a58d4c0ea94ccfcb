// gallery [folder]: draws every widget of the window library in every state, and the icon
// set enlarged, and writes one PNG per section into the folder (default ./gallery), for
// looking at the user interface before and after a change.
//
// Each section is one function that draws on a freshly set-up screen: the program's
// palette and default colour scheme, the face colour everywhere, and the icon file
// KYREL98.DLL found beside this tool. Adding a section is writing its function and
// adding one line to the table in Sections().
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "i18n/translate.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "window_library/choice_field.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/input_box.h"
#include "window_library/menus.h"
#include "window_library/message_box.h"
#include "window_library/panels.h"
#include "window_library/screen.h"
#include "window_library/text_field.h"
#include "window_library/windows.h"

namespace {

// --- helpers for the sections ------------------------------------------------------------

void Label(const std::string& text, int x, int y) { DrawText(text, x, y, 0, 0, 1, 0, 0); }

void Heading(const std::string& text, int x, int y) {
    DrawText(text, x, y, 0, 1, 1, 0, 0);
    DrawText(text, x + 1, y, 0, 1, 1, 0, 0);
}

void ClearScreen(int colour) {
    platform::FillRectangle(0, 0, platform::ScreenWidth - 1, platform::ScreenHeight - 1, colour);
}

// Icons of title bars and menus use the top-left quarter of their record only.
int IconSize(int icon) {
    // Palette entry 1 is never an icon colour, so it shows what the icon left alone.
    constexpr int probeX = 600, probeY = 440;
    platform::FillRectangle(probeX, probeY, probeX + 33, probeY + 33, 1);
    DrawIcon(icon, probeX, probeY, 32);
    int size = 16;
    for (int r = 1; r <= 32 && size == 16; ++r) {
        for (int c = 1; c <= 32; ++c) {
            if ((r > 16 || c > 16) && platform::GetPixel(probeX + c, probeY + r) != 1) {
                size = 32;
                break;
            }
        }
    }
    platform::FillRectangle(probeX, probeY, probeX + 33, probeY + 33, Library.ColourScheme.Face);
    return size;
}

// Copies the screen square (sx+1, sy+1) of the given size to (dx, dy), each pixel as a
// scale x scale block.
void Enlarge(int sx, int sy, int size, int dx, int dy, int scale) {
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const int colour = platform::GetPixel(sx + 1 + c, sy + 1 + r);
            platform::FillRectangle(dx + c * scale, dy + r * scale, dx + c * scale + scale - 1,
                                    dy + r * scale + scale - 1, colour);
        }
    }
}

// --- window library sections -------------------------------------------------------------

void FramesSection() {
    Heading("DrawFrame", 10, 0);

    Label("1 caption frame", 10, 22);
    DrawFrame(1, 10, 50, 140, 50, "Dati &generali", 0);
    DrawFrame(1, 160, 50, 80, 50, "", 0);

    Label("2 plate: raised, pressed, pressed framed, disabled", 260, 22);
    const char* captions[] = {"&Ok", "Annulla", "Riprova", "Ignora"};
    for (int state = 0; state <= 3; ++state) DrawFrame(2, 260 + state * 92, 50, 85, 22, captions[state], state);
    DrawFrame(2, 260, 80, 14, 14, "\xCF", 0);
    DrawFrame(2, 282, 80, 14, 14, "\xCF", 2);
    DrawFrame(2, 304, 80, 14, 14, "\x18", 0);
    DrawFrame(2, 326, 80, 14, 14, "\x19", 1);

    Label("3 sunken field", 10, 112);
    DrawFrame(3, 10, 138, 140, 19, "", 0);
    DrawFrame(3, 160, 138, 140, 19, "1250 MCs", 0);
    Label("9 drop-down field", 320, 112);
    DrawFrame(9, 320, 138, 160, 19, "Transwarp Drive", 0);

    Label("6 check box, 7 radio button: 0, 1, 2", 10, 170);
    for (int value = 0; value <= 2; ++value) {
        DrawFrame(6, 10 + value * 90, 192, 0, 0, "Fed " + std::to_string(value), value);
        DrawFrame(7, 10 + value * 90, 214, 0, 0, "Lizard " + std::to_string(value), value);
    }

    Label("5 segmented and 11 solid progress: 0 / 37 / 100, framed and not", 10, 240);
    const int percents[] = {0, 37, 100};
    for (int i = 0; i < 3; ++i) {
        DrawFrame(5, 10 + i * 205, 266, 200, 16, "x", percents[i]);
        DrawFrame(5, 10 + i * 205, 288, 200, 16, "", percents[i]);
        DrawFrame(11, 10 + i * 205, 310, 200, 16, "x", percents[i]);
    }

    Label("4 vertical scroll bar at 0, 1, 50, 100; 10 rounded; 8 horizontal", 10, 332);
    const int positions[] = {0, 1, 50, 100};
    for (int i = 0; i < 4; ++i) DrawFrame(4, 10 + i * 22, 358, 14, 110, "3", positions[i]);
    DrawFrame(10, 110, 358, 14, 110, "3", 50);
    DrawFrame(4, 140, 358, 14, 110, "1.2", 50);
    for (int i = 0; i < 4; ++i) DrawFrame(8, 180, 358 + i * 28, 200, 14, "4", positions[i]);
    DrawFrame(4, 400, 358, 14, 110, "0", 50);
    Label("no thumb (ratio 0)", 420, 400);
}

void ButtonsSection() {
    Heading("DrawButton", 10, 0);

    Label("1 bevelled button: normal, pressed", 10, 22);
    DrawButton(1, 10, 50, 90, 30, "&Calcola", 0);
    DrawButton(1, 110, 50, 90, 30, "&Calcola", 1);

    Label("4 bevel outline: raised, sunken, separator", 230, 22);
    DrawButton(4, 230, 50, 60, 20, "", 0);
    DrawButton(4, 300, 50, 60, 20, "", 1);
    DrawButton(4, 370, 60, 200, 1, "", 1);

    Label("5 rounded outline in colours 0, 9, 12", 10, 92);
    const int colours[] = {0, 9, 12};
    for (int i = 0; i < 3; ++i) DrawButton(5, 16 + i * 90, 122, 70, 24, "", int{colours[i]});

    Label("3 single tab: normal, selected", 300, 92);
    DrawButton(3, 300, 122, 0, 0, "Motori", 0);
    DrawButton(3, 380, 122, 0, 0, "Motori", 1);

    Label("2 tab strip with tab 1 to 4 selected, and 7 (becomes 1)", 10, 160);
    const std::string tabs = "&Scafi|&Motori|&Armi a raggi|&Lancia-siluri";
    const int selections[] = {1, 2, 3, 4, 7};
    for (int i = 0; i < 5; ++i) {
        int selected = selections[i];
        DrawButton(2, 10 + (i % 2) * 315, 190 + (i / 2) * 95, 300, 80, tabs, selected);
        Label("state now " + std::to_string(selected), 20 + (i % 2) * 315, 240 + (i / 2) * 95);
    }
}

void WindowsSection(bool withIconFile) {
    if (!withIconFile) Library.IconFile.clear();
    ClearScreen(1);  // the desk below the windows
    platform::SetPaletteEntry(1, 10, 20, 30);
    DrawWindow("\xCFKyrel 98 [ C:\\VGAP\\ ]", 9, 10, 601, 110, 3, 1, 20);
    DrawText(withIconFile ? "icon file: titles at x+25" : "no icon file: titles at x+7", 30, 50, 0, 0, 1, 0, 0);
    DrawWindow("\xCFKyrel 98 [ C:\\VGAP\\ ]", 9, 130, 601, 60, 3, 0, 20);
    DrawText("the same, inactive", 30, 160, 0, 0, 1, 0, 0);

    DrawWindow("Preventivo Little Pest", 20, 200, 290, 120, 3, 1, 5);
    DrawText("active, no close box", 40, 240, 0, 0, 1, 0, 0);
    DrawWindow("\xCFModifica motore", 330, 200, 290, 120, 3, 0, 16);
    DrawText("inactive with close box", 350, 240, 0, 0, 1, 0, 0);

    const ColourSchemeRoles saved = Library.ColourScheme;
    Library.ColourScheme.ActiveTitlePattern = -1;
    DrawWindow("\xCFNo pattern (-1)", 20, 340, 290, 60, 3, 1, 7);
    Library.ColourScheme = saved;
    DrawWindow("\xCFIcon 99 (beyond the count)", 330, 340, 290, 60, 3, 1, 99);
    DrawWindow("Frame only (style 2)", 20, 410, 290, 60, 2, 1, 0);
    DrawWindow("Title bar only (style 0)", 330, 410, 290, 60, 0, 1, 18);
}

void WindowsWithIconFileSection() { WindowsSection(true); }
void WindowsWithoutIconFileSection() { WindowsSection(false); }

void IconsSection() {
    Heading("Icons, enlarged (" + std::to_string(IconCount()) + " in KYREL98.DLL)", 10, 0);
    const int count = IconCount();
    for (int icon = 1; icon <= count; ++icon) {
        const int column = (icon - 1) % 6;
        const int row = (icon - 1) / 6;
        const int x = 10 + column * 104;
        const int y = 24 + row * 114;
        const int size = IconSize(icon);
        DrawIcon(icon, 600, 440, size);
        platform::DrawRectangle(x - 1, y - 1, x + 96, y + 96, 8);
        Enlarge(600, 440, size, x, y, 96 / size);
        platform::FillRectangle(600, 440, 640, 479, Library.ColourScheme.Face);
        Label(std::to_string(icon) + "  (" + std::to_string(size) + " x " + std::to_string(size) + ")", x, y + 94);
    }
}

void IconsInUseSection() {
    Heading("Icons at their size: menus, title bars, message boxes", 10, 0);
    const auto& s = Library.ColourScheme;
    const int count = IconCount();
    // A menu column: normal, highlighted and disabled rows for every small icon.
    int smallIcons = 0;
    for (int icon = 1; icon <= count; ++icon) smallIcons += IconSize(icon) == 16 ? 1 : 0;
    DrawWindow("", 10, 24, 200, 16 * smallIcons + 5, 2, 1, 0);
    int y = 25;
    int shown = 0;
    for (int icon = 1; icon <= count; ++icon) {
        if (IconSize(icon) != 16) continue;
        const int row = shown++;
        const int look = row % 3;  // 0 normal, 1 highlighted, 2 disabled
        if (look == 1) platform::FillRectangle(13, y + 2, 207, y + 17, s.HighlightBack);
        if (look == 2) {
            DrawDisabledIcon(icon, 13, y + 1, 16);
            DrawText("Icona " + std::to_string(icon), 36, y + 1, s.Light, 0, 1, 0, 0);
            DrawText("Icona " + std::to_string(icon), 35, y, s.DisabledText, 0, 1, 0, 0);
        } else {
            DrawIcon(icon, 13, y + 1, 16);
            DrawText("Icona " + std::to_string(icon), 35, y, look == 1 ? s.HighlightText : s.ItemText, 0, 1, 0, 0);
        }
        y += 16;
    }
    // Title bars, active and inactive.
    const int titles[] = {20, 5, 7, 10, 15, 16, 17, 18, 19, 6};
    for (int i = 0; i < 10; ++i) {
        DrawWindow("\xCFTitolo", 230 + (i % 2) * 200, 24 + (i / 2) * 30, 190, 26, 0, i % 4 < 2, titles[i]);
    }
    // Message box icons, normal and greyed.
    int x = 230;
    for (int icon = 1; icon <= count; ++icon) {
        if (IconSize(icon) != 32) continue;
        DrawIcon(icon, x, 200, 32);
        DrawDisabledIcon(icon, x, 250, 32);
        Label(std::to_string(icon), x + 12, 284);
        x += 44;
    }
}

// Dialog sections

// --- Menus and list boxes --------------------------------------------------------------
// Both are modal: each is opened on a one-key script ("key Esc") without saving the screen
// under it, so that it stays on the screen as it looked, highlight and all.

void MenuOnScreen(ItemArray items, int x, int y, int highlighted) {
    int mode = 3, save = 0;
    platform::LoadScript("key Esc\n");
    PopupMenu(items, x, y, highlighted, 1, mode, save);
}

int ListOnScreen(ItemArray items, int x, int y, int top, int framed, int rows, int width,
                 const std::string& script = "key Esc\n") {
    int scrollWidth = 14, save = 0;
    platform::LoadScript(script);
    return ListBox(items, x, y, top, framed, rows, width, scrollWidth, save);
}

// Every item kind, each one highlighted once; then the same with icon prefixes, with and
// without the icon file.
void MenusSection() {
    Heading("PopupMenu", 10, 0);
    const ItemArray kinds = {"&Apri...", "\x9C&Salva", "\xAD&Vista", "%&Fisso", ">&Altro", "*&Uno", "-", "E&sci"};
    const char* labels[] = {"nessuno", "normale", "disattivo", "spuntato", "spunt. disatt.", "sottomenu", "radio"};
    for (int i = 0; i < 7; ++i) {
        Label(labels[i], 8 + 90 * i, 22);
        MenuOnScreen(kinds, 8 + 90 * i, 42, i);
    }
    const ItemArray withIcons = {"@011&Apri...", "@013\x9C&Salva", "@007Salva &in...", "-", "@015&Esporta",
                                 "\xAD&Vista", "*&Uno", "-", "@014E&sci"};
    Label("con icone: nessuno, Apri, Salva (disattivo), Esporta", 8, 200);
    const int highlights[] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i) MenuOnScreen(withIcons, 8 + 115 * i, 220, highlights[i]);
    SetIconFile("");
    Label("senza file di icone", 470, 200);
    MenuOnScreen(withIcons, 470, 220, 5);
    Label("ai bordi dello schermo", 450, 420);
    MenuOnScreen({"&Primo", "&Secondo"}, 600, 470, 2);
}

// Framed and unframed lists, with and without a scroll bar, check-box items highlighted
// ticked and unticked, icons and indents, and a scroll arrow held down.
void ListBoxesSection() {
    Heading("ListBox", 10, 0);
    const char* races[] = {"The Feds", "The Lizards", "The Bird Men", "The Fascists", "The Privateers",
                           "The Cyborg", "The Crystal People", "The Evil Empire", "The Robots", "The Rebels",
                           "The Colonies"};
    ItemArray raceItems;
    for (int i = 0; i < 11; ++i) raceItems.push_back(std::string(i % 3 == 0 ? "\xAD" : "\xA8") + races[i]);
    Label("incorniciata, senza barra", 10, 22);
    ListOnScreen(raceItems, 10, 42, 3, 1, 11, 140);
    Label("spuntata evidenziata", 10, 222);
    ListOnScreen(raceItems, 10, 242, 4, 1, 4, 140);

    ItemArray numbers;
    for (int i = 1; i <= 30; ++i) numbers.push_back("Voce " + std::to_string(i));
    Label("incorniciata, con barra", 210, 22);
    ListOnScreen(numbers, 210, 42, 30, 1, 10, 100);

    const ItemArray engines = {"StarDrive 1", "StarDrive 2", "StarDrive 3", "SuperStarDrive 4", "Nova Drive 5",
                               "HeavyNova Drive 6", "Quantum Drive 7", "Hyper Drive 8", "Transwarp Drive"};
    Label("a discesa, con barra", 380, 22);
    ListOnScreen(engines, 380, 42, 5, 0, 6, 140);
    Label("a discesa, senza barra", 380, 152);
    ListOnScreen({"Nessuno", "Laser", "X-Ray Laser"}, 380, 172, 2, 0, 10, 140);

    Label("icone e rientri", 210, 222);
    ListOnScreen({"@016Motori", "@017\xAF" "Armi", "@018Scafi", "\xAF" "Rientro", "Semplice", "@019Siluri"}, 210, 242,
                 3, 1, 6, 0);

    // The down arrow held: the pointer is pressed on it and the list closed with Escape
    // before the release, so the arrow stays drawn pressed.
    InitMouse();
    Label("freccia premuta", 380, 252);
    ListOnScreen(engines, 380, 272, 1, 0, 5, 140, "move 550 340\npress\nkey Esc\n");
}


// --- dialog sections: message box, input box, text field -----------------------------------

// The caption of a button without its hot-key mark.
std::string PlainCaption(int buttonCode) {
    std::string caption = ButtonCaption(buttonCode);
    const size_t mark = caption.find('&');
    if (mark != std::string::npos) caption.erase(mark, 1);
    return caption;
}

// All six button sets in one language: each box is drawn as the program draws it (centred,
// then closed with Esc), saved, and the six are tiled two by three.
void MessageBoxSets(int16_t language) {
    SetLanguage(language);
    const int bodyIcons[] = {1, 3, 4, 3, 3, 4};
    std::vector<std::vector<uint8_t>> boxes;
    for (int set = 0; set <= 5; ++set) {
        const std::string title = "Kyrel 98";
        const std::string text = "buttonSet " + std::to_string(set) + "|^Enter: " +
                                 PlainCaption(LayOutMessageBox(title, "", set).EnterCode);
        const MessageBoxLayout layout = LayOutMessageBox(title, text, set);
        platform::LoadScript("idle 1\nkey Esc\n");
        MessageBox(title, text, set, bodyIcons[set], 20);
        boxes.push_back(platform::SaveBlock(layout.X, layout.Y, layout.X + layout.W, layout.Y + layout.H));
    }
    ClearScreen(Library.ColourScheme.Face);
    const bool german = i18n::InterfaceLanguage() == "de";
    Heading(language == 1 ? "MessageBox, LanguageFlag 1: Italian captions"
            : german      ? "MessageBox, LanguageFlag 0 in a German interface: the catalogue's captions"
                          : "MessageBox, LanguageFlag 0: English captions",
            10, 0);
    for (size_t i = 0; i < boxes.size(); ++i)
        platform::PutBlock(15 + static_cast<int>(i % 2) * 315, 28 + static_cast<int>(i / 2) * 150, boxes[i].data(),
                           boxes[i].size());
}

void MessageBoxesItalianSection() { MessageBoxSets(1); }
void MessageBoxesEnglishSection() { MessageBoxSets(0); }
void MessageBoxesGermanSection() {
    i18n::SetInterfaceLanguage("de");
    MessageBoxSets(0);
    i18n::SetInterfaceLanguage("it");
}

// The unsaved-changes question over the main window, with "Si" held down.
void MessageBoxQuestionSection() {
    InitMouse();
    ClearScreen(1);
    platform::SetPaletteEntry(1, 10, 20, 30);
    DrawWindow("\xCFKyrel 98 [ C:\\VGAP\\ ]", 10, 10, 600, 420, 3, 0, 20);
    const std::string title = "Attenzione";
    const std::string text = "La lista delle navi \x8A stata modificata.|^Salvare le modifiche ?|";
    const MessageBoxLayout layout = LayOutMessageBox(title, text, 3);
    platform::LoadScript("idle 1\nmove " + std::to_string(layout.ButtonLefts[0] + 40) + " " +
                         std::to_string(layout.ButtonTop + 10) + "\npress\nkey Esc\n");
    MessageBox(title, text, 3, 3, 0);
    DrawText("Si held down; the bold line is drawn twice, one pixel apart", 20, 440, 15, 0, 1, 0, 0);
}

// Three input boxes tiled: a two-line prompt with the cursor shown, a long default scrolled
// to its end and selected by a click, and an edited text with "Ok" held down.
void InputBoxSection() {
    InitMouse();
    std::vector<std::vector<uint8_t>> boxes;
    auto keep = [&](int lines) { boxes.push_back(platform::SaveBlock(100, 100, 540, 100 + 15 * lines + 120)); };

    platform::LoadScript("idle 2600\nkey Esc\n");
    InputBox("Cartella dati", "I file della lista delle navi non sono nella cartella.|Cartella:", "C:\\VGAP\\", 7);
    keep(2);
    ClearScreen(Library.ColourScheme.Face);
    platform::LoadScript("click 300 178\nidle 2600\nkey Esc\n");
    InputBox("Salva in", "Cartella:", "C:\\GIOCHI\\VGAPLANETS\\PARTITE\\ALFA\\TURNO123\\LISTE\\NAVI\\NUOVA\\", 7);
    keep(1);
    ClearScreen(Library.ColourScheme.Face);
    platform::LoadScript("type SHIPLIST.TXT\nmove 380 210\npress\nkey Esc\n");
    InputBox("Esporta", "Nome del file:", "", 15);
    keep(1);

    ClearScreen(Library.ColourScheme.Face);
    const int tops[] = {5, 168, 316};
    for (size_t i = 0; i < boxes.size(); ++i) platform::PutBlock(10, tops[i], boxes[i].data(), boxes[i].size());
    Label("two prompt lines,", 462, 55);
    Label("the cursor shown", 462, 70);
    Label("a long default scrolled", 462, 210);
    Label("to its end, selected", 462, 225);
    Label("by a click", 462, 240);
    Label("typed, Ok held down", 462, 360);
}

// Text fields in a dialog, each left as its script ends it.
void TextFieldSection() {
    DrawWindow("\xCFModifica scafo", 20, 20, 600, 320, 3, 1, 18);
    struct Field {
        const char* Label;
        int W;
        const char* Text;
        const char* Script;
        const char* Note;
    };
    const Field fields[] = {
        {"Nome:", 220, "Medium Deep Space Freighter", "key Enter\n", "as opened: the whole text selected"},
        {"Costo:", 60, "125", "key Left\nidle 2600\nkey Enter\n", "Left: caret between 2 and 5"},
        {"Note:", 220, "Nave casin\x95. Raccoglie soldi dai coloni imbarcati", "idle 2600\nkey Enter\n",
         "long text: caret at the end, yellow"},
        {"Note:", 220, "Nave casin\x95. Raccoglie soldi dai coloni imbarcati", "key Home\nidle 2600\nkey Enter\n",
         "the same after Home"},
        {"Massa:", 60, "", "idle 2600\nkey Enter\n", "empty: no selection, caret at 0"},
        {"Equip.:", 60, "", "type 1200\nkey Backspace\nidle 2600\nkey Enter\n", "typed 1200, Backspace"},
    };
    int y = 60;
    for (const Field& field : fields) {
        DrawText(field.Label, 40, y, Library.ColourScheme.Text, 0, 1, 0, 0);
        platform::LoadScript(field.Script);
        TextField(110, y, field.W, 19, field.Text);
        Label(field.Note, 345, y);
        y += 34;
    }
    DrawText("Altezza 12:", 40, y, Library.ColourScheme.Text, 0, 1, 0, 0);
    platform::LoadScript("key Enter\n");
    TextField(110, y, 60, 12, "12");
    Label("height 12 raised to 19", 345, y);
}

struct Section {
    const char* Name;
    void (*Draw)();
};

std::vector<Section> Sections() {
    return {
        {"frames", FramesSection},
        {"buttons", ButtonsSection},
        {"windows", WindowsWithIconFileSection},
        {"windows_without_icon_file", WindowsWithoutIconFileSection},
        {"icons", IconsSection},
        {"icons_in_use", IconsInUseSection},
        // Dialog sections
        {"menus", MenusSection},
        {"list_boxes", ListBoxesSection},
        {"message_boxes_it", MessageBoxesItalianSection},
        {"message_boxes_en", MessageBoxesEnglishSection},
        {"message_boxes_de", MessageBoxesGermanSection},
        {"message_box_question", MessageBoxQuestionSection},
        {"input_boxes", InputBoxSection},
        {"text_fields", TextFieldSection},
    };
}

// A fresh start for every section, as the program has it after start-up.
void PrepareScreen() {
    platform::ResetPlatform();
    ResetLibraryState();
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    platform::SetProgramFileFolders({self.parent_path().string()});
    SetIconFile("KYREL98.DLL");
    SetLanguage(1);
    SetUpScreen();
    ClearScreen(Library.ColourScheme.Face);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string asked = argc > 1 ? argv[1] : "gallery";
    if (argc > 2 || (!asked.empty() && asked[0] == '-')) {  // --help, or anything else but a folder
        const bool help = argc == 2 && (asked == "--help" || asked == "-h");
        std::fputs("usage: gallery [output folder]\n", help ? stdout : stderr);
        return help ? 0 : 2;
    }
    const std::filesystem::path folder = asked;
    try {
        std::filesystem::create_directories(folder);
        for (const Section& section : Sections()) {
            PrepareScreen();
            section.Draw();
            const std::filesystem::path file = folder / (std::string(section.Name) + ".png");
            platform::SaveScreenshot(file.string());
            std::printf("%s\n", file.string().c_str());
        }
    } catch (const platform::ProgramEnd& end) {
        std::fprintf(stderr, "gallery: a section ended the program (status %d)\n", end.Status);
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gallery: %s\n", error.what());
        return 1;
    }
    return 0;
}
