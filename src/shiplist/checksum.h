// The game's byte-sum checksum of the four spec files and its correction.
#pragma once

#include <cstdint>

// The byte sum the game requires of HULLSPEC.DAT, ENGSPEC.DAT, TORPSPEC.DAT, BEAMSPEC.DAT.
constexpr int32_t ExpectedChecksum = 338817;

enum ChecksumStatus : int { ChecksumCorrected = 0, ChecksumTooHigh = 1, ChecksumTooLow = 2 };

// store false: the total the files would have after correction. store true: the status,
// with the filler blocks stored when it is ChecksumCorrected.
int32_t ComputeChecksum(bool store);
