/*
 * Turns a ship list, with its pictures and hull functions, into one self-contained HTML page. The
 * hull pictures are encoded first, then the sections are written from top to bottom into a single
 * writer, and the finished text is returned. Tables are described by columns that pair a header
 * with a function from item number to value, so headers and cells come from the same list. Hulls,
 * races, engines and weapons are numbered from 1 and these numbers index the arrays directly. The
 * sections refer to each other by element ids, which have to agree between the link and its
 * target.
 */
#include "web_page/ship_list_page.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <utility>

#include "i18n/translate.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/checksum.h"
#include "shiplist/hull_function_text.h"
#include "shiplist/hull_pictures.h"
#include "web_page/charts.h"
#include "web_page/html_writer.h"
#include "web_page/page_assets.h"

namespace web_page {

namespace {

using i18n::TextUtf8;
// For record names, race names and the C_ texts, which are in code page 437. TextUtf8 results are
// UTF-8 already and must not pass through here, or each accented letter would turn into two or
// more characters.
std::string Utf8(const std::string& cp437) { return platform::Cp437ToUtf8(cp437); }
std::string Num(long long value) { return std::to_string(value); }

// An item's name without the blanks and NUL bytes that pad it: a record of zeros (a cut
// HULLSPEC.DAT) has an empty name, not a row of replacement characters.
template <typename Record>
std::string ItemName(const Record& record) {
    // Padding is taken from the end only, so blanks inside a name stay. The empty test comes first
    // because a name that is all padding shrinks to nothing, and back() may not be called on an
    // empty string.
    std::string name = record.Name();
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    return Utf8(name);
}

// The number is not checked here; callers pass 1 to HullCount.
std::string HullName(const ShipListData& list, int hull) { return ItemName(list.Hulls[static_cast<std::size_t>(hull)]); }

// The text of a link to a hull's card: its name, "#N" for a hull without one (a link needs
// a text).
std::string HullLinkText(const ShipListData& list, int hull) {
    const std::string name = HullName(list, hull);
    return name.empty() ? "#" + std::to_string(hull) : name;
}

// The races whose slots hold the hull.
std::vector<int> Builders(const ShipListData& list, int hull) {
    std::vector<int> races;
    for (int race = 1; race <= RaceCount; ++race)
        for (int slot = 1; slot <= SlotCount; ++slot)
            if (list.Assignment(race, slot) == hull) {
                // One slot is enough: a race that holds the hull in two slots is listed once. The
                // result is in ascending race order.
                races.push_back(race);
                break;
            }
    return races;
}

// The hull's picture as a data: URI, or "" when RESOURCE.PLN holds none for it.
std::string PictureUri(const PageSource& source, int hull, int& width, int& height) {
    const int picture = source.List.Hulls[static_cast<std::size_t>(hull)].PictureNumber();
    // Picture numbers start at 1, so number 3 begins at 2 * PictureRecordSize. Numbers below 1
    // have to leave here, because the subtraction would turn negative and the cast would make a
    // huge offset of it.
    if (picture < 1) return {};
    const std::size_t offset = static_cast<std::size_t>(picture - 1) * PictureRecordSize;
    // Asks for PictureBytes after the offset rather than a full record, and so accepts a last
    // record that has no more than that.
    if (offset + PictureBytes > source.Pictures.size()) return {};
    std::vector<uint8_t> rgb;
    // Width and height are set through the references and count only when the returned URI is not
    // empty.
    if (!PictureRgb(source.Pictures.data() + offset, hull, source.Palette, width, height, rgb)) return {};
    return "data:image/png;base64," + Base64(platform::EncodePng(width, height, rgb));
}

// An empty Uri marks a hull without a usable picture; the summary's count and WritePicture both go
// by it.
struct Picture {
    std::string Uri;
    int Width = 0, Height = 0;
};

// One number column of a table: its header (short, with the full name as its title when
// the two differ) and its value for an item. Short headers are texts of their own context
// ("intestazione"), so that a translation may shorten them differently from the same
// word elsewhere.
struct Column {
    // UTF-8, the text visible in the header cell.
    std::string Header;
    // Empty, or equal to Header, when no abbr element is wanted.
    std::string Title;
    // Takes the item's number, from 1. The functions made by Page reach the list through its this
    // pointer, so a column must not outlive its Page.
    std::function<long long(int)> Value;
};

// The leading texts come first and the number columns after them; the body rows must follow the
// same order, since the page's script sorts by cell position.
void HeaderRow(HtmlWriter& out, const std::vector<std::string>& leading, const std::vector<Column>& columns,
               const std::vector<bool>& leadingSortable = {}) {
    out.Open("thead");
    out.Open("tr");
    for (std::size_t i = 0; i < leading.size(); ++i) {
        // The flags may be fewer than the leading columns, and a column without a flag is
        // sortable. {true, false, true} bars just the second one.
        const bool sortable = i < leadingSortable.size() ? leadingSortable[i] : true;
        Attributes attributes = {{"scope", "col"}};
        if (!sortable) attributes.push_back({"class", "nosort"});
        out.Element("th", attributes, leading[i]);
    }
    for (const Column& column : columns) {
        out.Open("th", {{"scope", "col"}, {"class", "n"}});
        if (column.Title.empty() || column.Title == column.Header)
            out.Text(column.Header);
        else
            out.Element("abbr", {{"title", column.Title}}, column.Header);
        out.Close("th");
    }
    out.Close("tr");
    out.Close("thead");
}

// Given the vector that HeaderRow received, this puts each value under its own header.
void NumberCells(HtmlWriter& out, const std::vector<Column>& columns, int item) {
    for (const Column& column : columns) out.Element("td", {{"class", "n"}}, Num(column.Value(item)));
}

// Makes one page: the methods append to Out, which is never cleared, so Write is to be called once
// for each object.
class Page {
public:
    explicit Page(const PageSource& source) : Source(source), List(source.List) {
        // Done once up front because each picture is used in the hull table and in the card, and
        // the summary needs their number before either is written.
        for (int hull = 1; hull <= HullCount; ++hull) {
            Picture& picture = Pictures[static_cast<std::size_t>(hull)];
            picture.Uri = PictureUri(source, hull, picture.Width, picture.Height);
        }
    }

    // The order of the calls is the order on the page. Each method closes the elements it opens;
    // one left open would make the next outer Close, or Finish, throw.
    std::string Write() {
        Out.Open("html", {{"lang", i18n::InterfaceLanguage()}});
        WriteHead();
        Out.Open("body");
        WriteHeader();
        Out.Open("main");
        WriteSummary();
        WriteHullTable();
        WriteHullCards();
        WriteRaceMatrix();
        WriteEngines();
        WriteWeapons();
        Out.Close("main");
        Out.Open("footer");
        Out.Element("p", TextUtf8("Pagina scritta da Kyrel 98, l'editor della lista navi di VGA Planets."));
        Out.Close("footer");
        // Last in the body because the script looks up the tables and the filter as soon as it
        // runs, and they must exist by then.
        Out.RawTextElement("script", PageScript);
        Out.Close("body");
        Out.Close("html");
        return Out.Finish();
    }

private:
    // Used for both the title element and the h1. FolderName goes in without Utf8, so it has to be
    // UTF-8 already.
    std::string Title() const {
        return Source.FolderName.empty() ? TextUtf8("Lista navi") : i18n::Format(TextUtf8("Lista navi: %1"), {Source.FolderName});
    }

    void WriteHead() {
        Out.Open("head");
        // Kept first in the head, because browsers look for the encoding declaration only in the
        // first 1024 bytes.
        Out.Empty("meta", {{"charset", "utf-8"}});
        Out.Empty("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}});
        // A policy in a meta element governs only what follows it, so it stands before the style
        // and the script.
        Out.Empty("meta", {{"http-equiv", "Content-Security-Policy"}, {"content", std::string(PagePolicy)}});
        Out.Empty("meta", {{"name", "generator"}, {"content", "Kyrel 98"}});
        // No icon to fetch: an empty one.
        Out.Empty("link", {{"rel", "icon"}, {"href", "data:,"}});
        Out.Element("title", Title());
        Out.RawTextElement("style", PageStyle);
        Out.Close("head");
    }

    void WriteHeader() {
        Out.Open("header");
        Out.Element("h1", Title());
        Out.Open("nav", {{"aria-label", TextUtf8("Sezioni")}});
        Out.Open("ul");
        // Each id must be that of a section written later. The beams and torpedoes sections both
        // come from WriteWeapons.
        const std::pair<const char*, std::string> Links[] = {
            {"summary", TextUtf8("Riepilogo")},       {"hulls", TextUtf8("Scafi")},          {"hull-cards", TextUtf8("Schede degli scafi")},
            {"races", TextUtf8("Razze")},             {"engines", TextUtf8("Motori")},       {"beams", TextUtf8("Armi a raggi")},
            {"torpedoes", TextUtf8("Lancia-siluri")},
        };
        for (const auto& [id, text] : Links) {
            Out.Open("li");
            Out.Element("a", {{"href", std::string("#") + id}}, text);
            Out.Close("li");
        }
        Out.Close("ul");
        Out.Close("nav");
        Out.Close("header");
    }

    void SummaryRow(const std::string& label, const std::string& value) {
        Out.Open("tr");
        Out.Element("th", {{"scope", "row"}}, label);
        Out.Element("td", value);
        Out.Close("tr");
    }

    void WriteSummary() {
        Out.Open("section", {{"id", "summary"}});
        Out.Element("h2", TextUtf8("Riepilogo"));
        Out.Open("table", {{"class", "summary"}});
        // The byte sum of the list as the page shows it (an edited list's too), filler included.
        const int32_t checksum = RecordSum(List) + FillerSum(List.EngineFiller, List.TorpedoFiller);
        const std::string state = checksum < ExpectedChecksum   ? TextUtf8("Il checksum è troppo basso")
                                  : checksum > ExpectedChecksum ? TextUtf8("Il checksum è troppo alto")
                                                                      : TextUtf8("Il checksum è ok!");
        SummaryRow(TextUtf8("Checksum"), i18n::Format(TextUtf8("%1 (richiesto %2): %3"),
                                               {Num(checksum), Num(ExpectedChecksum), state}));
        const HullFunctionState& functions = Source.HullFunctions;
        std::string host = "HOST 3.22";
        if (functions.PhostGame) {
            const std::string& file = functions.Source.FileName;
            // Cuts the path after its last separator of either kind: "games/one\list.txt" shows as
            // "list.txt". A name without a separator is shown whole.
            const std::size_t slash = file.find_last_of("\\/");
            host = i18n::Format(TextUtf8("PHost, funzioni degli scafi da %1"),
                                {Utf8(slash == std::string::npos ? file : file.substr(slash + 1))});
            if (!functions.Errors.empty())
                host += " " + i18n::Format(TextUtf8("(%1 errori nel file)"), {Num(static_cast<long long>(functions.Errors.size()))});
        }
        SummaryRow(TextUtf8("Host"), host);
        // The first counts hulls that stand in at least one race's slots, the second hulls whose
        // picture could be decoded, not those that merely have a picture number.
        int assigned = 0, pictures = 0;
        for (int hull = 1; hull <= HullCount; ++hull) {
            if (!Builders(List, hull).empty()) ++assigned;
            if (!Pictures[static_cast<std::size_t>(hull)].Uri.empty()) ++pictures;
        }
        SummaryRow(TextUtf8("Scafi"), i18n::Format(TextUtf8("%1, di cui %2 costruibili da almeno una razza"),
                                            {Num(HullCount), Num(assigned)}));
        SummaryRow(TextUtf8("Motori"), Num(EngineCount));
        SummaryRow(TextUtf8("Armi a raggi"), Num(BeamCount));
        SummaryRow(TextUtf8("Lancia-siluri"), Num(TorpedoCount));
        SummaryRow(TextUtf8("Razze"), Num(RaceCount));
        // Source.Pictures is the raw file content, unlike the member Pictures. Empty content gives
        // the "none" text, while content without a usable picture is reported as 0 hulls.
        SummaryRow(TextUtf8("Immagini"), Source.Pictures.empty()
                                      ? TextUtf8("nessuna: la cartella non ha RESOURCE.PLN")
                                      : i18n::Format(TextUtf8("%1 scafi su %2, da RESOURCE.PLN"), {Num(pictures), Num(HullCount)}));
        Out.Close("table");
        Out.Close("section");
    }

    std::vector<Column> HullColumns() const {
        // Names its return type so that it yields a reference into the list; with a deduced type
        // it would return a copy of the record at each call.
        const auto hull = [this](int n) -> const HullRecord& { return List.Hulls[static_cast<std::size_t>(n)]; };
        // Each [=] copies the small hull function, and with it the this pointer, into the column.
        // Capturing it by reference would leave the columns with a dangling reference once this
        // method returns.
        return {
            {Utf8(C_("intestazione", "Tec.")), TextUtf8("Tecnologia"), [=](int n) { return hull(n).TechLevel(); }},
            {Utf8(C_("intestazione", "Massa")), TextUtf8("Massa (KT)"), [=](int n) { return hull(n).Mass(); }},
            {Utf8(C_("intestazione", "Carico")), TextUtf8("Carico (KT)"), [=](int n) { return hull(n).Cargo(); }},
            {Utf8(C_("intestazione", "Carb.")), TextUtf8("Carburante (KT)"), [=](int n) { return hull(n).FuelTank(); }},
            {Utf8(C_("intestazione", "Equip.")), TextUtf8("Equipaggio"), [=](int n) { return hull(n).Crew(); }},
            {Utf8(C_("intestazione", "Mot.")), TextUtf8("Motori"), [=](int n) { return hull(n).EngineCount(); }},
            {Utf8(C_("intestazione", "Raggi")), TextUtf8("Armi a raggi"), [=](int n) { return hull(n).MaxBeams(); }},
            {Utf8(C_("intestazione", "Tubi")), TextUtf8("Tubi lancia-siluri"), [=](int n) { return hull(n).MaxLaunchers(); }},
            {Utf8(C_("intestazione", "Rampe")), TextUtf8("Rampe di lancio"), [=](int n) { return hull(n).FighterBays(); }},
            {Utf8(C_("intestazione", "Tri")), TextUtf8("Tritanio (KT)"), [=](int n) { return hull(n).Tritanium(); }},
            {Utf8(C_("intestazione", "Dur")), TextUtf8("Duranio (KT)"), [=](int n) { return hull(n).Duranium(); }},
            {Utf8(C_("intestazione", "Mol")), TextUtf8("Molibdeno (KT)"), [=](int n) { return hull(n).Molybdenum(); }},
            {Utf8(C_("intestazione", "Costo")), TextUtf8("Costo (MC)"), [=](int n) { return hull(n).Cost(); }},
        };
    }

    void WritePicture(int hull, bool large) {
        const Picture& picture = Pictures[static_cast<std::size_t>(hull)];
        if (picture.Uri.empty()) {
            Out.Element("span", {{"class", "nopicture"}}, TextUtf8("Immagine non disponibile"));
            return;
        }
        // The size attributes give the proportions, doubled for a card: a picture 100 pixels wide
        // is declared as 200. The style sheet overrides the width in tables and cards and derives
        // the height from these proportions.
        const int scale = large ? 2 : 1;
        Out.Empty("img", {{"class", "hull"},
                          {"src", picture.Uri},
                          {"width", Num(picture.Width * scale)},
                          {"height", Num(picture.Height * scale)},
                          {"alt", i18n::Format(TextUtf8("Immagine dello scafo %1"), {HullName(List, hull)})}});
    }

    void WriteHullTable() {
        Out.Open("section", {{"id", "hulls"}});
        Out.Element("h2", TextUtf8("Scafi"));
        Out.Element("p", {{"class", "note"}},
                    TextUtf8("Masse, carico, carburante e minerali in kilotoni (KT), costi in megacrediti (MC). "
                      "Un clic sull'intestazione di una colonna ordina la tabella."));
        // Starts hidden because the filter does nothing without the script, which shows it by
        // clearing hidden on the input's parent. The input must therefore stay a direct child of
        // this paragraph.
        Out.Open("p", {{"class", "filter"}, {"hidden", ""}});
        Out.Element("label", {{"for", "hull-filter"}}, TextUtf8("Filtra per nome:"));
        Out.Text(" ");
        Out.Empty("input", {{"type", "search"}, {"id", "hull-filter"}, {"autocomplete", "off"}});
        Out.Close("p");
        const std::vector<Column> columns = HullColumns();
        Out.Open("div", {{"class", "scroll"}});
        Out.Open("table", {{"id", "hull-table"}, {"class", "sortable"}});
        // The picture column is barred from sorting, as its cells hold no value to compare.
        HeaderRow(Out, {TextUtf8("N°"), TextUtf8("Immagine"), TextUtf8("Nome")}, columns, {true, false, true});
        Out.Open("tbody");
        for (int hull = 1; hull <= HullCount; ++hull) {
            // Target of the link back from the hull's card.
            Out.Open("tr", {{"id", "hull-row-" + Num(hull)}});
            Out.Element("td", {{"class", "n"}}, Num(hull));
            Out.Open("td");
            WritePicture(hull, false);
            Out.Close("td");
            // The filter reads the hull's name from the element with class "name" in each row;
            // without it the script would fail on that row.
            Out.Open("th", {{"scope", "row"}, {"class", "name"}});
            Out.Element("a", {{"href", "#" + HullCardId(hull)}}, HullLinkText(List, hull));
            Out.Close("th");
            NumberCells(Out, columns, hull);
            Out.Close("tr");
        }
        Out.Close("tbody");
        Out.Close("table");
        Out.Close("div");
        Out.Close("section");
    }

    // The lines of the card about the hull's special abilities.
    std::vector<std::string> AbilityLines(int hull) const {
        std::vector<std::string> lines;
        const HullFunctionState& functions = Source.HullFunctions;
        // Under PHost the lines come from the hull functions granted in the configuration.
        // Otherwise they come from a table of abilities looked up by hull number, with the list
        // consulted only for the host switches.
        if (functions.PhostGame) {
            for (const ShownHullFunction& grant : ShownHullFunctions(functions, List.Hulls, hull)) {
                const HullFunctionWords words =
                    HullFunctionLineWords(grant, functions.Config.Present, List.RaceNames, RaceForm::Name);
                std::string line = Utf8(words.Label);
                // An empty race text leaves the label alone, without a dangling dash.
                if (!words.Races.empty()) line += " \u2014 " + Utf8(words.Races);
                lines.push_back(line);
            }
            return lines;
        }
        for (const HullAbility& ability : HullAbilities(hull)) {
            // The constant test comes first so that AbilityAlwaysOn, a marker and not a position,
            // is not handed to HostSwitch as an offset.
            const bool on = ability.HostWordOffset == AbilityAlwaysOn || List.HostSwitch(ability.HostWordOffset) != 0;
            // An ability that is switched off stays in the list, with a remark, instead of
            // vanishing.
            lines.push_back(on ? TextUtf8(ability.Text) : i18n::Format(TextUtf8("%1 (spenta in HCONFIG.HST)"), {TextUtf8(ability.Text)}));
        }
        return lines;
    }

    // Shows the hull's values as label and value rows, then the races that can build it and its
    // abilities; an empty list of either gets the word for "none" in place of an empty ul.
    void WriteHullCard(int hull) {
        const HullRecord& record = List.Hulls[static_cast<std::size_t>(hull)];
        // The id comes from the function that the links use, so the two cannot drift apart.
        Out.Open("article", {{"class", "card"}, {"id", HullCardId(hull)}});
        Out.Element("h3", i18n::Format(TextUtf8("%1. %2"), {Num(hull), HullName(List, hull)}));
        WritePicture(hull, true);
        Out.Open("table");
        const std::pair<std::string, std::string> Rows[] = {
            {TextUtf8("Tecnologia"), Num(record.TechLevel())},
            {TextUtf8("Immagine n°"), Num(record.PictureNumber())},
            {TextUtf8("Massa"), Num(record.Mass()) + " KT"},
            {TextUtf8("Carico"), Num(record.Cargo()) + " KT"},
            {TextUtf8("Carburante"), Num(record.FuelTank()) + " KT"},
            {TextUtf8("Equipaggio"), Num(record.Crew())},
            {TextUtf8("Motori"), Num(record.EngineCount())},
            {TextUtf8("Armi a raggi"), Num(record.MaxBeams())},
            {TextUtf8("Tubi lancia-siluri"), Num(record.MaxLaunchers())},
            {TextUtf8("Rampe di lancio"), Num(record.FighterBays())},
            {TextUtf8("Tritanio"), Num(record.Tritanium()) + " KT"},
            {TextUtf8("Duranio"), Num(record.Duranium()) + " KT"},
            {TextUtf8("Molibdeno"), Num(record.Molybdenum()) + " KT"},
            {TextUtf8("Costo"), Num(record.Cost()) + " MC"},
        };
        Out.Open("tbody");
        for (const auto& [label, value] : Rows) {
            Out.Open("tr");
            Out.Element("th", {{"scope", "row"}}, label);
            Out.Element("td", {{"class", "n"}}, value);
            Out.Close("tr");
        }
        Out.Close("tbody");
        Out.Close("table");

        Out.Element("h4", TextUtf8("Razze che possono costruirlo"));
        const std::vector<int> builders = Builders(List, hull);
        if (builders.empty()) {
            Out.Element("p", TextUtf8("nessuna"));
        } else {
            Out.Open("ul");
            for (const int race : builders)
                Out.Element("li", Utf8(List.RaceNames[static_cast<std::size_t>(race)]));
            Out.Close("ul");
        }
        // Follows the same flag as AbilityLines, so that the heading names the host whose
        // abilities are listed below it.
        Out.Element("h4", Source.HullFunctions.PhostGame ? TextUtf8("Funzioni (PHost)") : TextUtf8("Abilità speciali (HOST 3.22)"));
        const std::vector<std::string> abilities = AbilityLines(hull);
        if (abilities.empty()) {
            Out.Element("p", TextUtf8("nessuna"));
        } else {
            Out.Open("ul");
            for (const std::string& line : abilities) Out.Element("li", line);
            Out.Close("ul");
        }
        // The class "top" lets the style sheet drop this link in print, where it would lead
        // nowhere.
        Out.Open("p", {{"class", "top"}});
        Out.Element("a", {{"href", "#hull-row-" + Num(hull)}}, TextUtf8("Torna alla tabella degli scafi"));
        Out.Close("p");
        Out.Close("article");
    }

    void WriteHullCards() {
        Out.Open("section", {{"id", "hull-cards"}});
        Out.Element("h2", TextUtf8("Schede degli scafi"));
        Out.Open("div", {{"class", "cards"}});
        // Hulls without a name or a builder get a card as well, because the hull table and the
        // race matrix link to each number.
        for (int hull = 1; hull <= HullCount; ++hull) WriteHullCard(hull);
        Out.Close("div");
        Out.Close("section");
    }

    // One row for each hull and one column for each race, with a tick where the race can build the
    // hull. Number and hull name are sortable; the race columns carry "nosort".
    void WriteRaceMatrix() {
        Out.Open("section", {{"id", "races"}});
        Out.Element("h2", TextUtf8("Razze"));
        Out.Element("p", {{"class", "note"}}, TextUtf8("Gli scafi che ogni razza può costruire, da TRUEHULL.DAT."));
        Out.Open("div", {{"class", "scroll"}});
        Out.Open("table", {{"id", "race-table"}, {"class", "matrix sortable"}});
        Out.Open("thead");
        Out.Open("tr");
        Out.Element("th", {{"scope", "col"}}, TextUtf8("N°"));
        Out.Element("th", {{"scope", "col"}}, TextUtf8("Scafo"));
        for (int race = 1; race <= RaceCount; ++race)
            Out.Element("th", {{"scope", "col"}, {"class", "race nosort"}},
                        Utf8(List.RaceNames[static_cast<std::size_t>(race)]));
        Out.Close("tr");
        Out.Close("thead");
        Out.Open("tbody");
        // One entry more than there are races, so that the race number is the index; entry 0 stays
        // unused. The braces set the counts to zero.
        std::array<int, RaceCount + 1> counts{};
        for (int hull = 1; hull <= HullCount; ++hull) {
            const std::vector<int> builders = Builders(List, hull);
            Out.Open("tr");
            Out.Element("td", {{"class", "n"}}, Num(hull));
            Out.Open("th", {{"scope", "row"}});
            Out.Element("a", {{"href", "#" + HullCardId(hull)}}, HullLinkText(List, hull));
            Out.Close("th");
            for (int race = 1; race <= RaceCount; ++race) {
                const bool yes = std::find(builders.begin(), builders.end(), race) != builders.end();
                if (yes) {
                    // Counts hulls and not slots, since Builders names a race once however many of
                    // its slots hold the hull.
                    ++counts[static_cast<std::size_t>(race)];
                    Out.Element("td", {{"class", "yes"}, {"title", Utf8(List.RaceNames[static_cast<std::size_t>(race)])}},
                                "\u2713");
                } else {
                    // The empty cell keeps later ticks under their own race.
                    Out.Element("td", "");
                }
            }
            Out.Close("tr");
        }
        Out.Close("tbody");
        // The totals stand in tfoot because the script reorders only the rows of the body; in
        // tbody they would be sorted in among the hulls.
        Out.Open("tfoot");
        Out.Open("tr");
        // Spans the number and name columns, so the first total falls under race 1.
        Out.Element("th", {{"scope", "row"}, {"colspan", "2"}}, TextUtf8("Scafi per razza"));
        for (int race = 1; race <= RaceCount; ++race) Out.Element("td", Num(counts[static_cast<std::size_t>(race)]));
        Out.Close("tr");
        Out.Close("tfoot");
        Out.Close("table");
        Out.Close("div");
        Out.Close("section");
    }

    void WriteEngines() {
        Out.Open("section", {{"id", "engines"}});
        Out.Element("h2", TextUtf8("Motori"));
        const auto engine = [this](int n) -> const EngineRecord& { return List.Engines[static_cast<std::size_t>(n)]; };
        std::vector<Column> columns = {
            {Utf8(C_("intestazione", "Tec.")), TextUtf8("Tecnologia"), [=](int n) { return engine(n).TechLevel(); }},
            {Utf8(C_("intestazione", "Costo")), TextUtf8("Costo (MC)"), [=](int n) { return engine(n).Cost(); }},
            {Utf8(C_("intestazione", "Tri")), TextUtf8("Tritanio (KT)"), [=](int n) { return engine(n).Tritanium(); }},
            {Utf8(C_("intestazione", "Dur")), TextUtf8("Duranio (KT)"), [=](int n) { return engine(n).Duranium(); }},
            {Utf8(C_("intestazione", "Mol")), TextUtf8("Molibdeno (KT)"), [=](int n) { return engine(n).Molybdenum(); }},
        };
        // Adds one column for each warp factor from 1 to 9. The capture by value matters: each
        // function keeps its own warp, while a reference would point to a loop variable that is
        // gone when the table is written.
        for (int warp = 1; warp <= 9; ++warp)
            columns.push_back({i18n::Format(Utf8(C_("intestazione", "W%1")), {Num(warp)}), i18n::Format(TextUtf8("Consumo a warp %1"), {Num(warp)}),
                               [=](int n) { return engine(n).FuelUse(warp); }});
        // Capturing by reference is enough for the name function, as it is called only while
        // WriteItemTable runs.
        WriteItemTable("engine-table", EngineCount, columns, [&](int n) { return ItemName(engine(n)); });

        LineChart chart;
        chart.Title = TextUtf8("Consumo di carburante per warp");
        chart.XLabel = TextUtf8("Warp");
        chart.YLabel = TextUtf8("Consumo");
        // These nine labels set the length of each series below, which must hold one value for
        // each of them in the same order.
        for (int warp = 1; warp <= 9; ++warp) chart.XValues.push_back(Num(warp));
        for (int n = 1; n <= EngineCount; ++n) {
            LineSeries series{ItemName(engine(n)), {}};
            for (int warp = 1; warp <= 9; ++warp) series.Values.push_back(engine(n).FuelUse(warp));
            chart.Series.push_back(series);
        }
        Out.Open("div", {{"class", "fuel"}});
        // Precedes the figures as their sibling because the style sheet switches between them by
        // the state of this box.
        Out.Empty("input", {{"type", "checkbox"}, {"id", "fuel-log"}});
        Out.Text(" ");
        Out.Element("label", {{"for", "fuel-log"}, {"class", "scale-choice"}}, TextUtf8("Scala logaritmica"));
        // Both versions are written and the style sheet shows one at a time, so the choice works
        // without the script. The chart's data is shared and only the scale changes between the
        // two passes.
        for (const bool log : {false, true}) {
            chart.LogScale = log;
            Out.Open("figure", {{"class", log ? "log-scale" : "linear-scale"}});
            Out.Element("figcaption", log ? i18n::Format(TextUtf8("%1 (scala logaritmica)"), {chart.Title}) : chart.Title);
            WriteLineChart(Out, chart);
            Out.Close("figure");
        }
        Out.Close("div");
        Out.Close("section");
    }

    // A table of items with the number, the name and number columns, sortable.
    void WriteItemTable(const std::string& id, int count, const std::vector<Column>& columns,
                        const std::function<std::string(int)>& name) {
        // Shared by engines, beams and launchers. The two leading columns get no flags in
        // HeaderRow and are therefore sortable.
        Out.Open("div", {{"class", "scroll"}});
        Out.Open("table", {{"id", id}, {"class", "sortable"}});
        HeaderRow(Out, {TextUtf8("N°"), TextUtf8("Nome")}, columns);
        Out.Open("tbody");
        for (int n = 1; n <= count; ++n) {
            Out.Open("tr");
            Out.Element("td", {{"class", "n"}}, Num(n));
            // A record without a name gets an empty cell here; no link is made from it, so it
            // needs no "#N" in its place.
            Out.Element("th", {{"scope", "row"}, {"class", "name"}}, name(n));
            NumberCells(Out, columns, n);
            Out.Close("tr");
        }
        Out.Close("tbody");
        Out.Close("table");
        Out.Close("div");
    }

    // Record has to be named at the call, because it cannot be deduced from a lambda passed as a
    // std::function. The record function must return a reference into the list: a reference bound
    // to a returned copy would dangle.
    template <typename Record>
    void WritePowerChart(const std::string& title, const std::string& costLabel, int count,
                         const std::function<const Record&(int)>& record, const std::function<long long(int)>& cost) {
        ScatterChart chart;
        chart.Title = title;
        chart.XLabel = costLabel;
        chart.YLabel = TextUtf8("Potenza");
        ScatterSeries damage{TextUtf8("Forza distruttiva"), true, {}};
        ScatterSeries kill{TextUtf8("Radiazioni mortali"), false, {}};
        for (int n = 1; n <= count; ++n) {
            // Each weapon gives two points at the same x, its cost: a square at its damage power
            // and a circle at its kill power. Both carry the weapon's number as label, which leads
            // back to its row in the table above the chart.
            damage.Points.push_back({static_cast<double>(cost(n)), static_cast<double>(record(n).DamagePower()), Num(n)});
            kill.Points.push_back({static_cast<double>(cost(n)), static_cast<double>(record(n).KillPower()), Num(n)});
        }
        chart.Series = {damage, kill};
        Out.Open("figure");
        Out.Element("figcaption", title);
        WriteScatterChart(Out, chart);
        Out.Close("figure");
    }

    void WriteWeapons() {
        Out.Open("section", {{"id", "beams"}});
        Out.Element("h2", TextUtf8("Armi a raggi"));
        // The explicit reference type is what WritePowerChart requires of its record function,
        // besides saving a copy for each cell.
        const auto beam = [this](int n) -> const BeamRecord& { return List.Beams[static_cast<std::size_t>(n)]; };
        // The two power columns have an empty title because their headers are already the full
        // names, so no abbr is written for them.
        WriteItemTable("beam-table", BeamCount,
                       {{Utf8(C_("intestazione", "Tec.")), TextUtf8("Tecnologia"), [=](int n) { return beam(n).TechLevel(); }},
                        {Utf8(C_("intestazione", "Costo")), TextUtf8("Costo (MC)"), [=](int n) { return beam(n).Cost(); }},
                        {Utf8(C_("intestazione", "Massa")), TextUtf8("Massa (KT)"), [=](int n) { return beam(n).Mass(); }},
                        {TextUtf8("Forza distruttiva"), {}, [=](int n) { return beam(n).DamagePower(); }},
                        {TextUtf8("Radiazioni mortali"), {}, [=](int n) { return beam(n).KillPower(); }},
                        {Utf8(C_("intestazione", "Tri")), TextUtf8("Tritanio (KT)"), [=](int n) { return beam(n).Tritanium(); }},
                        {Utf8(C_("intestazione", "Dur")), TextUtf8("Duranio (KT)"), [=](int n) { return beam(n).Duranium(); }},
                        {Utf8(C_("intestazione", "Mol")), TextUtf8("Molibdeno (KT)"), [=](int n) { return beam(n).Molybdenum(); }}},
                       [&](int n) { return ItemName(beam(n)); });
        WritePowerChart<BeamRecord>(TextUtf8("Potenza delle armi a raggi rispetto al costo"), TextUtf8("Costo (MC)"), BeamCount, beam,
                                    [=](int n) { return beam(n).Cost(); });
        Out.Close("section");

        Out.Open("section", {{"id", "torpedoes"}});
        Out.Element("h2", TextUtf8("Lancia-siluri"));
        const auto torpedo = [this](int n) -> const TorpedoRecord& { return List.Torpedoes[static_cast<std::size_t>(n)]; };
        // Launcher and torpedo have separate costs, each with a column and a title that tells
        // which one is meant.
        WriteItemTable("torpedo-table", TorpedoCount,
                       {{Utf8(C_("intestazione", "Tec.")), TextUtf8("Tecnologia"), [=](int n) { return torpedo(n).TechLevel(); }},
                        {Utf8(C_("intestazione", "Costo")), TextUtf8("Costo del lancia-siluri (MC)"), [=](int n) { return torpedo(n).LauncherCost(); }},
                        {Utf8(C_("intestazione", "Siluro")), TextUtf8("Costo di ogni siluro (MC)"), [=](int n) { return torpedo(n).TorpedoCost(); }},
                        {Utf8(C_("intestazione", "Massa")), TextUtf8("Massa (KT)"), [=](int n) { return torpedo(n).Mass(); }},
                        {TextUtf8("Forza distruttiva"), {}, [=](int n) { return torpedo(n).DamagePower(); }},
                        {TextUtf8("Radiazioni mortali"), {}, [=](int n) { return torpedo(n).KillPower(); }},
                        {Utf8(C_("intestazione", "Tri")), TextUtf8("Tritanio (KT)"), [=](int n) { return torpedo(n).Tritanium(); }},
                        {Utf8(C_("intestazione", "Dur")), TextUtf8("Duranio (KT)"), [=](int n) { return torpedo(n).Duranium(); }},
                        {Utf8(C_("intestazione", "Mol")), TextUtf8("Molibdeno (KT)"), [=](int n) { return torpedo(n).Molybdenum(); }}},
                       [&](int n) { return ItemName(torpedo(n)); });
        // Plotted against the cost of a single torpedo, not that of the launcher, so the
        // horizontal positions match the table's fourth column with values and not its launcher
        // cost.
        WritePowerChart<TorpedoRecord>(TextUtf8("Potenza dei siluri rispetto al costo di ogni siluro"),
                                       TextUtf8("Costo di ogni siluro (MC)"), TorpedoCount, torpedo,
                                       [=](int n) { return torpedo(n).TorpedoCost(); });
        Out.Close("section");
    }

    // Held by reference and not copied, so the source must outlive the Page.
    const PageSource& Source;
    const ShipListData& List;
    // Indexed by hull number; entry 0 is never filled and keeps its empty Uri.
    std::array<Picture, HullCount + 1> Pictures;
    HtmlWriter Out;
};

}  // namespace

// Hull 7 gives "hull-7". The table's rows use "hull-row-7", so the two ids of one hull do not
// clash.
std::string HullCardId(int hull) { return "hull-" + std::to_string(hull); }

// The Page lives until the end of this statement, and the string it returns holds no reference to
// it or to the source.
std::string ShipListPage(const PageSource& source) { return Page(source).Write(); }

}  // namespace web_page
