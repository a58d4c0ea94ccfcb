// The hull functions of a PHost game, read from hullfunc.txt or shiplist.txt.
//
// The evaluation follows PHost 4.0i and later: statements add up (an action changes only
// the players it names), Level restricts the one action after it, Initialize throws away
// what came before, a file without Initialize works on top of the standard set. In
// RacesAllowed players are taken to play the race of their own number (PHost's default
// PlayerRace), as the editor's race boxes name them; pconfig.src is read only for what
// the configuration-derived functions depend on.
#include "shiplist/hull_functions.h"

#include <algorithm>
#include <initializer_list>

#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/file_handle.h"

// The state of the open folder. ReadHullFunctions and ResetHullFunctions replace it as a whole,
// and ShownHullFunctions(int) reads it.
HullFunctionState HullFunctions;

namespace {

// clang-format off
constexpr std::array<BasicHullFunction, BasicHullFunctionCount> BasicHullFunctions = {{
    {0,  "Alchemy",               N_("Alchimia: minerali dai viveri"),              {105}, false},
    {1,  "Refinery",              N_("Raffineria: carburante da minerali e viveri"), {104}, false},
    {2,  "AdvancedRefinery",      N_("Raffineria avanzata: carburante dai minerali"), {97}, false},
    {3,  "HeatsTo50",             N_("Riscalda i pianeti fino a 50°F"),             {3}, false},
    {4,  "CoolsTo50",             N_("Raffredda i pianeti fino a 50°F"),            {8}, false},
    {5,  "HeatsTo100",            N_("Riscalda i pianeti fino a 100°F"),            {64}, false},
    {6,  "Hyperdrive",            N_("Salto iperspaziale"),                         {51, 77, 87}, false},
    {7,  "Gravitonic",            N_("Acceleratore gravitonico"),                   {44, 45, 46}, false},
    {8,  "ScansAllWormholes",     N_("Rileva tutti i wormhole"),                    {3}, false},
    {9,  "Gambling",              N_("Nave casinò: soldi dai coloni a bordo"),      {42}, false},
    {10, "AntiCloak",             N_("Dispositivo anti-occultamento"),              {7}, false},
    {11, "ImperialAssault",       N_("Assalto imperiale"),                          {69}, false},
    {12, "Chunneling",            N_("Transwarp chunneling"),                       {56}, false},
    {13, "Ramscoop",              N_("Produce carburante viaggiando"),              {96}, false},
    {14, "FullBioscan",           N_("Bioscanner completo sui pianeti"),            {84}, false},
    {15, "AdvancedCloak",         N_("Occultamento senza carburante"),              {29, 31}, false},
    {16, "Cloak",                 N_("Dispositivo di occultamento"),
         {21, 22, 25, 26, 27, 28, 32, 33, 36, 38, 43, 44, 45, 46, 47}, false},
    {17, "Bioscan",               N_("Bioscanner parziale sui pianeti"),            {9, 96}, false},
    {18, "GloryDeviceLowDamage",  N_("Dispositivo Glory (10% di danni propri)"),    {41}, false},
    {19, "GloryDeviceHighDamage", N_("Dispositivo Glory (20% di danni propri)"),    {39}, false},
    {20, "Unclonable",            N_("Non clonabile"),                              {}, false},
    {21, "CloneOnce",             N_("Clonabile una sola volta"),                   {}, false},
    {22, "Ungiveable",            N_("Non cedibile"),                               {}, false},
    {23, "GiveOnce",              N_("Cedibile una sola volta"),                    {}, false},
    {24, "Level2Tow",             N_("Raggio traente potenziato"),                  {}, false},
    {25, "Tow",                   N_("Raggio traente"),                             {}, true},
    {26, "ChunnelSelf",           N_("Chunnel di sé stessa"),                       {}, false},
    {27, "ChunnelOthers",         N_("Chunnel di altre navi"),                      {}, false},
    {28, "ChunnelTarget",         N_("Punto d'arrivo di un chunnel"),               {}, false},
    {29, "PlanetImmunity",        N_("Immune agli attacchi dei pianeti"),           {69}, true},
    {30, "OreCondenser",          N_("Concentra i minerali del pianeta"),           {}, false},
    {31, "Boarding",              N_("Abbordaggio"),                                {}, true},
    {32, "AntiCloakImmunity",     N_("Immune all'anti-occultamento"),               {}, true},
    {33, "Academy",               N_("Accademia: esperienza quadrupla"),            {}, false},
    {34, "Repairs",               N_("Ripara altre navi"),                          {}, false},
    {35, "FullWeaponry",          N_("Tutte le armi anche se danneggiata"),         {}, true},
    {36, "HardenedEngines",       N_("Motori rinforzati"),                          {}, false},
    {37, "Commander",             N_("Nave comando"),                               {}, false},
    {38, "IonShield",             N_("Scudo contro le tempeste ioniche"),           {}, false},
    {39, "HardenedCloak",         N_("Occultamento anche se danneggiata"),          {}, false},
    {40, "AdvancedAntiCloak",     N_("Anti-occultamento avanzato"),                 {}, false},
}};
// clang-format on

struct KeywordName {
    std::string_view Name;
    HullFunctionKeyword Keyword;
};
// No two of these words share a first letter, so even "H = 5" is clear. ReadStatement goes through
// all of them without stopping, so if a new word shared its beginning with another, the later
// entry would win.
constexpr std::array<KeywordName, 7> Keywords = {{
    {"Initialize", HullFunctionKeyword::Initialize},
    {"Hull", HullFunctionKeyword::Hull},
    {"Function", HullFunctionKeyword::Function},
    {"AssignTo", HullFunctionKeyword::AssignTo},
    {"Level", HullFunctionKeyword::Level},
    {"RacesAllowed", HullFunctionKeyword::RacesAllowed},
    {"PlayersAllowed", HullFunctionKeyword::PlayersAllowed},
}};

// Numbers of the file are read up to this value; anything larger counts as this.
constexpr int NumberCeiling = 1000000;
// Function ids PHost and add-ons may use.
constexpr int HighestFunctionId = 32767;
// A word of the file quoted in a message is cut to this many characters.
constexpr std::size_t QuotedLength = 24;

// Compares with fixed characters, so the locale plays no part and the bytes above 127 of code page
// 437 are not taken for blanks.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Changes A to Z alone; accented letters of code page 437 have to match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The result is a view into the same characters, so it must not outlive them. Text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// PHost's matching rule: a word written may be any leading part of the full word.
bool IsAbbreviationOf(std::string_view written, std::string_view full) {
    // "init" stands for Initialize, "Hulls" does not stand for Hull. Empty text matches nothing,
    // so a missing value or keyword is refused rather than taken for the first candidate.
    return !written.empty() && written.size() <= full.size() && EqualNoCase(written, full.substr(0, written.size()));
}

// Reads the digits at text[at...]; the value saturates at NumberCeiling.
int ReadNumber(std::string_view text, std::size_t& at) {
    int value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        // Capping at each digit keeps the product small: at most 1000000 * 10 + 9, which fits an
        // int however many digits the file has. The remaining digits are still passed over, so at
        // ends behind the number.
        value = std::min(NumberCeiling, value * 10 + (text[at] - '0'));
        ++at;
    }
    return value;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
}

// A fault's text: the Italian template in the interface language with %1 and %2 put in.
std::string Fault(const char* italianTemplate, std::initializer_list<std::string_view> arguments = {}) {
    return i18n::Format(i18n::TextUtf8(italianTemplate), arguments);
}

// A word of the file as a message quotes it: code page 437 to UTF-8, cut short.
std::string Quoted(std::string_view word) {
    // The cut comes before the conversion: in code page 437 a character is one byte, so none can
    // be split, as could happen in UTF-8.
    std::string cut(word.substr(0, QuotedLength));
    if (word.size() > QuotedLength) cut += "...";
    // Control bytes would disturb the terminal and the message box alike.
    for (char& c : cut)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return platform::Cp437ToUtf8(cut);
}

// --- The evaluation ----------------------------------------------------------------

struct Evaluation {
    // One run over a source. It keeps references, so the source, records, table and error list
    // must outlive it. Each statement either changes the selection below or, in Act, applies it to
    // the table.
    Evaluation(const HullFunctionSource& source, const HullRecords& records, HullFunctionTable& hulls,
               std::vector<HullFunctionError>& errors)
        : Source(source), Records(records), Hulls(hulls), Errors(errors) {}
    const HullFunctionSource& Source;
    const HullRecords& Records;
    HullFunctionTable& Hulls;
    std::vector<HullFunctionError>& Errors;
    const HullFunctionStatement* Current = nullptr;

    // The selection the statements build up (PHost's parser state).
    bool HullLineSeen = false;
    // Sorted and without duplicates once SelectHulls is done; empty when the last Hull line
    // selected nothing, and actions then change nothing.
    std::vector<int> HullSet;
    // NoFunction, no Function line so far, is a fault at the action; BadFunction was reported at
    // its own line and makes Act return silently. Function below has a meaning just with
    // HaveFunction.
    enum { NoFunction, BadFunction, HaveFunction } FunctionState = NoFunction;
    int Function = 0;
    // Holds until the next valid AssignTo; neither a new Hull nor a new Function line sets it
    // back.
    bool ShipTarget = false;
    // AllLevels also stands for "no Level waiting"; Act puts it back after every action.
    uint16_t Levels = AllLevels;
    // The line of a Level that was refused, 0 when none: the action after it is skipped,
    // never applied at every level instead of the few it was meant for.
    int RefusedLevelLine = 0;

    // A file of millions of wrong lines is told by its first faults and a count of the
    // rest, never by millions of messages.
    static constexpr std::size_t MaxErrors = 100;
    mutable std::size_t Kept = 0, Untold = 0;
    mutable int LastUntoldLine = 0;

    // With 250 faults, the first 100 are stored and the other 150 are counted;
    // EvaluateHullFunctions then adds one closing message with that count and the last line
    // concerned. The counters are mutable because this method is const.
    void Error(std::string fault) const {
        const int line = Current != nullptr ? Current->Line : 0;
        if (Kept >= MaxErrors) {
            ++Untold;
            LastUntoldLine = line;
            return;
        }
        ++Kept;
        Errors.push_back({Source.FileName, line, std::move(fault)});
    }
};

// One letter is enough, "C" or "D". Any other word leaves the table as it was.
void Initialize(Evaluation& e, std::string_view value) {
    const bool clear = IsAbbreviationOf(value, "Clear");
    const bool standard = IsAbbreviationOf(value, "Default");
    if (!clear && !standard) {
        e.Error(Fault(N_("Initialize vuole Default o Clear, non '%1'."), {Quoted(value)}));
        return;
    }
    // Clearing comes first in both cases, because LoadDefaultHullFunctions adds to what is there
    // and would double the grants. The selection of hulls, function, target and level is not
    // touched and goes on applying.
    for (auto& grants : e.Hulls) grants.clear();
    if (standard) LoadDefaultHullFunctions(e.Hulls);
}

// One entry of a Hull list into set: a number (text after it ignored), a range a-b or
// a-, "*", or the start of a hull's name (the lowest-numbered hull that matches).
void AddHullEntry(Evaluation& e, std::string_view entry, std::vector<int>& set) {
    // A faulty entry adds nothing, but the other entries of the list still count.
    entry = Trim(entry);
    if (entry.empty()) {
        e.Error(Fault(N_("Voce vuota nell'elenco degli scafi.")));
        return;
    }
    if (entry == "*") {
        for (int hull = 1; hull <= HullCount; ++hull) set.push_back(hull);
        return;
    }
    // An entry that starts with a digit is read as a number, so a hull whose name starts with one
    // cannot be selected by name. "5 - 8" gives 5 to 8, "5-" gives 5 to the last hull, and "5-x"
    // gives 5 alone, since last is still equal to first.
    if (IsDigit(entry.front())) {
        std::size_t at = 0;
        const int first = ReadNumber(entry, at);
        int last = first;
        SkipBlanks(entry, at);
        if (at < entry.size() && entry[at] == '-') {
            std::size_t after = at + 1;
            SkipBlanks(entry, after);
            if (after == entry.size())
                last = HullCount;
            else if (IsDigit(entry[after]))
                last = ReadNumber(entry, after);
        }
        // Both ends are checked before any hull goes into the set, so a range is taken whole or
        // not at all. As ReadNumber is capped, a huge number is reported as 1000000.
        for (const int hull : {first, last})
            if (hull < 1 || hull > HullCount) {
                e.Error(Fault(N_("Lo scafo %1 non esiste: gli scafi vanno da 1 a 105."), {std::to_string(hull)}));
                return;
            }
        if (first > last) {
            e.Error(Fault(N_("L'intervallo di scafi '%1' va all'indietro."), {Quoted(entry)}));
            return;
        }
        for (int hull = first; hull <= last; ++hull) set.push_back(hull);
        return;
    }
    for (int hull = 1; hull <= HullCount; ++hull) {
        // Case does not count, and records decides which names are in force: the same line can
        // select another hull once a hull has been renamed. WriteHullFunctionText replaces names
        // by numbers for this reason.
        const std::string name = e.Records[static_cast<std::size_t>(hull)].DisplayName();
        if (IsAbbreviationOf(entry, Trim(name))) {
            set.push_back(hull);
            return;
        }
    }
    e.Error(Fault(N_("Nessuno scafo ha un nome che comincia con '%1'."), {Quoted(entry)}));
}

void SelectHulls(Evaluation& e, std::string_view value) {
    // The old selection goes even when this line turns out faulty, so that the actions after it do
    // not hit the hulls of the line before.
    e.HullLineSeen = true;
    e.HullSet.clear();
    if (value.empty()) {
        e.Error(Fault(N_("Hull senza alcuno scafo.")));
        return;
    }
    // Every comma separates two entries, so "1,,3" reports an empty entry and selects 1 and 3, and
    // a comma at the end is a fault as well.
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        AddHullEntry(e, value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start),
                     e.HullSet);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // "3, 1-4" leaves 1, 2, 3, 4: each hull gets an action once, and two selections can be
    // compared as plain lists.
    std::sort(e.HullSet.begin(), e.HullSet.end());
    e.HullSet.erase(std::unique(e.HullSet.begin(), e.HullSet.end()), e.HullSet.end());
}

// An exact name wins; otherwise the first function in id order whose name starts with
// the text. An unknown name leaves no function selected, so that the actions after it
// change nothing rather than the function selected before.
void SelectFunction(Evaluation& e, std::string_view value) {
    // Bad until proved otherwise: each early return below leaves it so, and the function chosen
    // earlier is out of play.
    e.FunctionState = Evaluation::BadFunction;
    if (value.empty()) {
        e.Error(Fault(N_("Function senza alcuna funzione.")));
        return;
    }
    if (IsDigit(value.front())) {
        std::size_t at = 0;
        // Text after the number is ignored. An id missing from the table is accepted up to the
        // limit, and its grants are kept by number. The message quotes the digits as written
        // because the value itself may have been capped.
        const int id = ReadNumber(value, at);
        if (id > HighestFunctionId) {
            e.Error(Fault(N_("Il numero di funzione %1 è oltre 32767."), {Quoted(value.substr(0, at))}));
            return;
        }
        e.Function = id;
        e.FunctionState = Evaluation::HaveFunction;
        return;
    }
    const BasicHullFunction* found = nullptr;
    for (const BasicHullFunction& f : BasicHullFunctions)
        if (EqualNoCase(value, f.Name)) found = &f;
    // The table is in id order, so "Cl" gives Cloak (16), ahead of CloneOnce (21), and "Chunnel"
    // gives Chunneling (12).
    for (const BasicHullFunction& f : BasicHullFunctions)
        if (found == nullptr && IsAbbreviationOf(value, f.Name)) found = &f;
    if (found == nullptr) {
        e.Error(Fault(N_("Funzione sconosciuta: '%1'."), {Quoted(value)}));
        return;
    }
    e.Function = found->Id;
    e.FunctionState = Evaluation::HaveFunction;
}

// A wrong word leaves the target as it was, unlike a wrong Function or Level, which stop the
// actions after them.
void SelectTarget(Evaluation& e, std::string_view value) {
    if (IsAbbreviationOf(value, "Hull"))
        e.ShipTarget = false;
    else if (IsAbbreviationOf(value, "Ship"))
        e.ShipTarget = true;
    else
        e.Error(Fault(N_("AssignTo vuole Hull o Ship, non '%1'."), {Quoted(value)}));
}

// "n": level n and up; "a-b": levels a to b.
void SelectLevels(Evaluation& e, std::string_view value) {
    // A second Level before the action replaces the first, and clears a refusal too.
    e.Levels = AllLevels;
    e.RefusedLevelLine = 0;
    std::size_t at = 0;
    // With a single number last stays at the highest level: "8" sets bits 8, 9 and 10. "3-7" sets
    // bits 3 to 7, the mask 248.
    int first = -1, last = MaxExperienceLevel;
    if (at < value.size() && IsDigit(value[at])) first = ReadNumber(value, at);
    SkipBlanks(value, at);
    if (first >= 0 && at < value.size() && value[at] == '-') {
        ++at;
        SkipBlanks(value, at);
        // A "-" without a number after it gives -1, which is below first and fails the test, so
        // "3-" is refused, though "5-" is a valid range of hulls.
        last = at < value.size() && IsDigit(value[at]) ? ReadNumber(value, at) : -1;
        SkipBlanks(value, at);
    }
    if (first < 0 || at != value.size() || last < first || last > MaxExperienceLevel) {
        e.Error(Fault(N_("Livello non valido: '%1' (i livelli vanno da 0 a 10)."), {Quoted(value)}));
        // Levels is AllLevels at this point, so without this note the next action would apply at
        // every level.
        e.RefusedLevelLine = e.Current != nullptr ? e.Current->Line : 0;
        return;
    }
    uint16_t mask = 0;
    for (int level = first; level <= last; ++level) mask = static_cast<uint16_t>(mask | (1u << level));
    e.Levels = mask;
}

// The + / - list of RacesAllowed and PlayersAllowed, read left to right, each token
// overriding what the tokens before it said about the same players. A fault anywhere
// leaves the statement without effect.
bool ReadPlayerList(Evaluation& e, std::string_view value, bool races, uint16_t& allow, uint16_t& deny) {
    // Element 0 is unused, as players count from 1; setAll starts at element 1 for that reason.
    std::array<int, RaceCount + 1> state{};  // per player: 0 untouched, 1 allowed, -1 denied
    const auto setAll = [&](int to) { std::fill(state.begin() + 1, state.end(), to); };
    bool any = false;
    std::size_t at = 0;
    for (;;) {
        SkipBlanks(value, at);
        if (at >= value.size()) break;
        any = true;
        // A number without a sign counts as "+".
        int to = 1;
        const char c = value[at];
        if (c == '+' || c == '-') {
            to = c == '+' ? 1 : -1;
            ++at;
            // A sign not directly followed by a digit speaks for everybody. In "- +1 +4" the "-"
            // denies all, then 1 and 4 are allowed again: allow is 18 (bits 1 and 4) and deny
            // holds the other players. The sign and its number must touch: "+ 3" allows everybody.
            if (at >= value.size() || !IsDigit(value[at])) {
                setAll(to);
                continue;
            }
        } else if (c == '*') {
            ++at;
            setAll(1);
            continue;
        } else if (!IsDigit(c)) {
            e.Error(Fault(N_("Carattere non valido nell'elenco: '%1'."), {Quoted(value.substr(at, 1))}));
            return false;
        }
        // Tokens need no blank between them, "+1+4" is read like "+1 +4"; a comma, however, is an
        // invalid character.
        const int n = ReadNumber(value, at);
        if (races && (n < 1 || n > RaceCount + 1)) {
            e.Error(Fault(N_("La razza %1 non esiste: le razze vanno da 1 a 12."), {std::to_string(n)}));
            return false;
        }
        if (!races && (n < 1 || n > RaceCount)) {
            e.Error(Fault(N_("Il giocatore %1 non esiste: i giocatori vanno da 1 a 11."), {std::to_string(n)}));
            return false;
        }
        // Race 12 (a race without special abilities) is played by nobody under the
        // standard PlayerRace.
        if (n <= RaceCount) state[static_cast<std::size_t>(n)] = to;
    }
    if (!any) {
        e.Error(Fault(N_("Elenco di razze o giocatori vuoto.")));
        return false;
    }
    // The results are filled in once the whole list has been read without a fault. A player has
    // one state, so no bit is in both masks, and players not mentioned are in neither.
    allow = deny = 0;
    for (int p = 1; p <= RaceCount; ++p) {
        if (state[static_cast<std::size_t>(p)] > 0) allow = static_cast<uint16_t>(allow | (1u << p));
        if (state[static_cast<std::size_t>(p)] < 0) deny = static_cast<uint16_t>(deny | (1u << p));
    }
    return true;
}

void ChangeGrant(std::vector<HullFunctionGrant>& grants, int function, uint16_t levels, bool shipTarget,
                 uint16_t allow, uint16_t deny) {
    // A grant is known by its function, levels and target together, so the same function at other
    // levels is an entry of its own with its own players.
    auto grant = std::find_if(grants.begin(), grants.end(), [&](const HullFunctionGrant& g) {
        return g.Function == function && g.Levels == levels && g.ShipTarget == shipTarget;
    });
    if (grant == grants.end()) {
        // Taking a function away from a hull that does not have it makes no entry,
        // unless the configuration may give it: then the removal counts.
        const BasicHullFunction* basic = FindBasicHullFunction(function);
        // The same condition as DependsOnConfiguration, tested before there is a grant to ask
        // about.
        const bool configured = basic != nullptr && basic->ConfigDerived && !shipTarget && levels == AllLevels;
        if (allow == 0 && !configured) return;
        grants.push_back({function, levels, shipTarget, 0, 0});
        // The iterator is taken anew, since push_back may have moved the elements.
        grant = grants.end() - 1;
    }
    // With players 1 and 4 so far, allowing 2 and denying 4 leaves Players at 1 and 2 and puts 4
    // into Removed. As allow and deny share no bit, Players and Removed do not come to share one
    // either.
    grant->Players = static_cast<uint16_t>((grant->Players | allow) & ~deny);
    grant->Removed = static_cast<uint16_t>((grant->Removed | deny) & ~allow);
}

void Act(Evaluation& e, std::string_view value, bool races) {
    // Whatever becomes of the action, a Level before it was meant for it alone.
    const uint16_t levels = e.Levels;
    const int refusedLevel = e.RefusedLevelLine;
    // This must come before the first return, or a Level meant for a faulty action would restrict
    // the next good one.
    e.Levels = AllLevels;
    e.RefusedLevelLine = 0;
    uint16_t allow = 0, deny = 0;
    if (!ReadPlayerList(e, value, races, allow, deny)) return;
    if (refusedLevel != 0) {
        e.Error(Fault(N_("Azione ignorata: il Level della riga %1 non è valido."), {std::to_string(refusedLevel)}));
        return;
    }
    // What is tested is whether there was any Hull line at all. One that selected no hull was
    // reported at its own line and leaves the loop below without work.
    if (!e.HullLineSeen) {
        e.Error(Fault(N_("Manca una riga Hull prima di questa.")));
        return;
    }
    if (e.FunctionState == Evaluation::NoFunction) {
        e.Error(Fault(N_("Manca una riga Function prima di questa.")));
        return;
    }
    if (e.FunctionState == Evaluation::BadFunction) return;  // its fault is told already
    for (const int hull : e.HullSet)
        ChangeGrant(e.Hulls[static_cast<std::size_t>(hull)], e.Function, levels, e.ShipTarget, allow, deny);
}

}  // namespace

// Runs the parser of Hull lines on its own, with a source and a table that are thrown away. The
// second member is false when any entry was faulty, though the hulls of the good entries are still
// given.
HullListSelection SelectedHullsOf(std::string_view value, const HullRecords& records) {
    const HullFunctionSource none;
    HullFunctionTable unused;
    std::vector<HullFunctionError> errors;
    Evaluation e(none, records, unused, errors);
    SelectHulls(e, value);
    return {e.HullSet, errors.empty()};
}

// The id is the index, so the rows of BasicHullFunctions must stay in id order without gaps. Ids
// outside the table give null, which callers take as a function known by number alone.
const BasicHullFunction* FindBasicHullFunction(int id) {
    if (id < 0 || id >= BasicHullFunctionCount) return nullptr;
    return &BasicHullFunctions[static_cast<std::size_t>(id)];
}

std::string HullFunctionDisplayName(int id) {
    if (const BasicHullFunction* f = FindBasicHullFunction(id)) return _(f->ItalianName);
    // The number is put into the translated text, so a translation may place %1 where it likes;
    // one without %1 is shown without the number.
    std::string text = _("Funzione %1");
    const std::size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(id));
    return text;
}

namespace {

// The statement of one line (text without its line end); inSection: the line lies in the
// hullfunc section as far as the lines before it tell. A "%" line starts a section.
HullFunctionStatement ReadStatement(std::string_view text, int line, bool inSection) {
    HullFunctionStatement statement;
    statement.Line = line;
    statement.Text = text;
    // Outside the hullfunc section the line is still taken apart, but Counts tells
    // EvaluateHullFunctions to pass over it.
    statement.Counts = inSection;
    // "#" starts a comment that runs to the end of the line.
    std::string_view body = Trim(text.substr(0, text.find('#')));
    if (!body.empty() && body.front() == '%') {
        statement.Keyword = HullFunctionKeyword::Section;
        statement.Word = Trim(body.substr(1));
        // A section line counts wherever it stands, since it is what switches the hullfunc section
        // on and off.
        statement.Counts = true;
    } else if (!body.empty()) {
        // The first "=" divides the line; any further one belongs to the value. A comment has been
        // cut off by now, so "Hull # = 3" has no assignment.
        const std::size_t equals = body.find('=');
        if (equals == std::string_view::npos) {
            statement.Keyword = HullFunctionKeyword::NoAssignment;
        } else {
            const std::string_view word = Trim(body.substr(0, equals));
            statement.Word = word;
            statement.Value = Trim(body.substr(equals + 1));
            // Stays Unknown when nothing matches, also for a line such as "= 5", whose word is
            // empty.
            statement.Keyword = HullFunctionKeyword::Unknown;
            for (const KeywordName& k : Keywords)
                if (IsAbbreviationOf(word, k.Name)) statement.Keyword = k.Keyword;
        }
    }
    return statement;
}

// The top bit of an entry in Lines says whether the line counts; the other 31 bits hold the offset
// where it starts. Hence the limit on the size of a file in ParseHullFunctionText.
constexpr uint32_t CountsBit = 0x80000000u;

}  // namespace

std::size_t HullFunctionSource::LineCount() const { return Lines ? Lines->size() : 0; }

// index must be below LineCount(); it is not checked. The line is found again from its stored
// offset up to the next "\n" and parsed anew, with the same treatment of "\r" as in
// ParseHullFunctionText, so both arrive at the same statement.
HullFunctionStatement HullFunctionSource::Statement(std::size_t index) const {
    const uint32_t entry = (*Lines)[index];
    const std::size_t start = entry & ~CountsBit;
    const std::string_view bytes = *Bytes;
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view text = bytes.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return ReadStatement(text, static_cast<int>(index) + 1, (entry & CountsBit) != 0);
}

const std::string& HullFunctionSource::Text() const {
    // Static, so that the reference returned for a source without bytes stays valid after the
    // call.
    static const std::string none;
    return Bytes ? *Bytes : none;
}

std::vector<HullFunctionStatement> HullFunctionSource::Statements() const {
    std::vector<HullFunctionStatement> statements;
    statements.reserve(LineCount());
    for (std::size_t i = 0; i < LineCount(); ++i) statements.push_back(Statement(i));
    return statements;
}

bool HullFunctionSource::operator==(const HullFunctionSource& other) const {
    // Sources that share their bytes are equal by pointer, without comparing the text; others are
    // compared by content. A source that holds no bytes at all differs from one parsed from an
    // empty text.
    const auto sameBytes = Bytes == other.Bytes || (Bytes && other.Bytes && *Bytes == *other.Bytes);
    const auto sameLines = Lines == other.Lines || (Lines && other.Lines && *Lines == *other.Lines);
    return FileName == other.FileName && CrLf == other.CrLf && FinalLineEnd == other.FinalLineEnd && sameBytes &&
           sameLines;
}

// startsInSection is true for a hullfunc.txt, all of which is hull functions, and false for a
// shiplist.txt, where statements count after a "% hullfunc" line.
HullFunctionSource ParseHullFunctionText(std::string_view input, const std::string& fileName,
                                         bool startsInSection) {
    HullFunctionSource source;
    source.FileName = fileName;
    // Each line is its start (and whether it counts) alone; its statement is read again
    // when it is needed. Files beyond 2 GB do not fit that and are cut there.
    if (input.size() >= CountsBit) input = input.substr(0, CountsBit - 1);
    // The text is copied and the source shares the copy, so the caller's input may go away after
    // the call.
    auto owned = std::make_shared<const std::string>(input);
    const std::string_view bytes = *owned;
    source.Bytes = owned;
    auto lines = std::make_shared<std::vector<uint32_t>>();
    lines->reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    bool inSection = startsInSection;
    std::size_t start = 0;
    int line = 0;
    // Text that ends with "\n" gives no empty line after it, and empty text gives no line at all,
    // the same as SplitLines of the writer.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool hasEnd = end != std::string_view::npos;
        if (!hasEnd) end = bytes.size();
        std::string_view text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            if (line == 0) source.CrLf = true;
        }
        // Overwritten at each line, so what remains is the answer for the last one. CrLf, on the
        // other hand, is settled by the first line.
        source.FinalLineEnd = hasEnd;
        ++line;
        const HullFunctionStatement statement = ReadStatement(text, line, inSection);
        // The name must be whole, though its case does not count. The new value applies from the
        // next line on; the section line itself counts in either case.
        if (statement.Keyword == HullFunctionKeyword::Section) inSection = EqualNoCase(statement.Word, "hullfunc");
        lines->push_back(static_cast<uint32_t>(start) | (statement.Counts ? CountsBit : 0u));
        start = end + 1;
    }
    source.Lines = std::move(lines);
    return source;
}

// Adds to the lists without clearing them, so the table must be empty or just cleared. Every
// player gets each grant, at all levels and for the hull. A 0 among the default hulls is an unused
// place of the fixed-size list.
void LoadDefaultHullFunctions(HullFunctionTable& hulls) {
    for (const BasicHullFunction& f : BasicHullFunctions)
        for (const uint8_t hull : f.DefaultHulls)
            if (hull != 0) hulls[hull].push_back({f.Id, AllLevels, false, AllPlayers, 0});
}

// Matches hull names against the ship list now open; the other form takes the records to use.
HullFunctionSelection EvaluateHullFunctions(const HullFunctionSource& source, HullFunctionTable& hulls,
                                            std::vector<HullFunctionError>& errors) {
    return EvaluateHullFunctions(source, ShipList.Hulls, hulls, errors);
}

HullFunctionSelection EvaluateHullFunctions(const HullFunctionSource& source, const HullRecords& records,
                                            HullFunctionTable& hulls, std::vector<HullFunctionError>& errors) {
    // Works on the table as the caller hands it over: for a file without Initialize the standard
    // set has to be in it already.
    Evaluation e(source, records, hulls, errors);
    for (std::size_t index = 0; index < source.LineCount(); ++index) {
        // Statements are read one at a time rather than as a list from Statements(), so a huge
        // file needs no memory for all of them at once. Current points at this local and is set
        // anew for each one that counts.
        const HullFunctionStatement statement = source.Statement(index);
        if (!statement.Counts) continue;
        e.Current = &statement;
        const std::string_view value = statement.Value;
        switch (statement.Keyword) {
            case HullFunctionKeyword::Blank:
            case HullFunctionKeyword::Section: break;
            case HullFunctionKeyword::NoAssignment:
                e.Error(Fault(N_("Riga senza '=': non è un'istruzione.")));
                break;
            case HullFunctionKeyword::Unknown:
                e.Error(Fault(N_("Parola chiave sconosciuta: '%1'."), {Quoted(statement.Word)}));
                break;
            case HullFunctionKeyword::Initialize: Initialize(e, value); break;
            case HullFunctionKeyword::Hull: SelectHulls(e, value); break;
            case HullFunctionKeyword::Function: SelectFunction(e, value); break;
            case HullFunctionKeyword::AssignTo: SelectTarget(e, value); break;
            case HullFunctionKeyword::Level: SelectLevels(e, value); break;
            case HullFunctionKeyword::RacesAllowed: Act(e, value, true); break;
            case HullFunctionKeyword::PlayersAllowed: Act(e, value, false); break;
        }
    }
    // Put into errors directly, past the limit in Error, which would count this message instead of
    // keeping it.
    if (e.Untold > 0)
        errors.push_back({source.FileName, e.LastUntoldLine,
                          Fault(N_("Altri %1 errori fino a questa riga non sono mostrati."), {std::to_string(e.Untold)})});
    // The target and whether a Level still waits for its action. The writer puts its statements
    // behind these lines and must know what they would inherit.
    return {e.ShipTarget, e.Levels != AllLevels};
}

void ResetHullFunctions() { HullFunctions = HullFunctionState{}; }

namespace {

// The first line of this editor's own text export, whose default name is SHIPLIST.TXT:
// such a file is no PHost file and must not hide the folder's hullfunc.txt.
constexpr std::string_view OwnExportStart = "Kyrel 98 ver.";

// Text shorter than the mark compares unequal and so is not an export.
bool IsOwnExport(std::string_view bytes) { return bytes.substr(0, OwnExportStart.size()) == OwnExportStart; }

std::string UpperCaseName(const std::string& dosPath) {
    std::string name = dosPath.substr(dosPath.find_last_of("\\/") + 1);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

}  // namespace

bool IsPhostHullFunctionFile(const std::string& dosPath) {
    const std::string name = UpperCaseName(dosPath);
    // A hullfunc.txt is known by its name alone and is not opened here, not even to see whether it
    // exists.
    if (name == "HULLFUNC.TXT") return true;
    if (name != "SHIPLIST.TXT") return false;
    // The start of the file tells; a file that cannot be read counts as PHost's.
    try {
        if (!platform::FileExists(dosPath)) return false;
        FileHandle file(platform::OpenForReading(dosPath));
        std::string start(OwnExportStart.size(), '\0');
        // Cut to the bytes really read, so a file shorter than the mark is not filled up with
        // zeros.
        start.resize(platform::ReadAt(file.Get(), 0, start.data(), start.size()));
        file.Close();
        return !IsOwnExport(start);
    } catch (const platform::Failure&) {
        return true;
    }
}

// The standard set goes in before the evaluation, which adds to it. ReadWith keeps its own copy of
// the records, so that a later renaming can be told from the names the file was read with. The
// configuration is left for ReadHullFunctionsOf to fill.
HullFunctionState HullFunctionsFromText(std::string_view bytes, const std::string& fileName, const HullRecords& records) {
    HullFunctionState state;
    state.PhostGame = true;
    LoadDefaultHullFunctions(state.Hulls);
    state.Source = ParseHullFunctionText(bytes, fileName, UpperCaseName(fileName) == "HULLFUNC.TXT");
    state.ReadWith = std::make_shared<const HullRecords>(records);
    EvaluateHullFunctions(state.Source, records, state.Hulls, state.Errors);
    return state;
}

HullFunctionState ReadHullFunctionsOf(const std::string& dosFolder, const HullRecords& records) {
    HullFunctionState state;
    // The names are added directly, so dosFolder has to end with its separator.
    const std::string shiplist = dosFolder + "SHIPLIST.TXT";
    const std::string hullfunc = dosFolder + "HULLFUNC.TXT";
    std::string path;
    try {
        std::string bytes;
        const auto read = [&](const std::string& file) {
            const std::vector<uint8_t> data = platform::ReadWholeFile(file);
            bytes.assign(data.begin(), data.end());
        };
        if (platform::FileExists(shiplist)) {
            // The path is set before the reading, so that the handler below knows the file was
            // there when the reading fails. For an export of this editor it is emptied again,
            // which lets hullfunc.txt have its turn; any other shiplist.txt wins over it.
            path = shiplist;
            read(shiplist);
            if (IsOwnExport(bytes)) path.clear();
        }
        if (path.empty() && platform::FileExists(hullfunc)) {
            path = hullfunc;
            read(hullfunc);
        }
        if (path.empty()) return state;
        state = HullFunctionsFromText(bytes, path, records);
        // This comes after the line above because that line replaces the whole state, and a
        // configuration read earlier would be lost.
        state.Config = ReadPhostConfigOf(dosFolder);
    } catch (const platform::Failure& failure) {
        // A file that cannot be read leaves the standard set; the folder stays a PHost
        // game when the file was found.
        state = HullFunctionState{};
        // path is empty when the failure came before either file was found; the table then stays
        // without the standard set too.
        state.PhostGame = !path.empty();
        if (state.PhostGame) LoadDefaultHullFunctions(state.Hulls);
        state.Source.FileName = path;
        state.Errors.push_back({failure.Path.empty() ? path : failure.Path, 0,
                                Fault(N_("Impossibile leggere il file (errore %1)."), {std::to_string(failure.Code)})});
    }
    return state;
}

// Hull names in the file are matched against ShipList.Hulls, so the ship list has to be loaded
// before this is called.
void ReadHullFunctions() { HullFunctions = ReadHullFunctionsOf(Folder.DataFolder, ShipList.Hulls); }

std::string NameInFolder(const std::string& dosPath) {
    // The name from the DOS path is the fallback: it stays when HostPath fails, as the empty
    // handler shows.
    std::string name = platform::Cp437ToUtf8(dosPath.substr(dosPath.find_last_of('\\') + 1));
    try {
        const std::string host = platform::HostPath(dosPath);
        name = host.substr(host.find_last_of('/') + 1);
    } catch (const platform::Failure&) {
    }
    return name;
}

// A grant for ships, or one limited to some levels, names its players completely, even for a
// function marked ConfigDerived. The writer uses this test to choose the form of the player list.
bool DependsOnConfiguration(const HullFunctionGrant& grant) {
    const BasicHullFunction* basic = FindBasicHullFunction(grant.Function);
    return basic != nullptr && basic->ConfigDerived && !grant.ShipTarget && grant.Levels == AllLevels;
}

uint16_t EffectivePlayers(const HullFunctionGrant& grant, const HullRecord& hull, const PhostConfig& config) {
    if (!DependsOnConfiguration(grant)) return grant.Players;
    // If the configuration gives a function to 1, 2 and 3, and the file removes 2 and adds 7, the
    // result is 1, 3 and 7. Players is joined last, so what the file allows holds whatever the
    // configuration says.
    return static_cast<uint16_t>(((ConfiguredPlayers(config, grant.Function, hull) & ~grant.Removed) | grant.Players) &
                                 AllPlayers);
}

namespace {

// Grants for the hull come first, then by function id; within one function the grant for all
// levels leads and the others follow by their mask. CanonicalGrants depends on this order for its
// comparisons.
bool ShownBefore(const HullFunctionGrant& a, const HullFunctionGrant& b) {
    if (a.ShipTarget != b.ShipTarget) return !a.ShipTarget;
    if (a.Function != b.Function) return a.Function < b.Function;
    if ((a.Levels == AllLevels) != (b.Levels == AllLevels)) return a.Levels == AllLevels;
    return a.Levels < b.Levels;
}

}  // namespace

std::vector<ShownHullFunction> ShownHullFunctions(int hullNumber) {
    return ShownHullFunctions(HullFunctions, ShipList.Hulls, hullNumber);
}

std::vector<ShownHullFunction> ShownHullFunctions(const HullFunctionState& state, const HullRecords& records,
                                                  int hullNumber) {
    if (hullNumber < 1 || hullNumber > HullCount) return {};
    const HullRecord& hull = records[static_cast<std::size_t>(hullNumber)];
    std::vector<ShownHullFunction> shown;
    // The configuration functions the file has an entry for. The loop over the table below skips
    // them, or they would be shown twice.
    std::array<bool, BasicHullFunctionCount> named{};
    for (const HullFunctionGrant& grant : state.Hulls[static_cast<std::size_t>(hullNumber)]) {
        ShownHullFunction line;
        // Copies the grant into the part of the line that is a HullFunctionGrant; the fields for
        // display are set after it.
        static_cast<HullFunctionGrant&>(line) = grant;
        const bool configured = DependsOnConfiguration(grant);
        // A file that names every player (the whole list "- +a +b") leaves the
        // configuration nothing to decide.
        line.ConfigDependent = configured && ((grant.Players | grant.Removed) & AllPlayers) != AllPlayers;
        line.Effective = EffectivePlayers(grant, hull, state.Config);
        // The index is within the array, because DependsOnConfiguration is true just for functions
        // of the table.
        if (configured) named[static_cast<std::size_t>(grant.Function)] = true;
        // A pure removal is shown although it allows nobody, since it changes what the
        // configuration gives. For other functions a grant without players has no effect and is
        // left out.
        const bool removes = configured && (grant.Removed & AllPlayers) != 0;
        if ((grant.Players & AllPlayers) != 0 || removes || (state.Config.Present && line.Effective != 0))
            shown.push_back(line);
    }
    // Functions the file does not mention can still come from the configuration. Without a
    // pconfig.src nothing is known about them, so no line is made up.
    if (state.Config.Present) {
        for (const BasicHullFunction& basic : BasicHullFunctions) {
            if (!basic.ConfigDerived || named[static_cast<std::size_t>(basic.Id)]) continue;
            ShownHullFunction line;
            line.Function = basic.Id;
            line.ConfigDependent = true;
            line.Effective = ConfiguredPlayers(state.Config, basic.Id, hull);
            if (line.Effective != 0) shown.push_back(line);
        }
    }
    std::stable_sort(shown.begin(), shown.end(), ShownBefore);
    return shown;
}

// The form in which two lists of grants can be compared with ==. It works on its own copy, so the
// caller's list keeps its order and its empty entries. Entries for the same function, levels and
// target are not merged; ChangeGrant does not create such pairs.
std::vector<HullFunctionGrant> CanonicalGrants(std::vector<HullFunctionGrant> grants) {
    std::vector<HullFunctionGrant> kept;
    for (HullFunctionGrant& grant : grants) {
        grant.Players &= AllPlayers;
        grant.Removed &= AllPlayers;
        // Denying matters just where the configuration might allow. For Hyperdrive, an entry with
        // no players and 3 removed becomes empty here and is dropped, so it equals having no
        // entry.
        if (!DependsOnConfiguration(grant)) grant.Removed = 0;
        if (grant.Players != 0 || grant.Removed != 0) kept.push_back(grant);
    }
    std::sort(kept.begin(), kept.end(), ShownBefore);
    return kept;
}
