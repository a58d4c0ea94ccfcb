/*
 * Turns one hull function grant into the two texts of its line: a label with the experience
 * levels, and the races that have it. Levels and players arrive as bit masks, and each is put into
 * the shortest wording that fits, a range for levels and a list or its complement for races.
 * HullFunctionLineWords picks the masks to tell and hands them to the other two public functions.
 */
#include "shiplist/hull_function_text.h"

#include <vector>

#include "i18n/translate.h"
#include "shiplist/hull_functions.h"

// Bit n of levels stands for level n. Every level, or none marked, leaves the name bare. Otherwise
// the lowest and highest set bits give the range: bits 1, 2 and 3 read as levels 1 to 3, when 3 is
// below the maximum.
std::string HullFunctionLevelText(const std::string& name, uint16_t levels) {
    if (levels == AllLevels || levels == 0) return name;
    // Both scans stop only at a set bit, so the zero test above has to come first.
    int first = 0, last = MaxExperienceLevel;
    while (!(levels & (1u << first))) ++first;
    while (!(levels & (1u << last))) --last;
    // Tested before the single level case, so the maximum level alone also reads "from".
    if (last == MaxExperienceLevel) return i18n::Format(_("%1, dal livello %2"), {name, std::to_string(first)});
    if (first == last) return i18n::Format(_("%1, solo al livello %2"), {name, std::to_string(first)});
    return i18n::Format(_("%1, livelli da %2 a %3"), {name, std::to_string(first), std::to_string(last)});
}

namespace {

std::string RaceText(int player, const std::array<std::string, RaceCount + 1>& raceNames, RaceForm form) {
    std::string name = raceNames[static_cast<std::size_t>(player)];
    // The size test keeps a name that is just "The " from being cut to nothing.
    if (form == RaceForm::ShortName && name.size() > 4 && (name.compare(0, 4, "The ") == 0)) name.erase(0, 4);
    // A race without a name falls back to its number, so the list has no blank entry.
    if (form == RaceForm::Number || name.empty()) return std::to_string(player);
    return name;
}

}  // namespace

std::string HullFunctionRacesText(uint16_t players, bool shipTarget,
                                  const std::array<std::string, RaceCount + 1>& raceNames, RaceForm form,
                                  bool nameAll) {
    std::vector<int> in, out;
    // Players count from 1; bit 0 is not looked at.
    for (int p = 1; p <= RaceCount; ++p) ((players >> p) & 1 ? in : out).push_back(p);
    if (out.empty()) return shipTarget ? _("alle navi nuove di ogni razza") : nameAll ? _("tutte le razze") : std::string();
    // The shorter side is listed: with 2 races out and more in, the text names the 2 exceptions. A
    // tie lists those included.
    const bool byExclusion = out.size() < in.size();
    std::string list;
    for (const int p : byExclusion ? out : in) list += (list.empty() ? "" : ", ") + RaceText(p, raceNames, form);
    std::string text;
    if (byExclusion && form == RaceForm::Number)
        text = i18n::Format(_("tutte tranne le razze %1"), {list});
    else if (byExclusion)
        text = i18n::Format(_("tutte tranne %1"), {list});
    else if (form == RaceForm::Number)
        text = i18n::Format(_("razze %1"), {list});
    else
        text = list;
    return shipTarget ? i18n::Format(_("alle navi nuove di: %1"), {text}) : text;
}

HullFunctionWords HullFunctionLineWords(const ShownHullFunction& grant, bool configKnown,
                                        const std::array<std::string, RaceCount + 1>& raceNames, RaceForm form) {
    HullFunctionWords words;
    words.Label = HullFunctionLevelText(HullFunctionDisplayName(grant.Function), grant.Levels);
    // Without pconfig.src the players the configuration adds are not known: the line
    // says so and shows what the file adds and takes away.
    if (grant.ConfigDependent && !configKnown) {
        words.Label += " " + _("(dipende dalla configurazione)");
        // nameAll is true here, since a full mask would otherwise leave nothing after the colon.
        if ((grant.Players & AllPlayers) != 0)
            words.Races = i18n::Format(_("aggiunta a: %1"), {HullFunctionRacesText(grant.Players, false, raceNames, form, true)});
        if ((grant.Removed & AllPlayers) != 0)
            words.Races += (words.Races.empty() ? "" : "; ") +
                           i18n::Format(_("tolta a: %1"), {HullFunctionRacesText(grant.Removed, false, raceNames, form, true)});
        return words;
    }
    // A function the file took from everyone (shown because the configuration would give
    // it otherwise) says so: an empty races text would read as "every race".
    if ((grant.Effective & AllPlayers) == 0) {
        words.Races = i18n::Format(_("tolta a: %1"), {HullFunctionRacesText(grant.Removed, false, raceNames, form, true)});
        return words;
    }
    words.Races = HullFunctionRacesText(grant.Effective, grant.ShipTarget, raceNames, form);
    return words;
}
