// make_sample: writes the sample ship list, a made-up list that the editor opens when no
// game folder is at hand.
//
//   make_sample FOLDER                      the ship list files, RACE.NM, HCONFIG.HST,
//                                           KYREL98.DAT and RESOURCE.PLN into FOLDER
//   make_sample --phost FOLDER              the same and a hullfunc.txt: a PHost game
//   make_sample --preview OUT.png [FIRST LAST [SCALE]]
//                                           a contact sheet of pictures FIRST..LAST (all
//                                           151 by default) in their own colours
//
// The figures live in sample_data.h, the ship designs in sample_ships.h, the PHost hull
// functions in sample_hullfunc.h. Every run writes the same bytes.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sample_data.h"
#include "sample_hullfunc.h"
#include "sample_pictures.h"
#include "sample_ships.h"
#include "shiplist/checksum.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/ship_list.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& bytes, const uint8_t* data, std::size_t size) {
    bytes.insert(bytes.end(), data, data + size);
}

template <typename Record, std::size_t N>
Bytes RecordBytes(const std::array<Record, N>& records) {
    Bytes bytes;
    for (const Record& record : records) Append(bytes, record.Bytes.data(), record.Bytes.size());
    return bytes;
}

void CheckName(std::string_view name, std::size_t width) {
    if (name.size() > width) throw std::logic_error("name longer than its field: " + std::string(name));
}

std::array<HullRecord, HullCount> MakeHulls() {
    std::array<HullRecord, HullCount> records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const sample::HullFigures& h = sample::Hulls[i];
        CheckName(h.Name, HullRecord::NameLength);
        HullRecord& r = records[i];
        r.SetName(h.Name);
        // Each hull shows the picture drawn for it; pictures 106..151 are spare variants.
        r.SetPictureNumber(static_cast<int16_t>(i + 1));
        r.SetTritanium(h.Tritanium);
        r.SetDuranium(h.Duranium);
        r.SetMolybdenum(h.Molybdenum);
        r.SetFuelTank(h.FuelTank);
        r.SetCrew(h.Crew);
        r.SetEngineCount(h.EngineCount);
        r.SetMass(h.Mass);
        r.SetTechLevel(h.TechLevel);
        r.SetCargo(h.Cargo);
        r.SetFighterBays(h.FighterBays);
        r.SetMaxLaunchers(h.MaxLaunchers);
        r.SetMaxBeams(h.MaxBeams);
        r.SetCost(h.Cost);
    }
    return records;
}

std::array<EngineRecord, EngineCount> MakeEngines() {
    std::array<EngineRecord, EngineCount> records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const sample::EngineFigures& e = sample::Engines[i];
        CheckName(e.Name, EngineRecord::NameLength);
        EngineRecord& r = records[i];
        r.SetName(e.Name);
        r.SetCost(e.Cost);
        r.SetTritanium(e.Tritanium);
        r.SetDuranium(e.Duranium);
        r.SetMolybdenum(e.Molybdenum);
        r.SetTechLevel(e.TechLevel);
        for (int warp = 1; warp <= 9; ++warp)
            r.SetFuelUse(warp, e.FuelUse[static_cast<std::size_t>(warp - 1)]);
    }
    return records;
}

std::array<BeamRecord, BeamCount> MakeBeams() {
    std::array<BeamRecord, BeamCount> records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const sample::BeamFigures& b = sample::Beams[i];
        CheckName(b.Name, BeamRecord::NameLength);
        BeamRecord& r = records[i];
        r.SetName(b.Name);
        r.SetCost(b.Cost);
        r.SetTritanium(b.Tritanium);
        r.SetDuranium(b.Duranium);
        r.SetMolybdenum(b.Molybdenum);
        r.SetMass(b.Mass);
        r.SetTechLevel(b.TechLevel);
        r.SetKillPower(b.KillPower);
        r.SetDamagePower(b.DamagePower);
    }
    return records;
}

std::array<TorpedoRecord, TorpedoCount> MakeTorpedoes() {
    std::array<TorpedoRecord, TorpedoCount> records{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const sample::TorpedoFigures& t = sample::Torpedoes[i];
        CheckName(t.Name, TorpedoRecord::NameLength);
        TorpedoRecord& r = records[i];
        r.SetName(t.Name);
        r.SetTorpedoCost(t.TorpedoCost);
        r.SetLauncherCost(t.LauncherCost);
        r.SetTritanium(t.Tritanium);
        r.SetDuranium(t.Duranium);
        r.SetMolybdenum(t.Molybdenum);
        r.SetMass(t.Mass);
        r.SetTechLevel(t.TechLevel);
        r.SetKillPower(t.KillPower);
        r.SetDamagePower(t.DamagePower);
    }
    return records;
}

int32_t ByteSum(const Bytes& bytes) { return std::accumulate(bytes.begin(), bytes.end(), int32_t{0}); }

Bytes MakeTrueHull() {
    Bytes bytes(AssignmentFileSize, 0);
    for (std::size_t race = 0; race < sample::RaceHulls.size(); ++race)
        for (std::size_t slot = 0; slot < SlotCount; ++slot)
            PutInt16(bytes.data() + 40 * race + 2 * slot, sample::RaceHulls[race][slot]);
    return bytes;
}

Bytes MakeRaceNames() {
    Bytes bytes(11 * (30 + 20 + 12), 0x20);
    for (std::size_t race = 0; race < sample::Races.size(); ++race) {
        const sample::RaceName& name = sample::Races[race];
        CheckName(name.Long, 30);
        CheckName(name.Short, 20);
        CheckName(name.Adjective, 12);
        PutName(bytes.data() + 30 * race, 30, name.Long);
        PutName(bytes.data() + 330 + 20 * race, 20, name.Short);
        PutName(bytes.data() + 550 + 12 * race, 12, name.Adjective);
    }
    return bytes;
}

Bytes MakeHostConfig() {
    Bytes bytes(sample::HostConfigFileSize, 0);
    for (const sample::HostWord& word : sample::HostWords)
        PutInt16(bytes.data() + word.ByteOffset, word.Value);
    return bytes;
}

Bytes MakeSettings() {
    Bytes bytes;
    for (std::string_view line : sample::SettingsLines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    return bytes;
}

// A picture as a planar screen block: the width and height words, then for each row
// the four bit planes of (105 + 7) / 8 = 14 bytes, leftmost pixel in the top bit.
Bytes EncodeBlock(const sample::Picture& picture) {
    constexpr int W = sample::PictureWidth, H = sample::PictureHeight, RowBytes = (W + 7) / 8;
    Bytes block(4 + static_cast<std::size_t>(H) * 4 * RowBytes, 0);
    PutInt16(block.data(), W);
    PutInt16(block.data() + 2, H);
    for (int y = 0; y < H; ++y)
        for (int plane = 0; plane < 4; ++plane) {
            uint8_t* row = block.data() + 4 + (y * 4 + plane) * RowBytes;
            for (int x = 0; x < W; ++x)
                if ((picture.Pixels[static_cast<std::size_t>(y * W + x)] >> plane) & 1)
                    row[x / 8] = static_cast<uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
        }
    return block;
}

// The colour words as RESOURCE.PLN holds them: c1, c2, c3 = red, blue, green. The
// editor exchanges c1 and c3 for hulls 49 and 104 and c1 and c2 for hull 105; their own
// pictures are stored the other way round so that they show in the colours drawn.
std::array<int16_t, 3> ColourWords(const sample::Colour& colour, int pictureNumber) {
    std::array<int16_t, 3> words = {static_cast<int16_t>(colour.Red), static_cast<int16_t>(colour.Blue),
                                    static_cast<int16_t>(colour.Green)};
    if (pictureNumber == 49 || pictureNumber == 104) std::swap(words[0], words[2]);
    if (pictureNumber == 105) std::swap(words[0], words[1]);
    return words;
}

Bytes MakePictureFile() {
    Bytes file;
    file.reserve(static_cast<std::size_t>(sample::PictureCount) * PictureRecordSize);
    for (int n = 1; n <= sample::PictureCount; ++n) {
        const sample::Picture picture = sample::DrawPicture(n);
        Bytes record = EncodeBlock(picture);
        if (record.size() > PictureImageBytes) throw std::logic_error("picture block too large");
        record.resize(PictureRecordSize, 0);
        for (int f = 0; f < 5; ++f) {
            const auto words = ColourWords(picture.Palette[static_cast<std::size_t>(f)], n);
            for (int k = 0; k < 3; ++k)
                PutInt16(record.data() + PictureColoursOffset + 6 * f + 2 * k,
                         words[static_cast<std::size_t>(k)]);
        }
        Append(file, record.data(), record.size());
    }
    return file;
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteSample(const std::filesystem::path& folder) {
    const Bytes hulls = RecordBytes(MakeHulls());
    Bytes engines = RecordBytes(MakeEngines());
    Bytes torpedoes = RecordBytes(MakeTorpedoes());
    const Bytes beams = RecordBytes(MakeBeams());

    // The filler makes up what the records lack of the game's total.
    const int32_t recordSum = ByteSum(hulls) + ByteSum(engines) + ByteSum(torpedoes) + ByteSum(beams);
    const FillerChoice filler = ChooseFiller(ExpectedChecksum - recordSum);
    if (filler.Status != ChecksumCorrected)
        throw std::logic_error("the sample's records sum to " + std::to_string(recordSum) +
                               ", which no filler can bring to " + std::to_string(ExpectedChecksum));
    Append(engines, filler.EngineFiller.data(), filler.EngineFiller.size());
    Append(torpedoes, filler.TorpedoFiller.data(), filler.TorpedoFiller.size());

    std::filesystem::create_directories(folder);
    WriteFile(folder / "HULLSPEC.DAT", hulls);
    WriteFile(folder / "ENGSPEC.DAT", engines);
    WriteFile(folder / "TORPSPEC.DAT", torpedoes);
    WriteFile(folder / "BEAMSPEC.DAT", beams);
    WriteFile(folder / "TRUEHULL.DAT", MakeTrueHull());
    WriteFile(folder / "RACE.NM", MakeRaceNames());
    WriteFile(folder / "HCONFIG.HST", MakeHostConfig());
    WriteFile(folder / "KYREL98.DAT", MakeSettings());
    WriteFile(folder / "RESOURCE.PLN", MakePictureFile());
}

// A PHost game: the sample and its hullfunc.txt, named in small letters and with CR LF
// line ends as PHost's own files come.
void WritePhostFiles(const std::filesystem::path& folder) {
    Bytes text;
    for (const char c : sample::HullFunctions) {
        if (c == '\n') text.push_back('\r');
        text.push_back(static_cast<uint8_t>(c));
    }
    WriteFile(folder / "hullfunc.txt", text);
}

// --- The contact sheet --------------------------------------------------------------

// Digits of 3 x 5 pixels for the picture numbers under each cell.
constexpr std::array<uint16_t, 10> Digits = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                             0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

void DrawNumber(std::vector<uint8_t>& rgb, int width, int x, int y, int number) {
    const std::string text = std::to_string(number);
    for (std::size_t c = 0; c < text.size(); ++c) {
        const uint16_t glyph = Digits[static_cast<std::size_t>(text[c] - '0')];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph & (1 << (14 - row * 3 - col))) {
                    const std::size_t i =
                        3 * static_cast<std::size_t>((y + row) * width + x + static_cast<int>(c) * 4 + col);
                    rgb[i] = rgb[i + 1] = rgb[i + 2] = 200;
                }
    }
}

void WritePreview(const std::string& file, int first, int last, int scale) {
    constexpr int W = sample::PictureWidth, H = sample::PictureHeight;
    const int count = last - first + 1;
    const int columns = std::min(count, std::max(1, 12 / scale));
    const int rows = (count + columns - 1) / columns;
    const int cellW = W * scale + 6, cellH = H * scale + 13;
    const int width = columns * cellW + 6, height = rows * cellH + 6;
    std::vector<uint8_t> rgb(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 40);
    for (int n = first; n <= last; ++n) {
        const sample::Picture picture = sample::DrawPicture(n);
        const int cx = 6 + ((n - first) % columns) * cellW, cy = 6 + ((n - first) / columns) * cellH;
        for (int y = 0; y < H * scale; ++y)
            for (int x = 0; x < W * scale; ++x) {
                const int colour = picture.Pixels[static_cast<std::size_t>((y / scale) * W + x / scale)];
                const std::size_t i = 3 * static_cast<std::size_t>((cy + y) * width + cx + x);
                if (colour == 0) {
                    rgb[i] = rgb[i + 1] = rgb[i + 2] = 0;
                } else {
                    const sample::Colour& c = picture.Palette[static_cast<std::size_t>(colour - 1)];
                    rgb[i] = platform::DacTo8Bit(c.Red);
                    rgb[i + 1] = platform::DacTo8Bit(c.Green);
                    rgb[i + 2] = platform::DacTo8Bit(c.Blue);
                }
            }
        DrawNumber(rgb, width, cx, cy + H * scale + 3, n);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + file);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() >= 2 && args[0] == "--preview") {
            const int first = args.size() >= 4 ? std::stoi(args[2]) : 1;
            const int last = args.size() >= 4 ? std::stoi(args[3]) : sample::PictureCount;
            const int scale = args.size() >= 5 ? std::stoi(args[4]) : 1;
            if (first < 1 || last > sample::PictureCount || first > last || scale < 1 || scale > 8)
                throw std::invalid_argument("pictures 1..151, scale 1..8");
            WritePreview(args[1], first, last, scale);
            return 0;
        }
        if (args.size() == 2 && args[0] == "--phost" && !args[1].empty()) {
            WriteSample(args[1]);
            WritePhostFiles(args[1]);
            return 0;
        }
        if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
            std::cerr << "usage: make_sample FOLDER\n       make_sample --phost FOLDER\n"
                         "       make_sample --preview OUT.png [FIRST LAST [SCALE]]\n";
            return 2;
        }
        WriteSample(args[0]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "make_sample: " << e.what() << "\n";
        return 1;
    }
}
