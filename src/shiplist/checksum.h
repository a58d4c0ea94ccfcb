// The game's byte-sum checksum of the four *SPEC.DAT files and its correction.
#pragma once

#include <cstdint>

#include "shiplist/ship_list.h"

// The byte sum the game requires of HULLSPEC.DAT, ENGSPEC.DAT, TORPSPEC.DAT, BEAMSPEC.DAT.
constexpr int32_t ExpectedChecksum = 338817;

enum ChecksumStatus : int { ChecksumCorrected = 0, ChecksumTooHigh = 1, ChecksumTooLow = 2 };

// What the two filler blocks can add at most: 4 x 255 and 90 x 255.
constexpr int32_t EngineFillerCapacity = 4 * 255;
constexpr int32_t TorpedoFillerCapacity = 90 * 255;
constexpr int32_t FillerCapacity = EngineFillerCapacity + TorpedoFillerCapacity;  // 23970

// The filler chosen for a shortfall: Status ChecksumCorrected with blocks that add up to
// the shortfall exactly, or ChecksumTooHigh / ChecksumTooLow with both blocks all 0.
struct FillerChoice {
    int Status = ChecksumCorrected;
    EngineFillerBlock EngineFiller{};
    TorpedoFillerBlock TorpedoFiller{};
};

// The filler for shortfall = ExpectedChecksum - (byte sum of the records). The engine
// block is filled first, except that a shortfall of exactly 22950 goes wholly into the
// torpedo block; within a block full bytes (255) come first, then one partial byte.
FillerChoice ChooseFiller(int32_t shortfall);

// The byte sum of the list's records, the filler not counted, as it stands in memory.
int32_t RecordSum(const ShipListData& list);

// The byte sum of the two filler blocks.
int32_t FillerSum(const EngineFillerBlock& engineFiller, const TorpedoFillerBlock& torpedoFiller);

// Sums the records through the scratch .TMP files of the DataFolder and chooses the
// filler. store false: returns the total the four files would have with that filler
// (ExpectedChecksum when a correction is possible, else the record sum) and changes
// nothing. store true: returns the ChecksumStatus and, when it is ChecksumCorrected,
// stores the filler into ShipList. Shows nothing; failures of the scratch files
// propagate.
int32_t ComputeChecksum(bool store);
