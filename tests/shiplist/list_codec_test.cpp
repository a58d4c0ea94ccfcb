// The pure halves of reading and writing: the bytes of the five files into records and
// back, without the screen or the scratch files.
#include <gtest/gtest.h>

#include "list_fixture.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list_files.h"

namespace {

using fixture::Bytes;

ShipListFiles AsFiles(const fixture::ListFiles& list) {
    ShipListFiles files;
    files.ListFiles = {list.TrueHull, list.HullSpec, list.EngSpec, list.TorpSpec, list.BeamSpec};
    return files;
}

TEST(ListCodec, EncodingTheDecodedFilesGivesTheirBytesBack) {
    const ShipListFiles files = AsFiles(fixture::MakeList(3, 200));
    ShipListData list;
    DecodeShipList(files, list);
    EXPECT_EQ(list.Checksum, fixture::ChecksumFilesSum(fixture::MakeList(3, 200)));
    EXPECT_EQ(list.Checksum, RecordSum(list) + 4 * 3 + 90 * 200);
    EXPECT_EQ(EncodeShipList(list), files.ListFiles);
    EXPECT_EQ(list.RaceNames[2], "The Lizards");  // no RACE.NM
}

TEST(ListCodec, ShortAndLongFilesDecodeAsAFolderReads) {
    ShipListFiles files = AsFiles(fixture::MakeList());
    files.ListFiles[HullSpecFile].resize(61);      // hull 1 and one byte of hull 2
    files.ListFiles[TorpSpecFile].push_back(0xEE);  // a byte beyond the list's part
    files.HostConfig = Bytes(330, 0);
    PutInt16(files.HostConfig->data() + 328, 5);
    ShipListData list;
    list.HostConfig[1] = 9;
    DecodeShipList(files, list);
    EXPECT_EQ(list.Hulls[2].Bytes[0], files.ListFiles[HullSpecFile][60]);
    EXPECT_EQ(list.Hulls[2].Bytes[1], 0);
    EXPECT_EQ(list.Hulls[105].Bytes, HullRecord{}.Bytes);  // zeros, as the file ends before it
    EXPECT_EQ(EncodeShipList(list)[TorpSpecFile].size(), TorpedoFileSize);
    EXPECT_EQ(list.HostConfig[328 / 2], 1);
    EXPECT_EQ(list.HostConfig[1], 0);  // an HCONFIG.HST replaces every word
}

class ReadShipListFailure : public fixture::ListTest {};

TEST_F(ReadShipListFailure, AFileThatCannotBeReadLeavesTheListAsItWas) {
    fixture::WriteList(Data, fixture::MakeList());
    LoadShipList();
    const ShipListData before = ShipList;
    std::filesystem::remove(Data.Host("BEAMSPEC.DAT"));
    Data.Write("HULLSPEC.DAT", Bytes(HullFileSize, 0x41));
    EXPECT_THROW(LoadShipList(), platform::Failure);
    EXPECT_EQ(ShipList.Hulls[1].Bytes, before.Hulls[1].Bytes);
    EXPECT_EQ(ShipList.Checksum, before.Checksum);
}

}  // namespace
