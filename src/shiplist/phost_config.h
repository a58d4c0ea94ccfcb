// The few settings of PHost's pconfig.src that decide the five hull functions PHost gives
// by its configuration (Tow, Boarding, PlanetImmunity, AntiCloakImmunity, FullWeaponry),
// and PlayerRace. A folder without pconfig.src has PHost's defaults; a shiplist.txt's
// "% PHost" sections count over pconfig.src.
//
// The file is text: "#" starts a comment, "% name" a section; only the section PHost
// counts (and the lines before any section). "Name = Value", case ignored; a per-player
// setting takes 11 values separated by commas, or one for every player. Settings the
// editor does not need are skipped without a word; a value it cannot read is a fault
// with its line, and the setting keeps its default.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shiplist/ship_list.h"

struct PhostConfigFault {
    std::string File;   // DOS path
    int Line = 0;       // 1-based; 0 for the whole file
    std::string Fault;  // UTF-8, interface language
};

struct PhostConfig {
    bool Present = false;  // read from a pconfig.src
    std::string FileName;  // DOS path of that file
    bool AllowOneEngineTowing = false;
    bool AllowBoardingParties = true;
    bool AllowPrivateerTowCapture = true;  // as AllowBoardingParties unless given
    bool AllowCrystalTowCapture = true;    // as AllowBoardingParties unless given
    bool PlanetsAttackKlingons = false;
    bool PlanetsAttackRebels = false;
    bool AllowFedCombatBonus = true;
    std::array<bool, RaceCount + 1> AntiCloakImmunity{};    // [player 1..11]
    std::array<int, RaceCount + 1> PlayerRace{};            // [player 1..11]
    std::array<int, RaceCount + 1> PlayerSpecialMission{};  // [player 1..11], as PlayerRace unless given
    std::vector<PhostConfigFault> Faults;
    // Whether a file gave these three, which otherwise follow AllowBoardingParties and PlayerRace.
    bool PrivateerGiven = false, CrystalGiven = false, MissionGiven = false;

    PhostConfig();
};

// The settings of the bytes of a pconfig.src named fileName. Never fails.
PhostConfig ParsePhostConfig(std::string_view bytes, const std::string& fileName);

// The settings of the "% PHost" sections of a shiplist.txt's bytes, over those config
// holds (PHost reads the ship list's settings after pconfig.src). Never fails.
void ParseShiplistSettings(PhostConfig& config, std::string_view bytes, const std::string& fileName);

// The settings of a folder (DOS path ending with "\"): its PCONFIG.SRC with the
// "% PHost" sections of its SHIPLIST.TXT over it, or PHost's defaults without a
// PCONFIG.SRC. A file that cannot be read is a fault; its settings are the defaults.
PhostConfig ReadPhostConfigOf(const std::string& dosFolder);

// The players (bit p) PHost gives a configuration-derived function by the configuration
// alone, on the hull target at every level, for a hull with record hull; 0 for any other
// function.
uint16_t ConfiguredPlayers(const PhostConfig& config, int function, const HullRecord& hull);
