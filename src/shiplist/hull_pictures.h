// Hull pictures from RESOURCE.PLN.
//
// A picture record is 5537 bytes; picture n lies at (n - 1) x 5537. Its first 5300 bytes
// hold a planar screen block (105 x 94 pixels in the game's file), the next 30 bytes the
// palette words of its five colours: for colour f = 1..5 three words c1, c2, c3 at
// 5300 + 6 (f - 1). Colour f goes to palette entry f as red c1, green c3, blue c2.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int PictureRecordSize = 5537;
constexpr int PictureBytes = 5330;
constexpr int PictureImageBytes = 5300;
constexpr int PictureColoursOffset = 5300;

// The palette entries 1..5 of a picture record (PictureBytes long) as red, green, blue:
// the colour words in the order the hull hullNumber keeps them (hulls 49 and 104 have c1
// and c3 exchanged, hull 105 c1 and c2), red c1, green c3, blue c2.
std::array<std::array<int, 3>, 5> PictureColours(const uint8_t* record, int hullNumber);

// The picture of a record (PictureBytes long) as 8-bit RGB triples, row by row, drawn on
// palette (16 entries of 6-bit components) with the record's five colours in entries 1..5
// as the hull hullNumber shows them. False, with nothing set, when the record holds no
// block of at least one pixel within its 5300 bytes or a colour outside 0..63.
bool PictureRgb(const uint8_t* record, int hullNumber, const std::array<std::array<uint8_t, 3>, 16>& palette,
                int& width, int& height, std::vector<uint8_t>& rgb);

// The record last loaded: the block image and its five colours.
struct PictureState {
    std::array<uint8_t, PictureBytes> PictureBuffer{};
    // The records read so far, by picture number, from the RESOURCE.PLN that
    // DecodedSource (Folder.PictureSource) and DecodedFile (ResourceFilePath) name.
    std::map<int, std::array<uint8_t, PictureBytes>> Decoded;
    int DecodedSource = -1;
    std::string DecodedFile;
    // True once a record has been read, its colours set and its image drawn; false after
    // any failure of a load, so that showing the buffer again does not put up the image
    // of another hull (or an image that the screen refused) in place of "Not available".
    bool PictureHeld = false;
};
extern PictureState Pictures;

// The DOS path of RESOURCE.PLN where Folder.PictureSource says; Failure FileNotFound when
// the list has none.
std::string ResourceFilePath();

// Reads picture pictureNumber from RESOURCE.PLN (where Folder.PictureSource says) through
// the scratch file temp.pln of the run into Pictures.PictureBuffer. A record read before
// from the same file is taken from Pictures.Decoded instead, without any file access.
// PictureHeld is false afterwards: the one who shows the picture sets it once it is
// shown. Every failure, also a record that ends beyond the end of the file, propagates as
// platform::Failure, and nothing is kept of it.
void LoadPictureRecord(int pictureNumber);

// Forgets the records read so far: the editor calls it whenever a folder is opened, so
// that a RESOURCE.PLN changed in between is read again.
void ForgetDecodedPictures();
