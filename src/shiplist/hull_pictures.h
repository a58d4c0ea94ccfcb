// Hull pictures from RESOURCE.PLN.
#pragma once

#include <array>
#include <cstdint>

constexpr int PictureRecordSize = 5537;
constexpr int PictureBytes = 5330;

// The record last loaded: the block image and its five colours.
struct PictureState {
    std::array<uint8_t, PictureBytes> PictureBuffer{};
};
extern PictureState Pictures;

void LoadHullPicture(int x, int y, int pictureNumber, int hullNumber);
void PutPicture(int x, int y);
