// The page in a real browser (headless Chromium): it loads without an error and without
// asking for anything outside the file, holds every hull, sorts by a click on a header,
// filters by name, keeps its tables without script, fits a phone's width and a printed
// page, and gives the screenshots of the page (build/web-page-screens/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "browser/chromium.h"
#include "i18n/translate.h"
#include "page_fixture.h"

namespace {

namespace fs = std::filesystem;
using browser::Chromium;
using browser::Json;

// Gives each test a freshly written page in its own folder. Every test starts its own Chromium, so
// viewport, emulated media and sort order do not pass from one to the next.
class PageInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kyrel-page-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
        // The language is set before the page is made, since the load test expects the document to
        // be marked "it". TearDown resets it, so that the choice does not outlast the test.
        i18n::SetInterfaceLanguage("it");
        WritePage(page_fixture::SampleList("sample-phost").Page("sample-phost"));
    }
    void TearDown() override {
        i18n::ResetInterfaceLanguage();
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    void WritePage(const std::string& page) {
        // The stream closes at the end of the function, so the file is complete before a browser
        // opens it.
        std::ofstream out(PagePath(), std::ios::binary | std::ios::trunc);
        out << page;
    }
    std::string PagePath() const { return (Folder / "shiplist.html").string(); }
    void Viewport(Chromium& browser, int width, int height, bool mobile = false) {
        // With a scale factor of 1, one CSS pixel is one pixel of a screenshot.
        browser.Call("Emulation.setDeviceMetricsOverride",
                     {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", mobile}});
    }
    // The texts of a column of the hull table, top to bottom.
    static std::vector<std::string> Column(Chromium& browser, int column) {
        // The rows are read in document order, so the list shows the current sorting; hidden rows
        // are included. The index counts from 0, while nth-child in the selectors counts from 1:
        // column 4 belongs to the header nth-child(5).
        const Json values = browser.Evaluate(
            "Array.from(document.querySelectorAll('#hull-table tbody tr'), r => r.cells[" + std::to_string(column) +
            "].textContent.trim())");
        return values.get<std::vector<std::string>>();
    }
    // Clicks the middle of the element that selector finds, scrolled into view.
    static void ClickOn(Chromium& browser, const std::string& selector) {
        // Scrolling comes before measuring, because the rectangle is relative to the viewport, as
        // are the coordinates of Click. The selector is put between single quotes and must not
        // contain one. If it finds nothing, the script throws and Evaluate passes that on as an
        // exception.
        const Json point = browser.Evaluate("(() => { const e = document.querySelector('" + selector +
                                            "'); e.scrollIntoView({block: 'center'}); const r = "
                                            "e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
        browser.Click(point[0].get<double>(), point[1].get<double>());
    }
    fs::path Folder;
};

TEST_F(PageInBrowser, LoadsWithoutAnErrorAndHoldsEveryHull) {
    Chromium browser;
    Viewport(browser, 1280, 900);
    browser.Open(PagePath());
    EXPECT_EQ(browser.Evaluate("document.documentElement.lang"), "it");
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#hull-table tbody tr').length"), HullCount);
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('article.card').length"), HullCount);
    // Every picture decoded, with its text.
    EXPECT_EQ(browser.Evaluate("Array.from(document.images).filter(i => i.complete && i.naturalWidth == 105 && "
                               "i.alt.length > 0).length"),
              2 * HullCount);
    // The browser did not have to mend the markup: what it parsed has the writer's rows.
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('table th:not([scope])').length"), 0);
    // The counterpart is the test without script, where the filter must not be displayed.
    EXPECT_EQ(browser.Evaluate("document.querySelector('.filter').hidden"), false);
    // Problems holds what has been read from the pipe so far. Each Evaluate above also took in the
    // events sent before its answer, those of the load among them.
    EXPECT_EQ(browser.Problems(), std::vector<std::string>{});
}

TEST_F(PageInBrowser, AClickOnAHeaderSortsTheTableAndASecondTurnsItRound) {
    Chromium browser;
    Viewport(browser, 1280, 900);
    browser.Open(PagePath());
    // Compared as numbers, because as text "100" would come before "20". A cell that does not
    // start with a number makes stol throw and fails the test.
    const auto numbers = [](const std::vector<std::string>& texts) {
        std::vector<long> values;
        for (const std::string& text : texts) values.push_back(std::stol(text));
        return values;
    };
    // Column 4 is the mass.
    ClickOn(browser, "#hull-table thead th:nth-child(5)");
    std::vector<long> mass = numbers(Column(browser, 4));
    // An assertion that stops the test, since front and back below need a list that is not empty.
    ASSERT_EQ(mass.size(), static_cast<std::size_t>(HullCount));
    EXPECT_TRUE(std::is_sorted(mass.begin(), mass.end()));
    // A column of equal values would count as sorted in both directions; this makes sure the order
    // means something.
    EXPECT_LT(mass.front(), mass.back());
    EXPECT_EQ(browser.Evaluate("document.querySelector('#hull-table thead th:nth-child(5)').getAttribute('aria-sort')"),
              "ascending");
    ClickOn(browser, "#hull-table thead th:nth-child(5)");
    mass = numbers(Column(browser, 4));
    // Sorted when read from the end, so equal masses may stand next to each other here too.
    EXPECT_TRUE(std::is_sorted(mass.rbegin(), mass.rend()));
    // By name, as the browser orders words; then back by number.
    ClickOn(browser, "#hull-table thead th:nth-child(3)");
    // The check uses the browser's own localeCompare, as a byte comparison in C++ could order
    // accented letters or punctuation differently. The first name has no predecessor and passes by
    // i == 0.
    EXPECT_EQ(browser.Evaluate("(() => { const n = Array.from(document.querySelectorAll('#hull-table tbody th'), "
                               "c => c.textContent.trim().toLowerCase()); return n.every((v, i) => i == 0 || "
                               "n[i - 1].localeCompare(v) <= 0); })()"),
              true);
    ClickOn(browser, "#hull-table thead th:nth-child(1)");
    const std::vector<long> order = numbers(Column(browser, 0));
    // The first column must run from 1 to HullCount without a gap, which also shows that no row
    // was lost or doubled by the sorting.
    for (int i = 0; i < HullCount; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i + 1);
    // The picture column does not sort.
    ClickOn(browser, "#hull-table thead th:nth-child(2)");
    // The table was in number order before the click, so any sorting by pictures that moved a row
    // would show.
    EXPECT_EQ(numbers(Column(browser, 0)), order);
    EXPECT_EQ(browser.Problems(), std::vector<std::string>{});
}

TEST_F(PageInBrowser, TheFilterShowsTheHullsWhoseNameHoldsTheText) {
    Chromium browser;
    Viewport(browser, 1280, 900);
    browser.Open(PagePath());
    // The click gives the field the focus; insertText types into whatever has it.
    ClickOn(browser, "#hull-filter");
    browser.Call("Input.insertText", {{"text", "cruiser"}});
    const Json shown = browser.Evaluate(
        "Array.from(document.querySelectorAll('#hull-table tbody tr')).filter(r => !r.hidden).map(r => "
        "r.querySelector('.name').textContent)");
    // Without a row the loop below would check nothing and pass. The next check makes sure that
    // the filter hid something.
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), static_cast<std::size_t>(HullCount));
    // The text was typed in small letters and the names are in capitals, so this also shows that
    // case does not matter.
    for (const Json& name : shown) EXPECT_NE(name.get<std::string>().find("CRUISER"), std::string::npos) << name;
    // Setting value from a script fires no input event, so the event is sent by hand to make the
    // filter run again.
    browser.Evaluate("(() => { const f = document.getElementById('hull-filter'); f.value = ''; "
                     "f.dispatchEvent(new Event('input')); })()");
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#hull-table tbody tr:not([hidden])').length"), HullCount);
    EXPECT_EQ(browser.Problems(), std::vector<std::string>{});
}

TEST_F(PageInBrowser, WithoutScriptTheTablesAreCompleteAndTheFilterHidden) {
    Chromium browser;
    // This has to come before Open, so that the page's script does not run while it loads.
    browser.Call("Emulation.setScriptExecutionDisabled", {{"value", true}});
    browser.Open(PagePath());
    // The browser's own evaluation still runs while the page's script does not.
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#hull-table tbody tr').length"), HullCount);
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#engine-table tbody tr').length"), EngineCount);
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('.filter')).display"), "none");
    // Without script no header may carry the class sort, as a click on it would do nothing.
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('th.sort').length"), 0);
    // The log scale needs no script either.
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('figure.log-scale')).display"), "none");
    // A real mouse click works without page script, so the change of scale has to come from markup
    // and style alone.
    ClickOn(browser, "#fuel-log");
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('figure.log-scale')).display"), "block");
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('figure.linear-scale')).display"), "none");
}

TEST_F(PageInBrowser, FitsAPhoneAndAPrintedPage) {
    Chromium browser;
    // A phone: only the tables scroll sideways, inside their own box; the page does not.
    Viewport(browser, 390, 844, true);
    browser.Open(PagePath());
    // scrollWidth grows beyond the viewport when something sticks out of the page, so 390 means
    // that nothing does.
    EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), 390);
    // Printed, A4 and Letter: no navigation, and nothing wider than the printable width.
    browser.Call("Emulation.setEmulatedMedia", {{"media", "print"}});
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('nav')).display"), "none");
    for (const auto& [paper, width, height] : {std::tuple{"A4", 8.27, 11.69}, std::tuple{"Letter", 8.5, 11.0}}) {
        // Paper sizes are in inches. preferCSSPageSize is off so that the sizes given here count
        // and not one from the style sheet.
        const Json pdf = browser.Call("Page.printToPDF", {{"paperWidth", width}, {"paperHeight", height},
                                                          {"preferCSSPageSize", false}});
        const std::vector<unsigned char> bytes = browser::DecodeBase64(pdf["data"].get<std::string>());
        // Stops the test on a short answer, before the first five bytes are read below.
        ASSERT_GT(bytes.size(), 1000u) << paper;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-") << paper;
        // The printable width of the paper less the page margins of the style sheet, in CSS pixels.
        const int printable = static_cast<int>(width * 96 - 2 * 12 / 25.4 * 96);
        // This gives 703 pixels for A4 (793.92 less 90.71) and 725 for Letter (816 less 90.71),
        // cut to whole pixels. Print media is still emulated, so the print styles are laid out at
        // this width.
        Viewport(browser, printable, 1000);
        EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), printable) << paper;
    }
    EXPECT_EQ(browser.Problems(), std::vector<std::string>{});
}

TEST_F(PageInBrowser, Screenshots) {
    // The pictures go to the build folder and not to Folder, so they are still there after
    // TearDown.
    const fs::path screens = fs::path(KYREL_BINARY_DIR) / "web-page-screens";
    fs::create_directories(screens);
    Chromium browser;
    Viewport(browser, 1200, 900);
    browser.Open(PagePath());
    const std::pair<const char*, const char*> shots[] = {
        {"top", "header"},      {"hulls", "#hull-table"}, {"card", "#hull-45"},          {"races", "#races"},
        {"engines", "#engines"}, {"beams", "#beams"},     {"torpedoes", "#torpedoes"}};
    for (const auto& [name, selector] : shots) {
        // The rectangle is relative to the viewport; adding the scroll position gives the place in
        // the whole document, which the clip below needs.
        const Json box = browser.Evaluate("(() => { const r = document.querySelector('" + std::string(selector) +
                                          "').getBoundingClientRect(); return [r.left + scrollX, r.top + scrollY]; })()");
        // Ten pixels of space are left above a section; the first picture starts at the very top.
        const double top = std::string(name) == "top" ? 0 : box[1].get<double>() - 10;
        // Most sections lie below the 900 pixels of the viewport, and captureBeyondViewport lets
        // the clip reach them.
        const Json shot = browser.Call("Page.captureScreenshot",
                                       {{"format", "png"},
                                        {"captureBeyondViewport", true},
                                        {"clip", {{"x", 0}, {"y", top}, {"width", 1200}, {"height", 900}, {"scale", 1}}}});
        const std::vector<unsigned char> png = browser::DecodeBase64(shot["data"].get<std::string>());
        ASSERT_GT(png.size(), 5000u) << name;
        // A PNG starts with one byte that is not text, followed by these three letters.
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG") << name;
        std::ofstream(screens / (std::string(name) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // And the top of the page on a phone.
    Viewport(browser, 390, 844, true);
    // Without a clip the picture is the viewport itself, here 390 by 844.
    const Json phone = browser.Call("Page.captureScreenshot", {{"format", "png"}});
    const std::vector<unsigned char> png = browser::DecodeBase64(phone["data"].get<std::string>());
    ASSERT_GT(png.size(), 5000u);
    std::ofstream(screens / "phone.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // And as printed on A4: the printable width, print media.
    Viewport(browser, 703, 1000);
    // The page is still open with its phone layout replaced by the 703 pixel viewport; only the
    // media type has to change before the last picture.
    browser.Call("Emulation.setEmulatedMedia", {{"media", "print"}});
    const Json printed = browser.Call("Page.captureScreenshot", {{"format", "png"}});
    const std::vector<unsigned char> page = browser::DecodeBase64(printed["data"].get<std::string>());
    ASSERT_GT(page.size(), 5000u);
    std::ofstream(screens / "print.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(page.data()), static_cast<std::streamsize>(page.size()));
    EXPECT_EQ(browser.Problems(), std::vector<std::string>{});
}

}  // namespace
