// The byte sum the game requires, and the filler that makes a list reach it.
#include "shiplist/checksum.h"

#include <vector>

#include "platform/platform.h"
#include "shiplist/file_handle.h"

namespace {

// Spreads amount over block: full bytes first, then the rest, then zeros.
template <std::size_t N>
void Distribute(int32_t amount, std::array<uint8_t, N>& block) {
    // Bytes are filled from the front, so 600 becomes 255, 255, 90 and then zeros. An amount above
    // 255 * N would lose its excess without notice; ChooseFiller passes only positive amounts
    // below the capacity of the block.
    for (auto& byte : block) {
        const int32_t part = amount > 255 ? 255 : amount;
        byte = static_cast<uint8_t>(part);
        amount -= part;
    }
}

// Joins the raw bytes of records 1 to N - 1; slot 0 is skipped and so never counts towards the
// sum.
template <typename Record, std::size_t N>
std::vector<uint8_t> RecordBytes(const std::array<Record, N>& records) {
    std::vector<uint8_t> bytes;
    bytes.reserve((N - 1) * Record::Size);
    for (std::size_t i = 1; i < N; ++i)
        bytes.insert(bytes.end(), records[i].Bytes.begin(), records[i].Bytes.end());
    return bytes;
}

// Writes the records of one group to its scratch file, reads them back and sums what
// came back; the game sums what is on the disk, so does the editor.
int32_t SumThroughScratchFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    FileHandle file(platform::OpenForUpdate(platform::ScratchFile(name)));
    platform::WriteAt(file.Get(), 0, bytes.data(), bytes.size());
    std::vector<uint8_t> back(bytes.size());
    // Only the bytes that were really read are summed, so a short read lowers the result instead
    // of adding the zeros of the buffer as if they were data.
    const size_t got = platform::ReadAt(file.Get(), 0, back.data(), back.size());
    file.Close();
    int32_t sum = 0;
    for (size_t i = 0; i < got; ++i) sum += back[i];
    return sum;
}

template <std::size_t N>
int32_t BlockSum(const std::array<uint8_t, N>& block) {
    int32_t sum = 0;
    for (const uint8_t byte : block) sum += byte;
    return sum;
}

}  // namespace

int32_t FillerSum(const EngineFillerBlock& engineFiller, const TorpedoFillerBlock& torpedoFiller) {
    return BlockSum(engineFiller) + BlockSum(torpedoFiller);
}

// The same four groups as in ComputeChecksum, summed straight from memory with no scratch files or
// status text. The filler blocks are not included; FillerSum gives their part.
int32_t RecordSum(const ShipListData& list) {
    int32_t sum = 0;
    for (const auto& bytes : {RecordBytes(list.Hulls), RecordBytes(list.Engines), RecordBytes(list.Torpedoes),
                              RecordBytes(list.Beams)})
        for (const uint8_t byte : bytes) sum += byte;
    return sum;
}

// Turns the missing amount into filler bytes. The exact capacities are tested before the ranges,
// and that order matters: a shortfall equal to TorpedoFillerCapacity would otherwise be spread by
// one of the general branches, giving the same sum with different bytes.
FillerChoice ChooseFiller(int32_t shortfall) {
    FillerChoice choice;
    if (shortfall < 0) {
        choice.Status = ChecksumTooHigh;
    } else if (shortfall == 0) {
    } else if (shortfall == EngineFillerCapacity) {
        choice.EngineFiller.fill(255);
    } else if (shortfall == TorpedoFillerCapacity) {
        // The whole amount goes into the torpedo block, the engine block stays 0.
        choice.TorpedoFiller.fill(255);
    } else if (shortfall == FillerCapacity) {
        choice.EngineFiller.fill(255);
        choice.TorpedoFiller.fill(255);
    } else if (shortfall > FillerCapacity) {
        choice.Status = ChecksumTooLow;
    } else if (shortfall < EngineFillerCapacity) {
        Distribute(shortfall, choice.EngineFiller);
    } else {
        // The engine block is used up first and the torpedo block takes the remainder: 300 more
        // than EngineFillerCapacity gives 255, 45 and zeros there.
        choice.EngineFiller.fill(255);
        Distribute(shortfall - EngineFillerCapacity, choice.TorpedoFiller);
    }
    return choice;
}

int32_t ComputeChecksum(bool store) {
    int32_t recordSum = 0;
    recordSum += SumThroughScratchFile("HULLSPEC.TMP", RecordBytes(ShipList.Hulls));
    recordSum += SumThroughScratchFile("ENGSPEC.TMP", RecordBytes(ShipList.Engines));
    recordSum += SumThroughScratchFile("TORPSPEC.TMP", RecordBytes(ShipList.Torpedoes));
    recordSum += SumThroughScratchFile("BEAMSPEC.TMP", RecordBytes(ShipList.Beams));

    const FillerChoice choice = ChooseFiller(ExpectedChecksum - recordSum);
    const int32_t total = recordSum + FillerSum(choice.EngineFiller, choice.TorpedoFiller);

    if (!store) return total;
    if (choice.Status == ChecksumCorrected) {
        ShipList.EngineFiller = choice.EngineFiller;
        ShipList.TorpedoFiller = choice.TorpedoFiller;
    }
    return choice.Status;
}
