// pconfig.src: the settings behind the configuration-derived hull functions.
#include "shiplist/phost_config.h"

#include <optional>

#include "i18n/translate.h"
#include "platform/platform.h"

namespace {

// Turns the text of PCONFIG.SRC and SHIPLIST.TXT into a PhostConfig, then answers from it which
// players have a given hull function. ReadPhostConfigOf loads the files; both parsers hand their
// bytes to ReadSettings, which cuts them into lines and passes each name and value to a Reader
// that writes straight into the config. Values that cannot be read become entries in Faults rather
// than exceptions. The ship list must be parsed after pconfig.src and into the same config,
// because the later value wins and the Given flags carry over. ConfiguredPlayers only reads the
// result.
constexpr int TowFunction = 25, PlanetImmunityFunction = 29, BoardingFunction = 31, AntiCloakImmunityFunction = 32,
              FullWeaponryFunction = 35;
// These are compared with the values in PlayerRace and PlayerSpecialMission, not with player
// numbers: player 2 counts as a Klingon when PlayerRace[2] is 4.
constexpr int FederationRace = 1, KlingonRace = 4, PrivateerRace = 5, CrystalRace = 7, RebelRace = 10;
constexpr int HighestRace = 255;
constexpr std::size_t QuotedLength = 24;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The result is a view into the caller's bytes, so those must outlive it. Dropping '\r' here is
// what lets ReadSettings split on '\n' alone and still read CR LF files.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Changes ASCII letters only, whatever the locale; bytes above 127 pass through as they are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The word is cut before the conversion, so the limit counts code page bytes and cannot split a
// UTF-8 sequence. A word of 30 bytes shows its first 24 and "...".
std::string Quoted(std::string_view word) {
    std::string cut(word.substr(0, QuotedLength));
    if (word.size() > QuotedLength) cut += "...";
    // Without the cast to unsigned, bytes from 0x80 up would be negative where char is signed, and
    // accented letters would turn into "?" too.
    for (char& c : cut)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return platform::Cp437ToUtf8(cut);
}

// An empty optional means the word is neither yes nor no, which lets the caller report a fault
// instead of taking it for No. An empty value ends there as well.
std::optional<bool> Boolean(std::string_view value) {
    const std::string word = Lower(Trim(value));
    if (word == "yes" || word == "true" || word == "1") return true;
    if (word == "no" || word == "false" || word == "0") return false;
    return std::nullopt;
}

std::optional<int> Integer(std::string_view value) {
    value = Trim(value);
    // Six digits give at most 999999, so the sum below cannot overflow an int.
    if (value.empty() || value.size() > 6) return std::nullopt;
    int n = 0;
    for (const char c : value) {
        // Signs count as non-digits, so "-1" and "+5" are refused; leading zeros are accepted,
        // "007" being 7.
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The 11 values of a per-player setting: 11 separated by commas, or one for all.
std::optional<std::array<std::string_view, RaceCount + 1>> PlayerValues(std::string_view value) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Each comma closes one part and the rest after the last comma is a part too, so an empty
    // value gives one empty part and "a,b," gives three.
    for (;;) {
        const std::size_t comma = value.find(',', start);
        parts.push_back(Trim(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // A comma after the eleventh value makes twelve parts and the whole setting is refused.
    if (parts.size() != 1 && parts.size() != RaceCount) return std::nullopt;
    std::array<std::string_view, RaceCount + 1> values{};
    // A single part serves every player; otherwise player p takes part p - 1. Slot 0 stays empty.
    for (int p = 1; p <= RaceCount; ++p) values[static_cast<std::size_t>(p)] = parts[parts.size() == 1 ? 0 : static_cast<std::size_t>(p - 1)];
    return values;
}

// Works on the config it refers to, which must outlive it. Config has to stay the first member:
// the three flag references below are bound through it when the Reader is built.
struct Reader {
    PhostConfig& Config;
    std::string File;
    int Line = 0;
    bool& PrivateerGiven = Config.PrivateerGiven;
    bool& CrystalGiven = Config.CrystalGiven;
    bool& MissionGiven = Config.MissionGiven;

    // Stamps the fault with the current Line, which ReadSettings advances before it handles a
    // line.
    void Fault(std::string text) { Config.Faults.push_back({File, Line, std::move(text)}); }

    // After a fault the setting holds what it had before: the default, or the value of an earlier
    // line or file.
    void SetBoolean(bool& setting, const std::string& name, std::string_view value) {
        if (const auto b = Boolean(value))
            setting = *b;
        else
            Fault(i18n::Format(i18n::TextUtf8("%1 vuole Yes o No, non '%2'."), {name, Quoted(value)}));
    }

    // All or nothing: the values collect in a copy that replaces the setting only when all eleven
    // are good. A bad value for player 4 also discards those read for players 1 to 3.
    void SetPlayerBooleans(std::array<bool, RaceCount + 1>& setting, const std::string& name, std::string_view value) {
        const auto values = PlayerValues(value);
        std::array<bool, RaceCount + 1> read = setting;
        bool good = values.has_value();
        for (int p = 1; good && p <= RaceCount; ++p) {
            const auto b = Boolean((*values)[static_cast<std::size_t>(p)]);
            if (b) read[static_cast<std::size_t>(p)] = *b;
            good = b.has_value();
        }
        if (!good) {
            Fault(i18n::Format(i18n::TextUtf8("%1 vuole 11 valori Yes o No separati da virgole, o uno solo per tutti."),
                               {name}));
            return;
        }
        setting = read;
    }

    // Works as SetPlayerBooleans does, but tells the caller whether the setting was taken, which
    // decides MissionGiven.
    bool SetPlayerIntegers(std::array<int, RaceCount + 1>& setting, const std::string& name, std::string_view value) {
        const auto values = PlayerValues(value);
        std::array<int, RaceCount + 1> read = setting;
        bool good = values.has_value();
        for (int p = 1; good && p <= RaceCount; ++p) {
            const auto n = Integer((*values)[static_cast<std::size_t>(p)]);
            // Zero is refused as well as anything above 255; the test for a value comes first
            // because an empty optional must not be dereferenced.
            good = n && *n >= 1 && *n <= HighestRace;
            if (good) read[static_cast<std::size_t>(p)] = *n;
        }
        if (!good) {
            Fault(i18n::Format(i18n::TextUtf8("%1 vuole 11 numeri da 1 a 255 separati da virgole, o uno solo per tutti."),
                               {name}));
            return false;
        }
        setting = read;
        return true;
    }

    // The lower-case name is for comparing, while the spelling of the file goes into messages. A
    // name that matches no branch is passed over without a fault.
    void Setting(std::string_view word, std::string_view value) {
        const std::string name = Lower(word);
        const std::string shown(word);
        if (name == "allowoneenginetowing") SetBoolean(Config.AllowOneEngineTowing, shown, value);
        else if (name == "allowboardingparties") SetBoolean(Config.AllowBoardingParties, shown, value);
        else if (name == "allowprivateertowcapture") {
            SetBoolean(Config.AllowPrivateerTowCapture, shown, value);
            // Keeps the end of ReadSettings from replacing this value with AllowBoardingParties.
            PrivateerGiven = true;
        } else if (name == "allowcrystaltowcapture") {
            SetBoolean(Config.AllowCrystalTowCapture, shown, value);
            CrystalGiven = true;
        } else if (name == "planetsattackklingons") SetBoolean(Config.PlanetsAttackKlingons, shown, value);
        else if (name == "planetsattackrebels") SetBoolean(Config.PlanetsAttackRebels, shown, value);
        else if (name == "allowfedcombatbonus") SetBoolean(Config.AllowFedCombatBonus, shown, value);
        else if (name == "anticloakimmunity") SetPlayerBooleans(Config.AntiCloakImmunity, shown, value);
        else if (name == "playerrace") SetPlayerIntegers(Config.PlayerRace, shown, value);
        else if (name == "playerspecialmission") MissionGiven = SetPlayerIntegers(Config.PlayerSpecialMission, shown, value) || MissionGiven;
    }
};

}  // namespace

// By default each player plays the race of the same number, and players 1 to 3 have the anti-cloak
// immunity. Slot 0 keeps its zero.
PhostConfig::PhostConfig() {
    for (int p = 1; p <= RaceCount; ++p) {
        PlayerRace[static_cast<std::size_t>(p)] = p;
        PlayerSpecialMission[static_cast<std::size_t>(p)] = p;
        AntiCloakImmunity[static_cast<std::size_t>(p)] = p <= 3;
    }
}

namespace {

// Reads the settings of bytes into config. startsInSection: the lines before any section
// count as PHost's (pconfig.src; not in shiplist.txt).
void ReadSettings(PhostConfig& config, std::string_view bytes, const std::string& fileName, bool startsInSection) {
    Reader reader{config, fileName};
    bool inSection = startsInSection;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // A last line without a line break is still read.
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        ++reader.Line;
        // The comment goes before the trimming, so blanks in front of "#" disappear too and a line
        // holding only a comment counts as empty.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        if (line.front() == '%') {
            // Any other section name switches reading off until the next PHost section.
            inSection = Lower(Trim(line.substr(1))) == "phost";
            continue;
        }
        if (!inSection) continue;
        const std::size_t equals = line.find('=');
        // Lines PHost would refuse are its business; the editor reads what it needs.
        if (equals == std::string_view::npos) continue;
        // Only the first "=" divides the line; later ones belong to the value.
        reader.Setting(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    // Settled after the last line, since AllowBoardingParties may stand below anything that
    // depends on it. It runs again for the ship list: AllowBoardingParties = No there also turns
    // off both captures, unless either file gave them.
    if (!config.PrivateerGiven) config.AllowPrivateerTowCapture = config.AllowBoardingParties;
    if (!config.CrystalGiven) config.AllowCrystalTowCapture = config.AllowBoardingParties;
    if (!config.MissionGiven) config.PlayerSpecialMission = config.PlayerRace;
}

}  // namespace

PhostConfig ParsePhostConfig(std::string_view bytes, const std::string& fileName) {
    PhostConfig config;
    config.Present = true;
    config.FileName = fileName;
    ReadSettings(config, bytes, fileName, true);
    return config;
}

// Leaves Present and FileName as pconfig.src set them; only the faults carry the ship list's name.
void ParseShiplistSettings(PhostConfig& config, std::string_view bytes, const std::string& fileName) {
    ReadSettings(config, bytes, fileName, false);
}

PhostConfig ReadPhostConfigOf(const std::string& dosFolder) {
    const std::string path = dosFolder + "PCONFIG.SRC";
    try {
        // Without PCONFIG.SRC the SHIPLIST.TXT is not looked at either.
        if (!platform::FileExists(path)) return PhostConfig{};
        const std::vector<uint8_t> data = platform::ReadWholeFile(path);
        PhostConfig config =
            ParsePhostConfig(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), path);
        // The ship list's own settings, read after pconfig.src and over it.
        const std::string shiplist = dosFolder + "SHIPLIST.TXT";
        if (platform::FileExists(shiplist)) {
            // Caught here so that an unreadable ship list leaves the settings of pconfig.src in
            // force; the outer handler would return defaults instead.
            try {
                const std::vector<uint8_t> list = platform::ReadWholeFile(shiplist);
                ParseShiplistSettings(config, std::string_view(reinterpret_cast<const char*>(list.data()), list.size()),
                                      shiplist);
            } catch (const platform::Failure& failure) {
                config.Faults.push_back({failure.Path.empty() ? shiplist : failure.Path, 0,
                                         i18n::Format(i18n::TextUtf8("Impossibile leggere il file (errore %1)."),
                                                      {std::to_string(failure.Code)})});
            }
        }
        return config;
    } catch (const platform::Failure& failure) {
        // Present stays false but FileName is set, which tells an unreadable file from a missing
        // one, where both keep their defaults.
        PhostConfig config;
        config.FileName = path;
        config.Faults.push_back({failure.Path.empty() ? path : failure.Path, 0,
                                 i18n::Format(i18n::TextUtf8("Impossibile leggere il file (errore %1)."),
                                              {std::to_string(failure.Code)})});
        return config;
    }
}

uint16_t ConfiguredPlayers(const PhostConfig& config, int function, const HullRecord& hull) {
    uint16_t players = 0;
    for (int p = 1; p <= RaceCount; ++p) {
        const int race = config.PlayerRace[static_cast<std::size_t>(p)];
        const int mission = config.PlayerSpecialMission[static_cast<std::size_t>(p)];
        bool has = false;
        switch (function) {
            // Does not depend on the player, so the result is all eleven bits (4094) or 0.
            case TowFunction: has = config.AllowOneEngineTowing || hull.EngineCount() >= 2; break;
            case BoardingFunction:
                // Boarding goes by the special mission, not the race: a player of race 1 with
                // mission 5 has it.
                has = config.AllowBoardingParties && ((mission == PrivateerRace && config.AllowPrivateerTowCapture) ||
                                                      (mission == CrystalRace && config.AllowCrystalTowCapture));
                break;
            case PlanetImmunityFunction:
                // Goes by race. With the defaults players 4 and 10 have it: 16 + 1024 = 1040.
                has = (race == KlingonRace && !config.PlanetsAttackKlingons) ||
                      (race == RebelRace && !config.PlanetsAttackRebels);
                break;
            case FullWeaponryFunction: has = race == FederationRace && config.AllowFedCombatBonus; break;
            case AntiCloakImmunityFunction: has = config.AntiCloakImmunity[static_cast<std::size_t>(p)]; break;
            default: break;
        }
        // Player 1 is bit 1 and player 11 bit 11, so the mask fits 16 bits and bit 0 is never set.
        if (has) players = static_cast<uint16_t>(players | (1u << p));
    }
    return players;
}
