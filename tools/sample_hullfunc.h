// The hullfunc.txt of the PHost sample folder: the sample's made-up ships with hull
// functions of their own. It starts from PHost's standard set (the sample's hulls were
// drawn for the places that set gives abilities) and changes what suits the made-up
// races: 1 Accord, 2 Saurians, 3 Aviari, 4 Korvath, 5 Corsairs, 6 Collective, 7 Silica,
// 8 Imperium, 9 Automata, 10 Insurgents, 11 Frontier.
#pragma once

#include <string_view>

namespace sample {

inline constexpr std::string_view HullFunctions = R"(# Hull functions of the Kyrel 98 sample ship list, for PHost 4.
# The ships and these rules are made up. The standard set stays wherever
# nothing below changes it.
Initialize = Default

# The Aviari birds cloak only in the Skyclans' own hands.
Hull = 21, 22, 25-28, 32, 33
Function = Cloak
RacesAllowed = - +3

# The Phoenix battlecruiser is the Skyclans' flagship: its crews learn to
# cloak without fuel, and anyone who holds it commands from it.
Hull = PHOENIX
Function = AdvancedCloak
Level = 3
RacesAllowed = +3
Function = HardenedCloak
RacesAllowed = +3
Function = Commander
RacesAllowed = +
Function = IonShield
RacesAllowed = +

# Eagles and Phoenixes built by the Aviari come with an academy crew, and
# keep it whoever takes them later.
AssignTo = Ship
Hull = 32, 33
Function = Academy
RacesAllowed = 3
AssignTo = Hull

# The Corsairs' Black Gale cloaks without fuel from level 2.
Hull = 45
Function = AdvancedCloak
Level = 2
RacesAllowed = +

# The Collective's survey probe is no cloaker in this list.
Hull = 47
Function = Cloak
RacesAllowed = -

# The big freighters tow for the races that build them.
Hull = 2, 18, 99, 103
Function = Tow
RacesAllowed = - +1 +2 +6 +9 +11

# The casino wheel pays only the Corsairs and the Imperium.
Hull = GOLDEN WHEEL
Function = Gambling
RacesAllowed = - +5 +8

# The Argus tachyon cruiser sees through every cloak once its crew reaches
# level 4.
Hull = 7
Function = AdvancedAntiCloak
Level = 4
RacesAllowed = +

# The Longshot jumps for everyone but the Imperium it was built against.
Hull = 87
Function = Hyperdrive
RacesAllowed = -8
)";

}  // namespace sample
