// The figures of the sample ship list: a made-up list of eleven races and their ships,
// written as tables so that a figure can be read and changed in one place.
//
// The hulls are grouped by the race that designed them; the place of a hull in the
// table is its number in HULLSPEC.DAT, and the host gives some places a special ability
// (cloaking for 21, 22, 25..29, ..., terraforming for 3, 8 and 64 and so on), so the
// ships in those places are named and built for it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sample {

// The drawing style of a hull's picture.
enum class Shape : uint8_t {
    Freighter,  // a spine with cargo pods
    Tanker,     // spheres along a spine
    Scout,      // a small dart
    Wedge,      // an arrowhead warship
    Cruiser,    // a long hull with a forward section and nacelles
    Saucer,     // a disc with a dome
    Carrier,    // a broad deck with fighter bays
    Bird,       // swept wings and a beak
    Insect,     // segmented body, mandibles and legs
    Crystal,    // faceted shards
    Block,      // cubes and boxes
    Station,    // a ring around a hub
    Twin,       // two hulls joined by a bridge
    Dagger,     // a long blade with a tower
    Dish,       // a hull carrying a large dish or ring emitter
    Needle,     // a thin lance with a jump ring
};

// The look of a race's ships: the hue of the hull and the colour of its lights.
enum class Style : uint8_t {
    Accord,
    Saurian,
    Aviari,
    Korvath,
    Corsair,
    Collective,
    Silica,
    Imperium,
    Automata,
    Insurgent,
    Frontier,
};

struct HullFigures {
    std::string_view Name;  // at most 30 characters
    Shape Look;
    Style Maker;
    int16_t TechLevel, EngineCount, Crew, Mass, Cargo, FuelTank;
    int16_t MaxBeams, FighterBays, MaxLaunchers;
    int16_t Tritanium, Duranium, Molybdenum, Cost;
};

using enum Shape;
using enum Style;

// clang-format off
inline constexpr std::array<HullFigures, 105> Hulls = {{
    //  name                           look       maker       tech eng  crew mass cargo fuel beam bays tube  Tri  Dur  Mol cost
    // The Terran Accord: long, even cruisers in blue steel.
    {"LIGHT CARGO HAULER",             Freighter, Accord,     1,  1,    4,  30,  70, 200,  0,  0,  0,    3,   2,   5,  10},
    {"MEDIUM BULK TRANSPORT",          Freighter, Accord,     3,  2,   10,  60, 250, 450,  0,  0,  0,    5,  10,  10,  40},
    {"SOLAR FURNACE TERRAFORMER",      Dish,      Accord,     5,  2,   40, 250,  50, 250,  2,  0,  0,   90,  30,  40, 180},
    {"PATHFINDER DEEP SCOUT",          Scout,     Accord,     1,  1,    8,  25,  10, 150,  1,  0,  0,    8,   3,   2,  25},
    {"MERIDIAN CLASS FRIGATE",         Wedge,     Accord,     2,  1,   60,  80,  40, 120,  2,  0,  1,   30,  15,  10,  70},
    {"VANGUARD CLASS DESTROYER",       Cruiser,   Accord,     4,  2,  120, 110,  60, 180,  4,  0,  2,   45,  30,  20, 110},
    {"ARGUS TACHYON CRUISER",          Cruiser,   Accord,     6,  2,  300, 160,  80, 260,  5,  0,  3,   70,  50,  60, 190},
    {"GLACIER COOLING TERRAFORMER",    Dish,      Accord,     5,  2,   40, 250,  50, 250,  2,  0,  0,   90,  30,  40, 180},
    {"HORIZON SURVEY SHIP",            Saucer,    Accord,     3,  1,   50,  90,  60, 300,  2,  0,  0,   25,  15,  20,  80},
    {"SOVEREIGN CLASS BATTLESHIP",     Cruiser,   Accord,    10,  6, 1800, 620, 250,1200, 10,  0,  8,  320, 140, 210, 720},
    // The Saurian Dominion: heavy armour plates in olive green.
    {"SCALE RUNNER SCOUT",             Scout,     Saurian,    1,  1,   12,  40,  20, 110,  1,  0,  1,   12,   4,   4,  30},
    {"HATCHLING ATTACK CORVETTE",      Insect,    Saurian,    2,  1,   55,  70,  30, 130,  2,  0,  1,   30,  10,   8,  55},
    {"CRESTED SWAMP RAIDER",           Wedge,     Saurian,    3,  2,   90,  95,  40, 160,  3,  0,  2,   40,  16,  12,  80},
    {"SPINEWALL ARMOURED FRIGATE",     Insect,    Saurian,    4,  2,  180, 140,  60, 200,  4,  0,  2,   60,  25,  20, 120},
    {"BASILISK CLASS CRUISER",         Insect,    Saurian,    6,  3,  420, 260, 120, 400,  6,  0,  4,  110,  50,  45, 240},
    {"HORNED WAR DREADNOUGHT",         Wedge,     Saurian,    9,  6, 1400, 540, 200, 900,  8,  0,  6,  250, 110, 130, 560},
    {"BROOD MOTHER CARRIER",           Carrier,   Saurian,    8,  4,  900, 480, 160, 800,  4,  8,  0,  210,  90,  70, 480},
    {"SWAMP HAULER",                   Freighter, Saurian,    2,  2,   20,  80, 400, 300,  0,  0,  0,    8,  12,  10,  45},
    {"CLUTCH FUEL TENDER",             Tanker,    Saurian,    3,  2,   30, 110, 180, 900,  1,  0,  0,   20,  25,  15,  70},
    {"ELDER WYRM BATTLESHIP",          Insect,    Saurian,   10,  6, 2100, 760, 250,1100, 10,  0,  8,  340, 160, 190, 780},
    // The Aviari Skyclans: birds of prey that fly cloaked.
    {"SHADOW WREN SCOUT",              Bird,      Aviari,     2,  1,   15,  45,  20, 160,  1,  0,  1,   14,   6,   8,  50},
    {"NIGHTJAR NIGHT RAIDER",          Bird,      Aviari,     3,  1,   40,  70,  30, 180,  2,  0,  2,   25,  10,  15,  85},
    {"HERON TRANSPORT",                Freighter, Aviari,     2,  2,   12,  70, 300, 350,  0,  0,  0,    6,  10,  12,  40},
    {"KESTREL LANCER",                 Bird,      Aviari,     4,  2,  110, 105,  50, 220,  4,  0,  2,   45,  20,  25, 120},
    {"SILENT OWL STALKER",             Saucer,    Aviari,     5,  2,  150, 130,  60, 260,  4,  0,  3,   55,  25,  35, 150},
    {"RAVEN INTERCEPTOR",              Bird,      Aviari,     5,  2,  120, 115,  40, 240,  5,  0,  2,   50,  20,  30, 145},
    {"SHRIKE CLASS DESTROYER",         Bird,      Aviari,     6,  2,  220, 170,  70, 300,  6,  0,  3,   70,  35,  45, 200},
    {"FALCON CLASS CRUISER",           Bird,      Aviari,     7,  3,  380, 240, 100, 420,  7,  0,  4,  100,  45,  60, 280},
    {"CONDOR HEAVY CRUISER",           Bird,      Aviari,     8,  4,  650, 330, 140, 600,  8,  0,  5,  140,  60,  80, 380},
    {"ALBATROSS FLEET CARRIER",        Carrier,   Aviari,     7,  4,  700, 380, 150, 650,  3,  6,  0,  150,  60,  55, 360},
    {"HARRIER FRIGATE",                Bird,      Aviari,     4,  2,   90,  95,  40, 200,  3,  0,  2,   40,  18,  22, 105},
    {"EAGLE CLASS DREADNOUGHT",        Bird,      Aviari,     9,  5, 1200, 500, 180, 850,  9,  0,  6,  220,  90, 120, 560},
    {"PHOENIX BATTLECRUISER",          Bird,      Aviari,    10,  6, 1600, 580, 200,1000, 10,  0,  7,  280, 110, 150, 680},
    // The Korvath Hegemony: red arrowheads of war.
    {"IRONCLAD PICKET SHIP",           Wedge,     Korvath,    1,  1,   25,  55,  20, 100,  2,  0,  0,   20,   6,   4,  35},
    {"WARHOUND FRIGATE",               Wedge,     Korvath,    3,  2,   85, 100,  40, 160,  3,  0,  2,   42,  16,  14,  90},
    {"VEILED DAGGER ASSASSIN",         Dagger,    Korvath,    5,  2,  140, 140,  50, 240,  4,  0,  3,   55,  25,  30, 150},
    {"HEAVY SIEGE MONITOR",            Block,     Korvath,    6,  3,  350, 300, 100, 300,  6,  0,  5,  120,  60,  40, 250},
    {"GHOST BLADE CRUISER",            Dagger,    Korvath,    7,  3,  320, 220,  80, 380,  6,  0,  4,   90,  40,  55, 270},
    {"NOVA BREAKER BATTLESHIP",        Wedge,     Korvath,    8,  4,  500, 350, 100, 500,  7,  0,  5,  150,  60,  70, 360},
    {"HEGEMON DREADNOUGHT",            Wedge,     Korvath,   10,  6, 1900, 700, 220,1100, 10,  0,  9,  330, 150, 180, 760},
    // The Corsairs of the Veil: raiders, smugglers and a floating casino.
    {"FIREBRAND LUGGER",               Twin,      Corsair,    4,  2,   70, 120,  90, 260,  3,  0,  1,   40,  20,  18, 110},
    {"GOLDEN WHEEL CASINO",            Station,   Corsair,    5,  2,  600, 300, 400, 400,  2,  0,  0,   60,  80,  70, 300},
    {"SWIFT SMUGGLER SLOOP",           Scout,     Corsair,    3,  1,   20,  60, 120, 220,  1,  0,  1,   15,   8,  12,  70},
    {"QUICKSILVER RUNNER BRIG",        Twin,      Corsair,    6,  2,  160, 150,  80, 300,  4,  0,  3,   55,  30,  40, 190},
    {"BLACK GALE CORVETTE",            Dagger,    Corsair,    7,  2,  180, 160,  60, 320,  5,  0,  3,   60,  30,  45, 210},
    {"REVENANT GALLEON",               Twin,      Corsair,    9,  4,  800, 420, 300, 700,  8,  0,  5,  170,  80, 100, 480},
    // The Assimilate Collective: cubes and lattices.
    {"NODE SURVEY PROBE",              Block,     Collective, 1,  1,    1,  35,  10, 150,  0,  0,  0,    8,   8,   4,  20},
    {"LATTICE WAR DRONE",              Block,     Collective, 3,  1,   30,  80,  40, 180,  3,  0,  0,   35,  20,  10,  75},
    {"CUBIC HARVESTER",                Block,     Collective, 4,  2,   50, 160, 500, 400,  1,  0,  0,   30,  40,  20, 110},
    {"TESSERA FRIGATE",                Block,     Collective, 5,  2,  160, 180,  60, 250,  5,  0,  2,   75,  40,  30, 170},
    {"FOLD JUMPER",                    Block,     Collective, 6,  2,  100, 150,  40, 300,  2,  0,  0,   60,  30,  70, 220},
    {"MATRIX CLASS CRUISER",           Block,     Collective, 7,  3,  450, 320, 120, 450,  7,  0,  4,  130,  60,  60, 320},
    {"HIVE BLOCK CARRIER",             Carrier,   Collective, 8,  4,  800, 450, 150, 600,  4,  9,  0,  190,  80,  60, 450},
    {"ASSEMBLER TENDER",               Tanker,    Collective, 4,  2,   60, 140, 200, 700,  1,  0,  0,   30,  35,  25, 100},
    {"MONOLITH DREADNOUGHT",           Block,     Collective,10,  6, 2000, 800, 300,1200, 10,  0,  8,  360, 170, 180, 790},
    {"CONDUIT GATE SHIP",              Station,   Collective, 9,  4,  400, 400, 100, 900,  4,  0,  0,  120,  90, 150, 600},
    // The Choir of Silica: grown crystal ships.
    {"SHARD SCOUT SKIFF",              Crystal,   Silica,     1,  1,    6,  30,  20, 140,  1,  0,  0,   10,   4,   6,  25},
    {"PRISM COURIER",                  Crystal,   Silica,     2,  1,   14,  50,  60, 250,  1,  0,  0,   12,   8,  12,  45},
    {"QUARTZ FRIGATE",                 Crystal,   Silica,     3,  2,   70,  90,  40, 180,  3,  0,  2,   35,  18,  20,  90},
    {"GEODE HAULER",                   Tanker,    Silica,     3,  2,   25, 100, 350, 400,  0,  0,  0,   10,  20,  15,  55},
    {"FACET CLASS DESTROYER",          Crystal,   Silica,     5,  2,  160, 150,  60, 260,  5,  0,  3,   60,  30,  40, 170},
    {"OBELISK CLASS CRUISER",          Crystal,   Silica,     7,  3,  360, 260, 100, 420,  7,  0,  4,  110,  50,  60, 290},
    {"RESONANCE CARRIER",              Carrier,   Silica,     8,  4,  700, 420, 140, 600,  3,  8,  0,  170,  70,  60, 420},
    {"CRUCIBLE WORLD SMELTER",         Dish,      Silica,     8,  3,  300, 500, 200, 500,  2,  0,  0,  160,  90,  80, 400},
    {"DIAMOND LANCE CRUISER",          Crystal,   Silica,     9,  4,  600, 360, 120, 700,  9,  0,  5,  160,  70, 100, 460},
    {"CATHEDRAL DREADNOUGHT",          Crystal,   Silica,    10,  6, 1700, 720, 240,1100, 10,  0,  8,  320, 150, 170, 740},
    // The Umbral Imperium: dark daggers and fortresses.
    {"TITHE COLLECTOR",                Freighter, Imperium,   2,  2,   15, 100, 450, 400,  1,  0,  0,   10,  14,  10,  55},
    {"LICTOR ESCORT",                  Dagger,    Imperium,   3,  1,   70,  85,  30, 160,  3,  0,  1,   38,  14,  12,  85},
    {"LEGION ASSAULT SHIP",            Dagger,    Imperium,   6,  3,  900, 300, 150, 400,  5,  0,  2,  100,  50,  40, 260},
    {"INQUISITOR CLASS DESTROYER",     Dagger,    Imperium,   5,  2,  170, 150,  50, 250,  5,  0,  3,   60,  28,  30, 160},
    {"PRAETOR CLASS CRUISER",          Dagger,    Imperium,   7,  3,  420, 280, 100, 420,  7,  0,  4,  120,  50,  60, 300},
    {"EDICT BATTLECRUISER",            Dagger,    Imperium,   8,  4,  700, 420, 140, 600,  8,  0,  6,  170,  70,  90, 420},
    {"THRONE CARRIER",                 Carrier,   Imperium,   9,  5, 1300, 620, 200, 900,  5, 12,  0,  260, 110,  90, 620},
    {"CENSOR PICKET SHIP",             Scout,     Imperium,   2,  1,   20,  45,  10, 120,  2,  0,  0,   16,   6,   6,  40},
    {"DOMINUS DREADNOUGHT",            Dagger,    Imperium,  10,  6, 2500, 850, 250,1300, 10,  0, 10,  380, 180, 200, 820},
    {"ECLIPSE FORTRESS",               Station,   Imperium,  10,  4, 2800, 900, 500,1000,  8,  0,  6,  400, 200, 180, 850},
    // The Automata Concord: machines, carriers and drones.
    {"VECTOR JUMPER",                  Scout,     Automata,   5,  1,   10,  80,  30, 250,  1,  0,  0,   30,  15,  40, 140},
    {"SERVITOR WORK DRONE",            Block,     Automata,   1,  1,    2,  30,  20, 120,  1,  0,  0,   10,   6,   4,  20},
    {"GEARWORK FRIGATE",               Wedge,     Automata,   3,  2,   60, 100,  40, 170,  3,  0,  1,   40,  18,  14,  85},
    {"PISTON CLASS DESTROYER",         Cruiser,   Automata,   4,  2,  110, 130,  50, 200,  4,  0,  2,   50,  24,  20, 115},
    {"FORGE CARRIER",                  Carrier,   Automata,   6,  3,  300, 300, 100, 450,  2,  5,  0,  110,  50,  40, 250},
    {"ARRAY CLASS CRUISER",            Cruiser,   Automata,   7,  3,  380, 270, 100, 420,  7,  0,  4,  115,  50,  60, 290},
    {"COLOSSUS CARRIER",               Carrier,   Automata,  10,  6, 2200, 900, 300,1400,  6, 14,  0,  380, 170, 150, 800},
    {"ANALYST SURVEY SHIP",            Saucer,    Automata,   6,  2,  120, 160,  80, 500,  2,  0,  0,   45,  30,  50, 200},
    {"HAULER UNIT MARK II",            Freighter, Automata,   2,  2,    8,  70, 350, 350,  0,  0,  0,    6,  10,  10,  40},
    {"OVERSEER COMMAND SHIP",          Saucer,    Automata,   9,  5, 1000, 520, 200, 900,  9,  0,  6,  210,  90, 110, 540},
    // The Insurgent League: patched-up ships that jump and strike.
    {"LONGSHOT JUMPER",                Needle,    Insurgent,  6,  2,   60, 120,  40, 300,  2,  0,  1,   50,  20,  60, 210},
    {"PATCHWORK CORVETTE",             Twin,      Insurgent,  2,  1,   40,  65,  30, 140,  2,  0,  1,   22,  10,  10,  50},
    {"FREE SPIRIT RAIDER",             Wedge,     Insurgent,  3,  2,   70,  90,  40, 170,  3,  0,  2,   35,  15,  15,  80},
    {"REBEL LANCER",                   Needle,    Insurgent,  4,  2,  100, 110,  40, 200,  4,  0,  2,   45,  20,  22, 110},
    {"LIBERTY CLASS FRIGATE",          Cruiser,   Insurgent,  5,  2,  160, 150,  60, 250,  5,  0,  3,   60,  28,  30, 160},
    {"PARTISAN CRUISER",               Twin,      Insurgent,  6,  3,  300, 240,  90, 380,  6,  0,  4,   90,  42,  50, 240},
    {"RESISTANCE CARRIER",             Carrier,   Insurgent,  7,  4,  600, 380, 140, 600,  3,  7,  0,  150,  60,  55, 360},
    {"TORCHBEARER GUNSHIP",            Cruiser,   Insurgent,  8,  4,  500, 360, 100, 550,  8,  0,  5,  150,  65,  80, 390},
    {"DEFIANCE CLASS BATTLESHIP",      Cruiser,   Insurgent,  9,  5, 1300, 560, 200, 900,  9,  0,  7,  240,  100, 130, 600},
    // The Frontier Colonies: settlers, miners and refineries.
    {"WAYFARER RAMSCOOP SCOUT",        Scout,     Frontier,   4,  1,   20,  70,  50, 400,  1,  0,  0,   20,  10,  25,  90},
    {"REFINERY BARGE",                 Tanker,    Frontier,   6,  3,  120, 400, 600, 800,  0,  0,  0,   80,  90,  60, 300},
    {"SETTLER COLONY SHIP",            Freighter, Frontier,   3,  2,  100, 150, 500, 400,  1,  0,  0,   20,  25,  20,  80},
    {"HOMESTEAD LARGE FREIGHTER",      Freighter, Frontier,   4,  3,   30, 200, 900, 600,  0,  0,  0,   15,  30,  25,  95},
    {"PROSPECTOR ORE MINER",           Twin,      Frontier,   2,  1,   12,  60, 200, 250,  1,  0,  0,   10,  12,   8,  40},
    {"OUTRIDER ESCORT",                Wedge,     Frontier,   5,  2,  130, 130,  50, 260,  4,  0,  2,   50,  24,  26, 140},
    {"CONVOY FUEL TANKER",             Tanker,    Frontier,   3,  2,   16, 120, 100,1500,  0,  0,  0,   12,  20,  16,  60},
    {"GREAT ARK TRANSPORT",            Freighter, Frontier,   9,  6,  600, 600,2600,1200,  2,  0,  0,   80, 120, 100, 500},
    {"DISTILLERY REFINERY",            Station,   Frontier,   7,  3,  200, 500, 800, 900,  0,  0,  0,  100, 110,  90, 380},
    {"ALCHEMIST FOUNDRY",              Station,   Frontier,   8,  3,  240, 550, 900, 800,  0,  0,  0,  120, 130, 110, 420},
}};
// clang-format on

// Fuel per warp 1..9 grows with the square of the warp and faster beyond the warp the
// engine was built for; better engines are cheaper to run at every warp.
struct EngineFigures {
    std::string_view Name;  // at most 20 characters
    int16_t TechLevel, Cost, Tritanium, Duranium, Molybdenum;
    std::array<int32_t, 9> FuelUse;
};

// clang-format off
inline constexpr std::array<EngineFigures, 9> Engines = {{
    //  name                  tech cost Tri Dur Mol   warp 1     2      3      4      5      6       7       8       9
    {"Ion Pulse Drive",         1,   1,  5,  1,  0, {310, 1295,  3835, 11330, 29250, 65230, 129065, 232705, 390260}},
    {"Plasma Thruster",         2,   4,  5,  2,  1, {250, 1035,  2420,  5605, 14400, 34040,  71500, 135475, 236390}},
    {"Fusion Ram Drive",        3,   9,  5,  3,  5, {200,  820,  1915,  3525,  7125, 16690,  37055,  74420, 136355}},
    {"Graviton Sail",           4,  16,  5,  5, 10, {165,  690,  1615,  2970,  4800,  8870,  19445,  41165,  79835}},
    {"Antimatter Drive",        5,  28,  5, 10, 15, {140,  585,  1360,  2505,  4050,  6025,  10450,  21775,  44395}},
    {"Quantum Slip Drive",      6,  45,  5, 15, 20, {120,  495,  1160,  2135,  3450,  5135,   7215,  11925,  23845}},
    {"Helix Warp Coil",         7,  70,  5, 20, 25, {105,  430,  1010,  1855,  3000,  4465,   6270,   8450,  13445}},
    {"Singularity Drive",       9, 110,  5, 30, 35, { 90,  365,   855,  1580,  2550,  3795,   5330,   7180,   9365}},
    {"Hyperflux Engine",       10, 160,  5, 40, 45, { 75,  300,   705,  1300,  2100,  3125,   4390,   5915,   7710}},
}};
// clang-format on

struct BeamFigures {
    std::string_view Name;  // at most 20 characters
    int16_t TechLevel, Cost, Tritanium, Duranium, Molybdenum, Mass, KillPower, DamagePower;
};

// clang-format off
inline constexpr std::array<BeamFigures, 10> Beams = {{
    //  name                 tech cost Tri Dur Mol mass kill damage
    {"Pulse Laser",            1,   1,  1,  0,  0,  1,  10,   3},
    {"Ion Beam",               1,   2,  1,  1,  0,  1,   2,   8},
    {"Plasma Lance",           2,   5,  1,  2,  0,  2,  12,  10},
    {"Tachyon Ray",            3,  10,  1,  5,  1,  3,  18,  12},
    {"Disruptor",              4,  12,  1,  1,  5,  4,   8,  20},
    {"Phase Cannon",           5,  20,  1,  2,  4,  5,  25,  18},
    {"Graviton Beam",          6,  35,  1, 10, 10,  6,  10,  29},
    {"Meson Projector",        7,  40,  1, 15,  5,  6,  35,  30},
    {"Antimatter Ray",         8,  55,  1, 10, 20,  7,  30,  40},
    {"Nova Lance",            10,  80,  1, 20, 25,  8,  45,  48},
}};
// clang-format on

struct TorpedoFigures {
    std::string_view Name;  // at most 20 characters
    int16_t TechLevel, TorpedoCost, LauncherCost, Tritanium, Duranium, Molybdenum, Mass, KillPower,
        DamagePower;
};

// clang-format off
inline constexpr std::array<TorpedoFigures, 10> Torpedoes = {{
    //  name                 tech torp launcher Tri Dur Mol mass kill damage
    {"Ember Rocket",           1,   1,    1,     1,  1,  0,  2,   4,   5},
    {"Fusion Torpedo",         2,   3,    4,     1,  1,  1,  2,   6,  10},
    {"Proton Torpedo",         3,   6,   10,     1,  4,  1,  2,   4,  20},
    {"Gamma Bomb",             4,  10,   15,     1,  3,  6,  3,  30,  12},
    {"Quark Torpedo",          5,  15,   25,     1,  4,  4,  3,  16,  30},
    {"Shockwave Torpedo",      6,  25,   40,     1,  2,  5,  3,  20,  40},
    {"Vortex Torpedo",         7,  30,   55,     1,  8,  8,  4,  24,  48},
    {"Graviton Torpedo",       8,  38,   70,     1,  9, 12,  4,  30,  56},
    {"Antimatter Torpedo",     9,  50,   85,     1, 10, 15,  5,  40,  64},
    {"Omega Torpedo",         10,  60,  110,     1, 12, 20,  6,  45,  80},
}};
// clang-format on

// RACE.NM holds for each race a long name (30 bytes), a short name (20) and an adjective
// (12), each kind for all eleven races in turn.
struct RaceName {
    std::string_view Long, Short, Adjective;
};

inline constexpr std::array<RaceName, 11> Races = {{
    {"The Terran Accord", "The Accord", "Accord"},
    {"The Saurian Dominion", "The Saurians", "Saurian"},
    {"The Aviari Skyclans", "The Aviari", "Aviari"},
    {"The Korvath Hegemony", "The Korvath", "Korvath"},
    {"The Corsairs of the Veil", "The Corsairs", "Corsair"},
    {"The Assimilate Collective", "The Collective", "Collective"},
    {"The Choir of Silica", "The Silica Choir", "Silican"},
    {"The Umbral Imperium", "The Imperium", "Imperial"},
    {"The Automata Concord", "The Automata", "Automaton"},
    {"The Insurgent League", "The Insurgents", "Insurgent"},
    {"The Frontier Colonies", "The Frontier", "Frontier"},
}};

// The hulls each race may build, in slot order; the rest of a row is empty. The
// Collective uses all twenty slots; the small freighters are built by nearly everyone.
// clang-format off
inline constexpr std::array<std::array<int16_t, 20>, 11> RaceHulls = {{
    {  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 96, 98},
    {  1,  2, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
    {  1, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33},
    {  1,  2,  5, 34, 35, 36, 37, 38, 39, 40},
    {  1,  2, 22, 36, 41, 42, 43, 44, 45, 46, 88, 89},
    {  1,  2,  4,  9, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 60, 78, 79, 85, 100, 102},
    {  1, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66},
    {  1,  2, 34, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76},
    {  1,  2, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86},
    {  1,  2,  5, 22, 87, 88, 89, 90, 91, 92, 93, 94, 95},
    {  1,  2,  9, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105},
}};
// clang-format on

// HCONFIG.HST: the words of the special-ability switches (by byte offset); every other
// word of the file is 0. Some abilities are switched off to show the empty boxes.
struct HostWord {
    int ByteOffset;
    int16_t Value;
};
inline constexpr std::size_t HostConfigFileSize = 340;
inline constexpr std::array<HostWord, 11> HostWords = {{
    {6, 1},    // alchemy and refineries
    {210, 1},  // terraforming
    {290, 1},  // hyperjump
    {308, 0},  // transwarp chunneling: off
    {314, 0},  // glory device: off
    {316, 1},  // tachyon anti-cloak
    {318, 0},  // casino: off
    {326, 1},  // imperial assault
    {328, 2},  // fuel from space (any value above 0 reads as on)
    {330, 0},  // fuel from minerals: off
    {332, 1},  // bioscanners
}};

// KYREL98.DAT: the "[Abilities]" section. A key is found by a prefix test on the line,
// so the entry of hull 2 must come before that of hull 24, or hull 2 would show the
// text of hull 24; and a longer key is only given where the shorter ones it starts with
// have entries of their own. The texts are Italian, like the program.
inline constexpr std::array<std::string_view, 8> SettingsLines = {{
    "[Abilities]",
    " ",
    "2=^Stive modulari|Il carico si riconfigura in porto|senza costi aggiuntivi.",
    "24=^Lancia a impulsi|Colpisce per prima in ogni combattimento.",
    "5=^Scudi rinforzati|Ripara 10 punti di danno al turno.",
    "58=Trasporta 20 coloni in pi\x97 per viaggio.",
    "7=^Sensori a lungo raggio|^Rileva le mine|Vede le navi fino a 300 anni luce.",
    "9=^Laboratorio di bordo|Analizza i pianeti in orbita|e ne riporta la fauna.",
}};

}  // namespace sample
