// The words for a hull function grant, the same wherever a PHost game's functions are
// shown: the function's name with its experience levels, and the races that have it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shiplist/hull_functions.h"
#include "shiplist/ship_list.h"

// The name (code page 437) with the levels at which the function works, when not all:
// "%1, dal livello %2", "%1, solo al livello %2", "%1, livelli da %2 a %3".
std::string HullFunctionLevelText(const std::string& name, uint16_t levels);

// How a race is named: its name, its name without the article ("The "), or its number.
enum class RaceForm { Name, ShortName, Number };

// The races of a player set (bit p: player p) in the form given, in code page 437; a set
// of more than half the races is named by those it leaves out; every race is "" (for a
// ship target "alle navi nuove di ogni razza"; with nameAll "tutte le razze").
std::string HullFunctionRacesText(uint16_t players, bool shipTarget,
                                  const std::array<std::string, RaceCount + 1>& raceNames, RaceForm form,
                                  bool nameAll = false);

// One shown grant in words (code page 437): Label is the function's name with its levels;
// Races the players it gives (none when every race has it). A grant whose players depend
// on a configuration that is not known (configKnown false: no pconfig.src) says so in its
// label, and its races are what the file adds and takes away.
struct HullFunctionWords {
    std::string Label;
    std::string Races;
};
HullFunctionWords HullFunctionLineWords(const ShownHullFunction& grant, bool configKnown,
                                        const std::array<std::string, RaceCount + 1>& raceNames, RaceForm form);
