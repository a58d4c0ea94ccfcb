// The page of a list: every hull, engine and weapon in its tables and cards, the texts of
// the list escaped, the abilities of HOST 3.22 or the functions of a PHost game as the
// editor words them, the interface language, and nothing that reaches outside the file.
#include "web_page/ship_list_page.h"

#include <gtest/gtest.h>

#include <regex>

#include "i18n/translate.h"
#include "page_fixture.h"
#include "shiplist/checksum.h"
#include "shiplist/hull_function_text.h"

namespace {

using page_fixture::Count;
using page_fixture::SampleList;

class Page : public ::testing::Test {
protected:
    void SetUp() override { i18n::SetInterfaceLanguage("it"); }
    void TearDown() override { i18n::ResetInterfaceLanguage(); }
};

TEST_F(Page, HoldsEveryItemOnceInItsTableAndEveryHullCard) {
    const std::string page = SampleList().Page();
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"it\">", 0), 0u);
    EXPECT_EQ(Count(page, "<tr id=\"hull-row-"), HullCount);
    EXPECT_EQ(Count(page, "<article class=\"card\" id=\"hull-"), HullCount);
    for (const int hull : {1, 58, 105}) {
        EXPECT_NE(page.find("<tr id=\"hull-row-" + std::to_string(hull) + "\">"), std::string::npos) << hull;
        EXPECT_NE(page.find("href=\"#hull-" + std::to_string(hull) + "\""), std::string::npos) << hull;
    }
    // Every table has its headers as th with a scope, and the rows of the item tables.
    const std::pair<const char*, int> tables[] = {
        {"hull-table", HullCount}, {"race-table", HullCount}, {"engine-table", EngineCount},
        {"beam-table", BeamCount}, {"torpedo-table", TorpedoCount}};
    for (const auto& [id, rows] : tables) {
        const std::size_t start = page.find("<table id=\"" + std::string(id) + "\"");
        ASSERT_NE(start, std::string::npos) << id;
        const std::string table = page.substr(start, page.find("</table>", start) - start);
        EXPECT_EQ(Count(table, "<tbody>"), 1) << id;
        EXPECT_EQ(Count(table.substr(table.find("<tbody>")), "<tr"), rows + (std::string(id) == "race-table")) << id;
        EXPECT_EQ(Count(table, "<th>"), 0) << id << ": a header without scope";
    }
    // One line of the fuel chart for each engine, on each scale.
    EXPECT_EQ(Count(page, "<polyline "), 2 * EngineCount);
}

TEST_F(Page, NeedsNothingOutsideTheFile) {
    const std::string page = SampleList().Page();
    // Every address is a place in the page or data; the only URL is SVG's name space.
    const std::regex address("(src|href)=\"([^\"]*)\"");
    int addresses = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), address); it != std::sregex_iterator(); ++it, ++addresses) {
        const std::string value = (*it)[2];
        EXPECT_TRUE(value.rfind("#", 0) == 0 || value.rfind("data:", 0) == 0) << value;
    }
    EXPECT_GT(addresses, 3 * HullCount);
    EXPECT_EQ(Count(page, "http"), Count(page, "xmlns=\"http://www.w3.org/2000/svg\"") + Count(page, "http-equiv"));
    EXPECT_NE(page.find("http-equiv=\"Content-Security-Policy\" content=\"default-src &#39;none&#39;; img-src data:;"),
              std::string::npos);
    // Every picture is a PNG, and has its text.
    EXPECT_EQ(Count(page, "<img class=\"hull\" src=\"data:image/png;base64,iVBORw0KGgo"), 2 * HullCount);
    EXPECT_EQ(Count(page, "alt=\"Immagine dello scafo "), 2 * HullCount);
}

TEST_F(Page, TextsOfTheListAreEscaped) {
    auto list = SampleList();
    list.List.Hulls[3].SetName("<b>A&B \"C\" 'D'</b>");
    list.List.Hulls[4].SetName(std::string("NUL\0HULL", 8));
    list.List.RaceNames[2] = "Fed\x82ration <x>";
    list.List.Engines[1].SetName("Warp \xF8 <drive>");
    const std::string page = list.Page("<folder & co>");
    EXPECT_EQ(page.find("<b>A&B"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;A&amp;B &quot;C&quot; &#39;D&#39;&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(page.find("NUL\uFFFDHULL"), std::string::npos);
    EXPECT_NE(page.find("Fedération &lt;x&gt;"), std::string::npos);
    EXPECT_NE(page.find("Warp ° &lt;drive&gt;"), std::string::npos);
    EXPECT_NE(page.find("<title>Lista navi: &lt;folder &amp; co&gt;</title>"), std::string::npos);
    EXPECT_EQ(page.find("<x>"), std::string::npos);
    EXPECT_EQ(page.find("<folder"), std::string::npos);
}

// A record of zero bytes (the end of a cut HULLSPEC.DAT, an engine never filled in): its
// name's NUL bytes pad it as blanks do, so the page shows an empty name.
TEST_F(Page, ARecordOfZerosHasAnEmptyName) {
    auto list = SampleList();
    list.List.Hulls[104].Bytes.fill(0);
    list.List.Engines[9].Bytes.fill(0);
    list.List.Hulls[3].SetName(std::string("TAIL\0\0\0", 7));
    const std::string page = list.Page("x");
    EXPECT_EQ(page.find("\uFFFD"), std::string::npos);
    EXPECT_NE(page.find("<h3>104. </h3>"), std::string::npos);
    EXPECT_NE(page.find("<h3>3. TAIL</h3>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"#hull-104\">#104</a>"), std::string::npos) << "a link has a text";
    EXPECT_EQ(page.find("<a href=\"#hull-104\"></a>"), std::string::npos);
}

// The text between a hull's card start and its end.
std::string Card(const std::string& page, int hull) {
    const std::size_t start = page.find("id=\"hull-" + std::to_string(hull) + "\"");
    return page.substr(start, page.find("</article>", start) - start);
}

TEST_F(Page, HostAbilitiesByTheHullsPlaceAndTheirSwitches) {
    auto list = SampleList();
    list.List.HostConfig.fill(0);
    list.List.HostConfig[290 / 2] = 1;  // hyperjump on
    const std::string page = list.Page();
    EXPECT_NE(page.find("HOST 3.22"), std::string::npos);
    const struct {
        int Hull;
        std::vector<std::string> Lines;
    } cases[] = {
        {44, {"Dispositivo di occultamento", "Acceleratore gravitonico"}},
        {51, {"Dispositivo di salto iperspaziale"}},
        {3, {"Riscalda i pianeti fino a 50°C (spenta in HCONFIG.HST)"}},
        {10, {}},
    };
    for (const auto& c : cases) {
        const std::string card = Card(page, c.Hull);
        const std::string abilities = card.substr(card.find("Abilità speciali (HOST 3.22)</h4>"));
        EXPECT_EQ(Count(abilities, "<li>"), static_cast<int>(c.Lines.size())) << c.Hull;
        for (const std::string& line : c.Lines) EXPECT_NE(abilities.find("<li>" + line + "</li>"), std::string::npos) << line;
        if (c.Lines.empty()) {
            EXPECT_NE(abilities.find("</h4>\n<p>nessuna</p>"), std::string::npos) << abilities;
        }
    }
}

TEST_F(Page, PhostFunctionsWithLevelsAndRacesAsTheEditorWordsThem) {
    const auto list = SampleList("sample-phost");
    ASSERT_TRUE(list.HullFunctions.PhostGame);
    const std::string page = list.Page();
    EXPECT_NE(page.find("PHost, funzioni degli scafi da HULLFUNC.TXT"), std::string::npos);
    EXPECT_EQ(page.find("HOST 3.22"), std::string::npos);
    // The Black Gale (45): fuel-free cloaking from level 2 for every race.
    const std::string card = Card(page, 45);
    EXPECT_NE(card.find("<li>Occultamento senza carburante, dal livello 2</li>"), std::string::npos) << card;
    // The big freighters tow for their builders only. Towing is one of the functions that
    // PHost's configuration also gives, but the file's whole list ("- +1 +2 ...") names
    // every race, so the configuration decides nothing and the line names the builders,
    // as the editor's frame does.
    const std::string freighter = Card(page, 2);
    const std::string builders = platform::Cp437ToUtf8(
        HullFunctionRacesText(0x0A46, false, list.List.RaceNames, RaceForm::Name));
    EXPECT_NE(freighter.find("<li>Raggio traente \u2014 " + builders + "</li>"), std::string::npos) << freighter;
}

TEST_F(Page, ChecksumStateAndMissingPictures) {
    auto list = SampleList();
    list.Pictures.clear();
    // The sum of the list as it stands, an edit included: one byte of a name one lower.
    list.List.Hulls[1].Bytes[0] -= 1;
    const std::string page = list.Page();
    EXPECT_NE(page.find(std::to_string(ExpectedChecksum - 1) + " (richiesto " + std::to_string(ExpectedChecksum) +
                        "): Il checksum è troppo basso"),
              std::string::npos);
    EXPECT_EQ(Count(page, "<img"), 0);
    EXPECT_EQ(Count(page, "Immagine non disponibile"), 2 * HullCount);
    EXPECT_NE(page.find("nessuna: la cartella non ha RESOURCE.PLN"), std::string::npos);
    list.List.Hulls[1].Bytes[0] += 2;
    EXPECT_NE(list.Page().find("Il checksum è troppo alto"), std::string::npos);
    list.List.Hulls[1].Bytes[0] -= 1;
    EXPECT_NE(list.Page().find("Il checksum è ok!"), std::string::npos);
}

TEST_F(Page, InTheInterfaceLanguage) {
    for (const std::string code : {"en", "de"}) {
        ASSERT_EQ(i18n::SetInterfaceLanguage(code), code) << "the build compiles po/" << code << ".po";
        const std::string page = SampleList().Page();
        EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"" + code + "\">", 0), 0u) << code;
        EXPECT_NE(page.find(">" + i18n::TextUtf8("Schede degli scafi") + "<"), std::string::npos) << code;
        for (const char* italian : {"Schede degli scafi", "Dispositivo di occultamento", "Tubi lancia-siluri"})
            EXPECT_EQ(page.find(italian), std::string::npos) << code << ": " << italian;
    }
}

}  // namespace
