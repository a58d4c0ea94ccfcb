// The byte sum of the four *SPEC.DAT files and the filler that brings it to the game's total.
#include "shiplist/checksum.h"

#include <gtest/gtest.h>

#include <vector>

#include "list_fixture.h"

namespace {

using fixture::Bytes;
using fixture::ReadScratch;
using fixture::WriteScratch;

// A block as its full bytes (255), one partial byte and zeros after.
template <std::size_t N>
std::array<uint8_t, N> Block(std::size_t fullBytes, uint8_t partial = 0) {
    std::array<uint8_t, N> block{};
    for (std::size_t i = 0; i < fullBytes; ++i) block[i] = 255;
    if (fullBytes < N) block[fullBytes] = partial;
    return block;
}

TEST(ChooseFiller, CasesInTheirOrder) {
    struct Case {
        int32_t Shortfall;
        int Status;
        EngineFillerBlock Engine;
        TorpedoFillerBlock Torpedo;
    };
    const std::vector<Case> cases = {
        {-1, ChecksumTooHigh, Block<4>(0), Block<90>(0)},
        {0, ChecksumCorrected, Block<4>(0), Block<90>(0)},
        {255, ChecksumCorrected, Block<4>(1), Block<90>(0)},
        {300, ChecksumCorrected, Block<4>(1, 45), Block<90>(0)},
        {1019, ChecksumCorrected, Block<4>(3, 254), Block<90>(0)},
        {1020, ChecksumCorrected, Block<4>(4), Block<90>(0)},
        {1021, ChecksumCorrected, Block<4>(4), Block<90>(0, 1)},
        {1020 + 600, ChecksumCorrected, Block<4>(4), Block<90>(2, 90)},
        {22949, ChecksumCorrected, Block<4>(4), Block<90>(85, 254)},
        // Exactly the torpedo block's capacity: all of it there, none in the engine block.
        {22950, ChecksumCorrected, Block<4>(0), Block<90>(90)},
        {22951, ChecksumCorrected, Block<4>(4), Block<90>(86, 1)},
        {23970, ChecksumCorrected, Block<4>(4), Block<90>(90)},
        {23971, ChecksumTooLow, Block<4>(0), Block<90>(0)},
        {-300000, ChecksumTooHigh, Block<4>(0), Block<90>(0)},
    };
    for (const Case& c : cases) {
        const FillerChoice choice = ChooseFiller(c.Shortfall);
        EXPECT_EQ(choice.Status, c.Status) << "shortfall " << c.Shortfall;
        EXPECT_EQ(choice.EngineFiller, c.Engine) << "shortfall " << c.Shortfall;
        EXPECT_EQ(choice.TorpedoFiller, c.Torpedo) << "shortfall " << c.Shortfall;
    }
}

TEST(ChooseFiller, CorrectedBlocksAddUpToTheShortfall) {
    for (int32_t shortfall = 0; shortfall <= FillerCapacity; ++shortfall) {
        const FillerChoice choice = ChooseFiller(shortfall);
        ASSERT_EQ(choice.Status, ChecksumCorrected) << shortfall;
        int32_t sum = 0;
        for (uint8_t b : choice.EngineFiller) sum += b;
        for (uint8_t b : choice.TorpedoFiller) sum += b;
        ASSERT_EQ(sum, shortfall);
    }
}

class ComputeChecksumTest : public fixture::ListTest {
protected:
    // Makes the record bytes (filler excluded) of the list sum to recordSum, spread over
    // the hulls from the first byte on. The filler is set to a mark that must survive
    // whenever the filler is not to change.
    void SetRecordSum(int32_t recordSum, uint8_t firstByteMark = 0) {
        for (auto& hull : ShipList.Hulls) hull.Bytes.fill(0);
        int32_t left = recordSum;
        for (int hull = 1; hull <= HullCount && left > 0; ++hull) {
            for (auto& byte : ShipList.Hulls[hull].Bytes) {
                byte = static_cast<uint8_t>(left > 255 ? 255 : left);
                left -= byte;
            }
        }
        if (firstByteMark != 0) {
            // Same sum, other bytes: move some of the first byte to the last engine.
            ShipList.Hulls[1].Bytes[0] = static_cast<uint8_t>(ShipList.Hulls[1].Bytes[0] - firstByteMark);
            ShipList.Engines[EngineCount].Bytes[65] = firstByteMark;
        }
        ShipList.EngineFiller.fill(1);
        ShipList.TorpedoFiller.fill(2);
    }
};

TEST_F(ComputeChecksumTest, ReportOnlyGivesTheTotalAndChangesNothing) {
    SetRecordSum(ExpectedChecksum - 300);
    const ShipListData before = ShipList;
    EXPECT_EQ(ComputeChecksum(false), ExpectedChecksum);
    EXPECT_EQ(ShipList.EngineFiller, before.EngineFiller);
    EXPECT_EQ(ShipList.TorpedoFiller, before.TorpedoFiller);
    EXPECT_EQ(ShipList.Checksum, before.Checksum);

    // Saving afterwards still corrects the filler.
    EXPECT_EQ(ComputeChecksum(true), ChecksumCorrected);
    EXPECT_EQ(ShipList.EngineFiller, (EngineFillerBlock{255, 45, 0, 0}));
    EXPECT_EQ(ShipList.TorpedoFiller, TorpedoFillerBlock{});
}

TEST_F(ComputeChecksumTest, UncorrectableSumsKeepTheFiller) {
    struct Case {
        int32_t Shortfall;
        int Status;
    };
    for (const Case c : {Case{23971, ChecksumTooLow}, Case{-1, ChecksumTooHigh}}) {
        SetRecordSum(ExpectedChecksum - c.Shortfall);
        EXPECT_EQ(ComputeChecksum(false), ExpectedChecksum - c.Shortfall) << "the record sum itself";
        EXPECT_EQ(ComputeChecksum(true), c.Status);
        EXPECT_EQ(ShipList.EngineFiller, (EngineFillerBlock{1, 1, 1, 1}));
        EXPECT_EQ(ShipList.TorpedoFiller[89], 2);
    }
}

TEST_F(ComputeChecksumTest, ListsWithTheSameRecordSumGetTheSameFiller) {
    SetRecordSum(ExpectedChecksum - 5000);
    ASSERT_EQ(ComputeChecksum(true), ChecksumCorrected);
    const EngineFillerBlock engine = ShipList.EngineFiller;
    const TorpedoFillerBlock torpedo = ShipList.TorpedoFiller;

    SetRecordSum(ExpectedChecksum - 5000, 17);
    ASSERT_EQ(ComputeChecksum(true), ChecksumCorrected);
    EXPECT_EQ(ShipList.EngineFiller, engine);
    EXPECT_EQ(ShipList.TorpedoFiller, torpedo);
}

TEST_F(ComputeChecksumTest, SumsTheRecordsAsTheScratchFilesHoldThem) {
    // Left-overs of a longer scratch file beyond the records must not count.
    WriteScratch("HULLSPEC.TMP", Bytes(7000, 0xFF));
    SetRecordSum(ExpectedChecksum - 2000);
    EXPECT_EQ(ComputeChecksum(false), ExpectedChecksum);

    const Bytes hulls = ReadScratch("HULLSPEC.TMP");
    ASSERT_EQ(hulls.size(), 7000u);
    EXPECT_TRUE(std::equal(ShipList.Hulls[1].Bytes.begin(), ShipList.Hulls[1].Bytes.end(), hulls.begin()));
    EXPECT_EQ(ReadScratch("ENGSPEC.TMP").size(), EngineRecordsSize) << "no filler in the scratch file";
    EXPECT_EQ(ReadScratch("TORPSPEC.TMP").size(), TorpedoRecordsSize);
    EXPECT_EQ(ReadScratch("BEAMSPEC.TMP").size(), BeamFileSize);
    EXPECT_FALSE(Data.Has("HULLSPEC.TMP")) << "nothing in the game folder";
}

// The scratch files are the run's own: a game folder that is gone (or read-only) does
// not stop the checksum.
TEST_F(ComputeChecksumTest, NeedsNothingOfTheDataFolder) {
    Folder.DataFolder = Data.Dos() + "GONE\\";
    SetRecordSum(ExpectedChecksum - 2000);
    EXPECT_EQ(ComputeChecksum(false), ExpectedChecksum);
}

}  // namespace
